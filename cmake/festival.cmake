# One program of the suite: its screens and steps as a library (src/*.cpp, header in include/),
# and the executable of the same name built from main.cpp with the real backends.
function(festival_program NAME)
  string(TOLOWER ${NAME} lower)
  set(lib ${ARGV1})
  if(NOT lib)
    set(lib ${lower}_lib)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  add_library(${lib} STATIC ${sources})
  target_include_directories(${lib} PUBLIC include PRIVATE src)
  target_link_libraries(${lib} PUBLIC common)
  add_executable(${NAME} main.cpp)
  target_link_libraries(${NAME} PRIVATE ${lib} support_real)
endfunction()

# The tests of one folder under tests/: every .cpp there as one test binary, linked with the
# harness and the given libraries; SOURCES_OF names program folders whose private headers the
# tests may include.
function(festival_tests NAME DIR)
  cmake_parse_arguments(T "" "" "LIBS;SOURCES_OF" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${DIR}/*.cpp)
  add_executable(${NAME} ${sources})
  foreach(folder IN LISTS T_SOURCES_OF)
    target_include_directories(${NAME} PRIVATE ${PROJECT_SOURCE_DIR}/${folder})
  endforeach()
  target_link_libraries(${NAME} PRIVATE harness ${T_LIBS} GTest::gtest_main)
  # The names ctest knows a parameterized case by: the name its generator gives, without the
  # value printed after it.
  gtest_discover_tests(${NAME} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()
