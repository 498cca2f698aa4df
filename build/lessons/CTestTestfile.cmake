# CMake generated Testfile for 
# Source directory: /work/main/lessons
# Build directory: /work/main/build/lessons
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
