# The page of the browser build, in the build folder (build/web):
#   index.html        the page: the canvas, the download of the archive, the save's storage
#   velorine.js/.wasm the game, with velorine.worker.js for its threads
#   velorine.data     the data folder (scenes, tables, settings), which the page loads before main
#   newbundle.json, newbundle.first, newbundle.rest
#                     the asset archive as the desktop build drew it, laid out by webarchive
#                     (tools/webarchive, VELORINE_WEB_ARCHIVE_PARTS): the page downloads the first
#                     piece (the first screen's entries and the directory) before the game starts,
#                     the rest from the first frame on, while the loading screen counts it
set(VELORINE_WEB_PAGE "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the page's files go (make web: build/web)")
set(VELORINE_WEB_ARCHIVE_PARTS "" CACHE PATH "The desktop build's web-archive folder (make web passes it)")
set(archive_parts newbundle.json newbundle.first newbundle.rest)
list(TRANSFORM archive_parts PREPEND "${VELORINE_WEB_ARCHIVE_PARTS}/" OUTPUT_VARIABLE archive_part_files)
foreach(part IN LISTS archive_part_files)
  if(NOT EXISTS "${part}")
    message(FATAL_ERROR "VELORINE_WEB_ARCHIVE_PARTS must name the desktop build's web-archive folder (no ${part})")
  endif()
endforeach()

# SDL_mixer is opened at run time on the desktop; the page links it.
target_link_libraries(engine_backend PUBLIC velorine_web_mixer)

set_target_properties(velorine PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${VELORINE_WEB_PAGE}")
target_link_options(velorine PRIVATE
  # Threads are Web Workers over shared memory: the page must be cross-origin isolated (serve-web
  # sends the two headers). Chosen over decoding on the main thread between frames because the
  # engine already reads the archive and decodes its pictures on threads and waits for them where
  # a scene needs its art at once (the battle may ask before the last tenth is read): on workers
  # the same code runs, where the main thread would need a loader that stops and resumes between
  # frames. The pool is made before main, so that a thread starts when asked (the archive's
  # loader, the picture decoders, the services' workers) without waiting for the event loop.
  -sUSE_PTHREADS=1 -sPTHREAD_POOL_SIZE=10
  -sINITIAL_MEMORY=268435456 -sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=2147483648
  -Wno-pthreads-mem-growth
  # The save's folder lives in IndexedDB (IDBFS), mounted and read back by the page before main.
  -lidbfs.js -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,UTF8ToString,addRunDependency,removeRunDependency
  # What the page calls (web/velorine-page.js): main, the page's hidden/shown/closing and the dump.
  "-sEXPORTED_FUNCTIONS=@${CMAKE_SOURCE_DIR}/web/exported-functions.json"
  -sENVIRONMENT=web,worker
  # SDL's browser code calls these (its audio resumes on the first tap, as browsers require).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json"
  --preload-file "${CMAKE_SOURCE_DIR}/data@/data"
  )

# The page's own files and the archive's pieces beside the game (copied when changed).
add_custom_target(velorine-page ALL
  COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${CMAKE_SOURCE_DIR}/web/index.html"
          "${CMAKE_SOURCE_DIR}/web/velorine-page.js" "${VELORINE_WEB_PAGE}/"
  COMMAND "${CMAKE_COMMAND}" -E copy_if_different ${archive_part_files} "${VELORINE_WEB_PAGE}/"
  # The whole archive an older page downloaded.
  COMMAND "${CMAKE_COMMAND}" -E rm -f "${VELORINE_WEB_PAGE}/newbundle"
  DEPENDS velorine
  VERBATIM)
# A changed data file is packed again.
file(GLOB_RECURSE data_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/data/*")
set_property(TARGET velorine APPEND PROPERTY LINK_DEPENDS ${data_files}
  "${CMAKE_SOURCE_DIR}/web/exported-functions.json" "${CMAKE_SOURCE_DIR}/web/library-functions.json")
