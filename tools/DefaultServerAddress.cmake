# Writes the default server address, but never over a file the player edited.
if(NOT EXISTS "${IP_FILE}")
  file(WRITE "${IP_FILE}" "127.0.0.1\n")
endif()
