#pragma once

class ZDrovCentralArea;
class ZDrovTabBar;

/// Whether a document waits for a range of cells or is edited in place, so that the bar's buttons must not act.
bool isDocumentBusy();

// What the "+" button of either tab bar asks for.

/// A click on the plain button: a new tab or, where the process serves one kind of document, a new one of those. With
/// \a alwaysNewTab it is a new tab in every kind of process. False when it needs a main window and the bar has none.
bool requestNewTab(ZDrovTabBar *bar, bool alwaysNewTab);

// The choices of the button's drop-down. False when their page cannot be added.
bool requestDocumentFromTemplate(ZDrovCentralArea *area);
bool requestOfficialDocument(ZDrovCentralArea *area);
