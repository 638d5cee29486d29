# Run by ctest before the tests (through the directory's TEST_INCLUDE_FILES): lists the test
# cases of one GoogleTest executable and declares one ctest test per test suite, which runs that
# suite's cases in one process with --gtest_filter=<suite>.*
#
# A process per suite instead of a process per case: under the sanitizers every process of a
# Qt test executable pays its loading and start-up, which for short cases costs more than the case
# itself; a suite's cases still run in their own fixture objects, in the order GoogleTest gives.
#
# Expects CARDO_TEST_EXECUTABLE, CARDO_TEST_TARGET, CARDO_TEST_LIST_FILE (where the declarations
# are cached until the executable changes), CARDO_TEST_WORKING_DIR, CARDO_TEST_ENVIRONMENT (a list),
# CARDO_TEST_TIMEOUT and CARDO_TEST_DISCOVERY_TIMEOUT.

function(cardo_test_suites_write)
    foreach(variable IN LISTS CARDO_TEST_ENVIRONMENT)
        if(variable MATCHES "^([^=]+)=(.*)$")
            set(ENV{${CMAKE_MATCH_1}} "${CMAKE_MATCH_2}")
        endif()
    endforeach()
    execute_process(
        COMMAND "${CARDO_TEST_EXECUTABLE}" --gtest_list_tests
        WORKING_DIRECTORY "${CARDO_TEST_WORKING_DIR}"
        TIMEOUT ${CARDO_TEST_DISCOVERY_TIMEOUT}
        OUTPUT_VARIABLE output
        ERROR_VARIABLE errors
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "Listing the tests of ${CARDO_TEST_EXECUTABLE} failed (${result}):\n${output}\n${errors}")
    endif()

    # Square brackets of type or value names would end a bracket argument early.
    string(REPLACE "[" "" output "${output}")
    string(REPLACE "]" "" output "${output}")
    string(REPLACE ";" "" output "${output}")
    string(REPLACE "\n" ";" lines "${output}")

    # A suite line starts in column one and ends with a dot (before an optional comment on the type
    # parameter); the case lines under it are indented.
    set(suites "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
            set(suite "${CMAKE_MATCH_1}")
            list(APPEND suites "${suite}")
            set(cases_${suite} 0)
        elseif(line MATCHES "^  [^ ]" AND DEFINED suite)
            math(EXPR cases_${suite} "${cases_${suite}} + 1")
        endif()
    endforeach()

    # The number of cases is the suite's cost, so that a first run starts the long suites first.
    set(script "")
    foreach(suite IN LISTS suites)
        set(name "${CARDO_TEST_TARGET}.${suite}")
        string(APPEND script
            "add_test([==[${name}]==] [==[${CARDO_TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
            "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${CARDO_TEST_WORKING_DIR}]==]"
            " ENVIRONMENT [==[${CARDO_TEST_ENVIRONMENT}]==] TIMEOUT ${CARDO_TEST_TIMEOUT}"
            " COST ${cases_${suite}})\n")
    endforeach()
    if(script STREQUAL "")
        message(FATAL_ERROR "${CARDO_TEST_EXECUTABLE} lists no tests:\n${output}")
    endif()
    file(WRITE "${CARDO_TEST_LIST_FILE}" "${script}")
endfunction()

if(EXISTS "${CARDO_TEST_EXECUTABLE}")
    if(NOT EXISTS "${CARDO_TEST_LIST_FILE}" OR "${CARDO_TEST_EXECUTABLE}" IS_NEWER_THAN "${CARDO_TEST_LIST_FILE}"
       OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${CARDO_TEST_LIST_FILE}"
       OR "${CMAKE_PARENT_LIST_FILE}" IS_NEWER_THAN "${CARDO_TEST_LIST_FILE}")
        cardo_test_suites_write()
    endif()
    include("${CARDO_TEST_LIST_FILE}")
else()
    add_test("${CARDO_TEST_TARGET}_NOT_BUILT" "${CARDO_TEST_TARGET}_NOT_BUILT")
endif()
