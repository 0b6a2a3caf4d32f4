# Stages the site (cmake -P): LINK_DIR holds the linked game, PAGES_DIR the page, worker and
# manifest, ICON_DIR the drawn icons, ANALYTICS_SETTINGS the studio's play data settings; SITE is
# written afresh. Every file the page loads gets the
# build's content hash as ?v=, and the worker's file list and cache name carry the same hash, so
# that a browser never puts files of two builds together.
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})

execute_process(COMMAND ${NODE} ${PAGES_DIR}/minify.cjs --glue ${LINK_DIR}/edgefall.js ${SITE}/edgefall.js
                RESULT_VARIABLE minified)
if(NOT minified EQUAL 0)
  message(FATAL_ERROR "the game's JavaScript could not be minified (is Debian's node-terser installed?)")
endif()
file(COPY ${LINK_DIR}/edgefall.wasm ${LINK_DIR}/edgefall.data DESTINATION ${SITE})
file(COPY ${ICON_DIR}/ DESTINATION ${SITE})
# The font's licence travels with the site; the page never loads it.
file(COPY ${LICENSE} DESTINATION ${SITE})

# What the page loads, each versioned by the hash; the icons of the manifest are fetched by the
# browser for its launcher, not by the page.
set(loaded page.js edgefall.js edgefall.wasm edgefall.data manifest.webmanifest favicon.png)
file(COPY ${PAGES_DIR}/manifest.webmanifest DESTINATION ${SITE})
set(hashes "")
foreach(name edgefall.js edgefall.wasm edgefall.data manifest.webmanifest favicon.png icon-192.png icon-512.png
             icon-maskable-512.png)
  file(SHA256 ${SITE}/${name} sum)
  string(APPEND hashes "${name} ${sum}\n")
endforeach()
# These three are filled in with the hash, so their sources count.
foreach(name index.html page.js sw.js)
  file(SHA256 ${PAGES_DIR}/${name} sum)
  string(APPEND hashes "${name} ${sum}\n")
endforeach()
string(SHA256 build "${hashes}")
string(SUBSTRING ${build} 0 16 BUILD)

# The page may connect to its own site, to a collector on the player's machine (the address's
# ?analytics-endpoint=, which the game takes only for this machine) and to the studio's endpoint.
set(CONNECT_SOURCES "'self' http://127.0.0.1:* http://localhost:*")
file(READ ${ANALYTICS_SETTINGS} analytics)
string(JSON endpoint ERROR_VARIABLE no_endpoint GET "${analytics}" endpoint)
if(NOT no_endpoint AND endpoint MATCHES "^(https?://[^/?#]+)")
  string(APPEND CONNECT_SOURCES " ${CMAKE_MATCH_1}")
endif()

file(SIZE ${SITE}/edgefall.wasm WASM_BYTES)
file(SIZE ${SITE}/edgefall.data DATA_BYTES)
list(TRANSFORM loaded PREPEND "'")
list(TRANSFORM loaded APPEND "'")
list(JOIN loaded ", " FILES)
configure_file(${PAGES_DIR}/index.html ${SITE}/index.html @ONLY)
configure_file(${PAGES_DIR}/sw.js ${SITE}/sw.js @ONLY)
configure_file(${PAGES_DIR}/page.js ${SITE}/page.js @ONLY)

# The page and every script of the site's own go out without their comments and white space;
# the glue was minified above.
file(GLOB own_scripts ${SITE}/*.js)
list(FILTER own_scripts EXCLUDE REGEX "/edgefall\\.js$")
set(minify_args "")
foreach(path ${SITE}/index.html ${own_scripts})
  if(path MATCHES "/page\\.js$")
    list(APPEND minify_args --closed)
  endif()
  list(APPEND minify_args ${path} ${path})
endforeach()
execute_process(COMMAND ${NODE} ${PAGES_DIR}/minify.cjs ${minify_args} RESULT_VARIABLE minified)
if(NOT minified EQUAL 0)
  message(FATAL_ERROR "the page and its scripts could not be minified")
endif()

# Each file also as .gz and .br, for servers that send the stored copy the browser takes; PNG is
# compressed already.
file(GLOB staged ${SITE}/*)
list(FILTER staged EXCLUDE REGEX "\\.png$")
foreach(path ${staged})
  execute_process(COMMAND gzip -9 -n -k -f ${path} RESULT_VARIABLE zipped)
  if(NOT zipped EQUAL 0)
    message(FATAL_ERROR "gzip failed on ${path}")
  endif()
endforeach()
execute_process(COMMAND ${NODE} ${PAGES_DIR}/brotli.cjs ${staged} RESULT_VARIABLE brotli)
if(NOT brotli EQUAL 0)
  message(FATAL_ERROR "the site's files could not be compressed with Brotli")
endif()
message(STATUS "site staged in ${SITE}, build ${BUILD}")
