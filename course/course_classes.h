#pragma once

namespace rs {

class ClassRegistry;

// Registers the clip classes of course/ under their symbol names.
void registerCourseClasses(ClassRegistry& registry);

}  // namespace rs
