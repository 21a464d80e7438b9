/*
 * Checks that shell messages reach their receiver by both routes: as native window messages to a
 * window id, and as Qt events to an object's address in shell-less mode. The receiver notes number
 * and parameters from either route in one list, so a test can compare content and order at once.
 * The application's static flag chooses the route.
 */
#include "os/x11/windowmessages.h"
#include "support/peer.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"
#include "util/system/shellmessages.h"

#include <QWidget>

namespace {

struct SwitchableApplication : test::ShellApplication
{
    using ShellApplication::ShellApplication;

    bool isDrovShelllessMode() const override { return shellless; }

    // Static, so that a test can switch the mode without having the application object; it has to
    // be set back afterwards, as the rollback in the second test does.
    static inline bool shellless = false;
};

// Notes the number under which each message arrived, and its parameters.
struct Receiver : QWidget
{
    QList<qint64> received;

    bool nativeEvent(const QByteArray &type, void *message, long *result) override
    {
        const os::WindowMessage *arrived = os::windowMessage(type, message);
        if (!arrived)
            return false;
        received << arrived->message << arrived->wParam << arrived->lParam;
        *result = 7;
        return true;
    }

    bool event(QEvent *event) override
    {
        const auto *arrived = dynamic_cast<ShellMessageEvent *>(event);
        if (!arrived)
            return QWidget::event(event);
        received << arrived->type() << arrived->arg1() << arrived->arg2();
        return true;
    }
};

} // namespace

class ShellMessagesTest : public QObject
{
    Q_OBJECT

private slots:
    void reachesANativeWindow()
    {
        Receiver receiver;
        QCOMPARE(sendShellMessage(receiver.winId(), WindowMessage::FontChanged, 1, -2), 7);
        postShellMessage(receiver.winId(), WindowMessage::DelayQuit, 3, 4);
        // The 7 above is the result that nativeEvent() stored, so the sent message was handled
        // before the call returned. The posted one arrives later, from the event loop.
        QTRY_COMPARE_WITH_TIMEOUT(receiver.received, (QList<qint64>{21220, 1, -2, 21212, 3, 4}), test::Patience);
        QCOMPARE(sendShellMessage(0, WindowMessage::FontChanged), 0);
    }

    void reachesAnObjectInShelllessMode()
    {
        const QScopedValueRollback mode(SwitchableApplication::shellless, true);
        Receiver receiver;
        // The handle is the address of the QObject part. QWidget has more than one base class, so
        // the cast states which part is meant.
        const auto address = reinterpret_cast<quintptr>(static_cast<QObject *>(&receiver));
        postShellMessage(address, WindowMessage::QueryClose, 3, 4);
        QCOMPARE(sendShellMessage(address, WindowMessage::FontChanged, 1, -2), 1);
        // The message sent second is noted first: it is delivered within the call, while the
        // posted one waits for the event loop.
        QTRY_COMPARE(receiver.received, (QList<qint64>{33370, 1, -2, 32768, 3, 4}));
        postShellMessage(0, WindowMessage::FontChanged);
        QCOMPARE(sendShellMessage(0, WindowMessage::FontChanged), 0);
    }
};

DROV_APP_TEST_MAIN(ShellMessagesTest, SwitchableApplication)
#include "tst_shellmessages.moc"
