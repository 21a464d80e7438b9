# Writes installFolder/manifest.sha256, in the format of sha256sum, for the builtFiles as they lie in installFolder.

set(lines "")
foreach(built IN LISTS builtFiles)
    file(RELATIVE_PATH name "${builtFolder}" "${built}")
    file(SHA256 "${installFolder}/${name}" digest)
    string(APPEND lines "${digest}  ${name}\n")
endforeach()
file(WRITE "${installFolder}/manifest.sha256" "${lines}")
