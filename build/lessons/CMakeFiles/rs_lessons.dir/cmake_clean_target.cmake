file(REMOVE_RECURSE
  "librs_lessons.a"
)
