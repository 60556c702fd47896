# cmake -DSITE=DIR -DFILES="a;b;..." -DTEMPLATE=sw.js.in -DOUT=sw.js -P service-worker.cmake
# Writes the service worker with the list of files it keeps and a cache name
# made of the first 16 hex digits of the SHA-256 of the files' SHA-256 digests,
# one a line, in the order listed.
set(digests "")
set(cached)
foreach(name ${FILES})
  file(SHA256 ${SITE}/${name} digest)
  string(APPEND digests "${digest}\n")
  list(APPEND cached "'${name}'")
endforeach()
list(JOIN cached ", " cached)
string(SHA256 build "${digests}")
string(SUBSTRING ${build} 0 16 METAR_BUILD_ID)
set(METAR_CACHED_FILES "${cached}")
configure_file(${TEMPLATE} ${OUT} @ONLY)
