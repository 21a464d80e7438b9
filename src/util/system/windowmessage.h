#pragma once

#include <QtGlobal>

// The private messages between the shell's windows and those of the document processes.
namespace WindowMessage {

enum : quint32 {
    // From the shell to a hosted document window
    CancelOpenIO = 19503,
    HostMoved = 21204,
    HostActivated = 21205,
    // No sender uses these two; they keep their numbers and their event types.
    ReservedToClient1 = 21206,
    ReservedToClient2 = 21207,
    AttachToHost = 21208,
    UpdateGeometry = 21209,
    SetOperable = 21210,
    SetFocus = 21211,
    DelayQuit = 21212,
    ActivateSubWindow = 21213,
    HostStateChanged = 21214,
    ShowActive = 21215,
    HandedToPage = 21216,
    QueryClose = 21217,
    MainWindowActiveChanged = 21218,
    BreakSubWindowIO = 21219,
    FontChanged = 21220,
    FocusNavigate = 21223,
    AboutToCloseFocusNavigate = 21224,
    CloseFocusNavigate = 21225,
    BeginSuppressApiEvents = 21226,
    EndSuppressApiEvents = 21227,

    // From a document process to the shell
    BlockWindows = 22204,
    AttachFinished = 22205,
    ContentTransition = 22206,
    TransitionOrigin = 22207,
    TransitionSize = 22208,
    StartCaptionDrag = 22209,
    ModalOwned = 22210,
    TabSwitchReachedClient = 22211,
    AddSavingApp = 22216,
    RemoveSavingApp = 22217,
    ClientFocusNavigate = 22218,
    ClientCloseFocusNavigate = 22219,
    ClientFocusNavigateState = 22220,
};

// The first parameter of HostActivated besides 0, the host's window is inactive, and 1, it is active: it is active and
// gives the keyboard back to the document, of whose text a screen reader has heard last, as after a click on the
// document's own tab.
enum : quint32 { HostActiveTextHeardLast = 2 };

} // namespace WindowMessage
