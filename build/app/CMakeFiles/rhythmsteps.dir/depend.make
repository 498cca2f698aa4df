# Empty dependencies file for rhythmsteps.
# This may be replaced when dependencies are built.
