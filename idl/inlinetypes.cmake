# cmake -DHEADER=<name>_types.h -DSOURCE=<name>_types.cpp -P inlinetypes.cmake
#
# Moves the members of the generated records into their header as inline functions and leaves the source empty, so
# that any library can make, copy and encode records without linking the service's library. The description must
# declare no enumerations: their name tables are globals made at load time.

file(READ "${SOURCE}" source)
if(source MATCHES "_VALUES_TO_NAMES")
    message(FATAL_ERROR "${SOURCE}: enumerations would put static initialisers in every library; use i32")
endif()
file(READ "${HEADER}" header)

string(FIND "${source}" "namespace " first)
if(first EQUAL -1)
    message(FATAL_ERROR "${SOURCE} holds no namespace")
endif()
string(SUBSTRING "${source}" ${first} -1 body)

# Every definition starts a line at its first column; the namespaces' lines and closing braces do not qualify.
string(REGEX REPLACE "\n([A-Za-z_][^\n]*\\)( const)?( noexcept)? {)" "\ninline \\1" body "${body}")

string(FIND "${header}" "\n#endif" last REVERSE)
if(last EQUAL -1)
    message(FATAL_ERROR "${HEADER} has no include guard")
endif()
string(SUBSTRING "${header}" 0 ${last} before)
string(SUBSTRING "${header}" ${last} -1 after)
file(WRITE "${HEADER}" "${before}\n#include <thrift/TToString.h>\n\n${body}\n${after}")
file(WRITE "${SOURCE}" "// The records' members are inline in the header.\n")
