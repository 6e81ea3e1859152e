# The browser build's libraries: the static WebAssembly builds scripts/web-deps.sh keeps in its
# cache (VELORINE_WEB_PREFIX, the folder with include/ and lib/), under the same target names the
# desktop build gets from pkg-config, so that the layers link them alike.
if(NOT VELORINE_WEB_PREFIX OR NOT EXISTS "${VELORINE_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "VELORINE_WEB_PREFIX must name the library cache of scripts/web-deps.sh (make web sets it)")
endif()

# velorine_web_library(TARGET INCLUDES LIBS...): an imported target of static archives from the cache.
function(velorine_web_library target includes)
  set(libs "")
  foreach(lib ${ARGN})
    if(lib MATCHES "^-")
      list(APPEND libs "${lib}")
    elseif(NOT EXISTS "${VELORINE_WEB_PREFIX}/lib/lib${lib}.a")
      message(FATAL_ERROR "the library cache lacks lib${lib}.a (run scripts/web-deps.sh)")
    else()
      list(APPEND libs "${VELORINE_WEB_PREFIX}/lib/lib${lib}.a")
    endif()
  endforeach()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(dirs "")
  foreach(dir ${includes})
    list(APPEND dirs "${VELORINE_WEB_PREFIX}/${dir}")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${dirs}"
                                             INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

velorine_web_library(PkgConfig::SDL2 "include;include/SDL2" SDL2)
velorine_web_library(PkgConfig::LIBPNG "include" png16 z)
velorine_web_library(PkgConfig::SDL2_TTF "include;include/SDL2" SDL2_ttf freetype)
velorine_web_library(PkgConfig::LIBZIP "include" zip z)
velorine_web_library(PkgConfig::PCRE2 "include" pcre2-8)
velorine_web_library(PkgConfig::LIBMD "include" md)
# The game opens SDL_mixer and libcurl at run time on the desktop; the page links SDL_mixer (WAV
# only) and has no libcurl (an http:// source cannot be read there, as on a desktop without it).
velorine_web_library(velorine_web_mixer "include;include/SDL2" SDL2_mixer)
set(SDL2_MIXER_INCLUDE_DIRS "${VELORINE_WEB_PREFIX}/include/SDL2")
set(CURL_INCLUDE_DIRS "${VELORINE_WEB_PREFIX}/include")
velorine_web_library(nlohmann_json::nlohmann_json "include")
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
set_target_properties(Threads::Threads PROPERTIES INTERFACE_COMPILE_OPTIONS "-pthread" INTERFACE_LINK_OPTIONS "-pthread")
set(CMAKE_DL_LIBS "")

# Every object of the game is compiled for threads (shared memory) and with C++ exceptions, as the
# cached libraries are; the routines' coroutines hand over to each other with tail calls, which
# browsers have had since 2023 (Chromium 112).
add_compile_options(-pthread -fexceptions -mtail-call -Wno-deprecated-experimental-coroutine
  "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CMAKE_SOURCE_DIR}/web/compat/LibraryGaps.h>")
add_link_options(-pthread -fexceptions -mtail-call)
