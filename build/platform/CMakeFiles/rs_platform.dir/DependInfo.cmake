
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/platform/ad_service.cpp" "platform/CMakeFiles/rs_platform.dir/ad_service.cpp.o" "gcc" "platform/CMakeFiles/rs_platform.dir/ad_service.cpp.o.d"
  "/work/main/platform/asset_path.cpp" "platform/CMakeFiles/rs_platform.dir/asset_path.cpp.o" "gcc" "platform/CMakeFiles/rs_platform.dir/asset_path.cpp.o.d"
  "/work/main/platform/class_registry.cpp" "platform/CMakeFiles/rs_platform.dir/class_registry.cpp.o" "gcc" "platform/CMakeFiles/rs_platform.dir/class_registry.cpp.o.d"
  "/work/main/platform/clip.cpp" "platform/CMakeFiles/rs_platform.dir/clip.cpp.o" "gcc" "platform/CMakeFiles/rs_platform.dir/clip.cpp.o.d"
  "/work/main/platform/display_object.cpp" "platform/CMakeFiles/rs_platform.dir/display_object.cpp.o" "gcc" "platform/CMakeFiles/rs_platform.dir/display_object.cpp.o.d"
  "/work/main/platform/event_queue.cpp" "platform/CMakeFiles/rs_platform.dir/event_queue.cpp.o" "gcc" "platform/CMakeFiles/rs_platform.dir/event_queue.cpp.o.d"
  "/work/main/platform/headless/headless_driver.cpp" "platform/CMakeFiles/rs_platform.dir/headless/headless_driver.cpp.o" "gcc" "platform/CMakeFiles/rs_platform.dir/headless/headless_driver.cpp.o.d"
  "/work/main/platform/loader.cpp" "platform/CMakeFiles/rs_platform.dir/loader.cpp.o" "gcc" "platform/CMakeFiles/rs_platform.dir/loader.cpp.o.d"
  "/work/main/platform/movie.cpp" "platform/CMakeFiles/rs_platform.dir/movie.cpp.o" "gcc" "platform/CMakeFiles/rs_platform.dir/movie.cpp.o.d"
  "/work/main/platform/picture.cpp" "platform/CMakeFiles/rs_platform.dir/picture.cpp.o" "gcc" "platform/CMakeFiles/rs_platform.dir/picture.cpp.o.d"
  "/work/main/platform/shape.cpp" "platform/CMakeFiles/rs_platform.dir/shape.cpp.o" "gcc" "platform/CMakeFiles/rs_platform.dir/shape.cpp.o.d"
  "/work/main/platform/stage.cpp" "platform/CMakeFiles/rs_platform.dir/stage.cpp.o" "gcc" "platform/CMakeFiles/rs_platform.dir/stage.cpp.o.d"
  "/work/main/platform/state_report.cpp" "platform/CMakeFiles/rs_platform.dir/state_report.cpp.o" "gcc" "platform/CMakeFiles/rs_platform.dir/state_report.cpp.o.d"
  "/work/main/platform/text_field.cpp" "platform/CMakeFiles/rs_platform.dir/text_field.cpp.o" "gcc" "platform/CMakeFiles/rs_platform.dir/text_field.cpp.o.d"
  "/work/main/platform/web_address.cpp" "platform/CMakeFiles/rs_platform.dir/web_address.cpp.o" "gcc" "platform/CMakeFiles/rs_platform.dir/web_address.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
