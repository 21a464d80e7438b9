#pragma once

#include <QString>

// An updatable install keeps each version in ROOT/versions/<version>, and ROOT/current links to the one in use.
namespace oldversions {

// Removes every version folder below ROOT/versions that `current` does not name and no process runs from; a folder
// whose name begins with '.', an install in progress, stays. programFolder is a folder of the running version's prefix.
// False when the install is not updatable or a folder could not be removed.
bool clear(const QString &programFolder);

} // namespace oldversions
