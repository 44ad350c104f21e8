# Debian's build flags (dpkg-buildflags, all hardening on) for the package preset. They are asked
# for here rather than taken from CFLAGS/CXXFLAGS/LDFLAGS in the environment, which CMake reads
# only on the first configure of a build folder.
option(KORVANE_DEBIAN_BUILD_FLAGS "Compile and link with the flags of dpkg-buildflags" OFF)

if(KORVANE_DEBIAN_BUILD_FLAGS)
  find_program(KORVANE_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
  foreach(kind CFLAGS CXXFLAGS CPPFLAGS LDFLAGS)
    # Run in the source folder: the file-prefix map that keeps builds reproducible names it.
    execute_process(
      COMMAND "${CMAKE_COMMAND}" -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              "${KORVANE_DPKG_BUILDFLAGS}" --get ${kind}
      WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
      OUTPUT_VARIABLE _korvane_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
      COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  # CMake has no CPPFLAGS; _FORTIFY_SOURCE and the rest go with each language's flags.
  string(APPEND CMAKE_C_FLAGS " ${_korvane_CFLAGS} ${_korvane_CPPFLAGS}")
  string(APPEND CMAKE_CXX_FLAGS " ${_korvane_CXXFLAGS} ${_korvane_CPPFLAGS}")
  foreach(kind EXE SHARED MODULE)
    string(APPEND CMAKE_${kind}_LINKER_FLAGS " ${_korvane_LDFLAGS}")
  endforeach()
  message(STATUS "Korvane: Debian build flags: ${_korvane_CXXFLAGS} ${_korvane_CPPFLAGS} "
                 "${_korvane_LDFLAGS}")
endif()
