# `cpack -G DEB` in the build directory: lumivora_<version>_<arch>.deb with the
# files that `cmake --install` puts below /usr. dpkg-shlibdeps derives the
# dependencies from the libraries the program links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumivora)
set(CPACK_PACKAGE_VENDOR "${LUMIVORA_MAKERS}")
set(CPACK_PACKAGE_CONTACT "${release_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${LUMIVORA_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_THREADS 1)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${release_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not linked, but needed: the score table's fixed-pitch face where "Consolas"
# is missing (without it the table falls back to a condensed system face), and
# Qt's German texts for the editor's dialogs, context menus and key names.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-anonymous-pro, qt6-translations-l10n")
# espeak-ng's library and Qt Multimedia (with its FFmpeg decoder) are found by
# dpkg-shlibdeps; the computer voice also needs espeak-ng's voice data.
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", espeak-ng-data")
# Qt's WebP reader: with it the catalogue tool takes WebP photos too.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-image-formats-plugins")
# libheif (found by dpkg-shlibdeps) decodes phone photos; from version 1.16 on
# its HEIC and AVIF decoders are packages of their own (Ubuntu 24.04), before
# that they are built in (Debian 12).
if(LIBHEIF_VERSION VERSION_GREATER_EQUAL 1.16)
    string(APPEND CPACK_DEBIAN_PACKAGE_RECOMMENDS
           ", libheif-plugin-libde265, libheif-plugin-dav1d | libheif-plugin-aomdec")
endif()
# libarchive, which packs and unpacks a quiz passed on as one file, is found
# by dpkg-shlibdeps like libheif: libarchive13 (libarchive13t64 on Ubuntu 24.04).
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "picture quiz with fruit, vegetables and nuts for young children
Lumivora shows eight pictures and asks, in German, which of them shows a
named fruit. The child clicks a picture; a green frame marks a correct answer,
a red one a wrong answer, and a small table counts the questions and the
correct and wrong answers.

A round asks about 15, 30 or 50 fruits, depending on the group chosen. The
package includes 50 kinds of fruit, vegetables and nuts with freely licensed
pictures; parents and teachers can make their own quiz from their own photos
in the window \"Lumivora – Eigenes Quiz\" or with lumivora-katalog. A guide
in German is in /usr/share/doc/lumivora.")

include(CPack)
