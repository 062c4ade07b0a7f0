# The browser build (emcmake cmake): the same engine and game, with the browser's
# backends (src/platform/browser) instead of the desktop's (SDL2, SDL2_mixer, V4L2 and
# zxing-cpp), and Bullet, SQLite and Dear ImGui compiled from their sources.
# scripts/web.sh fetches those sources and passes their folders:
#   BRIM_BULLET_SRC   bullet3-x.y/src
#   BRIM_SQLITE_SRC   the folder with the sqlite3.c amalgamation and sqlite3.h
#   BRIM_IMGUI_SRC    imgui-x.y
#   BRIM_WEB_INCLUDE  a folder holding toml++/ and the stb headers
#   BRIM_WEB_FONTS    a folder holding the two UI fonts
foreach(v BRIM_BULLET_SRC BRIM_SQLITE_SRC BRIM_IMGUI_SRC BRIM_WEB_INCLUDE BRIM_WEB_FONTS)
  if(NOT ${v})
    message(FATAL_ERROR "${v} is not set: build the browser version with scripts/web.sh")
  endif()
endforeach()

set(BRIM_WEB_FLAGS -fexceptions)
# Coro.h maps the coroutines to <experimental/coroutine>, which this clang calls deprecated.
add_compile_options(-Wall -Wextra -Wno-deprecated-experimental-coroutine ${BRIM_WEB_FLAGS})

# Bullet: its three amalgamated sources cover the collision, dynamics and math libraries.
add_library(web_bullet STATIC
  ${BRIM_BULLET_SRC}/btLinearMathAll.cpp
  ${BRIM_BULLET_SRC}/btBulletCollisionAll.cpp
  ${BRIM_BULLET_SRC}/btBulletDynamicsAll.cpp)
target_include_directories(web_bullet SYSTEM PUBLIC ${BRIM_BULLET_SRC})
target_compile_options(web_bullet PRIVATE -w)

# SQLite without threads, extensions or WAL (the browser has no shared memory for its
# index); the store then uses a rollback journal, which it never depends on.
add_library(web_sqlite STATIC ${BRIM_SQLITE_SRC}/sqlite3.c)
set_source_files_properties(${BRIM_SQLITE_SRC}/sqlite3.c PROPERTIES LANGUAGE C)
enable_language(C)
target_include_directories(web_sqlite SYSTEM PUBLIC ${BRIM_SQLITE_SRC})
target_compile_definitions(web_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_OMIT_WAL
                           SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_OMIT_DEPRECATED)
target_compile_options(web_sqlite PRIVATE -w)

# Dear ImGui with its OpenGL 3 backend, which targets WebGL 2 under emscripten.
add_library(web_imgui STATIC
  ${BRIM_IMGUI_SRC}/imgui.cpp ${BRIM_IMGUI_SRC}/imgui_draw.cpp ${BRIM_IMGUI_SRC}/imgui_tables.cpp
  ${BRIM_IMGUI_SRC}/imgui_widgets.cpp ${BRIM_IMGUI_SRC}/backends/imgui_impl_opengl3.cpp)
target_include_directories(web_imgui SYSTEM PUBLIC ${BRIM_IMGUI_SRC})
target_compile_options(web_imgui PRIVATE -w)

include(cmake/Layers.cmake)
target_link_libraries(brim_physics PRIVATE web_bullet)
target_link_libraries(brim_store PRIVATE web_sqlite)
target_link_libraries(brim_render PRIVATE web_imgui)
foreach(lib brim_config brim_camera brim_render)  # toml++, stb_image, stb_image_write
  target_include_directories(${lib} SYSTEM PRIVATE ${BRIM_WEB_INCLUDE} ${BRIM_WEB_INCLUDE}/stb)
endforeach()

# The page's backends: the canvas, Web Audio, the camera, the page's notifications and
# share sheet, the store kept in IndexedDB.
brim_layer(brim_browser DIRS platform/browser LINKS brim_platform)
target_link_libraries(brim_browser PRIVATE web_bullet web_sqlite web_imgui)
target_include_directories(brim_browser SYSTEM PRIVATE ${BRIM_WEB_INCLUDE} ${BRIM_WEB_INCLUDE}/stb)

# The page's main() and the hooks its script calls (src/web); they stay out of any library,
# so that the linker keeps the exported hooks.
brim_layer_root(BRIM_WEB_ROOT brim_web DIRS web)
file(GLOB BRIM_WEB_SOURCES CONFIGURE_DEPENDS src/web/*.cpp)
add_executable(index ${BRIM_WEB_SOURCES})
target_include_directories(index PRIVATE ${BRIM_WEB_ROOT})
target_link_libraries(index PRIVATE brim_scenes brim_browser web_bullet web_sqlite web_imgui)
target_compile_definitions(index PRIVATE BRIM_VERSION="${PROJECT_VERSION}")
set(BRIM_WEB_SHELL ${CMAKE_CURRENT_SOURCE_DIR}/web/shell.html)
set_target_properties(index PROPERTIES SUFFIX ".html" LINK_DEPENDS ${BRIM_WEB_SHELL})
target_link_options(index PRIVATE ${BRIM_WEB_FLAGS}
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web -sMINIFY_HTML=0
  -lidbfs.js -sFETCH=1
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','cwrap','UTF8ToString']"
  "SHELL:--shell-file ${BRIM_WEB_SHELL}"
  "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${BRIM_WEB_FONTS}@/fonts")
