# cmake -DSOURCE=<tree> -DWORK=<scratch dir> -DCXX=<compiler> -P check_install.cmake
#
# The toolkit as outside projects get it:
#   1. a parent project that takes it with add_subdirectory, and one with FetchContent from a
#      local clone (programs on), configured, built and installed as an unprivileged user: the
#      parent installs and packages only itself, and the C language is never enabled;
#   2. a shared build installed to a prefix with its own include and lib folders: the
#      programs run from there (RUNPATH), only the public API is exported, the examples build
#      against the package, find_package's version checks, then the prefix moves and
#      pkg-config still finds it (the e2e tests run hello and the demo's help from there);
#   3. Debian packages of a static and of a shared build for /usr, each checked by lintian
#      (an error fails the check).
cmake_minimum_required(VERSION 3.21)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT code EQUAL 0)
    string(REPLACE ";" " " line "${ARGN}")
    message(FATAL_ERROR "failed (${code}): ${line}\n${out}")
  endif()
  set(last_output "${out}" PARENT_SCOPE)
endfunction()

# The same, expected to fail.
function(run_fails)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(code EQUAL 0)
    string(REPLACE ";" " " line "${ARGN}")
    message(FATAL_ERROR "succeeded, but should have failed: ${line}\n${out}")
  endif()
  set(last_output "${out}" PARENT_SCOPE)
endfunction()

