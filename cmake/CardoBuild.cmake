# Shared build settings: ccache, sanitizers, warnings and the test helper.

find_program(CARDO_CCACHE ccache)
if(CARDO_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CARDO_CCACHE_LAUNCHER
        ${CMAKE_COMMAND} -E env
        "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
        CCACHE_MAXSIZE=10G
        ${CARDO_CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${CARDO_CCACHE_LAUNCHER})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CARDO_CCACHE_LAUNCHER})
endif()

if(NOT DEFINED CMAKE_UNITY_BUILD)
    set(CMAKE_UNITY_BUILD ON)
endif()
if(NOT DEFINED CMAKE_UNITY_BUILD_BATCH_SIZE)
    set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)

if(CARDO_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# The fuzz build instruments every library for libFuzzer's coverage; only the fuzz targets link
# libFuzzer itself.
if(CARDO_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# cardo_add_tests(<target> SOURCES ... LIBS ...): one GoogleTest executable per library,
# its cases discovered when ctest runs so that a build never executes tests.
function(cardo_add_tests target)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE test_support ${ARG_LIBS})
    target_compile_options(${target} PRIVATE -include ${PROJECT_SOURCE_DIR}/test_support/qt_printers.h)
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
                   TIMEOUT 600)
endfunction()
