/*
 * Checks that a cooperation notice handed to the cloud helper reaches a handler registered with
 * the window's dock utility, and that the helper's document lookup and rename tip do nothing when
 * the tab in front is no document. Each test builds its own tabbed window and calls the helper
 * directly, without an object of it.
 */
#include "app/zdrovapplication.h"
#include "cloud/cooperationevents.h"
#include "cloud/files/zcloudfilehelp.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "dockpanel/utility/zdrovpanel.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"

/// What the cloud module's office-space notices do to the windows.
class TestCloudFileHelp : public QObject
{
    Q_OBJECT

private slots:
    void aCooperationNoticeReachesTheDockContainer()
    {
        const test::TabbedWindow window;
        ZDrovDockPanelUtility *dock = window->getDockPanelUtility();
        QVERIFY(dock);
        test::CooperationEvents events;
        // The handler is registered by address, so it is unregistered below while events is still
        // alive.
        dock->registerEventHandler(ZDrovPanel::DockEvent::CooperationStatusChanged, &events);

        ZCloudFileHelp::notifyDockMessage("cooperationStatusChanged",
                                          {{"fileId", "f1"}, {"fileName", "data.xml"}, {"cooperationStatus", "open"}},
                                          window.get());
        // Nothing for a file that no page opens, nor for an empty notice.
        ZCloudFileHelp::notifyDockMessage("cooperationStatusChanged", {{"fileId", "f2"}, {"fileName", "a.zip"}},
                                          nullptr);
        ZCloudFileHelp::notifyDockMessage("cooperationStatusChanged", {}, nullptr);
        dock->unregisterEventHandler(ZDrovPanel::DockEvent::CooperationStatusChanged, &events);

        // Three notices went out, so a count of one means that the f2 notice and the empty one did
        // not arrive here.
        QCOMPARE(events.received.size(), 1);
        QCOMPARE(events.received[0].value("fileId").toString(), QString("f1"));
        QCOMPARE(events.received[0].value("cooperationStatus").toString(), QString("open"));
        // The notice did not hold this value; it is added on the way to the handler.
        QCOMPARE(events.received[0].value("widgetType").toString(), QString("3;5;4"));
    }

    void onlyTheDocumentInFrontIsCurrent()
    {
        const test::TabbedWindow window;
        window.addTab("help");
        ZDrovArdoSubPage *subPage = nullptr;
        QVERIFY(!ZCloudFileHelp::isCurrentDocument("/d/a.docx", subPage));
        QVERIFY(!subPage);
    }

    void theRenameTipNeedsItsWindowAndDocument()
    {
        // The docId below, 4294967301, is 2^32 + 5 and needs more than 32 bits; cut to 32 it would
        // read as 5.
        const test::TabbedWindow window;
        window.addTab("help");
        // No document page hosts that window: nothing happens, and nothing fails.
        ZCloudFileHelp::showLabelRenameTip({{"docId", "4294967301"}, {"mainWindowWid", "12"}});
        ZCloudFileHelp::showLabelRenameTip({});
    }
};

DROV_APP_TEST_MAIN(TestCloudFileHelp, test::ShellApplication)
#include "tst_cloudfilehelp.moc"
