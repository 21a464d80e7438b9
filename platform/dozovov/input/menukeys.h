#pragma once

namespace dozovov {

// Makes a menu that the keys open, as the menu key or Shift+F10 do, open at its first item, which then has the keys,
// and a screen reader hears of the menu as it opens, by that item, after the window's activation that the opening
// brings. When the last menu closes without moving the keys, the control that keeps them is heard of again, after the
// window's activation that the closing brings. For the whole process, once.
void installMenuKeys();

} // namespace dozovov
