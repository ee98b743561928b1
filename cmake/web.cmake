# The web program and its page (emscripten builds only; included from src/platform/backend/web). The
# build folder ends up holding the whole site a player downloads:
#   index.html              the page shell (web/index.html, with the sizes its loading bar follows)
#   vantorro.js, .wasm      the program
#   vantorro.data           the game font's file, which the page hands the program (it has no file system)
#   manifest.webmanifest    install to the home screen
#   sw.js                   the offline cache, versioned by a hash of the other files
#   icon-*.png              drawn at build time by web/icongen
#   *.br, *.gz              the compressed copies the server sends (web/precompress.py)
# Target `vantorro_site` builds all of it and prints the download sizes (failing above 4 MB gzipped).
set(VANTORRO_SITE_DIR ${CMAKE_BINARY_DIR})
set(VANTORRO_WEB_DIR ${CMAKE_SOURCE_DIR}/web)
set(VANTORRO_FONT ${CMAKE_BINARY_DIR}/data/vantorro-font.bin)  # written by tools/fontgen
find_program(VANTORRO_PYTHON3 NAMES python3 NO_CMAKE_FIND_ROOT_PATH REQUIRED)

# The font as the page downloads it: its atlas stored so that the server's brotli packs it (web/store_font.py).
set(VANTORRO_WEB_FONT ${VANTORRO_SITE_DIR}/vantorro.data)
add_custom_command(
  OUTPUT ${VANTORRO_WEB_FONT}
  COMMAND ${VANTORRO_PYTHON3} ${VANTORRO_WEB_DIR}/store_font.py --in ${VANTORRO_FONT} --out ${VANTORRO_WEB_FONT}
  DEPENDS vantorro_font ${VANTORRO_FONT} ${VANTORRO_WEB_DIR}/store_font.py
  COMMENT "Storing the font's atlas for the web download"
  VERBATIM)
add_custom_target(vantorro_web_font DEPENDS ${VANTORRO_WEB_FONT})

add_executable(vantorro-web ${CMAKE_SOURCE_DIR}/app/web/main.cpp)
vantorro_target_defaults(vantorro-web)
target_link_libraries(vantorro-web PRIVATE vantorro_app_common vantorro_backend_web vantorro_backend_gles
                      vantorro_backend_openal)
add_dependencies(vantorro-web vantorro_web_font)
# The ride benchmark's build plays itself (tools/web-ride-bench.sh); the shipped site never links the autoplay.
option(VANTORRO_WEB_AUTOPLAY "Web program that plays itself when opened with ?test=1&autoplay=1" OFF)
target_compile_definitions(vantorro-web PRIVATE VANTORRO_WEB_AUTOPLAY=$<BOOL:${VANTORRO_WEB_AUTOPLAY}>)
set_target_properties(vantorro-web PROPERTIES
  OUTPUT_NAME vantorro
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${VANTORRO_SITE_DIR})
# The glue is cut to what this page uses: the web only (no worker, node or shell code), no file system (the
# page hands the program the font), the Module fields the page sets, TextDecoder for strings, no errno names
# or eval, and browsers that have WebGL 2.
target_link_options(vantorro-web PRIVATE
  -sENVIRONMENT=web
  -sFILESYSTEM=0
  -sINCOMING_MODULE_JS_API=[canvas,print,printErr,wasmBinary,onAbort]
  -sTEXTDECODER=2
  -sSUPPORT_ERRNO=0
  -sDYNAMIC_EXECUTION=0
  -sHTML5_SUPPORT_DEFERRING_USER_SENSITIVE_REQUESTS=0
  -sMIN_CHROME_VERSION=85
  -sMIN_EDGE_VERSION=85
  -sMIN_FIREFOX_VERSION=79
  -sMIN_SAFARI_VERSION=150000
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  "SHELL:--post-js ${VANTORRO_WEB_DIR}/module-post.js")
set_property(TARGET vantorro-web APPEND PROPERTY LINK_DEPENDS ${VANTORRO_WEB_DIR}/module-post.js)

# The page's static files; the page itself is written once the program is linked.
configure_file(${VANTORRO_WEB_DIR}/manifest.webmanifest ${VANTORRO_SITE_DIR}/manifest.webmanifest COPYONLY)

