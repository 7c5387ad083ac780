# varquen_manpage(target): man/<target>.1.in with the program's --help rendered into it, as
# <target>.1.gz, installed with the programs. Not when cross-compiling (the program must run).
function(varquen_manpage target)
  if(CMAKE_CROSSCOMPILING)
    return()
  endif()
  set(page_in ${PROJECT_BINARY_DIR}/man/${target}.1.in)
  set(page ${PROJECT_BINARY_DIR}/man/${target}.1.gz)
  configure_file(${PROJECT_SOURCE_DIR}/man/${target}.1.in ${page_in} @ONLY)
  add_custom_command(OUTPUT ${page}
    COMMAND sh ${PROJECT_SOURCE_DIR}/man/render-manpage $<TARGET_FILE:${target}> ${page_in} ${page}
    DEPENDS ${target} ${page_in} ${PROJECT_SOURCE_DIR}/man/render-manpage
    COMMENT "Manual page ${target}(1)" VERBATIM)
  add_custom_target(${target}-manpage ALL DEPENDS ${page})
  if(VARQUEN_INSTALL)
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT Tools)
  endif()
endfunction()

# varquen_install_program(target): the program in bin/, in the Tools component; a program on
# a shared libvarquen finds it through RUNPATH $ORIGIN/../<libdir>, so the prefix can move (not
# for /usr, where the library is in the system's own search path).
function(varquen_install_program target)
  varquen_manpage(${target})
  if(NOT VARQUEN_INSTALL)
    return()
  endif()
  if(BUILD_SHARED_LIBS AND NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
  endif()
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Tools)
endfunction()
