# The game as a web page: index.html (our shell), index.js, index.wasm and
# index.data (the content folder, mounted read-only at /content), all in
# ALTAR_WEB_OUT (build/web by default).
set(ALTAR_WEB_OUT ${PROJECT_SOURCE_DIR}/build/web CACHE PATH "Where make web puts the page")
set(web_page_dir ${PROJECT_SOURCE_DIR}/platform/app/web)

function(altar_web_page target)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html"
                        RUNTIME_OUTPUT_DIRECTORY ${ALTAR_WEB_OUT})
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sEXPORTED_RUNTIME_METHODS=[ccall] -sEXPORTED_FUNCTIONS=[_main,_AltarWebTextInput]
    -lidbfs.js -sMINIFY_HTML=0
    --shell-file ${web_page_dir}/shell.html --pre-js ${web_page_dir}/pre.js
    --preload-file ${PROJECT_SOURCE_DIR}/content@/content
    --exclude-file "*.pyc")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${web_page_dir}/shell.html ${web_page_dir}/pre.js)
  file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${content_files})
endfunction()
