# Writes the desktop entry when installing, with the launcher's full path, so that it works from any prefix, also one
# that is not on PATH. Expects entryTemplate, binFolder and entryFile, the last two relative to the prefix.

# A relative prefix is taken from the folder that the install runs in, as the files' destinations are.
get_filename_component(absolutePrefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
set(launcher "${absolutePrefix}/${binFolder}/ardo")
# A prefix ROOT/versions/<version> beside a link ROOT/current is a version of an installation laid out for updates,
# whose entry starts the version that `current` names, also after an update has moved it.
cmake_path(GET absolutePrefix PARENT_PATH versionsFolder)
cmake_path(GET versionsFolder FILENAME versionsName)
cmake_path(GET versionsFolder PARENT_PATH updatableRoot)
if(versionsName STREQUAL "versions" AND IS_SYMLINK "$ENV{DESTDIR}${updatableRoot}/current")
    set(launcher "${updatableRoot}/current/${binFolder}/ardo")
endif()
# Exec quotes an argument and escapes " ` $ and \ in it; the entry escapes each \ once more, and % starts a field code.
string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" quoted "${launcher}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
string(REPLACE "%" "%%" quoted "${quoted}")
set(launcherCommand "\"${quoted}\"")

set(entry "${CMAKE_INSTALL_PREFIX}/${entryFile}")
message(STATUS "Installing: $ENV{DESTDIR}${entry}")
configure_file("${entryTemplate}" "$ENV{DESTDIR}${entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
