#pragma once

#include <vector>

#include "lessons/lesson_class_entry.h"

namespace rs {

class ClassRegistry;

// The fifty lesson classes, level 1 to level 5, lesson 1 to 10 within each.
std::vector<LessonClassEntry> allLessonClasses();

// Registers the clip classes of lessons/ under their symbol names. Each
// lesson class is constructed without arguments; its factory fixes its flag.
void registerLessonClasses(ClassRegistry& registry);

}  // namespace rs
