# A Release build is what a package is made from: it carries Debian's build flags with every hardening
# feature on (fortified string and memory calls, stack protector, read-only relocations bound at start),
# as dpkg-buildflags gives them, so the packaged programs are built as Debian builds its own.
find_program(TALLYPORT_DPKG_BUILDFLAGS dpkg-buildflags)
set(tallyport_debian_flags_default OFF)
if(TALLYPORT_DPKG_BUILDFLAGS AND CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT TALLYPORT_SANITIZE
   AND NOT TALLYPORT_FUZZ)
    set(tallyport_debian_flags_default ON)
endif()
option(TALLYPORT_DEBIAN_FLAGS "Build with Debian's hardened build flags (dpkg-buildflags)"
       ${tallyport_debian_flags_default})

if(TALLYPORT_DEBIAN_FLAGS)
    if(NOT TALLYPORT_DPKG_BUILDFLAGS)
        message(FATAL_ERROR "TALLYPORT_DEBIAN_FLAGS needs dpkg-buildflags (package dpkg-dev)")
    endif()
    foreach(kind IN ITEMS CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(
            COMMAND "${CMAKE_COMMAND}" -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                    "${TALLYPORT_DPKG_BUILDFLAGS}" --get ${kind}
            WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
            OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(flags UNIX_COMMAND "${flags}")
        if(kind STREQUAL "LDFLAGS")
            add_link_options(${flags})
        else()
            add_compile_options(${flags})
        endif()
    endforeach()
    message(STATUS "Debian build flags with full hardening")
endif()
