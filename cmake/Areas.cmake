# Folder-per-target helpers. Sources are globbed so that adding a file to a folder needs no edit
# here; CONFIGURE_DEPENDS re-runs the glob when files appear or vanish.

function(cm_sources out dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
  set(${out} ${srcs} PARENT_SCOPE)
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
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${A_DEPS})
    target_compile_definitions(${name} INTERFACE CUBEMERGE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                               CUBEMERGE_VERSION="${PROJECT_VERSION}")
  endif()
endfunction()

# Lets every library of the list resolve symbols of the others.
function(cm_link_cycle)
  foreach(a ${ARGN})
    get_target_property(type ${a} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      foreach(b ${ARGN})
        if(NOT a STREQUAL b)
          target_link_libraries(${a} PUBLIC ${b})
        endif()
      endforeach()
      set_target_properties(${a} PROPERTIES LINK_INTERFACE_MULTIPLICITY 3)
    endif()
  endforeach()
endfunction()

function(cm_app name dir)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  cm_sources(srcs ${dir})
  if(srcs)
    add_executable(${name} ${srcs})
    target_link_libraries(${name} PRIVATE ${A_DEPS})
  endif()
endfunction()

# tests/<path>/ becomes the test program test_<path with _>.
function(cm_tests path)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${path}/*.cpp)
  if(srcs)
    string(REPLACE "/" "_" tname "test_${path}")
    add_executable(${tname} ${srcs})
    target_link_libraries(${tname} PRIVATE ${A_DEPS} GTest::gmock GTest::gtest_main)
    target_include_directories(${tname} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
    target_compile_definitions(${tname} PRIVATE CUBEMERGE_BINARY_DIR="${CMAKE_BINARY_DIR}"
                               CUBEMERGE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    gtest_discover_tests(${tname} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300
                         ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
  endif()
endfunction()

function(cm_bench area)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/${area}/*.cpp)
  if(srcs)
    add_executable(cubemerge-bench-${area} ${srcs})
    target_link_libraries(cubemerge-bench-${area} PRIVATE ${A_DEPS} benchmark::benchmark)
  endif()
endfunction()
