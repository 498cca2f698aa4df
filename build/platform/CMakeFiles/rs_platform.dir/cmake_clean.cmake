file(REMOVE_RECURSE
  "CMakeFiles/rs_platform.dir/ad_service.cpp.o"
  "CMakeFiles/rs_platform.dir/ad_service.cpp.o.d"
  "CMakeFiles/rs_platform.dir/asset_path.cpp.o"
  "CMakeFiles/rs_platform.dir/asset_path.cpp.o.d"
  "CMakeFiles/rs_platform.dir/class_registry.cpp.o"
  "CMakeFiles/rs_platform.dir/class_registry.cpp.o.d"
  "CMakeFiles/rs_platform.dir/clip.cpp.o"
  "CMakeFiles/rs_platform.dir/clip.cpp.o.d"
  "CMakeFiles/rs_platform.dir/display_object.cpp.o"
  "CMakeFiles/rs_platform.dir/display_object.cpp.o.d"
  "CMakeFiles/rs_platform.dir/event_queue.cpp.o"
  "CMakeFiles/rs_platform.dir/event_queue.cpp.o.d"
  "CMakeFiles/rs_platform.dir/headless/headless_driver.cpp.o"
  "CMakeFiles/rs_platform.dir/headless/headless_driver.cpp.o.d"
  "CMakeFiles/rs_platform.dir/loader.cpp.o"
  "CMakeFiles/rs_platform.dir/loader.cpp.o.d"
  "CMakeFiles/rs_platform.dir/movie.cpp.o"
  "CMakeFiles/rs_platform.dir/movie.cpp.o.d"
  "CMakeFiles/rs_platform.dir/picture.cpp.o"
  "CMakeFiles/rs_platform.dir/picture.cpp.o.d"
  "CMakeFiles/rs_platform.dir/shape.cpp.o"
  "CMakeFiles/rs_platform.dir/shape.cpp.o.d"
  "CMakeFiles/rs_platform.dir/stage.cpp.o"
  "CMakeFiles/rs_platform.dir/stage.cpp.o.d"
  "CMakeFiles/rs_platform.dir/state_report.cpp.o"
  "CMakeFiles/rs_platform.dir/state_report.cpp.o.d"
  "CMakeFiles/rs_platform.dir/text_field.cpp.o"
  "CMakeFiles/rs_platform.dir/text_field.cpp.o.d"
  "CMakeFiles/rs_platform.dir/web_address.cpp.o"
  "CMakeFiles/rs_platform.dir/web_address.cpp.o.d"
  "librs_platform.a"
  "librs_platform.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/rs_platform.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
