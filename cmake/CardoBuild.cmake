# Shared build settings: ccache, sanitizers, warnings, precompiled headers and the test helper.

option(CARDO_PCH "Precompile the Qt, GoogleTest and standard headers once for every target" OFF)

find_program(CARDO_CCACHE ccache)
if(CARDO_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(cardo_ccache_env
        "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
        CCACHE_MAXSIZE=10G)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        # Checkouts in different folders share cache entries: paths under the source tree are
        # hashed relative to it and the working directory is not hashed, which is safe because
        # clang writes the debug information relative to the build folder (below). Not for g++:
        # its objects would name another checkout's folder in their debug information.
        list(APPEND cardo_ccache_env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1)
    endif()
    set(CARDO_CCACHE_LAUNCHER ${CMAKE_COMMAND} -E env ${cardo_ccache_env} ${CARDO_CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${CARDO_CCACHE_LAUNCHER})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CARDO_CCACHE_LAUNCHER})
endif()

if(NOT DEFINED CMAKE_UNITY_BUILD)
    set(CMAKE_UNITY_BUILD ON)
endif()
# Sixteen sources a unit: the sources instantiate the same Qt (and, in the tests, GoogleTest)
# templates over and over; a unit of sixteen compiles in less time than two of eight.
if(NOT DEFINED CMAKE_UNITY_BUILD_BATCH_SIZE)
    set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)

if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Without the time stamp in the precompiled header ccache can reuse it and the sources
    # compiled with it.
    list(APPEND CMAKE_CXX_COMPILE_OPTIONS_CREATE_PCH -Xclang -fno-pch-timestamp)
    # Debug information names files relative to the build folder, so that an object does not
    # depend on where its checkout is.
    add_compile_options(-fdebug-compilation-dir=.)
endif()

