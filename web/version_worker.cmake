# Writes the service worker (IN to OUT) with the build's version: a digest of the files it keeps
# (FILES, in DIR), and the list of those files.
set(digests "")
foreach(file ${FILES})
  file(SHA256 "${DIR}/${file}" digest)
  string(APPEND digests "${file} ${digest}\n")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 TARVOLIN_WEB_VERSION)
set(TARVOLIN_WEB_FILES "")
foreach(file ${FILES})
  # The page is asked for by its folder's address as often as by its name.
  if(file STREQUAL "index.html")
    string(APPEND TARVOLIN_WEB_FILES "  './',\n")
  endif()
  string(APPEND TARVOLIN_WEB_FILES "  '${file}',\n")
endforeach()
configure_file("${IN}" "${OUT}" @ONLY)
