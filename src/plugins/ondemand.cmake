# The new user's guides (the first start's carousel, the guide pages and panes) are shown only by a user's first start,
# so they are a library of their own, which the shell loads then (guide/guidelibrary.h). The check whether a start
# shows the carousel, the mask that a login prompt uses too and the way to the library stay in the shell.
file(GLOB newUserGuideSources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/plugins/guide/*.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/plugins/guide/*.h")
list(FILTER newUserGuideSources EXCLUDE REGEX "/guide/(newuserguide|zdrovmaskwidget|guidelibrary)\\.")
list(REMOVE_ITEM sources ${newUserGuideSources})

add_library(zdrovguide SHARED ${newUserGuideSources})
target_link_libraries(zdrovguide PRIVATE zdrovane)
drov_ship(zdrovguide "")
