# Finishes build-web/web/ after the game is linked: manifest, icons, service worker.
# Called with -DSITE=... -DSOURCE=... -DICON_SVG=... -DCONTENT=...
file(COPY ${SOURCE}/manifest.webmanifest DESTINATION ${SITE})
# The content pages the game opens in a tab of their own, under their path in the content folder.
set(pages content/Privacy/privacy_policy.html content/Privacy/third_party.html)
foreach(page ${pages})
  string(REGEX REPLACE "^content/" "" inside ${page})
  configure_file(${CONTENT}/${inside} ${SITE}/${page} COPYONLY)
endforeach()

find_program(RSVG rsvg-convert REQUIRED)
foreach(size 192 512)
  execute_process(COMMAND ${RSVG} "--background-color=#5a3220" -w ${size} -h ${size} ${ICON_SVG}
                          -o ${SITE}/icon-${size}.png
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "rsvg-convert could not make icon-${size}.png")
  endif()
endforeach()

# The service worker caches these files; its cache's name changes with any of them.
set(files index.html index.js index.wasm index.data manifest.webmanifest icon-192.png icon-512.png ${pages})
set(all "")
foreach(f ${files})
  file(SHA256 ${SITE}/${f} h)
  string(APPEND all ${h})
endforeach()
string(SHA256 version "${all}")
string(SUBSTRING ${version} 0 16 COOKIE_BUILD_VERSION)
list(TRANSFORM files PREPEND "'./")
list(TRANSFORM files APPEND "'")
list(JOIN files ", " COOKIE_SITE_FILES)
configure_file(${SOURCE}/service_worker.js ${SITE}/service_worker.js @ONLY)
