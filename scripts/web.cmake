# The web build (emscripten), included by the top-level CMakeLists.txt when EMSCRIPTEN is set.
# scripts/web configures it twice from the libraries scripts/web-deps built:
#   VANTREL_WEB=node  the `vantrel` executable for node, reading the real file system (the
#                     scenario runner the tests use);
#   VANTREL_WEB=page  the game for the browser: vantrel.html/.js/.wasm/.data.
set(VANTREL_WEB "node" CACHE STRING "What the web build makes: node (scenario runner) or page")

set(vantrel_web_common
  -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=8MB -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  # SDL2's web audio calls JS helpers ($autoResumeAudioContext, $dynCall) that emscripten
  # 3.1.6 does not pull in by itself; read from a file, as CMake would escape the '$'.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/platform/web/library-funcs.json")

if(VANTREL_WEB STREQUAL "node")
  target_link_options(vantrel PRIVATE ${vantrel_web_common}
    -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
else()
  set(web_dir "${CMAKE_SOURCE_DIR}/platform/web")
  # The text font, where the game looks for it (Debian's fonts-dejavu-core).
  set(font_dir /usr/share/fonts/truetype/dejavu)
  set_target_properties(vantrel PROPERTIES SUFFIX ".html")
  target_link_options(vantrel PRIVATE ${vantrel_web_common}
    -sENVIRONMENT=web -sINVOKE_RUN=0
    -sEXIT_RUNTIME=0 -sMINIFY_HTML=0 -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=['callMain','FS']"
    # SHELL: keeps each flag with its value (CMake folds repeated flags into one).
    "SHELL:--shell-file ${web_dir}/shell.html" "SHELL:--pre-js ${web_dir}/pre.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${font_dir}/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf"
    "SHELL:--preload-file ${font_dir}/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf")
  set_property(TARGET vantrel APPEND PROPERTY LINK_DEPENDS "${web_dir}/shell.html" "${web_dir}/pre.js")
endif()
