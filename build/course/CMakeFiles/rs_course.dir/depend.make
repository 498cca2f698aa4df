# Empty dependencies file for rs_course.
# This may be replaced when dependencies are built.
