# The managers that fetch the pictures of the update prompts are made only with "DownloadUpdateImgsSource" on, so they
# are a library of their own, which the shell loads then (images/imageslibrary.h). The way to the library stays in the
# shell.
file(GLOB updateImagesSources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/update/images/*.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/update/images/*.h")
list(FILTER updateImagesSources EXCLUDE REGEX "/images/imageslibrary\\.")
list(REMOVE_ITEM sources ${updateImagesSources})

add_library(zdrovupdateimages SHARED ${updateImagesSources})
target_link_libraries(zdrovupdateimages PRIVATE zdrovane)
drov_ship(zdrovupdateimages "")
