#pragma once

class ZDrovMainWindow;
class ZDrovPage;

// All of these take a null window, and one without a start page.

/// Null until the start page has been built.
ZDrovPage *startPageOf(const ZDrovMainWindow *window);
/// Activates the tab that stands for the start page, which builds the page.
void activateStartPageTab(const ZDrovMainWindow *window);
/// The same, and makes the page current.
ZDrovPage *switchToStartPage(const ZDrovMainWindow *window);
