# The browser build (WebAssembly, Emscripten): the libraries come from tools/setup-web.sh's
# prefix, the game's files are packed into stickbox.data and appear under /stickbox.

# The game finds its scene and its font under this root; the tests see the same folders there,
# mounted from the source tree by tests/web/prelude.js.
set(STICKBOX_DATA_ROOT /stickbox)
set(STICKBOX_WEB_FONT ${STICKBOX_DATA_ROOT}/font/DejaVuSans.ttf)
add_compile_definitions(STICKBOX_FONT_PATH="${STICKBOX_WEB_FONT}")

# The scripted driver and the settings reader throw; SDL's sound and video stay on one thread.
add_compile_options(-fexceptions)
# The coroutines of its older libc++ (see host/core/Coroutine.h) are announced as going away.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# CMake has no whole-archive link feature for Emscripten; its linker takes the usual flags.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE
  "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# SDL2_image decodes PNG with its own built-in loader, yet its installed config still asks for
# libpng: an empty target answers it.
add_library(PNG::PNG INTERFACE IMPORTED)

# Static SDL2 and its companions export only their "-static" targets.
foreach(lib SDL2 SDL2_image SDL2_mixer SDL2_ttf)
  find_package(${lib} REQUIRED)
  if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()

# Debian's fontTools trims the font; it belongs to Debian's own Python.
find_program(STICKBOX_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(STICKBOX_FONT_SOURCE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)

# Shown by the game: printable ASCII, the Latin letters of Western and Central European
# languages, typographic punctuation, the euro sign and the arrows and marks the controls use.
set(STICKBOX_FONT_CHARACTERS
  "U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+2190-2193,U+2713,U+2715")

# Tests that serve on this machine (a loopback server: threads and sockets) run natively only.
function(stickbox_native_only_tests list)
  set(kept)
  foreach(test ${${list}})
    file(STRINGS ${test} serving REGEX "tests/support/LoopbackServer\\.h")
    if(NOT serving)
      list(APPEND kept ${test})
    endif()
  endforeach()
  set(${list} ${kept} PARENT_SCOPE)
endfunction()

function(stickbox_web_targets)
  set(web ${CMAKE_BINARY_DIR})
  set(font ${web}/font/DejaVuSans.ttf)
  add_custom_command(OUTPUT ${font}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${web}/font
    COMMAND ${STICKBOX_PYTHON} -m fontTools.subset ${STICKBOX_FONT_SOURCE} --unicodes=${STICKBOX_FONT_CHARACTERS}
      --layout-features=* --output-file=${font}
    DEPENDS ${STICKBOX_FONT_SOURCE} ${CMAKE_SOURCE_DIR}/cmake/Web.cmake
    COMMENT "Trimming the font to the characters the game shows")
  add_custom_target(stickbox_font DEPENDS ${font})

  # The browser build's settings: the shipped ones with app/web/settings.json's values in place
  # (no house-ad feed: a page has nothing listening on this machine to fetch it from).
  set(settings ${web}/settings.json)
  add_custom_command(OUTPUT ${settings}
    COMMAND ${STICKBOX_PYTHON} -c
      "import json, sys; s = json.load(open(sys.argv[1])); s.update(json.load(open(sys.argv[2]))); json.dump(s, open(sys.argv[3], 'w'), indent=2)"
      ${CMAKE_SOURCE_DIR}/scene/settings.json ${CMAKE_SOURCE_DIR}/app/web/settings.json ${settings}
    DEPENDS ${CMAKE_SOURCE_DIR}/scene/settings.json ${CMAKE_SOURCE_DIR}/app/web/settings.json
    COMMENT "The browser build's settings" VERBATIM)
  add_custom_target(stickbox_web_settings DEPENDS ${settings})

  # SDL 2.26's JavaScript side needs these from Emscripten's library; only Emscripten's own SDL2
  # port would pull them in.
  set(common_link
    -sALLOW_MEMORY_GROWTH=1 -sFETCH=1
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/app/web/library_funcs.json")

  # The game: the shell page, the scene's art, sounds, scripts and settings, and the font.
  add_dependencies(stickbox stickbox_font stickbox_web_settings)
  set_target_properties(stickbox PROPERTIES SUFFIX ".html")
  target_link_options(stickbox PRIVATE ${common_link}
    -sMINIFY_HTML=0 -lidbfs.js
    --shell-file ${CMAKE_SOURCE_DIR}/app/web/shell.html
    "SHELL:--exclude-file *.md"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/scene/art@${STICKBOX_DATA_ROOT}/scene/art"
    "SHELL:--preload-file ${settings}@${STICKBOX_DATA_ROOT}/scene/settings.json"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/scene/demo.script@${STICKBOX_DATA_ROOT}/scene/demo.script"
    "SHELL:--preload-file ${font}@${STICKBOX_WEB_FONT}"
    -sEXPORTED_RUNTIME_METHODS=callMain,ccall,UTF8ToString
    -sINVOKE_RUN=0)
  set_property(TARGET stickbox APPEND PROPERTY LINK_DEPENDS
    ${CMAKE_SOURCE_DIR}/app/web/shell.html ${CMAKE_SOURCE_DIR}/app/web/library_funcs.json ${font}
    ${settings})

  # What a site serves, and only that, in site/: the page, its script, the wasm and the data,
  # each with a gzip twin and (where Debian's brotli is there) a brotli one.
  find_program(STICKBOX_BROTLI brotli)
  add_custom_command(TARGET stickbox POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DWEB=${web} -DBROTLI=${STICKBOX_BROTLI}
      -P ${CMAKE_SOURCE_DIR}/cmake/WebSite.cmake
    COMMENT "The site: build/web/site with its compressed twins")

  # The unit tests run under Node with the source tree's scene, test scripts and the trimmed
  # font mounted where the game's packed copies would be.
  add_dependencies(stickbox_tests stickbox_font)
  target_link_options(stickbox_tests PRIVATE ${common_link} -lnodefs.js
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/tests/web/prelude.js")
  set_property(TARGET stickbox_tests APPEND PROPERTY LINK_DEPENDS
    ${CMAKE_SOURCE_DIR}/tests/web/prelude.js)
endfunction()
