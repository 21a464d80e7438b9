#pragma once

class QWidget;

/// The modal window that holds \a widget's window: a dialog modal to the whole application, or one modal to that
/// window or to a window that it belongs to. A dialog that holds another window only leaves this one to its user, who
/// may type into it. Null when nothing holds it; a window that has no native window yet is held by whatever holds the
/// whole application.
QWidget *modalDialogOver(const QWidget *widget);

/// Whether a modal window holds \a widget's window, as modalDialogOver() finds it, also one that is no widget.
bool isBehindModalDialog(const QWidget *widget);
