# What configure found and what this build folder builds, printed at the end of every configure.
include(FeatureSummary)

set_package_properties(Qt6 PROPERTIES TYPE REQUIRED PURPOSE "The windows, the system services and the command's module")
set_package_properties(JPEG PROPERTIES TYPE REQUIRED PURPOSE "Reading JPEG pictures (libjpeg-turbo)")
set_package_properties(PNG PROPERTIES TYPE REQUIRED PURPOSE "Reading PNG pictures")
set_package_properties(GIF PROPERTIES TYPE REQUIRED PURPOSE "Reading GIF pictures")
set_package_properties(PkgConfig PROPERTIES TYPE REQUIRED PURPOSE "Finding fontconfig")
if(ZENBRIO_TESTS)
  set_package_properties(GTest PROPERTIES TYPE REQUIRED PURPOSE "The tests")
endif()
if(ZENBRIO_BENCH)
  set_package_properties(benchmark PROPERTIES TYPE REQUIRED PURPOSE "The benchmarks")
endif()

add_feature_info("Build type ${CMAKE_BUILD_TYPE}" ON "the programs zenbrio and zenbrio-convert")
add_feature_info(Tests ZENBRIO_TESTS "the test suite under CTest (-DZENBRIO_TESTS=ON)")
add_feature_info(Benchmarks ZENBRIO_BENCH "the benchmarks in bench/ (-DZENBRIO_BENCH=ON)")
add_feature_info("Web page" ZENBRIO_WEB_BUILT "the WebAssembly page in web/site (-DZENBRIO_WEB=ON, with emscripten)")
add_feature_info("Warnings as errors" ZENBRIO_WERROR "-Werror (-DZENBRIO_WERROR=ON)")
add_feature_info("ASan and UBSan" ZENBRIO_SANITIZE "AddressSanitizer and UndefinedBehaviorSanitizer (-DZENBRIO_SANITIZE=ON)")
add_feature_info(TSan ZENBRIO_TSAN "ThreadSanitizer (-DZENBRIO_TSAN=ON)")

feature_summary(WHAT ALL)
