file(REMOVE_RECURSE
  "librs_platform.a"
)
