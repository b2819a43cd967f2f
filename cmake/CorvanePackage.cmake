# Corvane as a library for other programs. Each library folder calls
# corvane_package_library() once its target is complete; the top level calls
# corvane_package_finish() after the last one. Together they give:
#
# - the alias Corvane::NAME of every library in the build tree, the names the
#   converter's own targets link, so that the build tree and an installed
#   Corvane offer the same targets;
# - the installed headers under PREFIX/include/ in their layer folders and
#   the static libraries under PREFIX/LIBDIR (GNUInstallDirs: the multiarch
#   folder on Debian when installing to /usr);
# - the CMake package: find_package(Corvane) imports every Corvane::NAME with
#   its include folder and the libraries it needs, so linking the top one
#   used is enough;
# - one pkg-config file per library, corvane-NAME.pc with NAME's underscores
#   as dashes, whose Requires name the libraries it needs in the same way.
#
# Everything belongs to the install component libcorvane-dev, the Debian
# package of the same name.
include_guard(GLOBAL)
# On Debian the libraries go to the multiarch folder below every prefix,
# where its compilers, pkg-config and CMake look for them: GNUInstallDirs
# alone picks it only for the prefix /usr, which would leave a package made
# from a tree configured for /usr/local with the wrong folder.
if(NOT DEFINED CMAKE_INSTALL_LIBDIR AND CMAKE_LIBRARY_ARCHITECTURE AND EXISTS /etc/debian_version)
  set(CMAKE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE}
    CACHE PATH "Object code libraries (lib/${CMAKE_LIBRARY_ARCHITECTURE}: Debian's multiarch folder)")
endif()
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(CORVANE_COMPONENT libcorvane-dev)
set(CORVANE_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Corvane)
set(CORVANE_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
set(CORVANE_PKGCONFIG_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/corvane.pc.in)

# The pkg-config name of a library target of this package: corvane-NAME.
function(corvane_pkgconfig_name target out)
  get_target_property(name ${target} EXPORT_NAME)
  string(REPLACE "_" "-" name "${name}")
  set(${out} corvane-${name} PARENT_SCOPE)
endfunction()

# The Requires and extra Libs of target's pkg-config file, read off the
# libraries it links: a Corvane library is required by its pkg-config name,
# the thread library becomes -pthread. Build-tree-only links are skipped.
function(corvane_pkgconfig_links target requires_out libs_out)
  get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
  if(NOT links)
    set(links "")
  endif()
  set(requires "")
  set(libs "")
  foreach(link IN LISTS links)
    if(link MATCHES "^\\$<")
      continue()
    elseif(link STREQUAL "Threads::Threads")
      list(APPEND libs -pthread)
      continue()
    elseif(NOT TARGET ${link})
      message(FATAL_ERROR "${target} links ${link}, which no Corvane library stands for")
    endif()
    get_target_property(real ${link} ALIASED_TARGET)
    if(NOT real)
      set(real ${link})
    endif()
    get_target_property(packaged ${real} CORVANE_PACKAGED)
    if(NOT packaged)
      message(FATAL_ERROR "${target} links ${link}, which is not part of the Corvane package")
    endif()
    corvane_pkgconfig_name(${real} name)
    list(APPEND requires ${name})
  endforeach()
  list(JOIN requires ", " requires)
  list(JOIN libs " " libs)
  if(requires)
    set(requires "\nRequires: ${requires}")
  endif()
  set(${requires_out} "${requires}" PARENT_SCOPE)
  set(${libs_out} "${libs}" PARENT_SCOPE)
endfunction()

# corvane_package_library(TARGET NAME DESCRIPTION [HEADERS folder...])
# Publishes TARGET (of the current folder) as Corvane::NAME: its public
# headers are the folder's include/ (plus the HEADERS folders, for a target
# that brings a header-only neighbour along), installed as they are.
function(corvane_package_library target name description)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "HEADERS")
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  else()
    set(scope PUBLIC)
  endif()
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name} CORVANE_PACKAGED ON)
  add_library(Corvane::${name} ALIAS ${target})
  target_compile_features(${target} ${scope} cxx_std_17)
  target_include_directories(${target} ${scope}
    $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  install(TARGETS ${target} EXPORT CorvaneTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${CORVANE_COMPONENT})
  foreach(folder IN ITEMS ${CMAKE_CURRENT_SOURCE_DIR}/include ${arg_HEADERS})
    install(DIRECTORY ${folder}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
      COMPONENT ${CORVANE_COMPONENT})
  endforeach()

  corvane_pkgconfig_name(${target} pc_name)
  corvane_pkgconfig_links(${target} pc_requires pc_extra_libs)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    string(STRIP "-L\${libdir} -l${target} ${pc_extra_libs}" pc_libs)
    set(pc_libs "\nLibs: ${pc_libs}")
  elseif(pc_extra_libs)
    set(pc_libs "\nLibs: ${pc_extra_libs}")
  endif()
  set(pc_description "${description}")
  # Relative to the file's own folder, so that a staged or moved install
  # still names its own headers and libraries.
  file(RELATIVE_PATH pc_prefix_from_here
    /${CORVANE_PKGCONFIG_DIR} /)
  string(REGEX REPLACE "/$" "" pc_prefix_from_here "${pc_prefix_from_here}")
  configure_file(${CORVANE_PKGCONFIG_TEMPLATE}
    ${PROJECT_BINARY_DIR}/pkgconfig/${pc_name}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/${pc_name}.pc
    DESTINATION ${CORVANE_PKGCONFIG_DIR} COMPONENT ${CORVANE_COMPONENT})
endfunction()

# The CMake package files: the exported targets, the config file that
# finds what they need, and the version file.
function(corvane_package_finish)
  install(EXPORT CorvaneTargets NAMESPACE Corvane::
    DESTINATION ${CORVANE_CMAKE_DIR} COMPONENT ${CORVANE_COMPONENT})
  configure_package_config_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/CorvaneConfig.cmake.in
    ${PROJECT_BINARY_DIR}/cmake/CorvaneConfig.cmake
    INSTALL_DESTINATION ${CORVANE_CMAKE_DIR})
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/cmake/CorvaneConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/cmake/CorvaneConfig.cmake
    ${PROJECT_BINARY_DIR}/cmake/CorvaneConfigVersion.cmake
    DESTINATION ${CORVANE_CMAKE_DIR} COMPONENT ${CORVANE_COMPONENT})
endfunction()
