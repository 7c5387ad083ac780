# <varquen/varquen.h>: the public headers a program on the routines uses, in one include,
# written when cmake configures so that a header added under include/varquen/ is in it at
# once. Left out, and included by name where they are wanted:
#   varquen/testing/   the scripted host and the in-memory file system (<varquen/testing/testing.h>)
#   varquen/demo/      the demonstration program's data
#   varquen/platform/  the host interface and the file services behind the routines (for a
#                      host of one's own), all but the code page 437 conversions and messages
#   the help file reader and the line index the viewers read files through
#   varquen/app/       the modern layer (all but the program frame, program.h and setup.h),
#                      which has <varquen/app.h>: it brings <filesystem>, <map> and <memory>
file(GLOB_RECURSE varquen_public_headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/include
     ${PROJECT_SOURCE_DIR}/include/varquen/*.h)
list(SORT varquen_public_headers)
set(varquen_umbrella_left_out
    "^varquen/(testing|demo)/"
    "^varquen/platform/(file_services|file_system|host|mouse_driver|random_access_file|text_file_reader)\\.h$"
    "^varquen/viewers/(help_file|line_index)\\.h$")
set(umbrella "// The Varquen toolkit: the public headers a program on the routines uses.\n#pragma once\n\n")
set(app_umbrella "// The Varquen toolkit's modern layer, with the routines underneath.\n#pragma once\n\n")
string(APPEND app_umbrella "#include <varquen/varquen.h>\n")
foreach(header ${varquen_public_headers})
  set(wanted TRUE)
  foreach(pattern ${varquen_umbrella_left_out})
    if(header MATCHES "${pattern}")
      set(wanted FALSE)
    endif()
  endforeach()
  if(header MATCHES "^varquen/app/" AND NOT header MATCHES "^varquen/app/(program|setup)\\.h$")
    string(APPEND app_umbrella "#include <${header}>\n")
  elseif(wanted)
    string(APPEND umbrella "#include <${header}>\n")
  endif()
endforeach()
string(APPEND umbrella "#include <varquen/version.h>\n")
set(VARQUEN_UMBRELLA ${PROJECT_BINARY_DIR}/include/varquen/varquen.h
                     ${PROJECT_BINARY_DIR}/include/varquen/app.h)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/include/varquen/varquen.h CONTENT "${umbrella}")
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/include/varquen/app.h CONTENT "${app_umbrella}")

# <varquen/version.h>: the version macros and LibraryVersion().
set(VARQUEN_VERSION_HEADER ${PROJECT_BINARY_DIR}/include/varquen/version.h)
configure_file(${PROJECT_SOURCE_DIR}/cmake/version.h.in ${VARQUEN_VERSION_HEADER} @ONLY)
