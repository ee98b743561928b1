# The web program and its page (emscripten builds only; included from src/platform/backend/web). The
# build folder ends up holding the whole site a player downloads:
#   index.html              the page shell (web/index.html)
#   vantorro.js, .wasm      the program
#   vantorro.data           its packaged files: the game font, mounted at /data
#   manifest.webmanifest    install to the home screen
#   sw.js                   the offline cache, versioned by a hash of the other files
#   icon-*.png              drawn at build time by web/icongen
# Target `vantorro_site` builds all of it and prints the download sizes (failing above 4 MB gzipped).
set(VANTORRO_SITE_DIR ${CMAKE_BINARY_DIR})
set(VANTORRO_WEB_DIR ${CMAKE_SOURCE_DIR}/web)
set(VANTORRO_WEB_FONT ${CMAKE_BINARY_DIR}/data/vantorro-font.bin)  # written by tools/fontgen

add_executable(vantorro-web ${CMAKE_SOURCE_DIR}/app/web/main.cpp)
vantorro_target_defaults(vantorro-web)
target_link_libraries(vantorro-web PRIVATE vantorro_app_common vantorro_backend_web vantorro_backend_gles
                      vantorro_backend_openal)
add_dependencies(vantorro-web vantorro_font)
set_target_properties(vantorro-web PROPERTIES
  OUTPUT_NAME vantorro
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${VANTORRO_SITE_DIR})
target_link_options(vantorro-web PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  "SHELL:--preload-file ${VANTORRO_WEB_FONT}@/data/vantorro-font.bin"
  "SHELL:--post-js ${VANTORRO_WEB_DIR}/module-post.js")
set_property(TARGET vantorro-web APPEND PROPERTY LINK_DEPENDS ${VANTORRO_WEB_FONT} ${VANTORRO_WEB_DIR}/module-post.js)

# The page's static files.
configure_file(${VANTORRO_WEB_DIR}/index.html ${VANTORRO_SITE_DIR}/index.html COPYONLY)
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

# Everything a player downloads, in the order the size report lists it.
find_program(VANTORRO_PYTHON3 NAMES python3 NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(VANTORRO_SITE_FILES index.html vantorro.js vantorro.wasm vantorro.data manifest.webmanifest ${VANTORRO_WEB_ICONS})
# The program's .wasm and .data come with its .js, so depending on the target covers them.
set(site_inputs ${VANTORRO_SITE_DIR}/index.html ${VANTORRO_SITE_DIR}/manifest.webmanifest ${icon_outputs})
add_custom_command(
  OUTPUT ${VANTORRO_SITE_DIR}/sw.js
  COMMAND ${VANTORRO_PYTHON3} ${VANTORRO_WEB_DIR}/make_service_worker.py --site ${VANTORRO_SITE_DIR}
          --template ${VANTORRO_WEB_DIR}/sw.js.in --out ${VANTORRO_SITE_DIR}/sw.js ${VANTORRO_SITE_FILES}
  DEPENDS vantorro-web ${site_inputs} ${VANTORRO_WEB_DIR}/sw.js.in ${VANTORRO_WEB_DIR}/make_service_worker.py
  COMMENT "Writing the service worker"
  VERBATIM)
add_custom_target(vantorro_site ALL
  COMMAND ${VANTORRO_PYTHON3} ${VANTORRO_WEB_DIR}/site_size.py --site ${VANTORRO_SITE_DIR}
          ${VANTORRO_SITE_FILES} sw.js
  DEPENDS ${VANTORRO_SITE_DIR}/sw.js
  COMMENT "What a player downloads"
  VERBATIM)
