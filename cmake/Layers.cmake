# The layers of src/, each a library that sees the headers of its own folders and of the
# libraries it links, and no others: a layer's folders are linked into an include root of its
# own under the build tree (build/layers/<library>/), which it passes on to what links it.
# An include of a layer above, or of one beside it, then fails to build.
#
# From the bottom up (docs/ARCHITECTURE.md draws them):
#   brim_core       src/platform/*.h|cpp  objects, components, scenes, the engine loop
#   brim_platform   src/platform/<subsystem>/  the engine's services (render, physics, ui, ...)
#   brim_desktop    src/platform/desktop/  SDL2, SDL2_mixer, V4L2, zxing-cpp, host programs
#   brim_browser    src/platform/browser/  the page's backends (the emscripten build only)
#   brim_state      src/state/      the player's values, the store, tables, texts
#   brim_services   src/services/   app-wide services: ads, sound, navigation, sharing
#   brim_numbers    src/numbers/    chosen and saved sets, recommendations, past winners
#   brim_draw       src/draw/       the ball machine and a draw
#   brim_ticket     src/ticket/     the ticket QR check
#   brim_minigames  src/minigames/  blackjack and rock-scissors-paper
#   brim_stats      src/stats/      the figures of the past draws and the screens that show them
#   brim_scenes     src/scenes/     the scene builders (desktop and browser alike)
#   brim_app        src/app/        the desktop runner, command line, headless runs, audits
#   (the page's main() in src/web/ builds in cmake/Web.cmake)

set(BRIM_LAYER_ROOT ${CMAKE_BINARY_DIR}/layers)

# brim_layer_root(<variable> <name> DIRS <folders under src>): makes the include root that
# shows those folders and sets <variable> to it.
function(brim_layer_root var name)
  cmake_parse_arguments(L "" "" "DIRS" ${ARGN})
  set(root ${BRIM_LAYER_ROOT}/${name})
  file(REMOVE_RECURSE ${root})
  foreach(dir ${L_DIRS})
    get_filename_component(parent ${root}/${dir} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${dir} ${root}/${dir} SYMBOLIC)
  endforeach()
  set(${var} ${root} PARENT_SCOPE)
endfunction()

# brim_layer(<library> DIRS <folders under src> [HEADERS_OF <folder>] LINKS <libraries>)
# DIRS: folders whose .cpp files the library builds and whose headers it shows.
# HEADERS_OF: one folder whose own files (not its subfolders) the library holds.
function(brim_layer name)
  cmake_parse_arguments(L "" "HEADERS_OF" "DIRS;LINKS;EXCLUDE" ${ARGN})
  brim_layer_root(root ${name} DIRS ${L_DIRS})
  set(sources)
  foreach(dir ${L_DIRS})
    file(GLOB dir_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
    list(APPEND sources ${dir_sources})
  endforeach()
  if(L_HEADERS_OF)
    file(MAKE_DIRECTORY ${root}/${L_HEADERS_OF})
    file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${L_HEADERS_OF}/*.h)
    foreach(h ${headers})
      get_filename_component(leaf ${h} NAME)
      file(CREATE_LINK ${h} ${root}/${L_HEADERS_OF}/${leaf} SYMBOLIC)
    endforeach()
    file(GLOB dir_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${L_HEADERS_OF}/*.cpp)
    list(APPEND sources ${dir_sources})
  endif()
  foreach(x ${L_EXCLUDE})
    list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/src/${x})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${L_LINKS})
endfunction()

brim_layer(brim_core HEADERS_OF platform)
brim_layer(brim_platform
  DIRS platform/ads platform/audio platform/camera platform/config platform/device
       platform/net platform/notify platform/physics platform/qr platform/render platform/share
       platform/store platform/tween platform/ui platform/window
  LINKS brim_core)
brim_layer(brim_state DIRS state LINKS brim_platform)
brim_layer(brim_services DIRS services LINKS brim_state)
brim_layer(brim_numbers DIRS numbers LINKS brim_services)
brim_layer(brim_draw DIRS draw LINKS brim_numbers)
brim_layer(brim_ticket DIRS ticket LINKS brim_numbers)
brim_layer(brim_minigames DIRS minigames LINKS brim_services)
brim_layer(brim_stats DIRS stats LINKS brim_ticket)
brim_layer(brim_scenes DIRS scenes LINKS brim_draw brim_ticket brim_minigames brim_stats)
