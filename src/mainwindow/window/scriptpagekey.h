#pragma once

#include <QtGlobal>

class ZDrovPage;

/// The number by which the page stacks, and the web pages that a script-API page shows, name that page. It is given
/// once and stays with the page in whichever window it moves to. Asking for it changes nothing on screen, as asking
/// for the page's native window would: that makes the page, its web view and their siblings native, and a native
/// page made before its window is laid out covers the window's header and tab bars. 0 for null.
qint64 scriptPageKey(const ZDrovPage *page);
