# Finds a file the build reads, by its name, and keeps it as a cache entry that
# can also be given on the command line (-D<var>=FILE).
#
#   rs_find_font(<var> <fontconfig pattern> <file name> <doc> [<folders under <prefix>/share>...])
#     asks fontconfig first (fc-match), then looks under <prefix>/share/fonts
#     and in the folders named
#   rs_find_shared_file(<var> <file name> <doc> <folders under <prefix>/share>...)
#     looks in the named folders of every prefix (globs allowed)

function(rs_search_prefixes out)
  set(${out} ${CMAKE_PREFIX_PATH} ${CMAKE_SYSTEM_PREFIX_PATH} PARENT_SCOPE)
endfunction()

function(rs_require_file var name doc)
  if(NOT ${var})
    message(FATAL_ERROR "${name} not found (${doc}). Install it (scripts/install-deps on Debian), "
                        "or name the file with -D${var}=FILE")
  endif()
endfunction()

# A file already named (on the command line or in the cache) is used as it is,
# once it is known to exist; the calling function then returns.
macro(rs_use_given_file var)
  if(${var})
    if(NOT EXISTS "${${var}}")
      message(FATAL_ERROR "${var}=${${var}}: no such file")
    endif()
    return()
  endif()
endmacro()

function(rs_find_font var pattern name doc)
  rs_use_given_file(${var})
  set(found "")
  find_program(RS_FC_MATCH fc-match)
  if(RS_FC_MATCH)
    execute_process(COMMAND ${RS_FC_MATCH} --format=%{file} "${pattern}"
                    OUTPUT_VARIABLE matched RESULT_VARIABLE status ERROR_QUIET)
    get_filename_component(matched_name "${matched}" NAME)
    # fontconfig answers with its nearest font when the one asked for is missing.
    if(status EQUAL 0 AND matched_name STREQUAL name AND EXISTS "${matched}")
      set(found "${matched}")
    endif()
  endif()
  if(NOT found)
    rs_search_prefixes(prefixes)
    foreach(prefix ${prefixes})
      set(patterns "${prefix}/share/fonts/${name}")
      foreach(folder ${ARGN})
        list(APPEND patterns "${prefix}/share/${folder}/${name}")
      endforeach()
      file(GLOB_RECURSE hits ${patterns})
      if(hits)
        list(GET hits 0 found)
        break()
      endif()
    endforeach()
  endif()
  set(${var} "${found}" CACHE FILEPATH "${doc}" FORCE)
  rs_require_file(${var} ${name} "${doc}")
endfunction()

function(rs_find_shared_file var name doc)
  rs_use_given_file(${var})
  rs_search_prefixes(prefixes)
  set(folders "")
  foreach(prefix ${prefixes})
    foreach(pattern ${ARGN})
      file(GLOB matches LIST_DIRECTORIES true "${prefix}/share/${pattern}")
      list(APPEND folders ${matches})
    endforeach()
  endforeach()
  find_file(${var} ${name} PATHS ${folders} NO_DEFAULT_PATH DOC "${doc}")
  rs_require_file(${var} ${name} "${doc}")
endfunction()
