# The web page is built by emscripten in a build of its own, on the core alone, from the data
# that zenbrio-web-data draws with the program's own glyph canvas.
set(ZENBRIO_WEB_BUILT OFF)
if(NOT ZENBRIO_WEB)
  return()
endif()
find_program(ZENBRIO_EMCMAKE emcmake)
if(NOT ZENBRIO_EMCMAKE)
  message(FATAL_ERROR "ZENBRIO_WEB is ON but emcmake is not found: install emscripten")
endif()
set(ZENBRIO_WEB_BUILT ON)

set(ZENBRIO_WEB_SITE ${CMAKE_BINARY_DIR}/web/site CACHE PATH "Where the web page is built")
set(zenbrio_web_data ${CMAKE_BINARY_DIR}/web/data)
set(zenbrio_web_data_files
  ${zenbrio_web_data}/default.dat ${zenbrio_web_data}/glyphs.bin
  ${zenbrio_web_data}/code_page_932_table.inc)
add_custom_command(OUTPUT ${zenbrio_web_data_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${zenbrio_web_data}
  COMMAND zenbrio-web-data ${zenbrio_web_data}
  DEPENDS zenbrio-web-data
  COMMENT "Drawing the glyphs and the default database for the web page")
add_custom_target(zenbrio_web_data ALL DEPENDS ${zenbrio_web_data_files})

# Debian's emscripten finds acorn among the system's node modules. The module is built with its
# own flags: the host's (a packager's hardening flags in CFLAGS, CXXFLAGS, LDFLAGS) would reach
# wasm-ld, which has no stack protector to link.
set(zenbrio_emscripten_env ${CMAKE_COMMAND} -E env --unset=CFLAGS --unset=CXXFLAGS
  --unset=CPPFLAGS --unset=LDFLAGS NODE_PATH=/usr/share/nodejs)
include(ExternalProject)
ExternalProject_Add(zenbrio_web
  SOURCE_DIR ${CMAKE_SOURCE_DIR}/web
  BINARY_DIR ${CMAKE_BINARY_DIR}/web/wasm
  CONFIGURE_COMMAND ${zenbrio_emscripten_env} ${ZENBRIO_EMCMAKE} ${CMAKE_COMMAND}
    -S <SOURCE_DIR> -B <BINARY_DIR> -G Ninja -DCMAKE_BUILD_TYPE=Release
    -DZENBRIO_WERROR=${ZENBRIO_WERROR} -DZENBRIO_WEB_DATA=${zenbrio_web_data}
    -DZENBRIO_WEB_SITE=${ZENBRIO_WEB_SITE}
  BUILD_COMMAND ${zenbrio_emscripten_env} ${CMAKE_COMMAND} --build <BINARY_DIR>
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  DEPENDS zenbrio_web_data)
