#pragma once

namespace os {

// A desktop shows that a program is starting until the program's first window tells it to stop, naming the id that
// the program found in DESKTOP_STARTUP_ID. Left there, the id would be taken out of the environment by the toolkit
// while it connects to the display, when other threads may be reading the environment, and inherited by every process
// started before then.

/// Takes the id out of the environment. For a program's very start, before it starts a thread or another process.
void takeStartupId();
/// Gives the id taken to the toolkit, whose first window then ends the feedback. For when the application object has
/// connected to the display and shown no window yet.
void giveStartupIdToToolkit();

} // namespace os
