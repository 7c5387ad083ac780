# <varquen/varquen.h>: every public header in one include, written when cmake configures so
# that a header added under include/varquen/ is in it at once.
file(GLOB_RECURSE varquen_public_headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/include
     ${PROJECT_SOURCE_DIR}/include/varquen/*.h)
list(SORT varquen_public_headers)
set(umbrella "// Every public header of the Varquen toolkit.\n#pragma once\n\n")
foreach(header ${varquen_public_headers})
  string(APPEND umbrella "#include <${header}>\n")
endforeach()
set(VARQUEN_UMBRELLA ${PROJECT_BINARY_DIR}/include/varquen/varquen.h)
file(CONFIGURE OUTPUT ${VARQUEN_UMBRELLA} CONTENT "${umbrella}")
