# Debian packages through CPack, one per install component:
#   libvarquen-dev       Development: headers, libvarquen.a or the .so link name, CMake and
#                        pkg-config files
#   libvarquen<soversion> Runtime: the shared library (shared builds only)
#   varquen-tools        Tools: varquen-demo, varquen-dialog, varquen-keys, data, manual pages
# For a distribution's layout configure with -DCMAKE_INSTALL_PREFIX=/usr (multiarch libdir).
set(CPACK_PACKAGE_NAME varquen)
set(CPACK_PACKAGE_VENDOR "The Varquen developers")
set(CPACK_PACKAGE_CONTACT "${VARQUEN_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${package_components})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_LIBRARY_OUTPUT_DIRECTORY})
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "")

# Descriptions: the first line is the synopsis, paragraphs are split by empty lines.
set(about "Varquen draws menus with ALT hotkeys, framed pop-ups with shadows, message
and choice dialogs, input boxes, check boxes, list pickers, help and file
viewers, a file selector and speaker sounds on an 80x25 character screen in
today's terminals, with the keyboard and the mouse.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libvarquen-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "C++20 toolkit for DOS-style text-mode interfaces (development)
${about}

This package holds the headers, the library to link with, a CMake package
(find_package(varquen)) and a pkg-config file (varquen).")

set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME varquen-tools)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_TOOLS_DESCRIPTION "DOS-style dialogs for shell scripts, a demo and a key check
${about}

This package holds varquen-dialog (whiptail's dialogs for shell scripts,
drawn with the toolkit), varquen-demo (the toolkit's demonstration program)
and varquen-keys (what the terminal sends for each key).")

if(BUILD_SHARED_LIBS)
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${VARQUEN_RUNTIME_PACKAGE})
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY "=")
  # ldconfig runs through dpkg's trigger, once for all the packages of a run.
  file(WRITE ${PROJECT_BINARY_DIR}/debian-runtime/triggers "activate-noawait ldconfig\n")
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/debian-runtime/triggers)
  set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "C++20 toolkit for DOS-style text-mode interfaces (library)
${about}

This package holds the shared library that programs built on it run with.")
  set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS Runtime)
  set(CPACK_COMPONENT_TOOLS_DEPENDS Runtime)
endif()
include(CPack)
