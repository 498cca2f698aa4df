file(REMOVE_RECURSE
  "CMakeFiles/rs_course.dir/course_classes.cpp.o"
  "CMakeFiles/rs_course.dir/course_classes.cpp.o.d"
  "librs_course.a"
  "librs_course.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/rs_course.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
