# The browser build's programs, from the same libraries as the desktop's:
#   index.html (+ borough.js, borough.wasm, borough.data): the game in the page, the desktop
#       backend on SDL2 and WebGL 2, the frame loop from the browser's animation frames, the
#       profile on IndexedDB (app/WebMain.cpp, web/shell.html, web/page.js);
#   borough-headless.js: `borough --headless` for node, on the machine's own files (NODERAWFS).
set(BOROUGH_WEB_OUT ${BOROUGH_WEB_OUT} CACHE PATH "where index.html and its files go")
if(NOT BOROUGH_WEB_OUT)
  set(BOROUGH_WEB_OUT ${CMAKE_BINARY_DIR})
endif()
set(BOROUGH_WEB_FONT "" CACHE FILEPATH "the interface font for the page (web/build.sh makes a subset)")

set(WEB_LINK ${BOROUGH_WEB_LINK_OPT} -sALLOW_MEMORY_GROWTH=1 -fwasm-exceptions -sEXIT_RUNTIME=0 -sFETCH=1)

# [SECTION] The headless scenario runner (node).
add_executable(borough-headless app/main.cpp)
borough_layer_includes(borough-headless app)
target_compile_definitions(borough-headless PRIVATE BOROUGH_VERSION="${PROJECT_VERSION}")
target_link_libraries(borough-headless PRIVATE app_host borough_warnings)
target_link_options(borough-headless PRIVATE ${WEB_LINK} -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)
set_target_properties(borough-headless PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${BOROUGH_WEB_OUT} SUFFIX ".js")

# [SECTION] The page.
borough_sources(DESKTOP_SRC platform/desktop)
list(FILTER DESKTOP_SRC EXCLUDE REGEX "/XvfbSession\\.cpp$")  # no X server in a browser
add_library(platform_desktop STATIC ${DESKTOP_SRC})
borough_layer_includes(platform_desktop platform)
target_compile_definitions(platform_desktop PUBLIC BOROUGH_HAS_DESKTOP=1 GL_GLEXT_PROTOTYPES=1)
target_link_libraries(platform_desktop PUBLIC app_host PkgConfig::SDL2 PkgConfig::GLES PkgConfig::STB PRIVATE borough_warnings)

# The picture cache's stamp (web/picture_stamp.py): a hash of the sources that draw the interface
# pictures and of the compiler and flags that build them, made again when any of them changes,
# so that the page reuses the pictures it kept only while they would be drawn the same.
find_program(BOROUGH_PYTHON3 python3 REQUIRED)
string(TOUPPER "${CMAKE_BUILD_TYPE}" _web_build_type)
set(PICTURE_STAMP_WORDS ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} ${CMAKE_CXX_FLAGS}
    ${CMAKE_CXX_FLAGS_${_web_build_type}} ${BOROUGH_WEB_OPT} ${BOROUGH_WEB_FAST} ${BOROUGH_WEB_FAST_OPT})
set(PICTURE_STAMP_DIR ${CMAKE_BINARY_DIR}/generated)
# (written only when the words change: a changed flag makes the stamp again)
file(CONFIGURE OUTPUT ${PICTURE_STAMP_DIR}/picture-stamp-words.txt CONTENT "${PICTURE_STAMP_WORDS}\n")
add_custom_command(
  OUTPUT ${PICTURE_STAMP_DIR}/PictureStamp.cpp
  COMMAND ${BOROUGH_PYTHON3} ${CMAKE_SOURCE_DIR}/web/picture_stamp.py ${CMAKE_SOURCE_DIR}
          ${PICTURE_STAMP_DIR}/PictureStamp.cpp ${PICTURE_STAMP_DIR}/PictureStamp.d ${PICTURE_STAMP_WORDS}
  DEPENDS ${CMAKE_SOURCE_DIR}/web/picture_stamp.py ${PICTURE_STAMP_DIR}/picture-stamp-words.txt
  DEPFILE ${PICTURE_STAMP_DIR}/PictureStamp.d
  COMMENT "Stamping the page's picture cache with the drawing sources"
  VERBATIM)

add_executable(borough-web app/WebMain.cpp app/DesktopMain.cpp ${PICTURE_STAMP_DIR}/PictureStamp.cpp)
borough_layer_includes(borough-web app)
target_compile_definitions(borough-web PRIVATE BOROUGH_VERSION="${PROJECT_VERSION}")
target_link_libraries(borough-web PRIVATE app_host platform_desktop borough_warnings)
# (SHELL: keeps CMake from folding the repeated --preload-file into one)
set(WEB_DATA "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
if(BOROUGH_WEB_FONT)
  list(APPEND WEB_DATA "SHELL:--preload-file ${BOROUGH_WEB_FONT}@/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")
endif()
# SDL2's audio and main loop call these JS library functions (a file: make would eat the '$').
file(WRITE ${CMAKE_BINARY_DIR}/web-library-functions.rsp "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['$autoResumeAudioContext','$dynCall']\n")
target_link_options(borough-web PRIVATE ${WEB_LINK} ${WEB_DATA} -lidbfs.js -sENVIRONMENT=web -sMINIFY_HTML=0
  "-sEXPORTED_FUNCTIONS=['_main','_borough_web_start','_borough_web_save','_borough_web_query']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','cwrap','FS','IDBFS']"
  @${CMAKE_BINARY_DIR}/web-library-functions.rsp
  --shell-file ${CMAKE_SOURCE_DIR}/web/shell.html --pre-js ${CMAKE_SOURCE_DIR}/web/page.js)
set_property(TARGET borough-web APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/web/shell.html ${CMAKE_SOURCE_DIR}/web/page.js ${BOROUGH_WEB_FONT})
# emscripten names the data and wasm after the output: index.html, index.js, index.wasm, index.data
set_target_properties(borough-web PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${BOROUGH_WEB_OUT} OUTPUT_NAME index SUFFIX ".html")
