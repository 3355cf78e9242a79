# cmake -DOUT=FILE -DSOURCES=LISTFILE -P CollectTextIds.cmake: every text id the
# code names whole ("IDS_..." in quotes, not a prefix the code completes), from
# the sources listed one a line in LISTFILE, as C++ string literals, one a line,
# in ascending order. The data checker proves the string table holds each.
file(STRINGS "${SOURCES}" files)
set(ids "")
foreach(source IN LISTS files)
  file(STRINGS "${source}" lines REGEX "\"IDS_[A-Za-z0-9_]*[A-Za-z0-9]\"")
  foreach(line IN LISTS lines)
    string(REGEX MATCHALL "\"IDS_[A-Za-z0-9_]*[A-Za-z0-9]\"" found "${line}")
    list(APPEND ids ${found})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES ids)
list(SORT ids)
list(JOIN ids ",\n" text)
set(text "// Made by cmake/CollectTextIds.cmake from the game's and the engine's sources.\n${text},\n")
# Written only when it changes, so an edit elsewhere rebuilds nothing.
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE "${OUT}" "${text}")
