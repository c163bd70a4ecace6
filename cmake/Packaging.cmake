# The Debian package: `cpack -G DEB` in the build folder makes
# orvandy_<version>_<arch>.deb of everything the install rules name. The
# version is the project's (CMakeLists.txt) and nowhere else.
set(CPACK_PACKAGE_NAME orvandy)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Orvandy")
set(CPACK_PACKAGE_CONTACT "Orvandy maintainers <maintainers@orvandy.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "contact manager with white and yellow pages")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Orvandy keeps your contacts in one file and shows them as the white pages\n"
    "(personal) or the yellow pages (business), narrowed by ten categories you\n"
    "name yourself. Contacts are edited in a tabbed form with phone masks by\n"
    "country, keep notes, and can be backed up and restored.")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# The libraries the program links, found by dpkg-shlibdeps; beside them what
# it loads or runs without linking it: Qt's platform plugins (a window needs
# one) and iso-codes (the country names an import reads), and, recommended since the program works on without them, the
# windows' fonts, cups-client's lpstat (asked whether a queue takes jobs
# before one is sent) and xdg-utils' xdg-open and xdg-mime (the e-mail, web
# and tel: links), and libsecret, which QtKeychain loads to keep the sync's
# password in the desktop's secret store (without it only a password file works).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, iso-codes")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-liberation, fonts-comic-neue, cups-client, xdg-utils, libsecret-1-0")
include(CPack)
