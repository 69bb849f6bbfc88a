# The libraries of the web build, from the prefix scripts/web-libs built them into, under the
# target names the native build's package look-ups give, so the libraries' own CMake files serve
# both builds unchanged.
set(ONDREL_WEB_PREFIX "" CACHE PATH "Where scripts/web-libs installed the WebAssembly libraries")
if(NOT EXISTS "${ONDREL_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "ONDREL_WEB_PREFIX (${ONDREL_WEB_PREFIX}) holds no complete library build")
endif()

# The player reports bad input by exceptions; emscripten leaves catching them out unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Plain include paths: as system paths they would come after emscripten's own SDL 1 headers.
set(CMAKE_NO_SYSTEM_FROM_IMPORTED ON)

function(ondrel_web_library target)
  set(files)
  foreach(name ${ARGN})
    list(APPEND files "${ONDREL_WEB_PREFIX}/lib/lib${name}.a")
  endforeach()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    INTERFACE_LINK_LIBRARIES "${files}"
    INTERFACE_INCLUDE_DIRECTORIES "${ONDREL_WEB_PREFIX}/include;${ONDREL_WEB_PREFIX}/include/SDL2")
endfunction()

ondrel_web_library(nlohmann_json::nlohmann_json)
ondrel_web_library(PkgConfig::LIBZIP zip z)
ondrel_web_library(PNG::PNG png16 z)
ondrel_web_library(SDL2::SDL2 SDL2)
ondrel_web_library(PkgConfig::ONDREL_MIXER SDL2_mixer SDL2)
ondrel_web_library(PkgConfig::ONDREL_SDL_EXTRAS SDL2_ttf harfbuzz freetype SDL2_mixer SDL2 z)
