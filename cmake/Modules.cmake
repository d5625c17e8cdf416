# qv_module(NAME DIR DEPS ...): a static library of every .cpp under DIR (recursively), or an
# interface library when DIR has headers only. Sources are globbed so that adding a file needs
# no edit here; CONFIGURE_DEPENDS re-globs on every build. The module's includes are checked
# against its DEPS (see qv_layer_check below).
function(qv_module name dir)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")  # a folder's main.cpp is its tool's entry point
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${M_DEPS})
    target_compile_definitions(${name} PUBLIC QV_CONTENT_DIR="${QV_CONTENT_DIR}" QV_VERSION="${PROJECT_VERSION}")
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${M_DEPS})
    target_compile_definitions(${name} INTERFACE QV_CONTENT_DIR="${QV_CONTENT_DIR}" QV_VERSION="${PROJECT_VERSION}")
  endif()
  set_target_properties(${name} PROPERTIES QV_MODULE_DIR "${dir}")
  set_property(GLOBAL APPEND PROPERTY QV_MODULES ${name})
  qv_layer_check(${name})
endfunction()

# ---- the layer check ----
# qv_layer_check(TARGET [FILES file...]): before TARGET builds, its files (every source and
# header under its module folder, and FILES, relative to the source folder) are scanned for
# includes of our own headers ("host/...", "game/...", "app/...", "tools/...") and of SDL's.
# A header of our own may come only from the target's own folder or from a module the target
# links, directly or through other modules; an SDL header only in a module of QV_SDL_MODULES,
# which are also the only ones that may link SDL. A file that breaks this fails the build with
# its name, line and include (cmake/CheckLayers.cmake). The check of a target re-runs only when
# one of its files, its links or the check itself changed.
#
# The checks are made once every target exists (at the end of configuring), because a
# target's links are known only then.
function(qv_layer_check target)
  cmake_parse_arguments(C "" "" "FILES" ${ARGN})
  list(TRANSFORM C_FILES PREPEND "${CMAKE_SOURCE_DIR}/")
  set_property(GLOBAL APPEND PROPERTY QV_LAYER_CHECKED ${target})
  set_target_properties(${target} PROPERTIES QV_LAYER_FILES "${C_FILES}")
endfunction()

# The targets that TARGET links (directly and through the libraries it links), in `out`; only
# PUBLIC and INTERFACE links of a library reach its users.
function(_qv_link_closure out target)
  set(queue)
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(links ${target} LINK_LIBRARIES)
    if(links)
      list(APPEND queue ${links})
    endif()
  endif()
  get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
  if(links)
    list(APPEND queue ${links})
  endif()
  set(seen)
  while(queue)
    list(POP_FRONT queue item)
    if(item IN_LIST seen OR NOT TARGET "${item}")
      continue()
    endif()
    list(APPEND seen ${item})
    get_target_property(imported ${item} IMPORTED)
    if(NOT imported)
      get_target_property(links ${item} INTERFACE_LINK_LIBRARIES)
      if(links)
        list(APPEND queue ${links})
      endif()
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# The direct links of TARGET that are SDL's libraries, in `out`.
function(_qv_sdl_links out target)
  set(links)
  set(properties INTERFACE_LINK_LIBRARIES)
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    list(APPEND properties LINK_LIBRARIES)
  endif()
  foreach(property ${properties})
    get_target_property(value ${target} ${property})
    if(value)
      list(APPEND links ${value})
    endif()
  endforeach()
  list(FILTER links INCLUDE REGEX "SDL")
  list(REMOVE_DUPLICATES links)
  set(${out} ${links} PARENT_SCOPE)
endfunction()

