# Debian packages. `make package` (cpack in the build folder) writes one
# package per install component, each with what `make install` installs
# under /usr for that component:
#
# - velorin2html: the program, the velorin2tex link, the stylesheet at
#   /usr/share/css/velorin.css (where the program looks, beside its bin/)
#   and the compressed manual pages;
# - libcorvane-dev: the Corvane headers, static libraries, CMake package
#   and pkg-config files (cmake/CorvanePackage.cmake).
#
# Each also gets /usr/share/doc/PACKAGE/copyright and changelog.Debian.gz
# from packaging/, and the lintian override of packaging/lintian/; those
# rules are left out of a plain `make install`.
#
# The program is packaged as the build made it: with Debian's hardening
# flags (cmake/BuildFlags.cmake), dynamically linked against the C library.
set(VELORIN_PACKAGE_MAINTAINER "velorin2html developers <velorin2html@example.org>"
  CACHE STRING "Maintainer field of the Debian packages")
set(VELORIN_PACKAGE_RELEASE 1)
set(VELORIN_PACKAGE_VERSION ${PROJECT_VERSION}-${VELORIN_PACKAGE_RELEASE})

# The changelog's newest entry must be this version: it is what the
# packages say they are.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog velorin_changelog_head LIMIT_COUNT 1)
if(NOT velorin_changelog_head MATCHES "^velorin2html \\(${VELORIN_PACKAGE_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog begins with '${velorin_changelog_head}', "
    "not with an entry for velorin2html ${VELORIN_PACKAGE_VERSION}")
endif()

set(velorin_changelog ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz)
add_custom_command(OUTPUT ${velorin_changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
  COMMAND ${VELORIN_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${velorin_changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
  COMMENT "Compressing the Debian changelog")
add_custom_target(velorin_changelog ALL DEPENDS ${velorin_changelog})
foreach(component IN ITEMS velorin2html libcorvane-dev)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${velorin_changelog}
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${component}
    COMPONENT ${component} EXCLUDE_FROM_ALL)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian/overrides
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME ${component}
    COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velorin2html)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL velorin2html libcorvane-dev)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VELORIN_PACKAGE_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SOURCE velorin2html)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELORIN_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_VELORIN2HTML_PACKAGE_NAME velorin2html)
set(CPACK_DEBIAN_VELORIN2HTML_PACKAGE_SECTION text)
set(CPACK_DEBIAN_VELORIN2HTML_PACKAGE_SUGGESTS "texlive-latex-extra")
set(CPACK_COMPONENT_VELORIN2HTML_DESCRIPTION "convert Velorin markup to HTML or LaTeX
velorin2html reads documents written in Velorin, a lightweight
line-oriented text markup for articles and reports, and writes them as
one HTML page with an embedded stylesheet or, started as velorin2tex, as
one LaTeX document.")
find_program(VELORIN_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(VELORIN_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_VELORIN2HTML_PACKAGE_SHLIBDEPS ON)
else()
  # Without dpkg-dev the run-time libraries are named by hand: the C++
  # runtime is linked in unless VELORIN_STATIC_RUNTIME is off.
  if(VELORIN_STATIC_RUNTIME)
    set(CPACK_DEBIAN_VELORIN2HTML_PACKAGE_DEPENDS "libc6")
  else()
    set(CPACK_DEBIAN_VELORIN2HTML_PACKAGE_DEPENDS "libc6, libgcc-s1, libstdc++6")
  endif()
endif()

set(CPACK_DEBIAN_LIBCORVANE-DEV_PACKAGE_NAME libcorvane-dev)
set(CPACK_DEBIAN_LIBCORVANE-DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_LIBCORVANE-DEV_PACKAGE_SUGGESTS "cmake, pkgconf")
set(CPACK_COMPONENT_LIBCORVANE-DEV_DESCRIPTION "C++17 object and core libraries of velorin2html (static)
Corvane is the two-layer library velorin2html is built on: an object layer
(strings, exceptions, files, streams, a line parser, text writers, typed
sequences and dictionaries) over a procedural core of records and
functions (counted allocation, character strings, paths, files, a mutex
and the container implementations).
.
This package holds the headers, the static libraries, the CMake package
(find_package(Corvane), targets Corvane::io, Corvane::base, Corvane::adt
and the core ones) and one pkg-config file per library (corvane-io,
corvane-base and the others).")

include(CPack)
