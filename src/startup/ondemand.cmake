# The guide that moves backup files from folders no longer in use is shown only by a start that finds such files, so it
# is a library of its own, which the shell loads then (backupimport/guidelibrary.h). The record of a move
# (movebackupinfo.h) and the way to the library stay in the shell.
file(GLOB backupGuideSources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/startup/backupimport/*.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/startup/backupimport/*.h")
list(FILTER backupGuideSources EXCLUDE REGEX "/backupimport/(movebackupinfo|guidelibrary)\\.")
list(REMOVE_ITEM sources ${backupGuideSources})

add_library(zdrovbackupguide SHARED ${backupGuideSources})
target_link_libraries(zdrovbackupguide PRIVATE zdrovane)
drov_ship(zdrovbackupguide "")
