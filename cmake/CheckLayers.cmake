# Checks one target's includes against the layers; run by the build before the target compiles.
#   cmake -DQV_LAYER_CONFIG=<build>/layers/<target>.cmake -P cmake/CheckLayers.cmake
# The config (written by qv_layer_check in cmake/Modules.cmake) names the target, its files,
# the folders it may include from and whether it may include SDL. Every include that breaks
# the rule is reported as "file:line: error: ..." and the check fails.
if(NOT QV_LAYER_CONFIG)
  message(FATAL_ERROR "usage: cmake -DQV_LAYER_CONFIG=<file> -P CheckLayers.cmake")
endif()
include("${QV_LAYER_CONFIG}")

set(include_line "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
string(JOIN ", " allowed_text ${QV_ALLOWED_DIRS})
string(JOIN ", " sdl_text ${QV_SDL_MODULES})

# The module whose folder holds `header`, in `out` (empty when none does).
function(owner_of out header)
  set(found "")
  foreach(name dir IN ZIP_LISTS QV_MODULE_NAMES QV_MODULE_DIRS)
    string(FIND "${header}" "${dir}/" at)
    if(at EQUAL 0)
      set(found ${name})
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The 1-based number of the first line of `file` that is exactly `line`, in `out`.
function(line_number out file line)
  file(READ "${file}" content)
  string(FIND "\n${content}" "\n${line}" at)
  string(SUBSTRING "${content}" 0 ${at} before)
  string(REGEX MATCHALL "\n" breaks "${before}")
  list(LENGTH breaks count)
  math(EXPR number "${count} + 1")
  set(${out} ${number} PARENT_SCOPE)
endfunction()

set(errors 0)
foreach(file IN LISTS QV_FILES)
  # Only the include lines are read; the whole file is read again only for a broken one.
  file(STRINGS "${file}" includes REGEX "${include_line}")
  foreach(line IN LISTS includes)
    if(NOT line MATCHES "${include_line}")
      continue()
    endif()
    set(header "${CMAKE_MATCH_1}")
    set(reason "")
    if(header MATCHES "^(host|game|app|tools)/")
      set(allowed OFF)
      foreach(dir IN LISTS QV_ALLOWED_DIRS)
        string(FIND "${header}" "${dir}/" at)
        if(at EQUAL 0)
          set(allowed ON)
          break()
        endif()
      endforeach()
      if(NOT allowed)
        owner_of(owner "${header}")
        if(owner)
          set(reason "\"${header}\" is a header of ${owner}, which ${QV_TARGET} does not depend on")
        else()
          set(reason "\"${header}\" is not a header of any module")
        endif()
        string(APPEND reason " (${QV_TARGET} may include from ${allowed_text})")
      endif()
    elseif(header MATCHES "^(SDL2/)?SDL[A-Za-z0-9_]*\\.h$" AND NOT QV_SDL_ALLOWED)
      set(reason "<${header}> is an SDL header, and only ${sdl_text} may include SDL headers")
    endif()
    if(reason)
      line_number(number "${file}" "${line}")
      file(RELATIVE_PATH shown "${QV_SOURCE_DIR}" "${file}")
      message(NOTICE "${shown}:${number}: error: ${reason}")
      math(EXPR errors "${errors} + 1")
    endif()
  endforeach()
endforeach()

if(errors GREATER 0)
  message(FATAL_ERROR
    "${QV_TARGET}: ${errors} include(s) cross the layers. A module includes headers only of its "
    "own folder and of the modules it depends on (its DEPS in CMakeLists.txt, and theirs); "
    "only ${sdl_text} may include SDL headers. The rule is written above the module list in CMakeLists.txt.")
endif()
