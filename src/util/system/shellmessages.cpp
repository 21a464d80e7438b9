#include "shellmessages.h"

#include "app/zdrovapplication.h"
#include "os/x11/windowmessages.h"

namespace {

constexpr int UnmappedEventType = 32768;

constexpr struct
{
    quint32 message;
    int eventType;
} EventTypes[] = {
    {WindowMessage::HostMoved, 33368},
    {WindowMessage::HostActivated, 33369},
    {WindowMessage::FontChanged, 33370},
    {WindowMessage::ReservedToClient1, 33371},
    {WindowMessage::ReservedToClient2, 33372},
    {WindowMessage::AttachToHost, 33373},
    {WindowMessage::UpdateGeometry, 33374},
    {WindowMessage::SetOperable, 33375},
    {WindowMessage::SetFocus, 33376},
    {WindowMessage::DelayQuit, 33377},
    {WindowMessage::ActivateSubWindow, 33378},
    {WindowMessage::HostStateChanged, 33379},
    {WindowMessage::ShowActive, 33380},
    {WindowMessage::MainWindowActiveChanged, 33381},
    {WindowMessage::FocusNavigate, 33382},
    {WindowMessage::AboutToCloseFocusNavigate, 33383},
    {WindowMessage::CloseFocusNavigate, 33384},
    {WindowMessage::BeginSuppressApiEvents, 33385},
    {WindowMessage::EndSuppressApiEvents, 33386},
    {WindowMessage::BlockWindows, 33388},
    {WindowMessage::AttachFinished, 33389},
    {WindowMessage::ContentTransition, 33390},
    {WindowMessage::TransitionOrigin, 33391},
    {WindowMessage::TransitionSize, 33392},
    {WindowMessage::StartCaptionDrag, 33393},
    {WindowMessage::ModalOwned, 33394},
    {WindowMessage::ClientFocusNavigate, 33395},
    {WindowMessage::ClientCloseFocusNavigate, 33396},
    {WindowMessage::ClientFocusNavigateState, 33397},
};

bool receiversAreObjects()
{
    return drovApp && drovApp->isDrovShelllessMode();
}

} // namespace

QEvent::Type eventTypeForShellMessage(quint32 message)
{
    for (const auto &row : EventTypes) {
        if (row.message == message)
            return QEvent::Type(row.eventType);
    }
    return QEvent::Type(UnmappedEventType);
}

void postShellMessage(quintptr receiver, quint32 message, quint32 wParam, qint32 lParam)
{
    if (!receiversAreObjects())
        os::postWindowMessage(receiver, message, wParam, lParam);
    else if (auto *object = reinterpret_cast<QObject *>(receiver))
        QCoreApplication::postEvent(object, new ShellMessageEvent(eventTypeForShellMessage(message), wParam, lParam));
}

long sendShellMessage(quintptr receiver, quint32 message, quint32 wParam, qint32 lParam)
{
    if (!receiversAreObjects())
        return os::sendWindowMessage(receiver, message, wParam, lParam).value;
    ShellMessageEvent event(eventTypeForShellMessage(message), wParam, lParam);
    return receiver && QCoreApplication::sendEvent(reinterpret_cast<QObject *>(receiver), &event);
}