function(_qv_make_layer_checks)
  get_property(modules GLOBAL PROPERTY QV_MODULES)
  set(module_dirs)
  foreach(module ${modules})
    get_target_property(dir ${module} QV_MODULE_DIR)
    list(APPEND module_dirs "${dir}")
  endforeach()
  get_property(checked GLOBAL PROPERTY QV_LAYER_CHECKED)
  foreach(target ${checked})
    set(sdl_allowed OFF)
    if(target IN_LIST QV_SDL_MODULES)
      set(sdl_allowed ON)
    endif()
    _qv_sdl_links(sdl_links ${target})
    if(sdl_links AND NOT sdl_allowed)
      message(FATAL_ERROR "${target} links ${sdl_links}: only ${QV_SDL_MODULES} may link SDL "
                          "(the layers are described above the module list in CMakeLists.txt)")
    endif()

    get_target_property(own_dir ${target} QV_MODULE_DIR)
    get_target_property(files ${target} QV_LAYER_FILES)
    if(NOT files)
      set(files)
    endif()
    set(allowed_dirs)
    if(own_dir)
      list(APPEND allowed_dirs "${own_dir}")
      set(patterns)
      foreach(extension h hpp cpp inl)
        list(APPEND patterns "${CMAKE_SOURCE_DIR}/${own_dir}/*.${extension}")
      endforeach()
      file(GLOB_RECURSE own_files CONFIGURE_DEPENDS ${patterns})
      list(APPEND files ${own_files})
    endif()
    _qv_link_closure(links ${target})
    foreach(link ${links})
      if(link IN_LIST modules)
        get_target_property(dir ${link} QV_MODULE_DIR)
        list(APPEND allowed_dirs "${dir}")
      endif()
    endforeach()
    list(SORT files)

    set(config "${CMAKE_BINARY_DIR}/layers/${target}.cmake")
    set(stamp "${CMAKE_BINARY_DIR}/layers/${target}.checked")
    string(JOIN "\n" content
      "# Made by qv_layer_check (cmake/Modules.cmake) for cmake/CheckLayers.cmake."
      "set(QV_TARGET [==[${target}]==])"
      "set(QV_SOURCE_DIR [==[${CMAKE_SOURCE_DIR}]==])"
      "set(QV_FILES [==[${files}]==])"
      "set(QV_ALLOWED_DIRS [==[${allowed_dirs}]==])"
      "set(QV_SDL_ALLOWED ${sdl_allowed})"
      "set(QV_SDL_MODULES [==[${QV_SDL_MODULES}]==])"
      "set(QV_MODULE_NAMES [==[${modules}]==])"
      "set(QV_MODULE_DIRS [==[${module_dirs}]==])"
      "")
    file(CONFIGURE OUTPUT "${config}" CONTENT "${content}" @ONLY)
    add_custom_command(
      OUTPUT "${stamp}"
      COMMAND "${CMAKE_COMMAND}" "-DQV_LAYER_CONFIG=${config}" -P "${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake"
      COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
      DEPENDS ${files} "${config}" "${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake"
      COMMENT "Checking the includes of ${target} against its layer"
      VERBATIM)
    add_custom_target(${target}_layers DEPENDS "${stamp}")
    add_dependencies(${target} ${target}_layers)
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _qv_make_layer_checks)

# qv_tests(ROOT): for every folder ROOT/<module> (e.g. tests/host/scene) a test executable
# test_<layer>_<module> linking the library <layer>_<module> (and what it depends on), so a
# folder's tests build while other folders are half done. A folder without a library of its
# own (e2e) links the whole host and game. QV_TEST_LINKS_<layer>_<module> adds libraries.
# Shared helpers in tests/support are compiled into each.
function(qv_tests root)
  file(GLOB children LIST_DIRECTORIES true "${CMAKE_SOURCE_DIR}/${root}/*")
  get_filename_component(layer "${root}" NAME)
  file(GLOB support CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/support/*.cpp")
  foreach(child ${children})
    if(IS_DIRECTORY "${child}")
      get_filename_component(module "${child}" NAME)
      file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${child}/*.cpp")
      if(sources)
        set(target test_${layer}_${module})
        add_executable(${target} ${sources} ${support})
        target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}")
        if(TARGET ${layer}_${module})
          target_link_libraries(${target} PRIVATE ${layer}_${module} ${QV_TEST_LINKS_${layer}_${module}})
        else()
          target_link_libraries(${target} PRIVATE game host)
        endif()
        target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
        target_compile_definitions(${target} PRIVATE
          QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QV_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures")
        gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
      endif()
    endif()
  endforeach()
endfunction()

# qv_benchmarks(DIR): one Google Benchmark executable per DIR/*.cpp, named bench_<file>.
function(qv_benchmarks dir)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  foreach(source ${sources})
    get_filename_component(stem "${source}" NAME_WE)
    add_executable(bench_${stem} ${source})
    target_include_directories(bench_${stem} PRIVATE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(bench_${stem} PRIVATE game host benchmark::benchmark)
  endforeach()
endfunction()
