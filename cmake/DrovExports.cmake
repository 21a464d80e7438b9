# Libraries and modules that export only the names that the build's other binaries use.
#
# Every exported name costs each process that loads the library its name, its hash and its symbol, resident. A library
# marked with drov_export_used() exports the C++ names of its own that another binary of the build refers to, and every
# name with C linkage (the entries that are looked up by name); the rest become local when it is linked. The list is
# taken from the other binaries' objects, so a new use exports the name without a mark. libzdrovane.so marks what it
# exports instead (src/CMakeLists.txt), and of the marked names exports those that the other binaries refer to.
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

# libzdrovane.so's version script: the names that its objects mark, of those the ones that another binary refers to.
# The tests and harnesses use zdrovane_internals, which exports everything, so their objects do not count, and the list
# need not wait for them; the modules that the tests load into the shell do.
function(drov_write_shell_export_map binaries)
    get_property(map GLOBAL PROPERTY DROV_SHELL_EXPORTS)
    if(NOT map)
        return()
    endif()
    get_property(objects GLOBAL PROPERTY DROV_SHELL_OBJECTS)
    set(others)
    foreach(other IN LISTS binaries)
        get_target_property(folder ${other} SOURCE_DIR)
        get_target_property(links ${other} LINK_LIBRARIES)
        if(other MATCHES "^(zdrovane|zdrovane_internals|area_.*)$" OR
            (folder MATCHES "^${PROJECT_SOURCE_DIR}/(tests|fuzz)(/|$)" AND NOT "zdrovane" IN_LIST links))
            continue()
        endif()
        list(APPEND others "$<TARGET_OBJECTS:${other}>")
    endforeach()
    set(script "${PROJECT_SOURCE_DIR}/cmake/exportmap")
    add_custom_command(OUTPUT "${map}" DEPENDS ${objects} ${others} "${script}"
        COMMAND "${script}" "${CMAKE_READELF}" "${map}" ${objects} -- ${others}
        VERBATIM COMMAND_EXPAND_LISTS)
    # The link waits for the list as a file (LINK_DEPENDS), not for this target, as for the lists below.
    add_custom_target(zdrovane_exports ALL DEPENDS "${map}")
endfunction()

# Called once every target is defined: writes the lists and links the marked libraries with them.
function(drov_write_export_maps)
    drov_collect_targets(targets "${PROJECT_SOURCE_DIR}")
    set(binaries)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY|STATIC_LIBRARY|OBJECT_LIBRARY)$")
            list(APPEND binaries ${target})
        endif()
    endforeach()
    drov_write_shell_export_map("${binaries}")

    get_property(marked GLOBAL PROPERTY DROV_EXPORT_USED_TARGETS)
    if(NOT marked)
        return()
    endif()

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
