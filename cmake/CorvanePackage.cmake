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
#   as dashes, whose Requires name the libraries it needs in the same way, so
#   that pkg-config names each library once. The file is written when it is
#   installed (cmake/CorvanePkgConfigFile.cmake), for the prefix installed to.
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
set(CORVANE_PKGCONFIG_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/CorvanePkgConfigFile.cmake)
foreach(dir IN ITEMS CMAKE_INSTALL_INCLUDEDIR CMAKE_INSTALL_LIBDIR)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} is ${${dir}}: the Corvane package needs it relative to the prefix")
  endif()
endforeach()
# The folders the compiler searches by itself: a pkg-config file installed
# where its headers or libraries land in one of them names no -I or -L for
# it, which would only move a system folder ahead of the others.
set(CORVANE_SYSTEM_INCLUDE_DIRS "")
foreach(dir IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
  cmake_path(SET dir NORMALIZE "${dir}")
  list(APPEND CORVANE_SYSTEM_INCLUDE_DIRS "${dir}")
endforeach()
set(CORVANE_SYSTEM_LIBRARY_DIRS "")
foreach(dir IN LISTS CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES)
  cmake_path(SET dir NORMALIZE "${dir}")
  list(APPEND CORVANE_SYSTEM_LIBRARY_DIRS "${dir}")
endforeach()

# The pkg-config name of a library target of this package: corvane-NAME.
function(corvane_pkgconfig_name target out)
  get_target_property(name ${target} EXPORT_NAME)
  string(REPLACE "_" "-" name "${name}")
  set(${out} corvane-${name} PARENT_SCOPE)
endfunction()

# The Requires and extra Libs of target's pkg-config file, read off the
# libraries it links. The libraries are static archives, so a program links
# everything below the one it uses: the links of the sources alone
# ($<LINK_ONLY:...>) are required as well as the public ones. A Corvane
# library is required by its pkg-config name; the thread library is what
# FindThreads found (nothing where the C library holds the threads), never
# -pthread, which pkg-config does not merge and so would keep the libraries
# after it twice. Build-tree-only links are skipped.
function(corvane_pkgconfig_links target requires_out libs_out)
  get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
  if(NOT links)
    set(links "")
  endif()
  set(requires "")
  set(libs "")
  foreach(link IN LISTS links)
    if(link MATCHES "^\\$<LINK_ONLY:(.*)>$")
      set(link "${CMAKE_MATCH_1}")
    endif()
    if(link MATCHES "^\\$<")
      continue()
    elseif(link STREQUAL "Threads::Threads")
      if(CMAKE_THREAD_LIBS_INIT)
        list(APPEND libs ${CMAKE_THREAD_LIBS_INIT})
      endif()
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
  set(pc_libs "")
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    set(pc_libs "-l${target}")
  endif()
  string(STRIP "${pc_libs} ${pc_extra_libs}" pc_libs)
  # Relative to the file's own folder, so that a staged or moved install
  # still names its own headers and libraries.
  file(RELATIVE_PATH pc_prefix_from_here /${CORVANE_PKGCONFIG_DIR} /)
  string(REGEX REPLACE "/$" "" pc_prefix_from_here "${pc_prefix_from_here}")
  install(CODE "
    set(corvane_pc_name [==[${pc_name}]==])
    set(corvane_pc_description [==[${description}]==])
    set(corvane_pc_version [==[${PROJECT_VERSION}]==])
    set(corvane_pc_requires [==[${pc_requires}]==])
    set(corvane_pc_libs [==[${pc_libs}]==])
    set(corvane_pc_prefix_from_here [==[${pc_prefix_from_here}]==])
    set(corvane_pc_includedir [==[${CMAKE_INSTALL_INCLUDEDIR}]==])
    set(corvane_pc_libdir [==[${CMAKE_INSTALL_LIBDIR}]==])
    set(corvane_pc_system_include_dirs [==[${CORVANE_SYSTEM_INCLUDE_DIRS}]==])
    set(corvane_pc_system_library_dirs [==[${CORVANE_SYSTEM_LIBRARY_DIRS}]==])
    set(corvane_pc_template [==[${CORVANE_PKGCONFIG_TEMPLATE}]==])
    set(corvane_pc_work [==[${PROJECT_BINARY_DIR}/pkgconfig]==])
    include([==[${CORVANE_PKGCONFIG_SCRIPT}]==])
    " COMPONENT ${CORVANE_COMPONENT})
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
