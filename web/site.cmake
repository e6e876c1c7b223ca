# The static page: index.html with the default database inline, the scripts, the style, the
# module, the glyphs fetched when first needed, IPAGothic with its licence, the example picture,
# and the manifest, icon and service worker that let it be installed and used offline.
find_file(ZENBRIO_IPAGOTHIC ipag.ttf REQUIRED
  PATHS /usr/share/fonts/opentype/ipafont-gothic /usr/share/fonts/truetype/ipafont-gothic
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_file(ZENBRIO_IPAGOTHIC_LICENSE copyright REQUIRED
  PATHS /usr/share/doc/fonts-ipafont-gothic NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)

set(zenbrio_site_files)
function(zenbrio_site_copy from to)
  add_custom_command(OUTPUT ${ZENBRIO_WEB_SITE}/${to}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${from} ${ZENBRIO_WEB_SITE}/${to}
    DEPENDS ${from})
  set(zenbrio_site_files ${zenbrio_site_files} ${ZENBRIO_WEB_SITE}/${to} PARENT_SCOPE)
endfunction()

zenbrio_site_copy(${CMAKE_CURRENT_SOURCE_DIR}/page/page.js page.js)
zenbrio_site_copy(${CMAKE_CURRENT_SOURCE_DIR}/page/motion.js motion.js)
zenbrio_site_copy(${CMAKE_CURRENT_SOURCE_DIR}/page/page.css page.css)
foreach(file page_view.js page_inputs.js offline.js sw.js manifest.webmanifest)
  zenbrio_site_copy(${CMAKE_CURRENT_SOURCE_DIR}/page/${file} ${file})
endforeach()
zenbrio_site_copy(${CMAKE_CURRENT_SOURCE_DIR}/../share/icons/256/zenbrio.png icon-256.png)
# The example picture of "例の画像", a public-domain photograph of the benchmarks.
zenbrio_site_copy(${CMAKE_CURRENT_SOURCE_DIR}/../bench/photos/astronaut.jpg example/astronaut.jpg)
zenbrio_site_copy(${ZENBRIO_WEB_DATA}/glyphs.bin glyphs.bin)
# The font file as the package ships it, unchanged, so it keeps its name lawfully.
zenbrio_site_copy(${ZENBRIO_IPAGOTHIC} fonts/ipag.ttf)
zenbrio_site_copy(${ZENBRIO_IPAGOTHIC_LICENSE} fonts/IPA_Font_License.txt)

add_custom_command(OUTPUT ${ZENBRIO_WEB_SITE}/index.html
  COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${CMAKE_CURRENT_SOURCE_DIR}/page/index.html.in
    -DDATABASE=${ZENBRIO_WEB_DATA}/default.dat -DOUTPUT=${ZENBRIO_WEB_SITE}/index.html
    -P ${CMAKE_CURRENT_SOURCE_DIR}/make_index.cmake
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/page/index.html.in ${ZENBRIO_WEB_DATA}/default.dat
    ${CMAKE_CURRENT_SOURCE_DIR}/make_index.cmake)
add_custom_target(zenbrio_site ALL DEPENDS ${zenbrio_site_files} ${ZENBRIO_WEB_SITE}/index.html)
