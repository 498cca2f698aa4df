# Empty compiler generated dependencies file for rhythmsteps.
# This may be replaced when dependencies are built.
