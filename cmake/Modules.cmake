# qv_module(NAME DIR DEPS ...): a static library of every .cpp under DIR (recursively), or an
# interface library when DIR has headers only. Sources are globbed so that adding a file needs
# no edit here; CONFIGURE_DEPENDS re-globs on every build.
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
endfunction()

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