if(CARDO_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
    # The checked programs start hundreds of times a run (a process per test suite, the servers
    # the tests start): linked at a fixed address they skip the loader's millions of relocations
    # of the instrumented code at each start. The code stays position independent.
    add_link_options("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>")
endif()

# The thread checks of the worker threads (preset "tsan"); it cannot be combined with CARDO_SANITIZE.
if(CARDO_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()

# The fuzz build instruments every library for libFuzzer's coverage; only the fuzz targets link
# libFuzzer itself.
if(CARDO_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

set(CARDO_TEST_ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen"
    "CARDO_CAPTURAS="
    "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
# The tests' temporary folders go to memory where the machine has a writable tmpfs: the stand-in
# server's SQLite files and the settings files are synced to disk on every commit, and on a busy
# disk those waits cost more than the tests' own work.
if(NOT DEFINED CARDO_TEST_TMPDIR)
    set(CARDO_TEST_TMPDIR "")
    execute_process(COMMAND sh -c "test -d /dev/shm && test -w /dev/shm && stat -f -c %T /dev/shm"
                    OUTPUT_VARIABLE cardo_shm_type OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE cardo_shm_result)
    if(cardo_shm_result EQUAL 0 AND cardo_shm_type STREQUAL "tmpfs")
        set(CARDO_TEST_TMPDIR /dev/shm)
    endif()
    set(CARDO_TEST_TMPDIR "${CARDO_TEST_TMPDIR}" CACHE PATH "Temporary folder of the tests (empty: the system's)")
endif()
if(CARDO_TEST_TMPDIR)
    list(APPEND CARDO_TEST_ENVIRONMENT "TMPDIR=${CARDO_TEST_TMPDIR}")
endif()
# The templates that the tests copy instead of making them again (the installation with the demo
# company, an empty company): made once per ctest run by the test cardo_plantillas_prueba, which
# every suite requires as the fixture cardo_plantillas; a test program run by hand makes its own.
set(CARDO_TEST_PLANTILLAS "${CMAKE_BINARY_DIR}/plantillas-prueba")
list(APPEND CARDO_TEST_ENVIRONMENT "CARDO_TEST_PLANTILLAS=${CARDO_TEST_PLANTILLAS}")
# The sanitizers name functions and lines in their reports through the symbolizer of the compiler.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    get_filename_component(cardo_compiler_bin "${CMAKE_CXX_COMPILER}" REALPATH)
    get_filename_component(cardo_compiler_bin "${cardo_compiler_bin}" DIRECTORY)
    if(EXISTS "${cardo_compiler_bin}/llvm-symbolizer")
        list(APPEND CARDO_TEST_ENVIRONMENT "ASAN_SYMBOLIZER_PATH=${cardo_compiler_bin}/llvm-symbolizer")
    endif()
endif()

# cardo_add_tests(<target> SOURCES ... LIBS ...): one GoogleTest executable per library. Its test
# suites are listed when ctest runs (so that a build never executes tests) and each suite is one
# ctest test, <target>.<suite>. No test writes pictures under ctest (CARDO_CAPTURAS is emptied):
# scripts/capturas asks for them.
function(cardo_add_tests target)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE test_support ${ARG_LIBS})
    # The printers of Qt values come first in every test source; with precompiled headers they
    # are the first header of the precompiled set (see cardo_precompile_headers).
    if(NOT CARDO_PCH)
        target_compile_options(${target} PRIVATE -include ${PROJECT_SOURCE_DIR}/test_support/qt_printers.h)
    endif()
    set_property(TARGET ${target} PROPERTY CARDO_TEST_EXECUTABLE ON)

    set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}")
    string(JOIN "\n" content
        "set(CARDO_TEST_TARGET [==[${target}]==])"
        "set(CARDO_TEST_EXECUTABLE [==[$<TARGET_FILE:${target}>]==])"
        "set(CARDO_TEST_WORKING_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])"
        "set(CARDO_TEST_LIST_FILE [==[${base}_suites.cmake]==])"
        "set(CARDO_TEST_ENVIRONMENT [==[${CARDO_TEST_ENVIRONMENT}]==])"
        "set(CARDO_TEST_TIMEOUT 1500)"
        "set(CARDO_TEST_DISCOVERY_TIMEOUT 60)"
        "set(CARDO_TEST_COSTS [==[${PROJECT_SOURCE_DIR}/cmake/test_costs.txt]==])"
        "include([==[${PROJECT_SOURCE_DIR}/cmake/CardoTestSuites.cmake]==])"
        "")
    file(GENERATE OUTPUT "${base}_include.cmake" CONTENT "${content}")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()

# The standard headers of the precompiled sets: those that the sources use.
set(CARDO_PCH_STD_HEADERS
    <algorithm> <array> <atomic> <bit> <bitset> <cerrno> <cfenv> <cfloat> <charconv> <chrono> <climits>
    <cmath> <compare> <concepts> <condition_variable> <csignal> <cstddef> <cstdint> <cstdio> <cstdlib>
    <cstring> <deque> <exception> <functional> <future> <initializer_list> <iosfwd> <iterator> <limits>
    <list> <map> <memory> <mutex> <new> <numeric> <optional> <ostream> <random> <set> <shared_mutex>
    <span> <stdexcept> <string> <string_view> <thread> <tuple> <type_traits> <typeindex> <typeinfo>
    <unordered_map> <utility> <variant> <vector>)
# The Qt modules whose headers are precompiled whole.
set(CARDO_PCH_QT_MODULES Core Gui Widgets Network Sql Xml PrintSupport Charts Multimedia)

# Two precompiled headers serve every C++ target: one for the programs and libraries (the standard
# headers above and every Qt module the build uses) and one for the test programs (the printers of
# Qt values first, then the same and GoogleTest). Each is made once, by a target of its own, and
# the others reuse it: making one per target cost a quarter of a cold build. The sets are fixed,
# so no change to a source's includes rebuilds the tree; a header outside them is read by the
# sources that include it, as without precompiled headers. A precompiled header accepts macros
# that the command line adds (the test programs' QT_TESTCASE_BUILDDIR) and those it lacks (the
# Qt modules a target does not link), never two values of one macro: so the test set reads the
# headers of Qt Test without its folder macros.
function(cardo_add_pch_owner name tests)
    set(source "${CMAKE_BINARY_DIR}/${name}.cpp")
    if(NOT EXISTS "${source}")
        file(WRITE "${source}" "// The precompiled headers' own source: empty.\n")
    endif()
    add_library(${name} OBJECT "${source}")
    set_target_properties(${name} PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
    find_package(Qt6 REQUIRED COMPONENTS ${CARDO_PCH_QT_MODULES} Test)
    set(headers "")
    if(tests)
        list(APPEND headers "${PROJECT_SOURCE_DIR}/test_support/qt_printers.h")
    endif()
    list(APPEND headers ${CARDO_PCH_STD_HEADERS})
    foreach(module IN LISTS CARDO_PCH_QT_MODULES)
        target_link_libraries(${name} PRIVATE Qt6::${module})
        list(APPEND headers "<Qt${module}>")
    endforeach()
    if(tests)
        target_include_directories(${name} SYSTEM PRIVATE $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
        target_compile_definitions(${name} PRIVATE QT_TESTLIB_LIB)
        target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock)
        list(APPEND headers <QtTest> <gtest/gtest.h> <gmock/gmock.h>)
    endif()
    target_precompile_headers(${name} PRIVATE ${headers})
    # ccache does not see the header set behind clang's "-Xclang -include", so a changed set could
    # be served an old precompiled header; naming the set on the command line gives each set its
    # own cache entries.
    string(MD5 set_hash "${headers}")
    set_property(GLOBAL PROPERTY "CARDO_PCH_SET_${name}" ${set_hash})
    target_compile_definitions(${name} PRIVATE CARDO_PCH_SET=${set_hash})
endfunction()

# Whether <target> links Qt, directly or through the project's libraries.
function(cardo_links_qt target out)
    get_property(known GLOBAL PROPERTY "CARDO_LINKS_QT_${target}" SET)
    if(NOT known)
        set_property(GLOBAL PROPERTY "CARDO_LINKS_QT_${target}" FALSE)
        set(result FALSE)
        get_target_property(libs ${target} LINK_LIBRARIES)
        get_target_property(interface_libs ${target} INTERFACE_LINK_LIBRARIES)
        foreach(lib IN LISTS libs interface_libs)
            if(lib MATCHES "^Qt6::")
                set(result TRUE)
            elseif(TARGET "${lib}")
                get_target_property(imported "${lib}" IMPORTED)
                if(NOT imported)
                    cardo_links_qt("${lib}" nested)
                    if(nested)
                        set(result TRUE)
                    endif()
                endif()
            endif()
            if(result)
                break()
            endif()
        endforeach()
        set_property(GLOBAL PROPERTY "CARDO_LINKS_QT_${target}" ${result})
    endif()
    get_property(result GLOBAL PROPERTY "CARDO_LINKS_QT_${target}")
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# Gives every C++ library and executable under <dir> that links Qt the precompiled header of its
# kind (the sets' Qt headers name a symbol of the Qt library).
function(cardo_precompile_headers dir)
    if(NOT TARGET cardo_pch_programas)
        cardo_add_pch_owner(cardo_pch_programas FALSE)
        cardo_add_pch_owner(cardo_pch_pruebas TRUE)
    endif()
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        cardo_precompile_headers("${sub}")
    endforeach()
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
           OR target MATCHES "^cardo_pch_")
            continue()
        endif()
        get_target_property(sources ${target} SOURCES)
        cardo_links_qt(${target} links_qt)
        if(NOT sources MATCHES "\\.cpp" OR NOT links_qt)
            continue()
        endif()
        get_target_property(is_test ${target} CARDO_TEST_EXECUTABLE)
        if(is_test)
            set(owner cardo_pch_pruebas)
        else()
            set(owner cardo_pch_programas)
        endif()
        target_precompile_headers(${target} REUSE_FROM ${owner})
        get_property(set_hash GLOBAL PROPERTY "CARDO_PCH_SET_${owner}")
        target_compile_definitions(${target} PRIVATE CARDO_PCH_SET=${set_hash})
    endforeach()
endfunction()
