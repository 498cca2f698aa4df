file(REMOVE_RECURSE
  "librs_launcher.a"
)
