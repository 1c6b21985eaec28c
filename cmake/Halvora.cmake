# One library per folder of src/. Sources are globbed so a new file needs no CMake edit.
function(halvora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
endfunction()

# Tests and benchmarks read the checkout's assets directly; the program never does.
function(halvora_source_dir target)
  target_compile_definitions(${target} PRIVATE HALVORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()

# halvora_library(name dir): the sources under src/<dir>.
function(halvora_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  halvora_warnings(${name})
endfunction()

# A test executable per subsystem folder of tests/: halvora_test(name dir [COST n] libraries...).
# ctest starts costlier tests first, so that the slow ones do not start last and end the run late.
function(halvora_test name dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "COST" "")
  if(NOT arg_COST)
    set(arg_COST 0)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${arg_UNPARSED_ARGUMENTS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  halvora_source_dir(${name})
  halvora_warnings(${name})
  # Parameterised cases are named by their name generators; the printed parameter values would
  # otherwise be added to the test names, and raw bytes change with every build.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT ${HALVORA_TEST_TIMEOUT} COST ${arg_COST})
endfunction()
