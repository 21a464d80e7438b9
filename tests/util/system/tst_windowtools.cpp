#include "os/x11/windows.h"
#include "support/eventually.h"
#include "support/peer.h"
#include "support/testmain.h"
#include "util/settings/zdrovsettings.h"
#include "util/system/zdrovwindowinfoitem.h"
#include "util/system/zdrovwindowtool.h"
#include "util/system/zdrovwinpassiveactivator.h"

#include <QWidget>

namespace {

bool showAndActivate(QWidget &window)
{
    window.show();
    return QTest::qWaitForWindowActive(&window, test::Patience);
}

struct EnterCounter : QWidget
{
    using QWidget::QWidget;
    void enterEvent(QEvent *) override { ++count; }

    bool noticesEnter()
    {
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(this, &enter);
        return std::exchange(count, 0);
    }

    int count = 0;
};

} // namespace

class tst_WindowTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ZDrovSettings().setValue("Application Settings/WinVisCheckDelay", 5); }

    void onlyALostWindowIsShownAgain()
    {
        QWidget lost, cancelled, minimised, closed;
        for (QWidget *window : {&lost, &cancelled, &minimised, &closed})
            QVERIFY(showAndActivate(*window));
        os::setWindowShown(lost.winId(), false);
        os::setWindowShown(cancelled.winId(), false);
        minimised.showMinimized();
        closed.close();
        EVENTUALLY(!os::isWindowShown(lost.winId()) && !os::isWindowShown(cancelled.winId())
                   && !os::isWindowShown(closed.winId()) && !os::isWindowVisible(minimised.winId()));

        ZDrovWindowTool tool;
        for (QWidget *window : {&cancelled, &minimised, &closed, &lost, &lost})
            tool.checkWindowVisibilityFlag(window->winId(), "test", false);
        tool.stopCheckWindowVisibilityFlag(cancelled.winId());
        EVENTUALLY(tool.findChildren<ZDrovWindowInfoItem *>().isEmpty() && os::isWindowVisible(lost.winId()));
        for (QWidget *window : {&cancelled, &minimised, &closed})
            QVERIFY(!os::isWindowVisible(window->winId()));
    }

    void stackingRepairUsesUpItsSetting()
    {
        QWidget window;
        QVERIFY(showAndActivate(window));
        ZDrovCommonSettings().setValue("winToolZOrderCheck", true);
        ZDrovWindowTool tool;
        for (const bool zOrderCheck : {false, true}) {
            tool.checkWindowVisibilityFlag(window.winId(), "test", zOrderCheck);
            EVENTUALLY(tool.findChildren<ZDrovWindowInfoItem *>().isEmpty());
            QCOMPARE(ZDrovCommonSettings().value("winToolZOrderCheck").toBool(), !zOrderCheck);
        }
    }

    void windowIsPutInFrontOfAnotherProgram()
    {
        QWidget fence;
        QWidget window;
        QVERIFY(showAndActivate(fence) && showAndActivate(window));
        test::Peer other("peer_foreground");
        const os::WindowId foreign = other.nextLine().toULongLong();
        EVENTUALLY(os::isWindowVisible(foreign));
        os::activateWindow(foreign);
        EVENTUALLY(os::activeWindow() == foreign && os::windowsInStackingOrder().value(0) == foreign);

        // The window manager passes through states on the way. It takes requests in turn, so once it has made the
        // fence topmost, it is done with those of the tool.
        ZDrovWindowTool::enforceForegroundStatus(window.winId(), "test");
        os::setWindowTopmost(fence.winId(), true);
        EVENTUALLY(os::isWindowTopmost(fence.winId()));
        QVector<os::WindowId> stacking = os::windowsInStackingOrder();
        stacking.removeAll(fence.winId());
        QCOMPARE(stacking.value(0), window.winId());
        QVERIFY(!os::isWindowTopmost(window.winId()));
    }

    void passiveWidgetGivesTheActivationBack()
    {
        ZDrovWinPassiveActivator::addActivationPassiveProperty("passive");
        ZDrovWinPassiveActivator::addActivationPassiveProperty("passive");
        bool passiveWasActive = false;
        auto target = std::make_unique<QWidget>();
        const ZDrovWinPassiveActivator activator(nullptr, target.get());
        EnterCounter passive;
        EnterCounter child(&passive);
        passive.setProperty("passive", true);
        QVERIFY(child.noticesEnter());

        QVERIFY(showAndActivate(*target));
        QVERIFY(!child.noticesEnter() && passive.noticesEnter());
        connect(qApp, &QGuiApplication::focusWindowChanged, &passive,
                [&](const QWindow *window) { passiveWasActive |= window && window == passive.windowHandle(); });
        passive.show();
        EVENTUALLY(passiveWasActive && target->isActiveWindow());

        target.reset();
        QVERIFY(child.noticesEnter());
        ZDrovWinPassiveActivator::removeActivationPassiveProperty("passive");
        QVERIFY(!ZDrovWinPassiveActivator::isActivationPassiveObject(&passive));
    }
};

DROV_GUI_TEST_MAIN(tst_WindowTools)
#include "tst_windowtools.moc"
