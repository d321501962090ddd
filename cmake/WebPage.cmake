# Links a program as the web page's module and writes the page beside it.
set(GLOW_FONT_DIR /usr/share/fonts/truetype/dejavu)
function(glow_web_page target)
  # The heap must grow (the game passes its first 128 MiB); the slower heap views this costs
  # with threads touch only the page's own JavaScript (sound, files), never the game's code.
  target_link_options(${target} PRIVATE -Wno-pthreads-mem-growth
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=1048576
    -sPTHREAD_POOL_SIZE=4 -sEXIT_RUNTIME=0 -sENVIRONMENT=web,worker -sFORCE_FILESYSTEM=1
    "-sEXPORTED_RUNTIME_METHODS=['FS','ENV','callMain','ccall','UTF8ToString']"
    # The browser test's queries (engine/src/platform/WebDebugQueries.cpp): named, so the linker
    # takes their file from the engine's archive.
    "-sEXPORTED_FUNCTIONS=['_main','_glow_debug_touches','_glow_debug_screen_of','_glow_debug_pref_int']"
    --js-library ${CMAKE_SOURCE_DIR}/tools/web/sdl-audio.js
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['glow_sdl_audio_helpers']" -sINVOKE_RUN=0 -lidbfs.js
    # SHELL: keeps the repeated flag, which CMake would otherwise fold into one.
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/glowrun/data"
    "SHELL:--preload-file ${GLOW_FONT_DIR}/DejaVuSans.ttf@${GLOW_FONT_DIR}/DejaVuSans.ttf"
    "SHELL:--preload-file ${GLOW_FONT_DIR}/DejaVuSans-Bold.ttf@${GLOW_FONT_DIR}/DejaVuSans-Bold.ttf")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/data)
  foreach(f index.html shell.js)
    configure_file(${CMAKE_SOURCE_DIR}/tools/web/${f} ${CMAKE_CURRENT_BINARY_DIR}/${f} COPYONLY)
  endforeach()
endfunction()