function(expect_files root)
  foreach(file ${ARGN})
    if(NOT EXISTS ${root}/${file})
      file(GLOB_RECURSE present RELATIVE ${root} ${root}/*)
      string(REPLACE ";" "\n  " present "${present}")
      message(FATAL_ERROR "not installed: ${root}/${file}\nthere is:\n  ${present}")
    endif()
  endforeach()
endfunction()

function(expect_no_files root)
  foreach(file ${ARGN})
    if(EXISTS ${root}/${file})
      message(FATAL_ERROR "should not be there: ${root}/${file}")
    endif()
  endforeach()
endfunction()

cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(common -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=${CXX})

# ---- 1. As a subproject, as an unprivileged user ----
# A copy of the tree as it is now (committed or not), made a git repository of its own for
# FetchContent to clone.
set(clone ${WORK}/clone)
file(MAKE_DIRECTORY ${clone})
execute_process(COMMAND git -C ${SOURCE} ls-files -z -co --exclude-standard
                COMMAND tar -C ${SOURCE} --null -T - -cf -
                COMMAND tar -C ${clone} -xf -
                RESULT_VARIABLE copied)
if(NOT copied EQUAL 0)
  message(FATAL_ERROR "could not copy the tree's files (${copied})")
endif()
set(git git -C ${clone} -c user.name=check -c user.email=check@varquen.invalid)
run(${git} init -q -b main)
run(${git} add -A)
run(${git} commit -q -m snapshot)

# The parent: one program of its own on the toolkit, its own install rules and package.
set(parent ${WORK}/parent)
file(MAKE_DIRECTORY ${parent})
file(WRITE ${parent}/CMakeLists.txt [=[
cmake_minimum_required(VERSION 3.21)
project(parent VERSION 3.1.4 LANGUAGES CXX)
if(USE_FETCHCONTENT)
  include(FetchContent)
  FetchContent_Declare(varquen GIT_REPOSITORY file://${VARQUEN_CLONE} GIT_TAG main)
  FetchContent_MakeAvailable(varquen)
else()
  add_subdirectory(${VARQUEN_CLONE} varquen)
endif()
add_executable(parent-hello ${VARQUEN_CLONE}/examples/hello/hello.cpp)
target_link_libraries(parent-hello PRIVATE varquen::varquen)
install(TARGETS parent-hello)
set(CPACK_GENERATOR TGZ)
include(CPack)
]=])

# Root runs the parent's steps as nobody, who can write only what is handed over to it.
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
set(as_user "")
if(uid EQUAL 0)
  find_program(SETPRIV setpriv)
  if(SETPRIV)
    set(as_user ${SETPRIV} --reuid=nobody --regid=nogroup --clear-groups
                env HOME=${WORK}/home)
    file(MAKE_DIRECTORY ${WORK}/home ${WORK}/sub-subdirectory ${WORK}/sub-fetchcontent)
    run(chown -R nobody:nogroup ${clone} ${parent} ${WORK}/home ${WORK}/sub-subdirectory
        ${WORK}/sub-fetchcontent)
  endif()
endif()

foreach(way subdirectory fetchcontent)
  set(dir ${WORK}/sub-${way})
  set(options -DVARQUEN_CLONE=${clone})
  if(way STREQUAL "fetchcontent")
    list(APPEND options -DUSE_FETCHCONTENT=ON -DVARQUEN_PROGRAMS=ON)  # the demo's data too
  endif()
  run(${as_user} ${CMAKE_COMMAND} -S ${parent} -B ${dir}/build ${common} ${options})
  file(READ ${dir}/build/CMakeCache.txt cache)
  if(cache MATCHES "CMAKE_C_COMPILER:")
    message(FATAL_ERROR "${way}: the toolkit enabled the C language in its parent")
  endif()
  run(${as_user} ${CMAKE_COMMAND} --build ${dir}/build -j ${cores})
  run(${as_user} ${CMAKE_COMMAND} --install ${dir}/build --prefix ${dir}/prefix)
  file(GLOB_RECURSE installed RELATIVE ${dir}/prefix ${dir}/prefix/*)
  if(NOT installed STREQUAL "bin/parent-hello")
    message(FATAL_ERROR "${way}: the parent installed more than its own program: ${installed}")
  endif()
  run(${as_user} cpack -G TGZ -B ${dir}/package --config ${dir}/build/CPackConfig.cmake)
  file(GLOB packages RELATIVE ${dir}/package ${dir}/package/*.tar.gz)
  if(NOT packages STREQUAL "parent-3.1.4-Linux.tar.gz")
    message(FATAL_ERROR "${way}: the parent's package is not its own: ${packages}")
  endif()
endforeach()
if(EXISTS /demohelp.hlp)
  message(FATAL_ERROR "a file was written outside the build folder: /demohelp.hlp")
endif()
expect_files(${WORK}/sub-fetchcontent/build/_deps/varquen-build bin/varquen-demo bin/demohelp.hlp)
if(as_user)
  set(who "as nobody")
else()
  set(who "as user ${uid}")
endif()
message(STATUS "subprojects (${who}): add_subdirectory and FetchContent install the parent only")

# ---- 2. A shared build, its own include and lib folders, then moved ----
set(shared ${WORK}/shared)
set(prefix ${WORK}/prefix)
set(moved ${WORK}/moved)
set(incdir include/custom)
set(libdir lib/custom)
run(${CMAKE_COMMAND} -S ${SOURCE} -B ${shared} ${common} -DBUILD_SHARED_LIBS=ON
    -DVARQUEN_EXAMPLES=OFF -DCMAKE_INSTALL_PREFIX=${prefix}
    -DCMAKE_INSTALL_INCLUDEDIR=${incdir} -DCMAKE_INSTALL_LIBDIR=${libdir})
run(${CMAKE_COMMAND} --build ${shared} -j ${cores})
run(${CMAKE_COMMAND} --install ${shared})
expect_files(${prefix} ${incdir}/varquen/varquen.h ${incdir}/varquen/version.h
             ${incdir}/varquen/testing/testing.h ${incdir}/varquen/console/text_screen.h
             ${libdir}/cmake/varquen/varquenConfig.cmake ${libdir}/pkgconfig/varquen.pc
             ${libdir}/libvarquen.so.0.2 share/varquen/demohelp.hlp
             share/man/man1/varquen-dialog.1.gz share/man/man1/varquen-demo.1.gz
             share/man/man1/varquen-keys.1.gz share/doc/libvarquen-dev/copyright)
expect_no_files(${prefix} ${incdir}/varquen/platform/terminal/renderer.h include/varquen)

# The programs run from the prefix, finding the library through their RUNPATH.
foreach(program varquen-demo varquen-dialog varquen-keys)
  run(${prefix}/bin/${program} --version)
  if(NOT last_output MATCHES "varquen 0\\.2\\.0")
    message(FATAL_ERROR "${program} --version: ${last_output}")
  endif()
endforeach()
run(readelf -d ${prefix}/bin/varquen-demo)
if(NOT last_output MATCHES "RUNPATH[^\n]*\\$ORIGIN/\\.\\./lib/custom")
  message(FATAL_ERROR "varquen-demo has no RUNPATH $ORIGIN/../lib/custom:\n${last_output}")
endif()
# Only the public API is exported: nothing of the terminal host's internals.
run(nm -DC --defined-only ${prefix}/${libdir}/libvarquen.so.0.2)
string(REGEX MATCHALL "[\n][0-9a-f]+ [A-Za-z] varquen::(terminal|detail)::[^\n]*" internal
       "${last_output}")
if(internal)
  message(FATAL_ERROR "internal symbols are exported:${internal}")
endif()
if(NOT last_output MATCHES " varquen::MessageBox\\(" OR NOT last_output MATCHES " varquen::mouseRow")
  message(FATAL_ERROR "the public API is not exported:\n${last_output}")
endif()

# find_package: the examples, each folder a project of its own. A lib folder that CMake does
# not search by itself is named with varquen_DIR.
set(package_dir -Dvarquen_DIR=${prefix}/${libdir}/cmake/varquen)
foreach(example hello scripted notes gallery)
  run(${CMAKE_COMMAND} -S ${SOURCE}/examples/${example} -B ${WORK}/${example} ${package_dir}
      ${common})
  run(${CMAKE_COMMAND} --build ${WORK}/${example} -j ${cores})
endforeach()
run(${WORK}/scripted/hello-scripted)
run(${WORK}/notes/notes-scripted)

# Version requests: 0.x minors are not compatible with one another.
set(versions ${WORK}/versions)
file(WRITE ${versions}/CMakeLists.txt [=[
cmake_minimum_required(VERSION 3.21)
project(versions LANGUAGES CXX)
find_package(varquen ${WANT} REQUIRED)
]=])
foreach(want 0.2 0.2.0 0.1 0.3 1.0)
  set(args ${CMAKE_COMMAND} -S ${versions} -B ${versions}/build-${want}
           ${package_dir} -DWANT=${want})
  if(want MATCHES "^0\\.2")
    run(${args})
  else()
    run_fails(${args})
  endif()
endforeach()

# pkg-config, after the prefix has moved: the .pc file finds its own place, and it leaves
# the language level to the user.
file(RENAME ${prefix} ${moved})
set(ENV{PKG_CONFIG_PATH} ${moved}/${libdir}/pkgconfig)
run(pkg-config --cflags --libs varquen)
string(STRIP "${last_output}" flags)
if(flags MATCHES "-std=")
  message(FATAL_ERROR "varquen.pc forces a language level: ${flags}")
endif()
separate_arguments(flags UNIX_COMMAND "${flags}")
run(${CXX} -std=c++23 -o ${WORK}/hello-pc ${SOURCE}/examples/hello/hello.cpp ${flags}
    -Wl,-rpath,${moved}/${libdir})
foreach(program varquen-demo varquen-dialog)
  run(${moved}/bin/${program} --version)
endforeach()
message(STATUS "shared build: installed, run, consumed and moved to ${moved}")

# ---- 3. Debian packages, checked by lintian ----
find_program(LINTIAN lintian REQUIRED)
set(lintian_report "")
foreach(kind static shared)
  set(build ${WORK}/deb-${kind})
  set(options "")
  if(kind STREQUAL "shared")
    set(options -DBUILD_SHARED_LIBS=ON)
  endif()
  run(${CMAKE_COMMAND} -S ${SOURCE} -B ${build} ${common} ${options} -DVARQUEN_EXAMPLES=OFF
      -DCMAKE_INSTALL_PREFIX=/usr)
  run(${CMAKE_COMMAND} --build ${build} -j ${cores})
  run(cpack -G DEB -B ${build}/packages --config ${build}/CPackConfig.cmake)
  file(GLOB debs RELATIVE ${build}/packages ${build}/packages/*.deb)
  list(SORT debs)
  if(kind STREQUAL "static")
    set(expected libvarquen-dev_0.2.0_amd64.deb varquen-tools_0.2.0_amd64.deb)
  else()
    set(expected libvarquen-dev_0.2.0_amd64.deb libvarquen0.2_0.2.0_amd64.deb
                 varquen-tools_0.2.0_amd64.deb)
  endif()
  execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REPLACE "amd64" "${arch}" expected "${expected}")
  if(NOT debs STREQUAL expected)
    message(FATAL_ERROR "${kind}: cpack made ${debs}, not ${expected}")
  endif()
  foreach(deb ${debs})
    execute_process(COMMAND ${LINTIAN} --no-cfg ${build}/packages/${deb}
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(out MATCHES "(^|\n)E: ")
      message(FATAL_ERROR "lintian finds errors in ${deb}:\n${out}${err}")
    endif()
    string(REGEX MATCHALL "W: [^\n]*" warnings "${out}")
    list(LENGTH warnings count)
    list(JOIN warnings "\n    " warnings)
    string(APPEND lintian_report "\n  ${kind} ${deb}: no errors, ${count} warnings\n    ${warnings}")
  endforeach()
endforeach()
run(dpkg-deb -c ${WORK}/deb-shared/packages/libvarquen-dev_0.2.0_${arch}.deb)
if(NOT last_output MATCHES "usr/lib/[a-z0-9_]+-linux-[a-z]+/libvarquen\\.so[ \n]"
   OR NOT last_output MATCHES "usr/include/varquen/varquen\\.h")
  message(FATAL_ERROR "libvarquen-dev lacks the multiarch link name or the headers:\n${last_output}")
endif()
run(dpkg-deb -f ${WORK}/deb-shared/packages/varquen-tools_0.2.0_${arch}.deb Depends)
if(NOT last_output MATCHES "libvarquen0\\.2 \\(= 0\\.2\\.0\\)" OR NOT last_output MATCHES "libc6 \\(>= ")
  message(FATAL_ERROR "varquen-tools' Depends are not versioned: ${last_output}")
endif()
message(STATUS "lintian:${lintian_report}")
