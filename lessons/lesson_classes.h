#pragma once

namespace rs {

class ClassRegistry;

// Registers the lesson classes of the lesson table under their symbol names.
// Each is constructed without arguments; its factory fixes its flag.
void registerLessonClasses(ClassRegistry& registry);

}  // namespace rs
