# cmake -DSERVICE=<service> -DHEADER=<file> -DSOURCE=<file> -P dropconcurrentclient.cmake
#
# Removes the generated blocking client that shares one connection between threads (<service>ConcurrentClient). The
# suite calls its services only through the asynchronous clients, on the event loop, and that one client alone would
# need the threading part of the library's runtime, which the suite does not build (see zthriftruntime.cpp). The
# generator writes the class in one piece of the header and its members in one run of the source; if that ever
# changes, this fails rather than leave a part behind.

set(class "${SERVICE}ConcurrentClient")

function(drop_range text_var first last)
    string(SUBSTRING "${${text_var}}" 0 ${first} before)
    string(SUBSTRING "${${text_var}}" ${last} -1 after)
    set(${text_var} "${before}${after}" PARENT_SCOPE)
endfunction()

function(check_gone text file)
    string(FIND "${text}" "${class}" left)
    if(NOT left EQUAL -1)
        message(FATAL_ERROR "${file} still names ${class} after its removal")
    endif()
endfunction()

# The header: from "class <service>ConcurrentClient :" to the "};" that closes it.
file(READ "${HEADER}" header)
string(FIND "${header}" "\nclass ${class} :" first)
if(first EQUAL -1)
    message(FATAL_ERROR "${HEADER} does not declare ${class}")
endif()
string(SUBSTRING "${header}" ${first} -1 rest)
string(FIND "${rest}" "\n};\n" length)
if(length EQUAL -1)
    message(FATAL_ERROR "${HEADER}: the declaration of ${class} does not end")
endif()
math(EXPR last "${first} + ${length} + 3")
drop_range(header ${first} ${last})
check_gone("${header}" "${HEADER}")

# The source: from the line that begins the first member to the "}" that ends the last.
file(READ "${SOURCE}" source)
string(FIND "${source}" "${class}::" firstUse)
string(FIND "${source}" "${class}::" lastUse REVERSE)
if(firstUse EQUAL -1)
    message(FATAL_ERROR "${SOURCE} defines no member of ${class}")
endif()
string(SUBSTRING "${source}" 0 ${firstUse} before)
string(FIND "${before}" "\n" first REVERSE)
string(SUBSTRING "${source}" ${lastUse} -1 rest)
string(FIND "${rest}" "\n}\n" length)
if(first EQUAL -1 OR length EQUAL -1)
    message(FATAL_ERROR "${SOURCE}: the members of ${class} do not form one run")
endif()
math(EXPR last "${lastUse} + ${length} + 2")
drop_range(source ${first} ${last})
check_gone("${source}" "${SOURCE}")

file(WRITE "${HEADER}" "${header}")
file(WRITE "${SOURCE}" "${source}")
