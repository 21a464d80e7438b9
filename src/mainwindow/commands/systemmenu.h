#pragma once

class ZDrovMainWindow;

/// Shows the menu that a system frame would have, at the window's top left corner, and carries out the choice.
void showSystemMenu(ZDrovMainWindow *window);
