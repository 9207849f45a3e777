# deriza_library(NAME SOURCES... [DEPS libs...]): one static library of a source folder.
function(deriza_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# deriza_test(NAME SOURCES... [DEPS libs...]): one GoogleTest executable registered with CTest.
# Tests run in their own build folder so that relative files (Driver, QZTOTAL.FLG) land there.
function(deriza_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE DERIZA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    # The programs of the target that a test starts (the sample data generator) run under the emulator too.
    list(JOIN CMAKE_CROSSCOMPILING_EMULATOR "\",\"" emulator)
    target_compile_definitions(${name} PRIVATE DERIZA_EMULATOR="${emulator}")
  endif()
  # A parameterised case is named by its name generator, never by the bytes of its parameter (which
  # change from build to build): NO_PRETTY_VALUES keeps the printed parameter out of the test name.
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" DISCOVERY_TIMEOUT 60)
endfunction()

# deriza_bench(NAME SOURCES... [DEPS libs...]): one Google Benchmark executable.
function(deriza_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE DERIZA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set_property(GLOBAL APPEND PROPERTY DERIZA_BENCHES ${name})
endfunction()