# The icons: a small tool built for this machine (like the font generator) draws them.
include(ExternalProject)
find_program(VANTORRO_HOST_CXX NAMES g++ c++ clang++ NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(icongen_dir ${CMAKE_BINARY_DIR}/host-icongen)
ExternalProject_Add(vantorro_icongen_host
  SOURCE_DIR ${VANTORRO_WEB_DIR}/icongen
  BINARY_DIR ${icongen_dir}
  CMAKE_ARGS -DCMAKE_CXX_COMPILER=${VANTORRO_HOST_CXX} -DCMAKE_BUILD_TYPE=Release
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${icongen_dir}/vantorro-icongen)
set(VANTORRO_WEB_ICONS icon-192.png icon-512.png icon-maskable-512.png)
set(icon_outputs)
foreach(icon ${VANTORRO_WEB_ICONS})
  list(APPEND icon_outputs ${VANTORRO_SITE_DIR}/${icon})
endforeach()
add_custom_command(
  OUTPUT ${icon_outputs}
  COMMAND ${icongen_dir}/vantorro-icongen --out ${VANTORRO_SITE_DIR}
  DEPENDS vantorro_icongen_host ${icongen_dir}/vantorro-icongen
  COMMENT "Drawing the home-screen icons"
  VERBATIM)

# The page, once the program it loads is linked (the .wasm and .data come with the .js, so depending on the
# target covers them).
add_custom_command(
  OUTPUT ${VANTORRO_SITE_DIR}/index.html
  COMMAND ${VANTORRO_PYTHON3} ${VANTORRO_WEB_DIR}/make_page.py --site ${VANTORRO_SITE_DIR}
          --template ${VANTORRO_WEB_DIR}/index.html --out ${VANTORRO_SITE_DIR}/index.html --icon icon-192.png
          vantorro.wasm vantorro.data
  DEPENDS vantorro-web ${VANTORRO_SITE_DIR}/icon-192.png ${VANTORRO_WEB_DIR}/index.html
          ${VANTORRO_WEB_DIR}/make_page.py ${VANTORRO_WEB_DIR}/make_service_worker.py ${VANTORRO_WEB_DIR}/store_font.py
  COMMENT "Writing the page"
  VERBATIM)
# Everything a player downloads, in the order the size report lists it.
set(VANTORRO_SITE_FILES index.html vantorro.js vantorro.wasm vantorro.data manifest.webmanifest ${VANTORRO_WEB_ICONS})
set(site_inputs ${VANTORRO_SITE_DIR}/index.html ${VANTORRO_SITE_DIR}/manifest.webmanifest ${icon_outputs})
add_custom_command(
  OUTPUT ${VANTORRO_SITE_DIR}/sw.js
  COMMAND ${VANTORRO_PYTHON3} ${VANTORRO_WEB_DIR}/make_service_worker.py --site ${VANTORRO_SITE_DIR}
          --template ${VANTORRO_WEB_DIR}/sw.js.in --out ${VANTORRO_SITE_DIR}/sw.js ${VANTORRO_SITE_FILES}
  DEPENDS vantorro-web ${site_inputs} ${VANTORRO_WEB_DIR}/sw.js.in ${VANTORRO_WEB_DIR}/make_service_worker.py
  COMMENT "Writing the service worker"
  VERBATIM)
# The compressed copies: of everything but the icons (a PNG is compressed already).
set(compressed_files index.html vantorro.js vantorro.wasm vantorro.data manifest.webmanifest sw.js)
add_custom_command(
  OUTPUT ${VANTORRO_SITE_DIR}/precompressed.stamp
  COMMAND ${VANTORRO_PYTHON3} ${VANTORRO_WEB_DIR}/precompress.py --site ${VANTORRO_SITE_DIR} ${compressed_files}
  COMMAND ${CMAKE_COMMAND} -E touch ${VANTORRO_SITE_DIR}/precompressed.stamp
  DEPENDS ${VANTORRO_SITE_DIR}/sw.js ${VANTORRO_WEB_DIR}/precompress.py
  COMMENT "Compressing the site (brotli, gzip)"
  VERBATIM)
add_custom_target(vantorro_site ALL
  COMMAND ${VANTORRO_PYTHON3} ${VANTORRO_WEB_DIR}/site_size.py --site ${VANTORRO_SITE_DIR}
          ${VANTORRO_SITE_FILES} sw.js
  DEPENDS ${VANTORRO_SITE_DIR}/precompressed.stamp ${VANTORRO_WEB_DIR}/site_size.py
  COMMENT "What a player downloads"
  VERBATIM)
