file(REMOVE_RECURSE
  "CMakeFiles/rs_launcher.dir/launcher_classes.cpp.o"
  "CMakeFiles/rs_launcher.dir/launcher_classes.cpp.o.d"
  "librs_launcher.a"
  "librs_launcher.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/rs_launcher.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
