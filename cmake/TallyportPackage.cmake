# `cpack -G DEB` builds one Debian package of everything `cmake --install` installs. Its dependencies are
# computed from the programs' shared libraries (dpkg-shlibdeps), never listed by hand.
set(TALLYPORT_MAINTAINER "Tallyport developers <maintainers@tallyport.example>"
    CACHE STRING "Maintainer named in the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tallyport)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Tallyport developers")
set(CPACK_PACKAGE_CONTACT "${TALLYPORT_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TALLYPORT_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The help opens in the desktop's browser.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "link R-4020 and R-4080 memory bar code scanners to the desktop")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tallyport downloads the scans stored in an R-4020 or R-4080 portable bar code
scanner over a serial line or USB serial adapter, formats them by
per-symbology rules into a data file, types scans into the focused
application in keyboard mode, and configures the scanner.
.
The package holds the tray program tallyport, the command line tallyport-cli
for use without a desktop, and tallyport-scanner, a virtual scanner to try
the programs without hardware.
.
Serial ports belong to the group dialout: join it once (sudo adduser
$USER dialout) and log in again; README.Debian says more.")

# The installed programs carry no compiler identification: the tool chain's .comment section is build
# noise, not part of the program. Runs after every program is installed (and stripped).
if(TALLYPORT_DEBIAN_FLAGS)
    install(CODE "
        foreach(program IN ITEMS tallyport tallyport-cli tallyport-scanner)
            set(file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\")
            if(EXISTS \"\${file}\")
                execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment \"\${file}\"
                                COMMAND_ERROR_IS_FATAL ANY)
            endif()
        endforeach()")
endif()

include(CPack)
