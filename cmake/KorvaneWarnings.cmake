# Warnings are errors in our own code; third-party code is compiled without this. The package
# preset turns the errors off: a distribution's newer compiler must not fail a package build.
option(KORVANE_WARNINGS_AS_ERRORS "Treat warnings in the project's own code as errors" ON)

function(korvane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wno-sign-conversion)
  if(KORVANE_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
