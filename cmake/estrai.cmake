# Writes the source of one function of a C++ file as it stands, for the page to show
# the code that the program runs, run as
#   cmake -DSORGENTE=file.cpp -DFUNZIONE=nome -DUSCITA=file -P estrai.cmake
# The function runs from the line that defines it (at the start of a line, ending in
# an opening brace) to the first line that is a lone closing brace. No such function
# fails the build: the page would show code that is no longer there.
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/scrivisecambia.cmake)

file(READ "${SORGENTE}" testo)
string(REGEX MATCH "\n[A-Za-z][^\n]* ${FUNZIONE}\\([^\n]*{\n" definizione "\n${testo}")
if(NOT definizione)
  message(FATAL_ERROR "${SORGENTE} defines no function ${FUNZIONE} at the start of a line")
endif()
string(FIND "\n${testo}" "${definizione}" inizio)
string(SUBSTRING "${testo}" ${inizio} -1 resto)
string(FIND "${resto}" "\n}\n" fine)
if(fine EQUAL -1)
  message(FATAL_ERROR "${SORGENTE}: ${FUNZIONE} has no closing brace alone on a line")
endif()
math(EXPR fine "${fine} + 3")
string(SUBSTRING "${resto}" 0 ${fine} funzione)
scrivi_se_cambia("${USCITA}" "${funzione}")
