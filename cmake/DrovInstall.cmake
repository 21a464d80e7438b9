# The manifest lists the SHA-256 of every shipped binary; a program counts as the maker's when it is listed there.

get_property(shippedFiles GLOBAL PROPERTY DROV_SHIPPED_FILES)
set(manifestScript "${PROJECT_BINARY_DIR}/write-manifest.cmake")
file(GENERATE OUTPUT "${manifestScript}" CONTENT "
set(builtFolder \"${DROV_BIN_DIR}\")
set(builtFiles \"${shippedFiles}\")
include(\"${PROJECT_SOURCE_DIR}/cmake/WriteManifest.cmake\")
")

add_custom_command(OUTPUT "${DROV_BIN_DIR}/manifest.sha256"
    COMMAND "${CMAKE_COMMAND}" "-DinstallFolder=${DROV_BIN_DIR}" -P "${manifestScript}"
    DEPENDS ${shippedFiles} "${manifestScript}"
    VERBATIM)
add_custom_target(manifest DEPENDS "${DROV_BIN_DIR}/manifest.sha256")
add_dependencies(product manifest)

# Installing may strip the binaries, so their digests are taken again. The install's own list of what it wrote names
# these files too, so that removing what it lists undoes the install.
install(CODE "
set(installFolder \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${DROV_INSTALL_DIR}\")
include(\"${manifestScript}\")
file(WRITE \"\${installFolder}/version\" \"${DROV_VERSION}\\n\")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${installFolder}/manifest.sha256\" \"\${installFolder}/version\")
")
