# Every dependency is a Debian package installed by scripts/setup.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(Freetype REQUIRED)
find_package(pugixml REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(tomlplusplus REQUIRED)
find_package(glm REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2 egl)
# Debian's cpp-httplib is a compiled library, not header-only.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

# SDL2_mixer's CMake config is missing on some Debian releases; fall back to pkg-config.
find_package(SDL2_mixer QUIET)
if(NOT TARGET SDL2_mixer::SDL2_mixer)
  pkg_check_modules(SDL2MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
  add_library(SDL2_mixer::SDL2_mixer ALIAS PkgConfig::SDL2MIXER)
endif()
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  target_include_directories(SDL2::SDL2 INTERFACE ${SDL2_INCLUDE_DIRS})
  target_link_libraries(SDL2::SDL2 INTERFACE ${SDL2_LIBRARIES})
endif()
if(NOT TARGET glm::glm)
  add_library(glm::glm INTERFACE IMPORTED)
endif()

if(CUBEMERGE_TESTS)
  find_package(GTest REQUIRED)
endif()

# Mesa unloads its DRI driver when the last GLES display goes away. LeakSanitizer then finds the
# driver's allocations, still referenced from its unmapped globals, and reports them as leaks from
# an <unknown module> that no suppression can name. Sanitized test programs marked GLES (see
# cm_tests) therefore preload the driver so that it stays mapped until exit; leaks in our own code
# are reported as before. The sanitizer runtime has to come first in the preload list. Debian's
# *_dri.so are all links to one file, so preloading one keeps whichever the loader picks.
set(CM_TEST_PRELOAD "")
if(CUBEMERGE_SANITIZE AND CUBEMERGE_TESTS)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                  OUTPUT_VARIABLE cm_asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
  find_file(CM_MESA_DRI_DRIVER swrast_dri.so NO_DEFAULT_PATH
            PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri /usr/lib64/dri /usr/lib/dri)
  if(CM_MESA_DRI_DRIVER AND IS_ABSOLUTE "${cm_asan_runtime}" AND EXISTS "${cm_asan_runtime}")
    set(CM_TEST_PRELOAD "${cm_asan_runtime}:${CM_MESA_DRI_DRIVER}")
  else()
    message(WARNING "Mesa's swrast_dri.so or libasan.so not found: GLES tests may report the "
                    "driver's allocations as leaks")
  endif()
endif()
if(CUBEMERGE_BENCH)
  find_package(benchmark REQUIRED)
endif()
