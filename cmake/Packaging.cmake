# Debian package of the converter. `make package` (cpack in the build folder)
# writes velorin2html_VERSION_ARCH.deb holding what `make install` installs,
# under /usr: the program, the velorin2tex link, the stylesheet at
# /usr/share/css/velorin.css (where the program looks, beside its bin/) and
# the manual pages.
set(VELORIN_PACKAGE_MAINTAINER "velorin2html developers <velorin2html@example.org>"
  CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velorin2html)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convert Velorin markup to HTML or LaTeX")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "velorin2html reads documents written in Velorin, a lightweight"
  "line-oriented text markup for articles and reports, and writes them as"
  "one HTML page with an embedded stylesheet or, started as velorin2tex, as"
  "one LaTeX document.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELORIN_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "texlive-latex-extra")

# Only the converter's own component: the libraries are linked in statically
# and ship nothing.
set(CPACK_COMPONENTS_ALL velorin2html)

find_program(VELORIN_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(VELORIN_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  # Without dpkg-dev the run-time libraries of a C++ program are named by hand.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libgcc-s1, libstdc++6")
endif()

include(CPack)
