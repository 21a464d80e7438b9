/*
 * Follows a cloud notice from its raw fields to its effects: the page types it concerns, the
 * record for the components, the status for the dock container and the event that arrives there.
 * The first three are plain functions and are checked by their results. The last test sends whole
 * notices through the cloud files manager and counts what the current window's dock container
 * passes on.
 */
#include "app/zdrovapplication.h"
#include "cloud/cooperationevents.h"
#include "cloud/files/collaborationnotice.h"
#include "cloud/files/zdrovcloudfilesmgr.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "dockpanel/utility/zdrovpanel.h"
#include "support/recorded.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"

using Record = ZDrovCollarationMgr::Record;

class TestCloudCollaborationNotice : public QObject
{
    Q_OBJECT

private slots:
    void pageTypesFollowTheNotice()
    {
        // An explicit page type wins over the file name: "a.docx" alone would give 3, as the end
        // of this test shows.
        QCOMPARE(pageTypesOfNotice({{"pageType", 4}, {"fname", "a.docx"}}), QList<int>{4});
        // A number outside the known page types, too high or negative, gives an empty list and is
        // not passed on.
        QCOMPARE(pageTypesOfNotice({{"pageType", 96}}), QList<int>{});
        QCOMPARE(pageTypesOfNotice({{"pageType", -1}}), QList<int>{});
        // Without a current main window a file name gives nothing.
        QCOMPARE(pageTypesOfNotice({{"fname", "a.docx"}}), QList<int>{});
        // The order is part of the result, since the lists are compared element by element. Unlike
        // the notice, the bare file name needs no main window.
        QCOMPARE(pageTypesOfFileName("data.xml"), (QList<int>{3, 5, 4}));
        QCOMPARE(pageTypesOfFileName("a.zip"), QList<int>{});

        // The same notice that gave nothing above gives type 3 now that a window exists.
        const test::TabbedWindow window;
        QCOMPARE(pageTypesOfNotice({{"fname", "a.docx"}}), QList<int>{3});
    }

    void recordsOfEachAction()
    {
        const CollaborationNoticeRecord closing =
            collaborationNoticeRecord({{"action", "closeCollaboration"}, {"fileid", "f1"}}, {4, 5});
        QCOMPARE(closing.method, std::string("collarationChangeInfoFromDrov"));
        // The notice spells its key "fileid", the record "fileId". The page types 4 and 5 are
        // joined to "4;5", the form that the collaboration manager splits again.
        QCOMPARE(closing.record, (Record{{"fileId", "f1"}, {"widgetTypes", "4;5"}}));

        const CollaborationNoticeRecord status = collaborationNoticeRecord({{"action", "setCooperationStatus"},
                                                                            {"fileid", "f1"},
                                                                            {"fname", "ä.docx"},
                                                                            {"status", true},
                                                                            {"bTiemOut", false},
                                                                            {"outtimeTime", 300},
                                                                            {"bCooperationStatusNotOpened", true}},
                                                                           {3});
        QCOMPARE(status.method, std::string("cooperationStatus"));
        // Booleans and numbers become a single raw character, not text: true is the byte 1 and
        // false the byte 0.
        QCOMPARE(status.record.at("status"), std::string(1, '\x01'));
        QCOMPARE(status.record.at("bTiemOut"), std::string(1, '\0'));
        // Only the low byte of a number survives: 300 - 256 = 44.
        QCOMPARE(status.record.at("outtimeTime"), std::string(1, char(44)));
        QCOMPARE(status.record.at("bCooperationStatusNotOpened"), std::string(1, '\x01'));
        QCOMPARE(status.record.at("fname"), QString("ä.docx").toStdString());
        // The notice has no such field, yet the record holds the key with an empty text; at()
        // would throw if the key were missing.
        QCOMPARE(status.record.at("cooperationStatus"), std::string());
        QCOMPARE(status.record.at("widgetTypes"), std::string("3"));

        const CollaborationNoticeRecord history = collaborationNoticeRecord(
            {{"action", "showLocalFileHistory"}, {"fileid", "f1"}, {"fname", "a"}, {"entrance", "menu"}}, {3});
        QCOMPARE(history.method, std::string("showLocalFileHistory"));
        // The page types are passed in here as well, but the history record leaves them out.
        QCOMPARE(history.record, (Record{{"fileId", "f1"}, {"fname", "a"}, {"entrance", "menu"}}));

        const CollaborationNoticeRecord other = collaborationNoticeRecord({{"action", "other"}}, {3});
        // An unknown action gives an empty method name, by which a caller can tell that there is
        // nothing to send.
        QVERIFY(other.method.empty() && other.record.empty());
    }

    void dockStatuses()
    {
        QCOMPARE(dockCooperationStatus({{"action", "closeCollaboration"}}), "close");
        // A missing cooperation status counts as "close"; only a status in the notice changes
        // that.
        QCOMPARE(dockCooperationStatus({{"action", "setCooperationStatus"}}), "close");
        QCOMPARE(dockCooperationStatus({{"action", "setCooperationStatus"}, {"cooperationStatus", "open"}}), "open");
        // An empty status means that the dock container has nothing to hear about this action.
        QCOMPARE(dockCooperationStatus({{"action", "showLocalFileHistory"}}), "");
    }

    void theDockContainerOfTheCurrentWindowHearsOfIt()
    {
        // The notice goes to the current main window, so the window has to exist before the notice
        // is sent.
        const test::TabbedWindow window;
        ZDrovDockPanelUtility *dock = window->getDockPanelUtility();
        QVERIFY(dock);
        test::CooperationEvents events;
        dock->registerEventHandler(ZDrovPanel::DockEvent::CooperationStatusChanged, &events);

        drovApp->cloudFilesMgr()->collaborationNotify(
            {{"action", "closeCollaboration"}, {"fileid", "f1"}, {"fname", "a.docx"}});
        // The event arrives within the call, so no waiting is needed before the count.
        QCOMPARE(events.received.size(), 1);
        QCOMPARE(events.received[0].value("cooperationStatus").toString(), "close");
        QCOMPARE(events.received[0].value("fileId").toString(), "f1");
        QCOMPARE(events.received[0].value("fileName").toString(), "a.docx");
        // No tab shows the file.
        QVERIFY(!events.received[0].contains("widgetType"));

        // A name that holds a place marker of its own is logged as it stands.
        drovApp->cloudFilesMgr()->collaborationNotify(
            {{"action", "showLocalFileHistory"}, {"fileid", "f1"}, {"fname", "a%2.docx"}});
        QVERIFY(test::logText().contains(
            "action: showLocalFileHistory, fileId: f1, fileName: a%2.docx, bHasSameName: 0 status is empty, return!"));
        drovApp->cloudFilesMgr()->collaborationNotify({{"action", "closeCollaboration"}, {"pageType", 96}});
        // Still the one event from the start: the history action has no dock status, and page type
        // 96 leads to no page.
        QCOMPARE(events.received.size(), 1);
        // The handler lives on the stack and was registered by address, so the dock container has
        // to let go of it before the function ends.
        dock->unregisterEventHandler(ZDrovPanel::DockEvent::CooperationStatusChanged, &events);
    }
};

DROV_APP_TEST_MAIN(TestCloudCollaborationNotice, test::ShellApplication)
#include "tst_cloudcollaborationnotice.moc"
