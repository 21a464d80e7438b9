# The pages that tell of a failure (a crash, a launch that failed, a missing file, an export to PDF, a window that does
# not close) are shown by no start, so they are a library of their own, which the shell loads when it first shows one
# (failurepages.h). What the loading page shares with them stays in the shell: the helpers of failurepage.h, the
# actions of failureactions.h, the getter through which a document page asks for its crash page, and the pages' base
# class, whose type information the document page's calls on a crash page refer to under the sanitizers.
set(failurePagesSources "${CMAKE_CURRENT_SOURCE_DIR}/loadingpage/failurepagescode.cpp")
foreach(folder IN ITEMS adapters exception export failure)
    file(GLOB found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/loadingpage/${folder}/*.cpp"
        "${CMAKE_CURRENT_SOURCE_DIR}/loadingpage/${folder}/*.h")
    list(APPEND failurePagesSources ${found})
endforeach()
set(kept failurepage failureactions zdrovcrashwidgetgetter zdrovcrashwidgetbase)
list(JOIN kept "|" kept)
list(FILTER failurePagesSources EXCLUDE REGEX "/failure/(${kept})\\.")
list(REMOVE_ITEM sources ${failurePagesSources})

add_library(zdrovfailurepages SHARED ${failurePagesSources})
target_link_libraries(zdrovfailurepages PRIVATE zdrovane Qt5::WidgetsPrivate)
drov_ship(zdrovfailurepages "")
