# Compiler, linker and cache settings. They aim at one thing: an object compiled in one checkout is a cache hit in
# every other, so no flag may hold the checkout's path in a form that ccache cannot make relative.

option(DROV_WERROR "Treat warnings as errors" OFF)
option(DROV_SANITIZE "The build uses sanitizers, whose runtime only the programs link" OFF)
option(DROV_FUZZ "The harnesses in fuzz/ are built for libFuzzer instead of as tests that replay their inputs" OFF)
string(COMPARE EQUAL "${CMAKE_BUILD_TYPE}" Release releaseBuild)
option(DROV_CODE_ORDER
    "Libraries and programs place the functions that a start runs first and together, as cmake/codeorder/ lists"
    ${releaseBuild})

set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTOMOC_COMPILER_PREDEFINES OFF)
set(CMAKE_AUTOGEN_PARALLEL 2)
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)

set(DROV_CODE_FLAGS -fPIC -pthread -fvisibility-inlines-hidden)
add_compile_options(${DROV_CODE_FLAGS} -Wall -Wextra $<$<BOOL:${DROV_WERROR}>:-Werror>)
# The source locations that the code keeps (__FILE__, __builtin_FILE(), as task locations and log lines) name files
# below the checkout, so that no binary holds the path of the checkout that built it, or, through the cache, of another.
# The header precompiled for all checkouts does not get it: its flags hold no path.
add_compile_options("-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=")
# The loader reads only the GNU hash table, so no other is written.
add_link_options(-fuse-ld=mold -pthread LINKER:--as-needed LINKER:--hash-style=gnu)
# A library's references to its own functions and data (vtables, type information, meta-objects) are bound when it is
# linked, not looked up by the loader at every start. This asks that programs be position-independent, as Qt does:
# DROV_CODE_FLAGS make them so, and they then have no copy relocations. It also means that data which a header defines
# (an inline variable, a static in an inline function or template) exists once in every library and program that uses
# it: state that must be shared lives in one source file.
string(APPEND CMAKE_SHARED_LINKER_FLAGS " -Wl,-Bsymbolic")
string(APPEND CMAKE_MODULE_LINKER_FLAGS " -Wl,-Bsymbolic")
if(NOT DROV_SANITIZE)
    add_link_options(LINKER:--no-undefined)
endif()

find_program(DROV_CCACHE ccache)
if(DROV_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env
        "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_INODECACHE=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime "${DROV_CCACHE}")
endif()

# The kernel maps a library's pages into a process in blocks of 64 KiB around each one touched, so the little code that
# runs at start, spread over a whole library, keeps most of it mapped. With each function and each object of read-only
# data in a section of its own, the linker can place the listed ones together (see drov_order_code). mold cannot order
# sections; lld can, and links the libraries that have a list.
if(DROV_CODE_ORDER)
    list(APPEND DROV_CODE_FLAGS -ffunction-sections -fdata-sections)
    add_compile_options(-ffunction-sections -fdata-sections)
endif()

# Precompiles cmake/precompiled.h into the user's cache folder, where all checkouts share it, and returns its path.
function(drov_precompile_header result)
    string(TOUPPER "${CMAKE_BUILD_TYPE}" buildType)
    separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${buildType}}")
    list(APPEND flags -std=c++17 ${DROV_CODE_FLAGS} -DQT_CORE_LIB -DQT_GUI_LIB -DQT_WIDGETS_LIB)
    foreach(folder IN LISTS Qt5Widgets_INCLUDE_DIRS)
        list(APPEND flags "-isystem${folder}")
    endforeach()

    # The compiler refuses the header once a system header in it has changed, so their contents are part of its name.
    set(source "${PROJECT_SOURCE_DIR}/cmake/precompiled.h")
    execute_process(COMMAND "${CMAKE_CXX_COMPILER}" ${flags} -x c++ -E -frewrite-includes -
        INPUT_FILE "${source}" OUTPUT_VARIABLE contents COMMAND_ERROR_IS_FATAL ANY)
    file(TIMESTAMP "${CMAKE_CXX_COMPILER}" compilerDate UTC)
    string(SHA1 key "${CMAKE_CXX_COMPILER_VERSION} ${compilerDate} ${flags} ${contents}")

    set(cache "$ENV{XDG_CACHE_HOME}")
    if(NOT cache)
        set(cache "$ENV{HOME}/.cache")
    endif()
    set(folder "${cache}/ardooffice-build/${key}")
    set(header "${folder}/precompiled.pch")

    file(LOCK "${folder}" DIRECTORY GUARD FUNCTION)
    if(NOT EXISTS "${header}")
        message(STATUS "Precompiling the Qt headers")
        file(COPY "${source}" DESTINATION "${folder}")
        execute_process(COMMAND "${CMAKE_CXX_COMPILER}" ${flags} -fpch-instantiate-templates -Xclang -fno-pch-timestamp
            -x c++-header "${folder}/precompiled.h" -o "${header}.new" COMMAND_ERROR_IS_FATAL ANY)
        file(RENAME "${header}.new" "${header}")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}" "${header}")
    set(${result} "${header}" PARENT_SCOPE)
endfunction()

drov_precompile_header(DROV_PRECOMPILED_HEADER)

# What every target of the project compiles against: Qt and the precompiled header.
add_library(drov_qt INTERFACE)
target_link_libraries(drov_qt INTERFACE Qt5::Widgets)
target_compile_options(drov_qt INTERFACE "SHELL:-Xclang -include-pch -Xclang \"${DROV_PRECOMPILED_HEADER}\"")
