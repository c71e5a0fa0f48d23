# The Debian package: cpack -G DEB in the build tree makes
# vellumi_<version>_<arch>.deb, installed under /usr. Library dependencies are
# read from the programs by dpkg-shlibdeps; Qt's platform plugins and its own
# translations (the buttons of Qt's dialogs) are loaded at run time, so they
# are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vellumi)
set(CPACK_PACKAGE_VENDOR Vellumi)
set(CPACK_PACKAGE_CONTACT "Vellumi developers <developers@vellumi.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Photo editor: resize, crop, colours, text, balloons, stickers, frames, animated GIFs")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
