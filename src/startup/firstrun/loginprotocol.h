#pragma once

class QWidget;

// The agreement that the first main window asks for. Acceptance is kept per user, the showing per process.
bool isLoginProtocolAccepted();
void setLoginProtocolAccepted();
bool isLoginProtocolDlgShown();
void setLoginProtocolDlgShown();

/// Shows the agreement over \a window if it is owed, and closes the window when it is refused. True when the start is
/// not to go on.
bool showLoginProtocolDlg(QWidget *window);
