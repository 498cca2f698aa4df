file(REMOVE_RECURSE
  "CMakeFiles/rs_fakes.dir/fakes/fake_ad_service.cpp.o"
  "CMakeFiles/rs_fakes.dir/fakes/fake_ad_service.cpp.o.d"
  "CMakeFiles/rs_fakes.dir/fakes/fakes.cpp.o"
  "CMakeFiles/rs_fakes.dir/fakes/fakes.cpp.o.d"
  "librs_fakes.a"
  "librs_fakes.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/rs_fakes.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
