# The kinds of target that the project has. Sources are globbed, so adding a file touches no list.
#
# build/<preset>/bin has the layout of an installation: programs and libraries side by side, modules in modules/.

include(GNUInstallDirs)

# The suite's version, which the runtime reports and installing writes beside the manifest. A build of another version
# is configured with -DDROV_VERSION=12.1.0.2.
set(DROV_VERSION "12.1.0.1" CACHE STRING "The suite's version: up to four numbers of digits, as 12.1.0.1")
# As the runtime reads it: up to four numbers of one to nine digits.
string(REPLACE "." ";" versionNumbers "${DROV_VERSION}")
list(LENGTH versionNumbers versionNumberCount)
set(versionIsValid TRUE)
if(versionNumberCount EQUAL 0 OR versionNumberCount GREATER 4)
    set(versionIsValid FALSE)
endif()
foreach(number IN LISTS versionNumbers)
    string(LENGTH "${number}" digits)
    if(NOT number MATCHES "^[0-9]+$" OR digits GREATER 9)
        set(versionIsValid FALSE)
    endif()
endforeach()
if(NOT versionIsValid)
    message(FATAL_ERROR "DROV_VERSION is \"${DROV_VERSION}\", not a version such as 12.1.0.1: up to four numbers "
        "of one to nine digits, separated by dots")
endif()

set(DROV_BIN_DIR "${PROJECT_BINARY_DIR}/bin")
set(DROV_INSTALL_DIR "${CMAKE_INSTALL_LIBDIR}/ardooffice")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${DROV_BIN_DIR}")
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${DROV_BIN_DIR}")
set(CMAKE_BUILD_WITH_INSTALL_RPATH ON)
set(CMAKE_INSTALL_RPATH "$ORIGIN")

# Everything that is shipped.
add_custom_target(product ALL)

# AUTOMOC looks at a target again when one of the folder's CMake files changes, but not when a glob finds a new source.
# So the sources found are kept in such a file.
function(drov_track_sources name)
    set(record "${CMAKE_CURRENT_BINARY_DIR}/sources/${name}.cmake")
    file(CONFIGURE OUTPUT "${record}" CONTENT "# ${ARGN}\n")
    include("${record}")
endfunction()

