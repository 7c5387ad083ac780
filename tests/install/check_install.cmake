# cmake -DSOURCE=<tree> -DWORK=<scratch dir> -DCXX=<compiler> -P check_install.cmake
cmake_minimum_required(VERSION 3.21)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT code EQUAL 0)
    string(REPLACE ";" " " line "${ARGN}")
    message(FATAL_ERROR "failed (${code}): ${line}\n${out}")
  endif()
  set(last_output "${out}" PARENT_SCOPE)
endfunction()

cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
file(REMOVE_RECURSE ${WORK})
set(build ${WORK}/build)
set(prefix ${WORK}/prefix)
set(moved ${WORK}/moved)

# The library alone, as a user builds it: no tests, no examples, no extra options.
run(${CMAKE_COMMAND} -S ${SOURCE} -B ${build} -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_CXX_COMPILER=${CXX} -DVARQUEN_EXAMPLES=OFF)
run(${CMAKE_COMMAND} --build ${build} -j ${cores})
run(${CMAKE_COMMAND} --install ${build} --prefix ${prefix})

foreach(file include/varquen/varquen.h include/varquen/console/text_screen.h
        lib/cmake/varquen/varquenConfig.cmake lib/pkgconfig/varquen.pc lib/libvarquen.a)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
foreach(internal platform/terminal/renderer.h console/host_binding.cpp)
  if(EXISTS ${prefix}/include/varquen/${internal})
    message(FATAL_ERROR "an internal file was installed: ${internal}")
  endif()
endforeach()

# find_package: each example folder as its own project against the installed package.
foreach(example hello scripted gallery)
  run(${CMAKE_COMMAND} -S ${SOURCE}/examples/${example} -B ${WORK}/${example}
      -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX})
  run(${CMAKE_COMMAND} --build ${WORK}/${example} -j ${cores})
endforeach()
run(${WORK}/scripted/hello-scripted)

# pkg-config, after the installed tree has moved: the .pc file finds its own prefix.
file(RENAME ${prefix} ${moved})
set(ENV{PKG_CONFIG_PATH} ${moved}/lib/pkgconfig)
run(pkg-config --cflags --libs varquen)
string(STRIP "${last_output}" flags)
separate_arguments(flags UNIX_COMMAND "${flags}")
run(${CXX} -o ${WORK}/hello-pc ${SOURCE}/examples/hello/hello.cpp
    ${flags})

# A Debian package, unpacked into a root of its own and listed.
run(cpack -G DEB -B ${WORK}/deb --config ${build}/CPackConfig.cmake)
file(GLOB debs ${WORK}/deb/*.deb)
if(NOT debs)
  message(FATAL_ERROR "cpack made no .deb")
endif()
run(dpkg-deb -c ${debs})
foreach(entry include/varquen/varquen.h lib/libvarquen.a lib/pkgconfig/varquen.pc
        share/varquen/demohelp.hlp bin/varquen-demo bin/varquen-dialog bin/varquen-keys)
  string(FIND "${last_output}" "${entry}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package lacks ${entry}:\n${last_output}")
  endif()
endforeach()
run(dpkg-deb -x ${debs} ${WORK}/root)
message(STATUS "installed, examples built against the package, package unpacked in ${WORK}/root")
