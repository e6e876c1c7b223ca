# The Debian package: `cpack -G DEB` in a build folder makes zenbrio_<version>_<arch>.deb of what
# the install rules install under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zenbrio)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Zenbrio developers")
set(CPACK_PACKAGE_CONTACT "${ZENBRIO_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text art of full-width Japanese characters from pictures")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Zenbrio turns a picture (BMP, JPEG, GIF or PNG) into text art: a block of"
  "full-width Japanese characters whose ink follows the light and dark of the"
  "picture. It measures the ink of every character of the chosen character"
  "groups once and keeps it as a small database, saves the text as a Shift-JIS"
  "file and shows it laid out on an A4 page. The windows speak Japanese.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Zenbrio developers <${ZENBRIO_CONTACT}>")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts that stand for the Windows fonts; Qt's Japanese for its standard dialogs is welcome
# but not needed, the dialogs speak English without it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")
set(ZENBRIO_HOMEPAGE "" CACHE STRING "The project's web page, for the package's Homepage field")
if(ZENBRIO_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ZENBRIO_HOMEPAGE}")
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
