# Writes the desktop entry when installing, with the launcher's full path, so that it works from any prefix, also one
# that is not on PATH. Expects entryTemplate, binFolder and entryFile, the last two relative to the prefix.

set(launcher "${CMAKE_INSTALL_PREFIX}/${binFolder}/ardo")
# Exec quotes an argument and escapes " ` $ and \ in it; the entry escapes each \ once more, and % starts a field code.
string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" quoted "${launcher}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
string(REPLACE "%" "%%" quoted "${quoted}")
set(launcherCommand "\"${quoted}\"")

set(entry "${CMAKE_INSTALL_PREFIX}/${entryFile}")
message(STATUS "Installing: $ENV{DESTDIR}${entry}")
configure_file("${entryTemplate}" "$ENV{DESTDIR}${entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
