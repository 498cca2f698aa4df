file(REMOVE_RECURSE
  "CMakeFiles/rs_lessons.dir/lesson_classes.cpp.o"
  "CMakeFiles/rs_lessons.dir/lesson_classes.cpp.o.d"
  "librs_lessons.a"
  "librs_lessons.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/rs_lessons.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
