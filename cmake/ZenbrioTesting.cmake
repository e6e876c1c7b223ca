include(GoogleTest)
find_package(GTest REQUIRED)

# One test executable per folder of tests/. Every test case runs as its own process (CTest
# discovers them), so each gets the fresh temporary working folder that the test main makes,
# and every process draws on the offscreen platform.
# MAIN names the library with the test main (the windowed one of tests/support unless told).
function(zenbrio_add_test_folder name folder)
  cmake_parse_arguments(T "" "MAIN" "LIBS" ${ARGN})
  if(NOT T_MAIN)
    set(T_MAIN zenbrio_test_support)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${T_LIBS} ${T_MAIN} GTest::gtest zenbrio_warnings)
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0" TIMEOUT 180
    DISCOVERY_TIMEOUT 60)
endfunction()
