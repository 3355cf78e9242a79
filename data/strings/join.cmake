# Joins the string-table fragments into one properties file.
set(text "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<!-- The game's string table: every text the game shows, by id. Made from data/strings. -->\n<Properties>\n")
foreach(fragment ${FRAGMENTS})
  file(READ ${fragment} body)
  string(APPEND text "${body}")
endforeach()
string(APPEND text "</Properties>\n")
file(WRITE ${OUTPUT}.tmp "${text}")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
