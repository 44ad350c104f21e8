# Install layout and the Debian package: the client, its desktop entry, icon, AppStream metadata
# and documents.
include(GNUInstallDirs)

# Packaging and installing use what is built and never build it: otherwise cpack would first
# build every test and benchmark of the tree (its preinstall step depends on all).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS korvane RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

set(_korvane_icon_dir "${PROJECT_SOURCE_DIR}/assets/icon")
install(FILES "${PROJECT_SOURCE_DIR}/packaging/korvane.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${_korvane_icon_dir}/korvane.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
# The rendered sizes are committed beside the drawing; a size missing there fails the install.
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES "${_korvane_icon_dir}/hicolor/${size}x${size}/apps/korvane.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()

# Documents: the copyright file, the changelog and the manual page. The manual page names the
# addresses this build compiles in: escaped for roff and never hyphenated (\%).
function(_korvane_roff out value)
  string(REPLACE "\\" "\\e" value "${value}")
  string(REPLACE "-" "\\-" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()
foreach(name SERVICE_URL SMS_GATEWAY_URL SMTP_HOST MAIL_SENDER)
  _korvane_roff(KORVANE_ROFF_${name} "${KORVANE_${name}}")
endforeach()
if(KORVANE_CA_BUNDLE)
  _korvane_roff(_korvane_roff_bundle "${KORVANE_CA_BUNDLE}")
  set(KORVANE_ROFF_CA "only those in\n\\%${_korvane_roff_bundle}")
else()
  set(KORVANE_ROFF_CA "the system's")
endif()
set(_korvane_doc_dir "${CMAKE_CURRENT_BINARY_DIR}/packaging")
configure_file("${PROJECT_SOURCE_DIR}/packaging/korvane.1.in" "${_korvane_doc_dir}/korvane.1" @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/packaging/changelog" "${_korvane_doc_dir}/changelog" COPYONLY)

# Debian wants both compressed with gzip -9n: no name or time stamp, so builds are reproducible.
find_program(KORVANE_GZIP gzip REQUIRED)
set(_korvane_gz "${_korvane_doc_dir}/changelog.gz" "${_korvane_doc_dir}/korvane.1.gz")
add_custom_command(
  OUTPUT ${_korvane_gz}
  COMMAND "${KORVANE_GZIP}" -9nkf changelog korvane.1
  WORKING_DIRECTORY "${_korvane_doc_dir}"
  DEPENDS "${_korvane_doc_dir}/changelog" "${_korvane_doc_dir}/korvane.1"
  VERBATIM)
add_custom_target(korvane_docs ALL DEPENDS ${_korvane_gz})
# Installing never builds (see above) and packaging trees may build the client alone.
add_dependencies(korvane korvane_docs)

install(FILES "${PROJECT_SOURCE_DIR}/packaging/copyright" "${_korvane_doc_dir}/changelog.gz"
        DESTINATION "${CMAKE_INSTALL_DOCDIR}")
install(FILES "${_korvane_doc_dir}/korvane.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
# AppStream finds the metadata by its component id.
install(FILES "${PROJECT_SOURCE_DIR}/packaging/korvane.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo" RENAME test.korvane.korvane.metainfo.xml)

if(KORVANE_CA_BUNDLE)
  message(STATUS "Korvane: this build trusts only ${KORVANE_CA_BUNDLE}; "
                 "packages for other machines come from the package preset (system CA store)")
endif()

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "korvane")
set(CPACK_PACKAGE_VENDOR "Korvane")
set(CPACK_PACKAGE_CONTACT "Korvane developers <dev@korvane.test>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop client of the Korvane network mapping service")
# Wrapped under 80 columns: each line of the file is a line of the control field.
set(CPACK_PACKAGE_DESCRIPTION_FILE "${PROJECT_SOURCE_DIR}/packaging/description")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "net")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# Shared-library dependencies come from dpkg-shlibdeps. The font and libcurl are loaded at run
# time, so no tool can find them in the binary: either CJK family the skin asks for will do, and
# libcurl must know the options the client sets (CURLOPT_PROTOCOLS_STR came with 7.85).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei | fonts-noto-cjk, libcurl4 (>= 7.85.0)")
# Qt's Wayland platform, so that a Wayland session runs the client natively.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

include(CPack)
