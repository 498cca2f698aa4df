# Empty dependencies file for rs_launcher.
# This may be replaced when dependencies are built.
