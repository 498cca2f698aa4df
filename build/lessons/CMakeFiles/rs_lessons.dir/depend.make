# Empty dependencies file for rs_lessons.
# This may be replaced when dependencies are built.
