# Writes `testo` to `file` only when it differs from what the file holds, so that
# what depends on the file is not made again for nothing. For the scripts run by
# `cmake -P` that make the page's sources.
function(scrivi_se_cambia file testo)
  if(EXISTS "${file}")
    file(READ "${file}" prima)
  endif()
  if(NOT prima STREQUAL testo)
    file(WRITE "${file}" "${testo}")
  endif()
endfunction()
