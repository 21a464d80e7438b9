# Libraries and modules that export only the names that the build's other binaries use.
#
# Every exported name costs each process that loads the library its name, its hash and its symbol, resident. A library
# marked with drov_export_used() exports the C++ names of its own that another binary of the build refers to, and every
# name with C linkage (the entries that are looked up by name); the rest become local when it is linked. The list is
# taken from the other binaries' objects, so a new use exports the name without a mark. libzdrovane.so marks what it
# exports instead (src/CMakeLists.txt).
#
# A build with the tests exports everything: the tests use the libraries' insides, and they wait for the product to be
# built, so their objects cannot be counted before it is linked.

function(drov_export_used target)
    # Under the sanitizers modules refer to type information that no object names (see src/CMakeLists.txt).
    if(NOT DROV_SANITIZE AND NOT BUILD_TESTING)
        set_property(GLOBAL APPEND PROPERTY DROV_EXPORT_USED_TARGETS ${target})
    endif()
endfunction()

function(drov_collect_targets result folder)
    get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
    get_property(folders DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS folders)
        drov_collect_targets(more "${sub}")
        list(APPEND targets ${more})
    endforeach()
    set(${result} ${targets} PARENT_SCOPE)
endfunction()

# Called once every target is defined: writes the lists and links the marked libraries with them.
function(drov_write_export_maps)
    get_property(marked GLOBAL PROPERTY DROV_EXPORT_USED_TARGETS)
    if(NOT marked)
        return()
    endif()
    drov_collect_targets(targets "${PROJECT_SOURCE_DIR}")
    set(binaries)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY|STATIC_LIBRARY|OBJECT_LIBRARY)$")
            list(APPEND binaries ${target})
        endif()
    endforeach()

    set(maps)
    foreach(target IN LISTS marked)
        set(others)
        foreach(other IN LISTS binaries)
            if(NOT other STREQUAL target)
                list(APPEND others "$<TARGET_OBJECTS:${other}>")
            endif()
        endforeach()
        set(map "${PROJECT_BINARY_DIR}/exports/${target}.map")
        set(script "${PROJECT_SOURCE_DIR}/cmake/usedexports")
        add_custom_command(OUTPUT "${map}" DEPENDS "$<TARGET_OBJECTS:${target}>" ${others} "${script}"
            COMMAND "${script}" "${CMAKE_NM}" "${map}" "$<TARGET_OBJECTS:${target}>" -- ${others}
            VERBATIM COMMAND_EXPAND_LISTS)
        list(APPEND maps "${map}")
        # The link waits for the list as a file: a target dependency would make the objects of every library that links
        # this one wait for the list, which waits for those objects.
        target_link_options(${target} PRIVATE "LINKER:--version-script=${map}")
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${map}")
    endforeach()
    file(MAKE_DIRECTORY "${PROJECT_BINARY_DIR}/exports")
    add_custom_target(export_maps ALL DEPENDS ${maps})
endfunction()
