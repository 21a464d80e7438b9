# Everything here comes from Debian's packages; scripts/setup installs them.

find_package(Qt5 5.15 REQUIRED COMPONENTS Core Gui Widgets Network Sql Xml Svg X11Extras DBus PrintSupport Test LinguistTools)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)

find_package(PkgConfig REQUIRED)
pkg_check_modules(Fontconfig REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(JsonCpp REQUIRED IMPORTED_TARGET jsoncpp)
pkg_check_modules(PugiXml REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(Thrift REQUIRED thrift)
pkg_check_modules(Xcb REQUIRED IMPORTED_TARGET xcb xcb-xfixes xcb-shape xcb-xtest)

# Crypto++ only reads and writes a few stored records, yet its shared library has the loader bind some 8,000 symbols at
# every start. Debian's archive is position-independent code, so the one library that uses it takes the objects it
# needs from there, and keeps them to itself (see platform/CMakeLists.txt).
find_library(DROV_CRYPTOPP_ARCHIVE NAMES libcrypto++.a libcryptopp.a REQUIRED)
add_library(CryptoPP::static STATIC IMPORTED)
set_target_properties(CryptoPP::static PROPERTIES IMPORTED_LOCATION "${DROV_CRYPTOPP_ARCHIVE}")

# Only Thrift's headers: the few members of its runtime that the services use are built into libdozovov.so
# (ipc/zthriftruntime.cpp), so that no start loads the shared library and the OpenSSL that it links.
add_library(Thrift::headers INTERFACE IMPORTED)
set_target_properties(Thrift::headers PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${Thrift_INCLUDE_DIRS}" INTERFACE_COMPILE_OPTIONS "${Thrift_CFLAGS_OTHER}")
