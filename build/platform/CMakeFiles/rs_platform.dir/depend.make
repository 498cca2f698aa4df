# Empty dependencies file for rs_platform.
# This may be replaced when dependencies are built.
