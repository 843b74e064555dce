# The web build (emscripten), included by the top-level CMakeLists.txt when EMSCRIPTEN is set.
# scripts/web configures it from the libraries scripts/web-deps built. One build makes both:
#   vantrel       the executable for node, reading the real file system (the scenario runner
#                 the tests use): vantrel.js + vantrel.wasm;
#   vantrel_page  the game for the browser: page/vantrel.html, .js, .wasm, .data (the page
#                 passes --content /content, where the bundles are packed).
set(vantrel_web_common
  -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=8MB -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  # SDL2's web audio calls JS helpers ($autoResumeAudioContext, $dynCall) that emscripten
  # 3.1.6 does not pull in by itself; read from a file, as CMake would escape the '$'.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/platform/web/library-funcs.json")

target_link_options(vantrel PRIVATE ${vantrel_web_common}
  -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)

set(web_dir "${CMAKE_SOURCE_DIR}/platform/web")
# The text font, where the game looks for it (Debian's fonts-dejavu-core).
set(font_dir /usr/share/fonts/truetype/dejavu)
add_executable(vantrel_page ${CMAKE_SOURCE_DIR}/app/main.cpp)
target_link_libraries(vantrel_page PRIVATE vantrel_app)
target_compile_definitions(vantrel_page PRIVATE VANTREL_CONTENT_DIR="/content")
set_target_properties(vantrel_page PROPERTIES OUTPUT_NAME vantrel SUFFIX ".html"
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/page)
target_link_options(vantrel_page PRIVATE ${vantrel_web_common}
  -sENVIRONMENT=web -sINVOKE_RUN=0
  -sEXIT_RUNTIME=0 -sMINIFY_HTML=0 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['callMain','FS','ccall']"
  # SHELL: keeps each flag with its value (CMake folds repeated flags into one).
  "SHELL:--shell-file ${web_dir}/shell.html" "SHELL:--pre-js ${web_dir}/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${font_dir}/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf"
  "SHELL:--preload-file ${font_dir}/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf")
set_property(TARGET vantrel_page APPEND PROPERTY LINK_DEPENDS "${web_dir}/shell.html" "${web_dir}/pre.js")
