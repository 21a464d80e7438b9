# The XML that the shell reads and writes (the record of pinned tabs, a deployment's tab-like buttons) is read by no
# start to the start page, so its code is a library of its own, which the shell loads when it first needs it
# (xml/xmlcode.h), and pugixml, which only that library links, is loaded with it.
set(xmlSources "${CMAKE_CURRENT_SOURCE_DIR}/util/xml/xmlcodelibrary.cpp")
list(REMOVE_ITEM sources ${xmlSources})

add_library(zdrovxml SHARED ${xmlSources})
target_link_libraries(zdrovxml PRIVATE zdrovane PkgConfig::PugiXml)
drov_ship(zdrovxml "")
