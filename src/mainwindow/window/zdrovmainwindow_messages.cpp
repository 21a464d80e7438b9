#include "mainwindow/zdrovmainwindow_p.h"

#include "app/boot/zdrovsysinfo.h"
#include "app/zdrovapplication.h"
#include "docpages/page/zdrovardopage.h"
#include "dozovov/input/zrawinputservice.h"
#include "exam/examhost.h"
#include "exam/zardoexamclientprocess.h"
#include "os/x11/windowmessages.h"
#include "os/x11/windows.h"
#include "tabbar/common/zdrovtabbar.h"
#include "util/system/shellmessages.h"
#include "util/system/windowmessage.h"
#include "zdrovcentralarea.h"

#include <QMouseEvent>

namespace {

constexpr quint32 LeftButtonDown = 0x1;

/// An exam host program broadcasts this when it is ready for connections.
quint32 examServerMessage()
{
    static const quint32 message = os::registerWindowMessage(examhost::ReadyMessage);
    return message;
}

QPoint unpackPoint(qint32 packed)
{
    return {qint16(packed), qint16(packed >> 16)};
}

} // namespace

bool ZDrovMainWindow::nativeEvent(const QByteArray &eventType, void *message, long *result)
{
    if (const os::WindowMessage *received = os::windowMessage(eventType, message); received && drovApp)
        d->onWindowMessage(*received);
    else if (const WId window = internalWinId(); window && os::keyboardArrival(eventType, message) == window)
        d->onKeyboardArrived();
    return ZLiteMainWindow::nativeEvent(eventType, message, result);
}

void ZDrovMainWindowPrivate::onWindowMessage(const os::WindowMessage &message)
{
    const QPoint point = unpackPoint(message.lParam);
    switch (message.message) {
    case WindowMessage::BlockWindows:
        drovApp->updateWindowBlockState(message.wParam == 0);
        break;
    case WindowMessage::ContentTransition:
        if (!contentTransitionRect.isValid())
            break;
        if (message.wParam != 0)
            q->startGlobalContentTransition(contentTransitionRect, message.lParam != 0);
        else
            q->endGlobalContentTransition(contentTransitionRect);
        break;
    case WindowMessage::TransitionOrigin:
        contentTransitionRect = QRect(point, QSize(0, 0));
        break;
    case WindowMessage::TransitionSize:
        contentTransitionRect.setSize({point.x(), point.y()});
        break;
    case WindowMessage::StartCaptionDrag:
        if (message.wParam & LeftButtonDown)
            pressForClient(point);
        break;
    case WindowMessage::ModalOwned:
        if (ZDrovSysInfo *sysInfo = drovApp->sysInfo())
            sysInfo->checkWindowVisibilityFlag(message.wParam, "ModalOwnedMsg");
        break;
    case WindowMessage::AddSavingApp:
        dozovov::ZRawInputService::instance()->addSavingApp(quint32(message.lParam), int(message.wParam));
        break;
    case WindowMessage::RemoveSavingApp:
        dozovov::ZRawInputService::instance()->removeSavingApp(int(message.wParam));
        break;
    default:
        if (message.message == examServerMessage())
            nativeExamServerWindowMsgEvent();
        break;
    }
}

// A document process that holds the pointer passes on a left press that was meant for this window.
void ZDrovMainWindowPrivate::pressForClient(QPoint globalPos)
{
    const QPoint pos = q->mapFromGlobal(globalPos);
    QWidget *child = q->childAt(pos);
    if (child && (child == headerBar || child == q->tabBar())) {
        q->setDragSubPage(nullptr);
        q->startSystemMove();
        return;
    }
    QWidget *target = child ? child : q;
    QMouseEvent press(QEvent::MouseButtonPress, target->mapFrom(q, pos), pos, globalPos, Qt::LeftButton, Qt::LeftButton,
                      QGuiApplication::queryKeyboardModifiers());
    QCoreApplication::sendEvent(target, &press);
}

void ZDrovMainWindowPrivate::nativeExamServerWindowMsgEvent()
{
    if (ZArdoExamClientProcess *exam = drovApp->examClientProcess())
        exam->connectToServer();
    if (isShellless()) {
        loadArdoExamClient();
        return;
    }
    // Embedded windows are no top-level windows, so the broadcast has missed them. A window that took another's pages
    // may hold more than one page of a type.
    const QList<ZDrovPluginWidget::WidgetType> examinedTypes = {
        ZDrovPluginWidget::pageArdo, ZDrovPluginWidget::pageCalq, ZDrovPluginWidget::pageSlyd};
    for (ZDrovPage *candidate : centralArea->pages()) {
        const auto *page = qobject_cast<ZDrovArdoPage *>(candidate);
        if (page && examinedTypes.contains(page->type()) && page->containedWindow())
            postShellMessage(page->containedWindow(), examServerMessage());
    }
}
