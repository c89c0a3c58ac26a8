# Test executables: GoogleTest natively (Debian's packages) and for Windows (built from
# Debian's googletest sources with mingw, run under Wine).

if(QM_WINDOWS)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  set(QM_GTEST_LIBRARIES GTest::gtest_main GTest::gmock)

  # Every Windows test runs under Wine, in a private prefix on a private Xvfb display that
  # the fixture below starts before the first test and stops after the last.
  set(QM_WINE_STATE ${CMAKE_BINARY_DIR}/wine)
  set(QM_WINE_RUNNER ${CMAKE_SOURCE_DIR}/cmake/wine-run.sh ${QM_WINE_STATE})
  add_test(NAME wine.start COMMAND ${CMAKE_SOURCE_DIR}/cmake/wine-fixture.sh start ${QM_WINE_STATE}
    ${QM_MACHINE_SETTINGS_FILE})
  add_test(NAME wine.stop COMMAND ${CMAKE_SOURCE_DIR}/cmake/wine-fixture.sh stop ${QM_WINE_STATE})
  set_tests_properties(wine.start PROPERTIES FIXTURES_SETUP wine LABELS windows TIMEOUT 300)
  set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine LABELS windows)
endif()

# A display of two monitors side by side (tests/support/two_monitor_display.sh): a test with
# FIXTURES_REQUIRED two_monitor_display finds DISPLAY in ${QM_TWO_MONITOR_STATE}/env; tests
# that use it take RESOURCE_LOCK two_monitor_display.
set(QM_TWO_MONITOR_STATE ${CMAKE_BINARY_DIR}/two-monitor-display)
add_test(NAME two_monitor_display.start COMMAND ${CMAKE_SOURCE_DIR}/tests/support/two_monitor_display.sh
  start ${QM_TWO_MONITOR_STATE})
add_test(NAME two_monitor_display.stop COMMAND ${CMAKE_SOURCE_DIR}/tests/support/two_monitor_display.sh
  stop ${QM_TWO_MONITOR_STATE})
set_tests_properties(two_monitor_display.start PROPERTIES FIXTURES_SETUP two_monitor_display
  TIMEOUT 60)
set_tests_properties(two_monitor_display.stop PROPERTIES FIXTURES_CLEANUP two_monitor_display)

if(QM_WINDOWS)
  # A Wine prefix of its own on the two-monitor display (a prefix's server keeps the monitors it
  # saw when it started): FIXTURES_REQUIRED wine_two_monitors, then run the programs with
  # cmake/wine-run.sh ${QM_WINE_TWO_MONITOR_STATE} or source its env.
  set(QM_WINE_TWO_MONITOR_STATE ${CMAKE_BINARY_DIR}/wine-two-monitors)
  add_test(NAME wine_two_monitors.start
    COMMAND ${CMAKE_COMMAND} -E env QM_X_DISPLAY_ENV=${QM_TWO_MONITOR_STATE}/env
      ${CMAKE_SOURCE_DIR}/cmake/wine-fixture.sh start ${QM_WINE_TWO_MONITOR_STATE}
      ${QM_MACHINE_SETTINGS_FILE})
  add_test(NAME wine_two_monitors.stop
    COMMAND ${CMAKE_SOURCE_DIR}/cmake/wine-fixture.sh stop ${QM_WINE_TWO_MONITOR_STATE})
  set_tests_properties(wine_two_monitors.start PROPERTIES FIXTURES_SETUP wine_two_monitors
    FIXTURES_REQUIRED two_monitor_display LABELS windows TIMEOUT 300)
  set_tests_properties(wine_two_monitors.stop PROPERTIES FIXTURES_CLEANUP wine_two_monitors
    FIXTURES_REQUIRED two_monitor_display LABELS windows)
else()
  find_package(GTest REQUIRED)
  include(GoogleTest)
  set(QM_GTEST_LIBRARIES GTest::gtest_main GTest::gmock)
endif()

# qm_add_test(name [LABEL label] SOURCES ... LIBRARIES ... [FILTERS ...] [RENDER_FILTER filter])
# Natively each test case becomes a CTest test, labelled LABEL (unit by default) or, for the
# cases RENDER_FILTER matches, render. For Windows the whole executable is one CTest test run
# under Wine; each of FILTERS is then a test of its own and the rest of the program one more.
# The cases of FILTERS are the long ones, started first on both systems, longest first.
function(qm_add_test name)
  cmake_parse_arguments(arg "" "LABEL;RENDER_FILTER" "SOURCES;LIBRARIES;FILTERS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE qm_defaults ${arg_LIBRARIES} ${QM_GTEST_LIBRARIES})
  if(QM_WINDOWS)
    set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR ${QM_WINE_RUNNER})
    # Each of FILTERS is a test of its own, started before the others, the first named first;
    # the rest of the program is one more.
    set(_cost 1000)
    foreach(filter ${arg_FILTERS})
      string(REGEX REPLACE ".*/" "" _short ${filter})
      add_test(NAME windows.${name}.${_short} COMMAND ${name} --gtest_color=no
        --gtest_filter=${filter})
      set_tests_properties(windows.${name}.${_short} PROPERTIES
        FIXTURES_REQUIRED wine LABELS windows TIMEOUT 1800 COST ${_cost})
      math(EXPR _cost "${_cost} - 1")
    endforeach()
    set(_rest "")
    if(arg_FILTERS)
      list(JOIN arg_FILTERS ":" _rest)
      set(_rest "--gtest_filter=-${_rest}")
    endif()
    add_test(NAME windows.${name} COMMAND ${name} --gtest_color=no ${_rest})
    set_tests_properties(windows.${name} PROPERTIES
      FIXTURES_REQUIRED wine LABELS windows TIMEOUT 1200)
  else()
    if(NOT arg_LABEL)
      set(arg_LABEL unit)
    endif()
    # The cases of FILTERS are long: CTest starts them first, the first named first (without
    # the costs of an earlier run it would start them as it lists them and wait for the longest
    # at the end).
    set(_other "")
    set(_cost 1000)
    foreach(filter ${arg_FILTERS})
      gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_MODE PRE_TEST
        TEST_FILTER "${filter}" PROPERTIES LABELS ${arg_LABEL} TIMEOUT 1800 COST ${_cost})
      math(EXPR _cost "${_cost} - 1")
    endforeach()
    if(arg_FILTERS)
      list(JOIN arg_FILTERS ":" _other)
    endif()
    if(arg_RENDER_FILTER)
      # The cases that draw with OpenGL carry the label render, the others the program's.
      gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_MODE PRE_TEST
        TEST_FILTER "${arg_RENDER_FILTER}" PROPERTIES LABELS render TIMEOUT 1800)
      list(APPEND _other ${arg_RENDER_FILTER})
    endif()
    if(_other)
      list(JOIN _other ":" _other)
      gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_MODE PRE_TEST
        TEST_FILTER "-${_other}" PROPERTIES LABELS ${arg_LABEL} TIMEOUT 1800)
    else()
      gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_MODE PRE_TEST
        PROPERTIES LABELS ${arg_LABEL} TIMEOUT 1800)
    endif()
  endif()
endfunction()
