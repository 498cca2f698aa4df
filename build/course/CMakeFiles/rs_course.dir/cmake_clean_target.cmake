file(REMOVE_RECURSE
  "librs_course.a"
)
