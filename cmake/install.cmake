# Installation in three components: Development (headers, the static library or the shared
# library's link name, the CMake package, the pkg-config file), Runtime (a shared library)
# and Tools (the programs, their data and manual pages, in demo/ and tools/).
include(CMakePackageConfigHelpers)

install(TARGETS varquen EXPORT varquenTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime
                NAMELINK_COMPONENT Development
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/varquen DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        COMPONENT Development FILES_MATCHING PATTERN "*.h")
install(FILES ${VARQUEN_UMBRELLA} ${VARQUEN_VERSION_HEADER}
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/varquen COMPONENT Development)

set(VARQUEN_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/varquen)
install(EXPORT varquenTargets NAMESPACE varquen:: DESTINATION ${VARQUEN_CMAKE_DIR}
        COMPONENT Development)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/varquenConfig.cmake.in
  ${PROJECT_BINARY_DIR}/varquenConfig.cmake INSTALL_DESTINATION ${VARQUEN_CMAKE_DIR})
# 0.x: a minor version may break the interface, so find_package(varquen 0.1) refuses 0.2.
if(PROJECT_VERSION_MAJOR EQUAL 0)
  set(VARQUEN_COMPATIBILITY SameMinorVersion)
else()
  set(VARQUEN_COMPATIBILITY SameMajorVersion)
endif()
write_basic_package_version_file(${PROJECT_BINARY_DIR}/varquenConfigVersion.cmake
  COMPATIBILITY ${VARQUEN_COMPATIBILITY})
install(FILES ${PROJECT_BINARY_DIR}/varquenConfig.cmake
              ${PROJECT_BINARY_DIR}/varquenConfigVersion.cmake
        DESTINATION ${VARQUEN_CMAKE_DIR} COMPONENT Development)

# pkg-config: the prefix is found from the .pc file's own place, so the tree can move. The
# language level is the compiler's or the user's: C++20 or later is needed, never forced.
file(RELATIVE_PATH VARQUEN_PC_TO_PREFIX "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
string(REGEX REPLACE "/$" "" VARQUEN_PC_TO_PREFIX "${VARQUEN_PC_TO_PREFIX}")
set(VARQUEN_PC_PRIVATE_LIBS "${CMAKE_THREAD_LIBS_INIT}")
if(CMAKE_DL_LIBS)
  string(APPEND VARQUEN_PC_PRIVATE_LIBS " -l${CMAKE_DL_LIBS}")
endif()
string(STRIP "${VARQUEN_PC_PRIVATE_LIBS}" VARQUEN_PC_PRIVATE_LIBS)
if(BUILD_SHARED_LIBS)
  set(VARQUEN_PC_LIBS_FIELD "Libs.private: ${VARQUEN_PC_PRIVATE_LIBS}")
  set(VARQUEN_PC_LIBS_PUBLIC "")
else()
  set(VARQUEN_PC_LIBS_FIELD "")
  set(VARQUEN_PC_LIBS_PUBLIC " ${VARQUEN_PC_PRIVATE_LIBS}")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/varquen.pc.in ${PROJECT_BINARY_DIR}/varquen.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/varquen.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
        COMPONENT Development)

# The licences travel with every component, in share/doc/<its package>: the toolkit's and the
# 8x8 font's CC BY-SA 4.0 notice (machine-readable), with a Debian changelog beside them.
set(VARQUEN_PACKAGE_CONTACT "Varquen developers <varquen@varquen.invalid>"
    CACHE STRING "Maintainer of the Debian packages: Name <address>")
set(VARQUEN_RUNTIME_PACKAGE libvarquen${VARQUEN_SOVERSION})

# Each package carries /usr/share/doc/<package>/copyright and changelog.gz.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
string(REGEX REPLACE "^MIT License\n\nCopyright[^\n]*\n\n" "" license "${license}")
string(REGEX REPLACE "\n+$" "" license "${license}")
string(REGEX REPLACE "\n\n" "\n.\n" license "${license}")
string(REGEX REPLACE "\n" "\n " VARQUEN_EXPAT_TEXT " ${license}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/copyright.in ${PROJECT_BINARY_DIR}/copyright @ONLY)
string(TIMESTAMP VARQUEN_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in ${PROJECT_BINARY_DIR}/changelog @ONLY)
find_program(VARQUEN_GZIP gzip)
set(changelog_gz ${PROJECT_BINARY_DIR}/changelog.gz)
if(VARQUEN_GZIP)
  execute_process(COMMAND ${VARQUEN_GZIP} -9nkf ${PROJECT_BINARY_DIR}/changelog)
endif()

set(package_components Development)
set(package_Development libvarquen-dev)
if(VARQUEN_PROGRAMS)
  list(APPEND package_components Tools)
  set(package_Tools varquen-tools)
endif()
if(BUILD_SHARED_LIBS)
  list(APPEND package_components Runtime)
  set(package_Runtime ${VARQUEN_RUNTIME_PACKAGE})
endif()
foreach(component ${package_components})
  set(docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package_${component}})
  install(FILES ${PROJECT_BINARY_DIR}/copyright DESTINATION ${docdir} COMPONENT ${component})
  if(EXISTS ${changelog_gz})
    install(FILES ${changelog_gz} DESTINATION ${docdir} COMPONENT ${component})
  endif()
endforeach()

if(PROJECT_IS_TOP_LEVEL)
  include(cmake/packages.cmake)
endif()
