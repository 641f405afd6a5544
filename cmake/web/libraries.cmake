# The browser build's libraries, compiled by scripts/web/build-libs into one
# folder (ALTAR_WEB_LIBS): imported targets under the names the desktop's
# find_package calls give, so every module's CMakeLists reads the same for
# both builds. The find modules next to this file only report them found.
if(NOT ALTAR_WEB_LIBS OR NOT EXISTS ${ALTAR_WEB_LIBS}/.complete)
  message(FATAL_ERROR "ALTAR_WEB_LIBS must name the folder scripts/web/build-libs prints (use make web)")
endif()
set(web_include ${ALTAR_WEB_LIBS}/include)
set(web_lib ${ALTAR_WEB_LIBS}/lib)

function(altar_web_import name)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;LINK_OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED)
  set(files)
  foreach(lib IN LISTS ARG_LIBS)
    list(APPEND files ${web_lib}/lib${lib}.a)
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_LINK_LIBRARIES "${files}"
    INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
    INTERFACE_LINK_OPTIONS "${ARG_LINK_OPTIONS}")
endfunction()

# SDL built from source needs two of emscripten's JS helpers kept, or its
# audio stops with "autoResumeAudioContext is not defined" (named in a file:
# their "$" does not survive the build tools' quoting).
altar_web_import(SDL2::SDL2 LIBS SDL2 INCLUDES ${web_include}/SDL2
  LINK_OPTIONS "SHELL:-sMIN_WEBGL_VERSION=2" "SHELL:-sMAX_WEBGL_VERSION=2"
               "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/library_funcs.json")
# WebGL2 and WebAudio come with emscripten itself.
altar_web_import(OpenGL::GL)
altar_web_import(OpenGL::OpenGL)
altar_web_import(OpenGL::EGL)
altar_web_import(OpenAL::OpenAL LINK_OPTIONS "-lopenal")
altar_web_import(SQLite::SQLite3 LIBS sqlite3 INCLUDES ${web_include})
altar_web_import(nlohmann_json::nlohmann_json INCLUDES ${web_include})
altar_web_import(PkgConfig::BULLET LIBS BulletDynamics BulletCollision LinearMath INCLUDES ${web_include}/bullet)
altar_web_import(Recast LIBS Recast INCLUDES ${web_include}/recastnavigation)
altar_web_import(Detour LIBS Detour INCLUDES ${web_include}/recastnavigation)
altar_web_import(DetourCrowd LIBS DetourCrowd INCLUDES ${web_include}/recastnavigation)
altar_web_import(stb LIBS stb INCLUDES ${web_include}/stb ${web_include})

list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/find)

# The JSON reader reports malformed input by throwing, and the game catches
# it: WebAssembly's own exception handling (emscripten's default leaves
# exceptions uncatchable).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
