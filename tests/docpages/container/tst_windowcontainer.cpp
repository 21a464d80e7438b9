/*
 * Checks how a container widget takes in, drives and releases the X11 window of a client. A plain
 * widget plays the client and records the native messages that reach it, and the tests compare
 * those records with what they asked of the container. A Scene announces the client's window on
 * construction, and attach() then completes the embedding. Activation and focus messages are
 * expected only between that point and a reset.
 */
#include "docpages/container/zdrovwindowcontainerwidget.h"
#include "docpages/page/zdrovardopage.h"
#include "os/x11/embedding.h"
#include "os/x11/windowmessages.h"
#include "os/x11/windows.h"
#include "support/eventually.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"
#include "util/system/windowmessage.h"

namespace {

/// Stands for a document process's window.
class Client : public QWidget
{
public:
    QList<os::WindowMessage> received(quint32 number) const
    {
        QList<os::WindowMessage> found;
        std::copy_if(m_messages.begin(), m_messages.end(), std::back_inserter(found),
                     [number](const os::WindowMessage &message) { return message.message == number; });
        return found;
    }

protected:
    // Returns true for a decoded message, which ends Qt's own handling of it. The message is
    // stored by value, so the record does not depend on the event's memory.
    bool nativeEvent(const QByteArray &eventType, void *message, long *) override
    {
        const os::WindowMessage *arrived = os::windowMessage(eventType, message);
        if (arrived)
            m_messages << *arrived;
        return arrived;
    }

private:
    QList<os::WindowMessage> m_messages;
};

// Members are destroyed in reverse order: the page goes first, while the client and the window it
// was built in still exist.
struct Scene
{
    Scene()
        : page(window->centralArea(), ZDrovPage::pageArdo)
        , container(new ZDrovWindowContainerWidget(&page, ZDrovPage::pageArdo))
    {
        container->setContainedWindow(client.winId(), true);
    }

    // Plays the client's part. The window has to be inside the container before AttachFinished
    // reports it there.
    void attach()
    {
        os::reparentWindow(client.winId(), container->winId());
        os::sendWindowMessage(container->winId(), WindowMessage::AttachFinished);
    }

    test::TabbedWindow window;
    Client client;
    ZDrovArdoPage page;
    ZDrovWindowContainerWidget *container;
};

} // namespace

class TestWindowContainer : public QObject
{
    Q_OBJECT

    /// How far the container has let go of the client when it goes.
    enum Hold { Hosted, Announced, Forgotten };

private slots:
    void waitsUntilTheClientHasAttached()
    {
        Scene scene;
        // Repeats the announcement made by Scene's constructor. A single AttachToHost in total
        // shows that the same window is not asked twice.
        scene.container->setContainedWindow(scene.client.winId(), true);
        QCOMPARE(scene.client.received(WindowMessage::AttachToHost).size(), 1);
        QCOMPARE(WId(scene.client.received(WindowMessage::AttachToHost).first().wParam), scene.container->winId());

        // Returns the running total of both messages, not the new ones: 0 before the attachment, 2
        // after it, and still 2 once the reset has silenced the container.
        const auto poke = [&] {
            scene.container->setClientActive(1, 0, true);
            scene.container->setClientFocus(true);
            return scene.client.received(WindowMessage::HostActivated).size()
                   + scene.client.received(WindowMessage::SetFocus).size();
        };
        QCOMPARE(poke(), 0);

        const QSignalSpy completed(scene.container, &ZDrovWindowContainerWidget::containedWindowSetParentCompleted);
        scene.attach();
        QCOMPARE(completed.size(), 1);
        QVERIFY(!scene.client.received(WindowMessage::UpdateGeometry).isEmpty());
        QCOMPARE(poke(), 2);

        scene.container->resetContainedWindow();
        QCOMPARE(poke(), 2);
        QVERIFY(!scene.container->setQueryArdoSubpageClose());
    }

    void carriesIdsAndCommandsUnchanged()
    {
        Scene scene;
        // The id is split into 0x80000007 for wParam and 0xF0000001 for lParam. Both halves have
        // their top bit set, so a sign extension would show.
        scene.container->setClientSubWindowActive(qint64(0x80000007F0000001));
        const os::WindowMessage message = scene.client.received(WindowMessage::ActivateSubWindow).value(0);
        QCOMPARE(message.wParam, 0x80000007u);
        QCOMPARE(quint32(message.lParam), 0xF0000001u);

        scene.container->setClientSubWindowExtcmd(1, "é");
        // Three bytes: two for the letter in UTF-8 and one for the terminating null, which is sent
        // along.
        QCOMPARE(scene.client.received(os::CopyDataMessage).value(0).data, QByteArray("é", 3));
    }

    void reportsOnlyRealChangesOfState()
    {
        Scene scene;
        scene.attach();
        Qt::WindowStates before = Qt::WindowNoState;
        for (const Qt::WindowStates state :
             QList<Qt::WindowStates>{Qt::WindowActive, Qt::WindowMaximized, Qt::WindowMaximized | Qt::WindowMinimized,
                                     Qt::WindowFullScreen, Qt::WindowNoState})
            emit scene.window->mainWindowStateChanged(std::exchange(before, state), state);

        QList<quint32> codes;
        for (const os::WindowMessage &message : scene.client.received(WindowMessage::HostStateChanged))
            codes << message.wParam;
        QCOMPARE(codes, (QList<quint32>{2, 1, 0}));
    }

    void clientOutlivesTheContainer_data()
    {
        QTest::addColumn<int>("hold");
        QTest::newRow("hosted") << int(Hosted);
        QTest::newRow("announced as closed") << int(Announced);
        QTest::newRow("process forgotten") << int(Forgotten);
    }

    // The container may go before the client has taken its window down, also after it has forgotten the window.
    void clientOutlivesTheContainer()
    {
        QFETCH(int, hold);
        Scene scene;
        scene.attach();
        if (hold == Announced)
            scene.container->setContainedWindow(0, false);
        else if (hold == Forgotten)
            scene.container->resetContainedWindow();
        // X11 destroys child windows together with their parent, so the container has to give the
        // client's window back before its own goes.
        delete scene.container;
        QVERIFY(os::isWindow(scene.client.winId()));
        QCOMPARE(os::parentWindow(scene.client.winId()), 0u);
    }
};

DROV_APP_TEST_MAIN(TestWindowContainer, test::ShellApplication)
#include "tst_windowcontainer.moc"
