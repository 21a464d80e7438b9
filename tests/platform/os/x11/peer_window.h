#pragma once

#include <QtGlobal>

/// The window messages that peer_window serves. It records all others.
enum PeerMessage : quint32 {
    Attach = 2000, ///< wParam: the host.
    Fit,
    TakeFocus,
    Add,      ///< Answers with the sum of the parameters.
    CallBack, ///< Posts Note to the window wParam, then answers with what that window answers to Add(0, lParam).
    Stall,    ///< wParam: milliseconds.
    Die,
    Note,
    Stop, ///< Stops its process, as a debugger does, before it answers.
};
