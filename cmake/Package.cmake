# The Debian package (scripts/package): what `cmake --install` puts under /usr, with
# the dependencies read from the binaries by dpkg-shlibdeps rather than listed by hand
# (but for a library loaded at run time).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Vantor developers")
set(CPACK_PACKAGE_CONTACT "Vantor maintainers <maintainers@users.noreply.c-seed-ca3c76ae.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration suite for Vantor RGB mechanical keyboards")
set(CPACK_PACKAGE_DESCRIPTION "Remaps keys, records macros, chooses light effects, paints per-key colours,
switches profiles and locks keys for gaming on USB mechanical keyboards of
the Vantor family. Contains the command-line tool vantorctl, the firmware
flashing tool Flashdesk, the device library HidBridge, emulated keyboards for
trying everything without hardware, and a udev rule that gives the user at
the seat access to the keyboards, so that nothing runs as root.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Installed targets are stripped; Flashdesk and the updaters, installed as files, keep
# the image record appended to them (flashdesk/ seals them from a stripped program).
set(CPACK_STRIP_FILES ON)
# Our own libraries live in /usr/lib/vantor; dpkg-shlibdeps finds them there in the
# package being built instead of asking for a package that provides them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/bin)
# The tray item's library is loaded at run time, where dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libayatana-appindicator3-1")
# The rule-installing helper the programs offer runs through pkexec.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pkexec")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/resources/package/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
