#pragma once

namespace os {

/// Keeps the toolkit from logging that a window went while it was looking for the one under the pointer. It does that
/// search right after hiding a modal window, when the window manager is destroying that window's frame, and copes with
/// the failure. Every other X error is still logged. Call it once the application object exists.
void ignoreVanishedWindowLookups();

} // namespace os
