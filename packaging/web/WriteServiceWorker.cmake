# cmake -DSITE_DIR=<site> -DFILES=<files;...> -DTEMPLATE=<sw.js.in> -P WriteServiceWorker.cmake
# Writes <site>/sw.js: the files to cache, and a version that is the hash of their contents.
set(contents "")
set(quoted "")
foreach(file IN LISTS FILES)
  file(SHA256 ${SITE_DIR}/${file} hash)
  string(APPEND contents "${file} ${hash}\n")
  list(APPEND quoted "\"${file}\"")
endforeach()
string(SHA256 VERSION "${contents}")
string(SUBSTRING ${VERSION} 0 16 VERSION)
list(JOIN quoted ", " FILES)
configure_file(${TEMPLATE} ${SITE_DIR}/sw.js @ONLY)
