# Empty dependencies file for rs_fakes.
# This may be replaced when dependencies are built.
