#pragma once

/// A store package has no installer, so at every start the shell writes the registry values that one would have.
void _repairUwpRegistry();
