# The browser build's libraries, built for wasm by web/build.sh into BOROUGH_WEB_DEPS, under the
# same target names the desktop build gets from pkg-config, so the game's targets link unchanged.
if(NOT BOROUGH_WEB_DEPS)
  message(FATAL_ERROR "the browser build needs -DBOROUGH_WEB_DEPS=<folder of the wasm libraries> (web/build.sh sets it)")
endif()
# The page's program is built for size, but for the code its first frame waits on
# (BOROUGH_WEB_FAST, by folder): docs/performance.md "The browser build" compares the levels.
set(BOROUGH_WEB_OPT "-Os" CACHE STRING "the page's optimisation level")
set(BOROUGH_WEB_FAST_OPT "-O3" CACHE STRING "the level of the folders in BOROUGH_WEB_FAST")
set(BOROUGH_WEB_FAST "scenes/art;platform/desktop" CACHE STRING "folders compiled at BOROUGH_WEB_FAST_OPT")
# (the link's own optimiser: at -Os it makes the atlas's start-up copy 3x slower for 4% less)
set(BOROUGH_WEB_LINK_OPT "-O3" CACHE STRING "the level of the page's link (binaryen)")
# (compiling only: the link's level is its own, and emcc would keep -Os's shrinking under a later -O3)
set(CMAKE_CXX_FLAGS_RELEASE "-DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-DNDEBUG")
add_compile_options(${BOROUGH_WEB_OPT})
foreach(dir ${BOROUGH_WEB_FAST})
  file(GLOB_RECURSE fast CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  set_source_files_properties(${fast} PROPERTIES COMPILE_OPTIONS "${BOROUGH_WEB_FAST_OPT}")
endforeach()
set(WEB_INC ${BOROUGH_WEB_DEPS}/include)
set(WEB_LIB ${BOROUGH_WEB_DEPS}/lib)

function(borough_web_library name)
  cmake_parse_arguments(W "" "" "LIBS;INCLUDES;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(W_LIBS)
    target_link_libraries(${name} INTERFACE ${W_LIBS})
  endif()
  if(W_INCLUDES)
    target_include_directories(${name} SYSTEM INTERFACE ${W_INCLUDES})
  endif()
  if(W_OPTIONS)
    target_link_options(${name} INTERFACE ${W_OPTIONS})
  endif()
endfunction()

borough_web_library(SQLite::SQLite3 LIBS ${WEB_LIB}/libsqlite3.a INCLUDES ${WEB_INC})
borough_web_library(ZLIB::ZLIB LIBS ${WEB_LIB}/libz.a INCLUDES ${WEB_INC})
borough_web_library(PkgConfig::PUGIXML LIBS ${WEB_LIB}/libpugixml.a INCLUDES ${WEB_INC})
borough_web_library(web_mbedtls LIBS ${WEB_LIB}/libmbedcrypto-min.a INCLUDES ${WEB_INC})
borough_web_library(PkgConfig::SDL2 LIBS ${WEB_LIB}/libSDL2.a INCLUDES ${WEB_INC}/SDL2)
# OpenGL ES 3 is emscripten's own (WebGL 2).
borough_web_library(PkgConfig::GLES OPTIONS -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2)
# stb is header-only in Debian's package; its implementations are compiled here (libstb's job
# on the desktop).
add_library(web_stb STATIC ${CMAKE_SOURCE_DIR}/web/StbImplementations.c)
target_include_directories(web_stb SYSTEM PUBLIC /usr/include/stb)
borough_web_library(PkgConfig::STB LIBS web_stb)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
# nlohmann/json is header-only: its own folder, seen through a link (never all of /usr/include).
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/header-only)
if(NOT EXISTS ${CMAKE_BINARY_DIR}/header-only/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${CMAKE_BINARY_DIR}/header-only/nlohmann SYMBOLIC)
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/header-only)
set(BOROUGH_DESKTOP ON)

# Every file sees the compatibility pieces first; <coroutine> comes from web/compat.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/web/compat/WebCompat.h")
# The game catches a few exceptions (a damaged save file, a bad table): wasm's own exception
# handling, in compiling and linking alike.
add_compile_options(-fwasm-exceptions)
# <coroutine> maps onto the toolchain's experimental coroutines, which it warns about.
add_compile_options(-Wno-deprecated-experimental-coroutine)
