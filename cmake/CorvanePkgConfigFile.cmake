# Writes and installs one pkg-config file of the Corvane package; included
# by the install script of each library (corvane_package_library() in
# CorvanePackage.cmake sets the corvane_pc_* variables). It runs at install
# time because what the file says depends on the prefix installed to, which
# cmake --install --prefix and CPack choose then:
#
# - prefix is found from the file's own folder, so that a staged or moved
#   install still names its own headers and libraries;
# - Cflags and Libs name no folder the compiler searches by itself (for the
#   prefix /usr: no -I/usr/include, no -L of the multiarch folder).
# Install scripts run without the project's policies; this file has its own.
cmake_policy(VERSION 3.25)

cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX NORMALIZE OUTPUT_VARIABLE corvane_pc_root)
cmake_path(APPEND corvane_pc_root "${corvane_pc_includedir}" OUTPUT_VARIABLE corvane_pc_headers)
cmake_path(APPEND corvane_pc_root "${corvane_pc_libdir}" OUTPUT_VARIABLE corvane_pc_archives)

set(pc_requires "")
if(corvane_pc_requires)
  set(pc_requires "\nRequires: ${corvane_pc_requires}")
endif()
set(pc_cflags "")
if(NOT corvane_pc_headers IN_LIST corvane_pc_system_include_dirs)
  set(pc_cflags "\nCflags: -I\${includedir}")
endif()
set(pc_libs "${corvane_pc_libs}")
if(pc_libs MATCHES "(^| )-l" AND NOT corvane_pc_archives IN_LIST corvane_pc_system_library_dirs)
  set(pc_libs "-L\${libdir} ${pc_libs}")
endif()
if(pc_libs)
  set(pc_libs "\nLibs: ${pc_libs}")
endif()

configure_file("${corvane_pc_template}" "${corvane_pc_work}/${corvane_pc_name}.pc" @ONLY)
file(INSTALL DESTINATION "${corvane_pc_archives}/pkgconfig" TYPE FILE
  FILES "${corvane_pc_work}/${corvane_pc_name}.pc")
