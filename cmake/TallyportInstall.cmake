# What `cmake --install` puts on a system: the programs, the desktop entry, icons, AppStream data, man
# pages and the package documents. Paths come from GNUInstallDirs, so a packager's prefix and layout hold.
include(GNUInstallDirs)

install(TARGETS tallyport-cli tallyport-scanner RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
# The tray program `tallyport` and its HTML help are installed beside the definition of that target.

set(tallyport_data "${PROJECT_SOURCE_DIR}/data")
install(FILES "${tallyport_data}/tallyport.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${tallyport_data}/com.norvane.tallyport.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${tallyport_data}/completion/tallyport-cli"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/bash-completion/completions")
install(FILES "${tallyport_data}/icons/tallyport.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")

# Bitmap icons for panels and menus that do not scale the SVG, drawn from it at build time.
find_program(TALLYPORT_RSVG_CONVERT rsvg-convert)
set(generated_files)
if(TALLYPORT_RSVG_CONVERT)
    foreach(size IN ITEMS 16 22 24 32 48 64 128 256)
        set(png "${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/tallyport.png")
        add_custom_command(
            OUTPUT "${png}"
            COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}"
            COMMAND "${TALLYPORT_RSVG_CONVERT}" -w ${size} -h ${size} -o "${png}" "${tallyport_data}/icons/tallyport.svg"
            DEPENDS "${tallyport_data}/icons/tallyport.svg"
            VERBATIM)
        list(APPEND generated_files "${png}")
        install(FILES "${png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
    endforeach()
else()
    message(STATUS "rsvg-convert not found (package librsvg2-bin): only the scalable icon is installed")
endif()

# Man pages and the package's changelog go out compressed, without a time stamp in the archive.
find_program(TALLYPORT_GZIP gzip REQUIRED)
function(tallyport_gzip source destination)
    get_filename_component(name "${source}" NAME)
    set(output "${CMAKE_CURRENT_BINARY_DIR}/compressed/${name}.gz")
    add_custom_command(
        OUTPUT "${output}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/compressed"
        COMMAND sh -c "\"$1\" -9nc \"$2\" > \"$3\"" gzip "${TALLYPORT_GZIP}" "${source}" "${output}"
        DEPENDS "${source}"
        VERBATIM)
    set(generated_files ${generated_files} "${output}" PARENT_SCOPE)
    install(FILES "${output}" DESTINATION "${destination}")
endfunction()
foreach(program IN ITEMS tallyport tallyport-cli tallyport-scanner)
    tallyport_gzip("${tallyport_data}/man/${program}.1" "${CMAKE_INSTALL_MANDIR}/man1")
endforeach()

# Debian looks for these under the package's own name, whatever the project is called.
set(tallyport_docdir "${CMAKE_INSTALL_DATADIR}/doc/tallyport")
tallyport_gzip("${tallyport_data}/debian/changelog" "${tallyport_docdir}")
install(FILES "${tallyport_data}/debian/copyright" DESTINATION "${tallyport_docdir}")
install(FILES "${tallyport_data}/debian/README.Debian" DESTINATION "${tallyport_docdir}")

add_custom_target(tallyport_data_files ALL DEPENDS ${generated_files})