function(drov_glob_sources result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp" "${folder}/*.h")
    cmake_path(GET folder FILENAME name)
    drov_track_sources(${name} ${sources})
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

function(drov_glob_folders result folder)
    file(GLOB entries CONFIGURE_DEPENDS RELATIVE "${folder}" "${folder}/*")
    list(FILTER entries EXCLUDE REGEX "\\.")
    set(${result} ${entries} PARENT_SCOPE)
endfunction()

# A library or program whose functions cmake/codeorder/<target>.txt lists by their symbols (scripts/codeorder writes the
# lists) has them placed first and together. A name that is no longer there is passed over.
file(GLOB DROV_CODE_ORDER_LISTS CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/cmake/codeorder/*.txt")

file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/bindlocally.list" CONTENT "{\n};\n")
set(DROV_BIND_LOCALLY_LIST "${PROJECT_BINARY_DIR}/bindlocally.list")

function(drov_order_code target)
    set(list "${PROJECT_SOURCE_DIR}/cmake/codeorder/${target}.txt")
    get_target_property(type ${target} TYPE)
    if(NOT DROV_CODE_ORDER OR NOT list IN_LIST DROV_CODE_ORDER_LISTS
       OR NOT type MATCHES "^(SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
        return()
    endif()
    target_link_options(${target} PRIVATE -fuse-ld=lld "LINKER:--symbol-ordering-file=${list}"
        LINKER:--no-warn-symbol-ordering)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${list}")
    # lld also packs the relative relocations, those that add the library's address to a pointer of its own (most of
    # its vtables, meta-objects and tables), into a bitmap: each start reads them all, and they are resident.
    target_link_options(${target} PRIVATE LINKER:--pack-dyn-relocs=relr)
    target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/cmake/packedrelocations.cpp")
    # And it leaves out the functions, vtables and type information that nothing the library keeps refers to: most of
    # what Crypto++'s archive brings along, whose vtables the loader would fill at every start.
    target_link_options(${target} PRIVATE LINKER:--gc-sections)
    if(type STREQUAL "EXECUTABLE")
        return()
    endif()
    # lld marks a library linked with -Bsymbolic as such (DT_SYMBOLIC), and the loader then looks every name that the
    # library imports up in the library itself first, where nothing is left to find. An empty dynamic list binds the
    # same when linking without the mark.
    target_link_options(${target} PRIVATE LINKER:--Bno-symbolic "LINKER:--dynamic-list=${DROV_BIND_LOCALLY_LIST}")
endfunction()

# Makes a binary part of the product: built with it, installed, and listed in the manifest.
function(drov_ship target subfolder)
    drov_order_code(${target})
    add_dependencies(product ${target})
    set_property(GLOBAL APPEND PROPERTY DROV_SHIPPED_FILES "$<TARGET_FILE:${target}>")
    install(TARGETS ${target} DESTINATION "${DROV_INSTALL_DIR}/${subfolder}")
endfunction()

function(drov_place_module target)
    set_target_properties(${target} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY "${DROV_BIN_DIR}/modules" INSTALL_RPATH "$ORIGIN/..")
endfunction()

# drov_add_library(<folder> [PUBLIC <library>...] [PRIVATE <library>...]): a shared library from a sub-folder.
function(drov_add_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PUBLIC;PRIVATE")
    drov_glob_sources(sources "${CMAKE_CURRENT_SOURCE_DIR}/${name}")
    add_library(${name} SHARED ${sources})
    target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC drov_qt ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    drov_ship(${name} "")
endfunction()

# drov_add_program(<name> [LINK <library>...]): a program from the current folder.
function(drov_add_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINK")
    drov_glob_sources(sources "${CMAKE_CURRENT_SOURCE_DIR}")
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE drov_qt ${arg_LINK})
    # The loader looks every name that the process binds up in the program's libraries before those that it opens
    # later, in the order in which they are needed, breadth first, until one defines it. Most names are the runtimes'
    # and Qt's, so these come first, ahead of the suite's own libraries, which define few. Qt's Widgets and Gui are
    # named even where only the suite's libraries use them: those load them anyway.
    target_link_options(${name} BEFORE PRIVATE LINKER:--push-state,--no-as-needed -lstdc++ -lc
        "$<TARGET_LINKER_FILE:Qt5::Core>" "$<TARGET_LINKER_FILE:Qt5::Widgets>" "$<TARGET_LINKER_FILE:Qt5::Gui>"
        LINKER:--pop-state)
    drov_ship(${name} "")
endfunction()

# drov_add_module(<name> [LINK <library>...]): a library from the current folder that is loaded at run time.
function(drov_add_module name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINK")
    drov_glob_sources(sources "${CMAKE_CURRENT_SOURCE_DIR}")
    add_library(${name} MODULE ${sources})
    target_link_libraries(${name} PRIVATE drov_qt ${arg_LINK})
    drov_place_module(${name})
    drov_export_used(${name})
    drov_ship(${name} modules)
endfunction()

# drov_add_app_description(<module> <app.json>): the module is an app of the catalogue. Its description goes to
# modules/<module>/app.json with the SHA-256 of the files that it lists, written after each link and again at install,
# where the binaries may be stripped.
function(drov_add_app_description name description)
    set(script "${PROJECT_SOURCE_DIR}/cmake/WriteAppDescription.cmake")
    set(folder "${DROV_BIN_DIR}/modules/${name}")
    add_custom_command(TARGET ${name} POST_BUILD VERBATIM
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}"
        COMMAND "${CMAKE_COMMAND}" "-Ddescription=${description}" "-Doutput=${folder}/app.json"
            "-DmodulesFolder=${DROV_BIN_DIR}/modules" "-DappFolder=${folder}" -P "${script}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${description}")
    install(CODE "
set(modules \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${DROV_INSTALL_DIR}/modules\")
file(MAKE_DIRECTORY \"\${modules}/${name}\")
execute_process(COMMAND \"${CMAKE_COMMAND}\" \"-Ddescription=${description}\"
    \"-Doutput=\${modules}/${name}/app.json\" \"-DmodulesFolder=\${modules}\" \"-DappFolder=\${modules}/${name}\"
    -P \"${script}\" COMMAND_ERROR_IS_FATAL ANY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${modules}/${name}/app.json\")
")
endfunction()

# drov_add_data(<folder>): copies a sub-folder's files to the same folder of the installation.
function(drov_add_data folder)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${folder}/*")
    set(copies)
    foreach(file IN LISTS files)
        add_custom_command(OUTPUT "${DROV_BIN_DIR}/${file}" DEPENDS "${file}" VERBATIM
            COMMAND "${CMAKE_COMMAND}" -E copy "${CMAKE_CURRENT_SOURCE_DIR}/${file}" "${DROV_BIN_DIR}/${file}")
        list(APPEND copies "${DROV_BIN_DIR}/${file}")
    endforeach()
    add_custom_target(data_${folder} DEPENDS ${copies})
    add_dependencies(data data_${folder})
    install(DIRECTORY "${folder}" DESTINATION "${DROV_INSTALL_DIR}")
endfunction()

add_custom_target(data)
add_dependencies(product data)
