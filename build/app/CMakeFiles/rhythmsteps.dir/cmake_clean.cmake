file(REMOVE_RECURSE
  "../rhythmsteps"
  "../rhythmsteps.pdb"
  "CMakeFiles/rhythmsteps.dir/main.cpp.o"
  "CMakeFiles/rhythmsteps.dir/main.cpp.o.d"
  "CMakeFiles/rhythmsteps.dir/options.cpp.o"
  "CMakeFiles/rhythmsteps.dir/options.cpp.o.d"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/rhythmsteps.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
