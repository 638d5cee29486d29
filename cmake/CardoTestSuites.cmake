# Run by ctest before the tests (through the directory's TEST_INCLUDE_FILES): lists the test
# cases of one GoogleTest executable and declares one ctest test per test suite, which runs that
# suite's cases in one process with --gtest_filter=<suite>.*
#
# A process per suite instead of a process per case: under the sanitizers every process of a
# Qt test executable pays its loading and start-up, which for short cases costs more than the case
# itself; a suite's cases still run in their own fixture objects, in the order GoogleTest gives.
#
# ctest starts the costliest tests first. A suite's cost is its time in seconds as the cost file
# (CARDO_TEST_COSTS, cmake/test_costs.txt: "<target>.<suite> <seconds>" per line, written by
# scripts/test-costs from a run's measured times) gives it, else its number of cases. A suite that
# costs more than CARDO_TEST_SPLIT_SECONDS runs as several ctest tests, <target>.<suite>#<n>, each
# over a contiguous part of its cases, so that ctest spreads it over the cores. Every test requires
# the fixture cardo_plantillas (the templates that the tests copy, see cmake/CardoBuild.cmake).
#
# Expects CARDO_TEST_EXECUTABLE, CARDO_TEST_TARGET, CARDO_TEST_LIST_FILE (where the declarations
# are cached until the executable changes), CARDO_TEST_WORKING_DIR, CARDO_TEST_ENVIRONMENT (a list),
# CARDO_TEST_TIMEOUT, CARDO_TEST_DISCOVERY_TIMEOUT and CARDO_TEST_COSTS.

set(CARDO_TEST_SPLIT_SECONDS 30)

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
    # parameter); the case lines under it are indented (before an optional comment on the value).
    set(suites "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
            set(suite "${CMAKE_MATCH_1}")
            list(APPEND suites "${suite}")
            set(cases_${suite} "")
        elseif(line MATCHES "^  ([^ ]+)" AND DEFINED suite)
            list(APPEND cases_${suite} "${CMAKE_MATCH_1}")
        endif()
    endforeach()

    if(EXISTS "${CARDO_TEST_COSTS}")
        file(STRINGS "${CARDO_TEST_COSTS}" cost_lines REGEX "^${CARDO_TEST_TARGET}\\.")
        foreach(line IN LISTS cost_lines)
            if(line MATCHES "^([^ ]+) +([0-9]+)$")
                set(measured_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
            endif()
        endforeach()
    endif()

    set(script "")
    foreach(suite IN LISTS suites)
        set(name "${CARDO_TEST_TARGET}.${suite}")
        list(LENGTH cases_${suite} count)
        set(cost ${count})
        if(DEFINED measured_${name})
            set(cost ${measured_${name}})
        endif()
        math(EXPR parts "(${cost} + ${CARDO_TEST_SPLIT_SECONDS} - 1) / ${CARDO_TEST_SPLIT_SECONDS}")
        if(parts GREATER count)
            set(parts ${count})
        endif()
        if(parts LESS 2)
            set(tests "${name}")
            set(filter_${name} "${suite}.*")
            set(cost_${name} ${cost})
        else()
            set(tests "")
            math(EXPR last "${parts} - 1")
            foreach(part RANGE ${last})
                math(EXPR first "${part} * ${count} / ${parts}")
                math(EXPR end "(${part} + 1) * ${count} / ${parts}")
                math(EXPR number "${part} + 1")
                set(test "${name}#${number}")
                list(APPEND tests "${test}")
                set(filter_${test} "")
                math(EXPR end "${end} - 1")
                foreach(index RANGE ${first} ${end})
                    list(GET cases_${suite} ${index} case)
                    list(APPEND filter_${test} "${suite}.${case}")
                endforeach()
                string(JOIN ":" filter_${test} ${filter_${test}})
                math(EXPR cost_${test} "${cost} / ${parts}")
            endforeach()
        endif()
        foreach(test IN LISTS tests)
            string(APPEND script
                "add_test([==[${test}]==] [==[${CARDO_TEST_EXECUTABLE}]==] [==[--gtest_filter=${filter_${test}}]==])\n"
                "set_tests_properties([==[${test}]==] PROPERTIES WORKING_DIRECTORY [==[${CARDO_TEST_WORKING_DIR}]==]"
                " ENVIRONMENT [==[${CARDO_TEST_ENVIRONMENT}]==] TIMEOUT ${CARDO_TEST_TIMEOUT}"
                " COST ${cost_${test}} FIXTURES_REQUIRED cardo_plantillas)\n")
        endforeach()
    endforeach()
    if(script STREQUAL "")
        message(FATAL_ERROR "${CARDO_TEST_EXECUTABLE} lists no tests:\n${output}")
    endif()
    file(WRITE "${CARDO_TEST_LIST_FILE}" "${script}")
endfunction()

if(EXISTS "${CARDO_TEST_EXECUTABLE}")
    if(NOT EXISTS "${CARDO_TEST_LIST_FILE}" OR "${CARDO_TEST_EXECUTABLE}" IS_NEWER_THAN "${CARDO_TEST_LIST_FILE}"
       OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${CARDO_TEST_LIST_FILE}"
       OR (EXISTS "${CARDO_TEST_COSTS}" AND "${CARDO_TEST_COSTS}" IS_NEWER_THAN "${CARDO_TEST_LIST_FILE}")
       OR "${CMAKE_PARENT_LIST_FILE}" IS_NEWER_THAN "${CARDO_TEST_LIST_FILE}")
        cardo_test_suites_write()
    endif()
    include("${CARDO_TEST_LIST_FILE}")
else()
    add_test("${CARDO_TEST_TARGET}_NOT_BUILT" "${CARDO_TEST_TARGET}_NOT_BUILT")
endif()
