/*
 * Checks how collaboration details are held per file and handed to a writer component once it asks
 * for them. The tests store a record in the manager, emit the process host's notice as a component
 * would, and read what arrived in the fake writer's call list. That list and the manager serve all
 * tests, so a test that counts from zero clears the list first. A status record is also checked
 * against the set of files that close in parallel.
 */
#include "cloud/writerpage.h"

#include "app/zdrovapplication.h"
#include "cloud/collab/parallelclose.h"
#include "cloud/collab/zdrovcollarationmgr.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "docpages/container/zdrovwindowcontainerwidget.h"
#include "docpages/page/zdrovardopage.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "resourcemanagement/host/zdrovservicescobclient.h"
#include "support/eventually.h"
#include "support/remoteconfig.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/shell/writerchannel.h"
#include "support/testmain.h"

using namespace ardo::zdrov;
using Record = ZDrovCollarationMgr::Record;

// The caller passes the address of its own pointer and gets the test launcher through it. The
// pointer is only lent: nothing here adds a reference.
void GetHostInterface(IZHostInterface **host)
{
    *host = &test::launcher();
}

namespace {

/// A writer that keeps the named calls that the shell makes on it.
class Writer : public zdrovservicesCobSvNull
{
public:
    void ipcCall(std::function<void(const std::map<std::string, std::string> &)> answer, const std::string &method,
                 const std::map<std::string, std::string> &arguments) override
    {
        calls.push_back({method, arguments});
        // Answers at once, inside the call, with an empty map, so that the caller is not left
        // waiting for a reply.
        answer({});
    }

    // Kept in order of arrival; the tests tell the calls apart by index.
    std::vector<std::pair<std::string, Record>> calls;
};

} // namespace

/// The collaboration details that wait until the component of their document asks for them.
class TestCollarationMgr : public QObject
{
    Q_OBJECT

    test::WriterPage served;
    // Shared with the opened page, so the test can read the calls while the page uses the writer.
    std::shared_ptr<Writer> writer = std::make_shared<Writer>();
    ZDrovCollarationMgr *manager = nullptr;

    /// The component asks for the details of \a fileId; true when the writer then got a call.
    bool ask(const QString &type, const QString &fileId)
    {
        // Calls of earlier requests stay in the list, so growth is what counts, not whether the
        // list is empty.
        const size_t before = writer->calls.size();
        emit drovApp->processHost()->halvernNotify(type, {{"fileId", fileId}});
        served.shell.settle(2);
        // That no call comes can be shown only by waiting, so each expected "no" costs the full
        // 200 ms.
        return QTest::qWaitFor([&] { return writer->calls.size() > before; }, 200);
    }

private slots:
    void initTestCase()
    {
        // Delivered before anything asks for the switch, because the first value read is the one
        // that stays.
        QVERIFY(test::deliverRemoteGroup(54887, {{"parallelCloseCollaboration", true}}));
        served.open(writer);
        // A failed check inside open() leaves only open() itself, so the result has to be asked
        // for here.
        if (QTest::currentTestFailed())
            return;
        manager = new ZDrovCollarationMgr(this);
    }

    void cleanupTestCase() { served.close(); }

    void aDetailGoesToEachListedComponentOnce()
    {
        // The empty part between the two semicolons is skipped: "3;;4" names the types 3 and 4,
        // and 3 is the writer's.
        const Record change{{"fileId", "f1"}, {"widgetTypes", "3;;4"}, {"step", "close"}};
        manager->setCollarationInfo("f1", {{"fileId", "f1"}, {"widgetTypes", "5"}});
        // The second record for a file replaces the first. Otherwise the writer could get the
        // record for type 5, which does not name it.
        manager->setCollarationInfo("f1", change);

        // None of these four requests may use up the entry: they have the status type, an empty
        // id, another file and an unknown type. The matching request below still finds it.
        QVERIFY(!ask("getCooperationStatusInfo", "f1"));
        QVERIFY(!ask("getCollarationChangeInfo", ""));
        QVERIFY(!ask("getCollarationChangeInfo", "f2"));
        QVERIFY(!ask("otherNotice", "f1"));

        // Only the writer runs: the spreadsheet's page type gets nothing, and the entry is gone.
        QVERIFY(ask("getCollarationChangeInfo", "f1"));
        QCOMPARE(writer->calls.size(), size_t(1));
        QCOMPARE(writer->calls[0].first, std::string("collarationChangeInfoFromDrov"));
        QCOMPARE(writer->calls[0].second, change);
        QVERIFY(!ask("getCollarationChangeInfo", "f1"));
    }

    void aStatusWhileClosingInParallelIsSentClosed()
    {
        // The previous test left its call in the shared list, and the counts and indexes below
        // start at zero.
        writer->calls.clear();
        beginParallelClose("f3");
        manager->updateCooperationStatus("f3", {{"cooperationStatus", "open"}, {"widgetTypes", "3"}});
        // Storing the status has already taken the file off the parallel set, before any component
        // asks for it.
        QVERIFY(!isParallelClosing("f3"));
        manager->updateCooperationStatus("f4", {{"cooperationStatus", "open"}, {"widgetTypes", "3"}});
        QVERIFY(ask("getCooperationStatusInfo", "f3"));
        QVERIFY(ask("getCooperationStatusInfo", "f4"));
        QCOMPARE(writer->calls.size(), size_t(2));
        QCOMPARE(writer->calls[0].first, std::string("cooperationStatus"));
        // "open" was stored for both files. Only f3 was marked as closing, so its status was
        // turned into "close", while f4 keeps "open".
        QCOMPARE(writer->calls[0].second.at("cooperationStatus"), std::string("close"));
        QCOMPARE(writer->calls[1].second.at("cooperationStatus"), std::string("open"));
    }

    void anEntryWithoutPageTypesGoesWithoutACall()
    {
        writer->calls.clear();
        manager->setCollarationInfo("f5", {{"fileId", "f5"}});
        QVERIFY(!ask("getCollarationChangeInfo", "f5"));
        // The fruitless request blocks nothing: a new record for the same file, now with type 3,
        // is delivered.
        manager->setCollarationInfo("f5", {{"fileId", "f5"}, {"widgetTypes", "3"}});
        QVERIFY(ask("getCollarationChangeInfo", "f5"));
    }
};

DROV_APP_TEST_MAIN(TestCollarationMgr, test::ShellApplication)
#include "tst_collarationmgr.moc"
