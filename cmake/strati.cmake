# The layers of the programs, each a CMake target with an include root of its own.
#
# A layer's headers are included by their path from src/ ("comune/avvisi.h"), but
# src/ is no layer's include root, or every layer could include every other. Each
# layer gets a root of its own, in the build tree, holding one forwarding header for
# each of its headers, at the same path; a layer sees a header only through the roots
# of the layers it links, so an include of a layer above it, or beside it, does not
# build. The forwarding headers name the sources, so they never go stale.

set(ALBERO_RADICI ${PROJECT_BINARY_DIR}/radici)

# albero_strato(NOME [EXECUTABLE] [SORGENTI file...] [INTESTAZIONI file...]
#               [USA layer...] [USA_DENTRO layer...])
# A static library (or, with EXECUTABLE, a program) of SORGENTI, relative to src/,
# whose INTESTAZIONI (relative to src/; every header of its folders when none are
# named) the layers that link it include. USA are the layers its headers include,
# USA_DENTRO those only its sources do. Built with the project's settings and
# checked for small stack frames, so that both programs run on a small stack at any
# depth; sanitizers grow the frames with their own bookkeeping, so their builds are
# not checked.
function(albero_strato nome)
  cmake_parse_arguments(PARSE_ARGV 1 strato "EXECUTABLE" "" "SORGENTI;INTESTAZIONI;USA;USA_DENTRO")
  list(TRANSFORM strato_SORGENTI PREPEND ${PROJECT_SOURCE_DIR}/src/)
  if(strato_EXECUTABLE)
    add_executable(${nome} ${strato_SORGENTI})
    set_target_properties(${nome} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
  elseif(strato_SORGENTI)
    add_library(${nome} STATIC ${strato_SORGENTI})
  else()
    add_library(${nome} INTERFACE)
  endif()
  set(radice ${ALBERO_RADICI}/${nome})
  foreach(intestazione IN LISTS strato_INTESTAZIONI)
    set(sorgente ${PROJECT_SOURCE_DIR}/src/${intestazione})
    set(testo "// Generated: the layer `${nome}` includes ${intestazione} from here.\n#include \"${sorgente}\"\n")
    # Written again only when it changes, so that nothing is rebuilt for nothing.
    set(inoltro ${radice}/${intestazione})
    if(EXISTS ${inoltro})
      file(READ ${inoltro} scritto)
    else()
      set(scritto "")
    endif()
    if(NOT scritto STREQUAL testo)
      file(WRITE ${inoltro} "${testo}")
    endif()
  endforeach()
  if(strato_SORGENTI OR strato_EXECUTABLE)
    target_include_directories(${nome} PUBLIC ${radice})
    target_link_libraries(${nome} PUBLIC albero_opzioni ${strato_USA} PRIVATE ${strato_USA_DENTRO})
    if(NOT MSVC AND NOT ALBERO_SANITIZE AND NOT ALBERO_FUZZ)
      target_compile_options(${nome} PRIVATE -Wframe-larger-than=${ALBERO_FRAME_MASSIMO})
    endif()
  else()
    target_include_directories(${nome} INTERFACE ${radice})
    target_link_libraries(${nome} INTERFACE albero_opzioni ${strato_USA})
  endif()
endfunction()

# The headers of the folders `cartelle` of src/, relative to src/, into `variabile`.
function(albero_intestazioni variabile)
  set(tutte "")
  foreach(cartella IN LISTS ARGN)
    file(GLOB trovate CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/src
      ${PROJECT_SOURCE_DIR}/src/${cartella}/*.h)
    list(APPEND tutte ${trovate})
  endforeach()
  set(${variabile} ${tutte} PARENT_SCOPE)
endfunction()
