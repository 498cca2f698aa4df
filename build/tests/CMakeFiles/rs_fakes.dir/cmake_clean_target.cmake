file(REMOVE_RECURSE
  "librs_fakes.a"
)
