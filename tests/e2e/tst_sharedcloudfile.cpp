#include "cloudfiles.h"
#include "support/desktop.h"
#include "support/shell/look.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

// A file that another account shares with the user is placed where the files that others share are, on the card of
// its tab: not in a group of its owner's, which the user has no part in.

namespace {

const QString Name = QStringLiteral("shared.docx");

} // namespace

class TestSharedCloudFile : public QObject
{
    Q_OBJECT

private slots:
    void theCardPlacesItAmongTheFilesSharedWithTheUser_data() { test::addLooks(); }

    void theCardPlacesItAmongTheFilesSharedWithTheUser()
    {
        test::SuiteRun run({"cloudprobe"});
        const test::Look look = test::applyLook(run);
        test::askForForcedLogin();
        test::setSwitches({{"CloudDocs", true}, {"CloudDocOnline", true}});
        QVERIFY(test::runCloudService({"account", "add", "bob"}, "pw\n"));
        const test::OwnProcess service = test::serveWithAlice(run);
        QVERIFY(service);
        run.launch(look.arguments());
        test::signInWithLoginForm(run, "bob", "pw");
        if (QTest::currentTestFailed())
            return;

        // Bob's file, which he shares for reading; alice opens it.
        test::writeFile(run.path(Name), "shared words");
        const QString id = test::cloudServiceOutput({"put", run.path(Name)});
        QVERIFY(!id.isEmpty());
        QVERIFY(test::runCloudService({"share", id, "--range", "anyone", "--permission", "read"}));
        const QString link = test::cloudServiceOutput({"link", id});
        QVERIFY(test::runCloudService({"logout"}));
        QVERIFY(!test::signInFromShell(run, "alice", "secret").isEmpty());
        QCOMPARE(run.awaitExit(run.launch({link})), 0);
        QVERIFY2(run.awaitEditing("shared words"), qPrintable(run.describeScreen()));

        const test::Seen tab = run.await("ZDrovTab", Name);
        QVERIFY(tab);
        const QStringList card = test::awaitCard(
            run, tab, [](const QStringList &card) { return card.contains(QStringLiteral("Shared\\Received Files")); });
        if (QTest::currentTestFailed())
            return;
        run.savePicture(look.pictureName("shared-cloud-file-card"));
        QVERIFY2(card.filter("My Documents").isEmpty(), qPrintable(card.join(" | ")));
    }
};

DROV_GUI_TEST_MAIN(TestSharedCloudFile)
#include "tst_sharedcloudfile.moc"
