# The layers, enforced when the program is built:
# - each layer's objects are linked on their own into a shared object with -Wl,--no-undefined
#   against only the layers below it, so a call into a layer above fails the link;
# - every #include line of each folder is read, so a header from a layer above or from a Qt
#   module the layer may not use fails the build.
file(WRITE ${CMAKE_BINARY_DIR}/layer_check/empty.cpp "")

function(zenbrio_layer_link name layer)
  add_library(${name} SHARED ${CMAKE_BINARY_DIR}/layer_check/empty.cpp)
  target_link_libraries(${name} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${layer}>" ${ARGN})
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
  set_target_properties(${name} PROPERTIES AUTOMOC OFF
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/layer_check)
endfunction()

zenbrio_layer_link(zenbrio_core_layer zenbrio_core)
zenbrio_layer_link(zenbrio_front_layer zenbrio_front zenbrio_core)
zenbrio_layer_link(zenbrio_platform_layer zenbrio_platform zenbrio_core Qt6::Gui Qt6::Core)
zenbrio_layer_link(zenbrio_ui_layer zenbrio_ui zenbrio_front zenbrio_platform zenbrio_core Qt6::PrintSupport
                   Qt6::Widgets Qt6::Gui Qt6::Core)
zenbrio_layer_link(zenbrio_cli_layer zenbrio_cli zenbrio_platform zenbrio_core Qt6::Gui Qt6::Core
                   Threads::Threads ${CMAKE_DL_LIBS})

get_target_property(zenbrio_qt_core_dirs Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
list(FILTER zenbrio_qt_core_dirs INCLUDE REGEX "/QtCore$")
get_filename_component(zenbrio_qt_include_root "${zenbrio_qt_core_dirs}" DIRECTORY)
set(zenbrio_include_check_command
  ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DQT_INCLUDE_ROOT=${zenbrio_qt_include_root}
  -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake)
file(GLOB_RECURSE zenbrio_layer_sources CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/core/*.h ${CMAKE_SOURCE_DIR}/core/*.cpp
  ${CMAKE_SOURCE_DIR}/front/*.h ${CMAKE_SOURCE_DIR}/front/*.cpp
  ${CMAKE_SOURCE_DIR}/platform/*.h ${CMAKE_SOURCE_DIR}/platform/*.cpp
  ${CMAKE_SOURCE_DIR}/ui/*.h ${CMAKE_SOURCE_DIR}/ui/*.cpp
  ${CMAKE_SOURCE_DIR}/cli/*.h ${CMAKE_SOURCE_DIR}/cli/*.cpp
  ${CMAKE_SOURCE_DIR}/web/*.h ${CMAKE_SOURCE_DIR}/web/*.cpp)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/layer_check/includes.stamp
  COMMAND ${zenbrio_include_check_command}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/layer_check/includes.stamp
  DEPENDS ${zenbrio_layer_sources} ${CMAKE_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
  COMMENT "Checking the #include lines of each layer")
add_custom_target(zenbrio_layer_includes ALL DEPENDS ${CMAKE_BINARY_DIR}/layer_check/includes.stamp)

if(ZENBRIO_TESTS)
  # The same reading as a test, on the tree and on small trees that each break one rule.
  add_test(NAME LayerIncludes.TheTreeKeepsToItsLayers COMMAND ${zenbrio_include_check_command})
  file(GLOB zenbrio_layer_cases LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/tests/fixtures/layers/*)
  foreach(case IN LISTS zenbrio_layer_cases)
    get_filename_component(case_name ${case} NAME)
    add_test(NAME LayerIncludes.${case_name}
      COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${case} -DQT_INCLUDE_ROOT=${zenbrio_qt_include_root}
              -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake)
    if(NOT case_name MATCHES "^allowed")
      set_tests_properties(LayerIncludes.${case_name} PROPERTIES WILL_FAIL TRUE)
    endif()
  endforeach()
endif()
