
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/app/main.cpp" "app/CMakeFiles/rhythmsteps.dir/main.cpp.o" "gcc" "app/CMakeFiles/rhythmsteps.dir/main.cpp.o.d"
  "/work/main/app/options.cpp" "app/CMakeFiles/rhythmsteps.dir/options.cpp.o" "gcc" "app/CMakeFiles/rhythmsteps.dir/options.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/build/launcher/CMakeFiles/rs_launcher.dir/DependInfo.cmake"
  "/work/main/build/course/CMakeFiles/rs_course.dir/DependInfo.cmake"
  "/work/main/build/lessons/CMakeFiles/rs_lessons.dir/DependInfo.cmake"
  "/work/main/build/platform/CMakeFiles/rs_platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
