# wordlark_add_test(<name> SOURCES ... [LIBS ...] [XVFB] [TIMEOUT s])
# <name> is tst_<subsystem>_<thing> (see tests/README.md); the fixtures in tests/support are on
# every test's include path, and LIBS wordlark_test_support adds the spelling-test driver.
# Widget tests run on the offscreen platform; XVFB tests run under a real X server.
# Every test gets its own application folder and per-user store below the build tree,
# so a test run never touches the real user's settings.
function(wordlark_add_test name)
    cmake_parse_arguments(T "XVFB" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test wordlark_test_fixtures ${T_LIBS})
    set(home ${CMAKE_BINARY_DIR}/test-scratch/${name})
    if(T_XVFB)
        add_test(NAME ${name} COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${name}>)
        set(platform "")
    else()
        add_test(NAME ${name} COMMAND ${name})
        set(platform "QT_QPA_PLATFORM=offscreen")
    endif()
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    set_tests_properties(${name} PROPERTIES
        TIMEOUT ${T_TIMEOUT}
        ENVIRONMENT "${platform};WORDLARK_CONFIG_HOME=${home}/config;WORDLARK_TEST_SCRATCH=${home};WORDLARK_ASSETS=${CMAKE_SOURCE_DIR}/assets;WORDLARK_APP_DIR=${WORDLARK_APP_DIR}")
endfunction()
