#pragma once

namespace rs {

class ClassRegistry;

// Registers the clip classes of lessons/ under their symbol names.
void registerLessonClasses(ClassRegistry& registry);

}  // namespace rs
