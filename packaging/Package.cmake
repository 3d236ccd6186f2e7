# "make package": a Debian package of what Install.cmake installs, built by
# CPack. Its dependencies are read from the shared libraries the program
# links (dpkg-shlibdeps, from dpkg-dev).

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "wirelet")
set(CPACK_PACKAGE_VERSION "${WIRELET_RELEASE}")
set(CPACK_PACKAGE_VENDOR "The Wirelet authors")
set(CPACK_PACKAGE_CONTACT "The Wirelet authors <wirelet@wirelet.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "try out TCP connections by hand")
# The long description, broken into lines as the control file holds it (CPack
# keeps these line breaks): Debian wants its lines under 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "One window runs either as a TCP server, which listens on a chosen local
IPv4 interface and port and accepts any number of peers, or as a TCP client,
which connects to a typed address or host name and port. What peers send
shows as a hex dump with an ASCII column under a time-stamped header; typed
text goes out as its bytes.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${WIRELET_BANNER_URL}")
# Debian packages install under /usr, whatever PREFIX "make install" uses.
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "net")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's X11 platform plugin comes with its GUI library package, which the
# shared library dependencies name.

include(CPack)
