# Everything here comes from Debian's packages; scripts/setup installs them.

find_package(Qt5 5.15 REQUIRED COMPONENTS Core Gui Widgets Network Xml Svg X11Extras DBus PrintSupport Test LinguistTools)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)

find_package(PkgConfig REQUIRED)
pkg_check_modules(CryptoPP REQUIRED IMPORTED_TARGET libcrypto++)
pkg_check_modules(Fontconfig REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(JsonCpp REQUIRED IMPORTED_TARGET jsoncpp)
pkg_check_modules(PugiXml REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(Thrift REQUIRED IMPORTED_TARGET thrift)
pkg_check_modules(Xcb REQUIRED IMPORTED_TARGET xcb xcb-xfixes xcb-shape xcb-xtest)
