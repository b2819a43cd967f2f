# The compiler and linker flags of the build, in two kinds:
#
# - Warnings belong to each target: velorin_warnings(TARGET...) gives the
#   targets it names -Wall -Wextra -Wpedantic, and -Werror under
#   VELORIN_WERROR. Every compiled target of the tree calls it, and
#   velorin_check_warnings(), run once at the end of the configuration, stops
#   a target that was left out. The warnings stay the tree's own: a program
#   built on the installed libraries gets none of them.
# - Flags that change the code itself apply to the whole tree, so that the
#   libraries and every program linked from them agree: the sanitizers
#   (VELORIN_SANITIZE) and libFuzzer's coverage (VELORIN_FUZZ).
include_guard(GLOBAL)

option(VELORIN_WERROR "Treat compiler warnings as errors" OFF)
option(VELORIN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(VELORIN_FUZZ "Build the libFuzzer targets of fuzz/ (clang only)" OFF)

function(velorin_warnings)
  foreach(target IN LISTS ARGN)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(VELORIN_WERROR)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
    set_property(TARGET ${target} PROPERTY VELORIN_WARNINGS ON)
  endforeach()
endfunction()

# Every target that compiles sources, in dir and the folders below it.
function(velorin_compiled_targets dir out)
  set(found "")
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    velorin_compiled_targets(${subdirectory} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(velorin_check_warnings)
  velorin_compiled_targets(${PROJECT_SOURCE_DIR} targets)
  set(missing "")
  foreach(target IN LISTS targets)
    get_target_property(warned ${target} VELORIN_WARNINGS)
    if(NOT warned)
      list(APPEND missing ${target})
    endif()
  endforeach()
  if(missing)
    list(JOIN missing ", " missing)
    message(FATAL_ERROR "velorin_warnings() was not called for: ${missing}")
  endif()
endfunction()

if(VELORIN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
if(VELORIN_FUZZ)
  # Coverage for libFuzzer in every library; only the fuzz targets get its main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
