# Installation: the library, its public headers, a CMake package, a pkg-config file and
# a Debian package through CPack.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS varquen EXPORT varquenTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/varquen DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        FILES_MATCHING PATTERN "*.h")
install(FILES ${VARQUEN_UMBRELLA} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/varquen)
install(EXPORT varquenTargets NAMESPACE varquen:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/varquen)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/varquenConfig.cmake.in
  ${PROJECT_BINARY_DIR}/varquenConfig.cmake INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/varquen)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/varquenConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/varquenConfig.cmake ${PROJECT_BINARY_DIR}/varquenConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/varquen)

# pkg-config: the prefix is found from the .pc file's own place, so the tree can move.
file(RELATIVE_PATH VARQUEN_PC_TO_PREFIX "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
string(REGEX REPLACE "/$" "" VARQUEN_PC_TO_PREFIX "${VARQUEN_PC_TO_PREFIX}")
set(VARQUEN_PC_PRIVATE_LIBS "")
if(CMAKE_DL_LIBS)
  set(VARQUEN_PC_PRIVATE_LIBS "-l${CMAKE_DL_LIBS}")
endif()
if(BUILD_SHARED_LIBS)
  set(VARQUEN_PC_LIBS_FIELD "Libs.private: ${VARQUEN_PC_PRIVATE_LIBS}")
  set(VARQUEN_PC_LIBS_PUBLIC "")
else()
  set(VARQUEN_PC_LIBS_FIELD "")
  set(VARQUEN_PC_LIBS_PUBLIC " ${VARQUEN_PC_PRIVATE_LIBS}")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/varquen.pc.in ${PROJECT_BINARY_DIR}/varquen.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/varquen.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

set(CPACK_PACKAGE_NAME varquen)
set(CPACK_PACKAGE_VENDOR "Varquen")
set(CPACK_PACKAGE_CONTACT "Varquen developers <varquen@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "DOS-style text-mode user interfaces for Linux terminals")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6")
include(CPack)
