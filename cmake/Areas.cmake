# Folder-per-target helpers. Sources are globbed so that adding a file to a folder needs no edit
# here; CONFIGURE_DEPENDS re-runs the glob when files appear or vanish.

function(cm_sources out dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# Precompiled headers (CUBEMERGE_PCH, on in the asan preset): the standard library and glm headers
# nearly every file includes, and GoogleTest in test programs, are parsed once per group of targets
# instead of once per file. GCC only takes a shared header where the compile definitions match, so
# the groups follow them: "area" is the area libraries and the programs built on them, "test" the
# test programs built on areas, "test_plain" the other test programs. Off in the other presets so
# that the release build still catches a file that forgets an include.
set(CM_PCH_HEADERS <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory>
    <optional> <sstream> <string> <string_view> <unordered_map> <utility> <vector>
    <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

# The first target of a group compiles the header; the rest of the group reuses it.
function(cm_pch target group)
  if(NOT CUBEMERGE_PCH)
    return()
  endif()
  get_property(owner GLOBAL PROPERTY CM_PCH_OWNER_${group})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    set(headers "")
    foreach(h ${CM_PCH_HEADERS} ${ARGN})
      list(APPEND headers "$<$<COMPILE_LANGUAGE:CXX>:${h}>")
    endforeach()
    target_precompile_headers(${target} PRIVATE ${headers})
    set_property(GLOBAL PROPERTY CM_PCH_OWNER_${group} ${target})
  endif()
endfunction()

# Sets out to ON when one of the targets listed after it is an area library.
function(cm_links_area out)
  set(found OFF)
  foreach(dep ${ARGN})
    if(TARGET ${dep})
      get_target_property(is_area ${dep} CM_AREA)
      if(is_area)
        set(found ON)
      endif()
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# A library from one folder. A folder without sources yet is an interface library.
function(cm_area name dir)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  cm_sources(srcs ${dir})
  # game/ui/framework and game/ui/panels are areas of their own; game/ui is not.
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${A_DEPS})
    target_compile_definitions(${name} PUBLIC CUBEMERGE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                               CUBEMERGE_VERSION="${PROJECT_VERSION}")
    cm_pch(${name} area)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${A_DEPS})
    target_compile_definitions(${name} INTERFACE CUBEMERGE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                               CUBEMERGE_VERSION="${PROJECT_VERSION}")
  endif()
  set_target_properties(${name} PROPERTIES CM_AREA ON)
endfunction()

function(cm_app name dir)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  cm_sources(srcs ${dir})
  if(srcs)
    add_executable(${name} ${srcs})
    target_link_libraries(${name} PRIVATE ${A_DEPS})
    cm_links_area(on_areas ${A_DEPS})
    if(on_areas)
      cm_pch(${name} area)
    endif()
  endif()
endfunction()

# tests/<path>/ becomes the test program test_<path with _>. GLES marks a program whose tests open
# a GLES context.
function(cm_tests path)
  cmake_parse_arguments(A "GLES" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${path}/*.cpp)
  if(srcs)
    string(REPLACE "/" "_" tname "test_${path}")
    add_executable(${tname} ${srcs})
    target_link_libraries(${tname} PRIVATE ${A_DEPS} GTest::gmock GTest::gtest_main)
    target_include_directories(${tname} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
    target_compile_definitions(${tname} PRIVATE CUBEMERGE_BINARY_DIR="${CMAKE_BINARY_DIR}"
                               CUBEMERGE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    cm_links_area(on_areas ${A_DEPS})
    if(on_areas)
      cm_pch(${tname} test <gtest/gtest.h>)
    else()
      cm_pch(${tname} test_plain <gtest/gtest.h>)
    endif()
    # Label "e2e" for the tests that drive the real programs, "unit" for every other
    # (`ctest -L unit` runs in seconds).
    if(path STREQUAL "e2e")
      set(label e2e)
    else()
      set(label unit)
    endif()
    gtest_discover_tests(${tname} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 LABELS ${label})
    # The environment is set by a CTest include of our own once the program's tests are known: a
    # list given to gtest_discover_tests(PROPERTIES) loses its separators on the way through
    # discovery, and only the first variable would arrive.
    set(env "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
    if(A_GLES AND CM_TEST_PRELOAD)
      list(APPEND env "LD_PRELOAD=${CM_TEST_PRELOAD}")
    endif()
    string(CONCAT env_script "if(${tname}_TESTS)\n"
           "  set_tests_properties(\${${tname}_TESTS} PROPERTIES ENVIRONMENT [==[${env}]==])\n"
           "endif()\n")
    set(env_file ${CMAKE_BINARY_DIR}/${tname}_env.cmake)
    file(CONFIGURE OUTPUT ${env_file} CONTENT "${env_script}" @ONLY)
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${env_file})
  endif()
endfunction()

function(cm_bench area)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/${area}/*.cpp)
  if(srcs)
    add_executable(cubemerge-bench-${area} ${srcs})
    target_link_libraries(cubemerge-bench-${area} PRIVATE ${A_DEPS} benchmark::benchmark)
    cm_pch(cubemerge-bench-${area} area)
  endif()
endfunction()
