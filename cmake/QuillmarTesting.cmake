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
else()
  find_package(GTest REQUIRED)
  include(GoogleTest)
  set(QM_GTEST_LIBRARIES GTest::gtest_main GTest::gmock)
endif()

# qm_add_test(name LABEL label SOURCES ... LIBRARIES ... [FILTERS ...])
# Natively each test case becomes a CTest test; for Windows the whole executable is one CTest
# test run under Wine, or one per GoogleTest filter where FILTERS are given.
function(qm_add_test name)
  cmake_parse_arguments(arg "" "LABEL" "SOURCES;LIBRARIES;FILTERS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE qm_defaults ${arg_LIBRARIES} ${QM_GTEST_LIBRARIES})
  if(QM_WINDOWS)
    set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR ${QM_WINE_RUNNER})
    if(arg_FILTERS)
      foreach(filter ${arg_FILTERS})
        string(REGEX REPLACE ".*/" "" _short ${filter})
        add_test(NAME windows.${name}.${_short} COMMAND ${name} --gtest_color=no
          --gtest_filter=${filter})
        set_tests_properties(windows.${name}.${_short} PROPERTIES
          FIXTURES_REQUIRED wine LABELS windows TIMEOUT 1800)
      endforeach()
    else()
      add_test(NAME windows.${name} COMMAND ${name} --gtest_color=no)
      set_tests_properties(windows.${name} PROPERTIES
        FIXTURES_REQUIRED wine LABELS windows TIMEOUT 1200)
    endif()
  else()
    if(NOT arg_LABEL)
      set(arg_LABEL unit)
    endif()
    gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_MODE PRE_TEST
      PROPERTIES LABELS ${arg_LABEL} TIMEOUT 1800)
  endif()
endfunction()
