#pragma once

/// Whether a new user is guided through the first tasks: the switch "NewProcessGuide" is on, this is the first run
/// after installing, and neither the What's New page nor the taste-new-page has been shown.
bool isNewProcessGuideEnabled();
