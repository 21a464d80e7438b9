#include "dozovov/app/zapplicationevents.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/app/zdevicedependent.h"
#include "dozovov/app/zthreadtiming.h"
#include "support/peer.h"
#include "support/testmain.h"

#include <QDialog>
#include <QScreen>
#include <QX11Info>

#include <xcb/xcb.h>

namespace {

struct Application : ZCoreApplication
{
    using ZCoreApplication::ZCoreApplication;

    bool event(QEvent *event) override
    {
        if (event->type() == QModalEvent::Begin)
            modalWindow = static_cast<QModalEvent *>(event)->widgetWindow();
        if (event->type() == QModalEvent::Begin || event->type() == QModalEvent::End)
            modalEvents += event->type() == QModalEvent::Begin ? '(' : ')';
        return ZCoreApplication::event(event);
    }

    static inline QString modalEvents;
    static inline QWindow *modalWindow = nullptr;
};

struct ScaledWidget : QWidget, ZDeviceDependent
{
    void resetDeviceDependentResources() override { ++resets; }
    int resets = 0;
};

} // namespace

class tst_CoreApplication : public QObject
{
    Q_OBJECT

private slots:
    void modalStateIsAnnouncedInPairs_data()
    {
        QTest::addColumn<bool>("withOtherWindow");
        QTest::newRow("alone") << false;
        QTest::newRow("over a window") << true;
    }

    void modalStateIsAnnouncedInPairs()
    {
        QFETCH(bool, withOtherWindow);
        Application::modalEvents.clear();
        QWidget other;
        other.setVisible(withOtherWindow);

        auto outer = std::make_unique<QDialog>();
        outer->setModal(true);
        outer->show();
        QTRY_COMPARE_WITH_TIMEOUT(Application::modalEvents, "(", test::Patience);
        QCOMPARE(Application::modalWindow, outer->windowHandle());

        QDialog inner;
        QTimer::singleShot(0, &inner, &QDialog::accept);
        inner.exec();
        QCOMPARE(Application::modalEvents, "(");
        outer.reset();
        QTRY_COMPARE_WITH_TIMEOUT(Application::modalEvents, "()", test::Patience);
    }

    void changeOfScaleResetsWidgets()
    {
        ScaledWidget widget;
        emit QGuiApplication::primaryScreen()->logicalDotsPerInchChanged(192);
        QCOMPARE(widget.resets, 1);
    }

    void threadTimingFiresOnce()
    {
        ZThreadTiming *timing = zcoreApp->getThreadTiming();
        QList<bool> finishedInSlot;
        connect(timing, &ZThreadTiming::threadTiming, this,
                [&] { finishedInSlot << timing->isThreadTimingFinished(); });
        QVERIFY(!timing->isThreadTimingFinished());
        timing->notifyThreadTiming();
        timing->notifyThreadTiming();
        QCOMPARE(finishedInSlot, QList<bool>{true});
    }

    void onlyLookupsOfVanishedWindowsGoUnlogged()
    {
        static QStringList logged;
        const QtMessageHandler logger = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &message) { logged << message; });
        const auto restore = qScopeGuard([logger] { qInstallMessageHandler(logger); });

        xcb_connection_t *connection = QX11Info::connection();
        const xcb_window_t gone = xcb_generate_id(connection);
        xcb_translate_coordinates_unchecked(connection, gone, QX11Info::appRootWindow(), 0, 0);
        xcb_map_window(connection, gone);
        xcb_flush(connection);
        QTRY_VERIFY_WITH_TIMEOUT(logged.join(u' ').contains("MapWindow"), test::Patience);
        QCOMPARE(logged.filter("TranslateCoords"), QStringList());
    }
};

DROV_APP_TEST_MAIN(tst_CoreApplication, Application)
#include "tst_coreapplication.moc"
