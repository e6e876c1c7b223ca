include(GoogleTest)
find_package(GTest REQUIRED)

# One test executable per layer of tests/, its sources listed by hand. Every test case runs as its own process (CTest
# discovers them), so each gets the fresh temporary working folder that the test main makes,
# and every process draws on the offscreen platform.
# MAIN names the library with the test main (the windowed one of tests/support unless told).
function(zenbrio_add_tests name)
  cmake_parse_arguments(T "" "MAIN" "LIBS;SOURCES" ${ARGN})
  if(NOT T_MAIN)
    set(T_MAIN zenbrio_test_support)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} ${T_MAIN} GTest::gtest zenbrio_warnings)
  if(T_MAIN STREQUAL zenbrio_test_support)
    target_link_libraries(${name} PRIVATE zenbrio_failing_writes)
  endif()
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 180 LABELS ${name}
    DISCOVERY_TIMEOUT 60)
endfunction()
