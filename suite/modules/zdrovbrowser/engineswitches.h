#pragma once

namespace zdrovbrowser {

/// Sets the environment variables that the engine reads its switches from, once, before it starts: its sandbox goes
/// off as root, its accessibility is on unless the user turned it off, and a switch that the user turned off stays off.
void chooseEngineSwitches(bool asRoot);

} // namespace zdrovbrowser
