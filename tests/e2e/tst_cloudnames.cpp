#include "e2e/servedcloud.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/look.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QJsonDocument>

// A cloud document is named as its user knows it, by its name and its place in the cloud, wherever the shell and the
// document's window show where it is: never by the path of its copy on this computer.

namespace {

using test::OwnProcess;

const QString Name = QStringLiteral("report.docx");
// Where the cloud service keeps its copies of the users' files.
// The place in the cloud of a file that the service's command line put there.
const QString Place = QStringLiteral("Ardo Cloud \u203a My Documents \u203a report.docx");
const QString CopiesFolder = QStringLiteral("/ardooffice/cloud/files/");

/// Every text and tooltip that the run's programs show, one entry a line.
QString everythingShown(const test::SuiteRun &run)
{
    QString shown;
    for (const test::Seen &seen : run.findAll("QWidget"))
        shown += seen.classes.value(0) + ": " + seen.text + " | " + seen.details["toolTip"].toString() + '\n';
    return shown;
}

/// The lines that name the copy's path.
QStringList namingTheCopy(const QString &shown)
{
    return shown.split('\n').filter(CopiesFolder);
}

} // namespace

class TestCloudNames : public QObject
{
    Q_OBJECT

private slots:
    void theDocumentIsNamedByItsCloudPlace_data() { test::addLooks(); }

    void theDocumentIsNamedByItsCloudPlace()
    {
        test::SuiteRun run;
        const test::Look look = test::applyLook(run);
        test::askForForcedLogin();
        test::setSwitches({{"CloudDocs", true}, {"CloudDocOnline", true}});
        const OwnProcess service = test::serveWithAlice(run);
        QVERIFY(service);
        if (!test::startSignedInWith(run, look.arguments()))
            return;
        test::writeFile(run.path(Name), "cloud words");
        const QString id = test::cloudServiceOutput({"put", run.path(Name)});
        QVERIFY(!id.isEmpty());
        QCOMPARE(run.awaitExit(run.launch({test::cloudServiceOutput({"link", id})})), 0);
        QVERIFY2(run.awaitEditing("cloud words"), qPrintable(run.describeScreen()));

        QString shown;
        // The status bar of the document's window.
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         shown = everythingShown(run);
                         return shown.contains(Place);
                     },
                     test::Patience),
                 qPrintable(shown));
        run.savePicture(look.pictureName("cloudnames-window"));
        QVERIFY2(namingTheCopy(shown).isEmpty(), qPrintable(namingTheCopy(shown).join('\n')));

        // The tab's pane on the pointer's rest.
        const test::Seen tab = run.await("ZDrovTab", Name);
        QVERIFY(tab);
        test::movePointer(tab.rect.center());
        QVERIFY(QTest::qWaitFor([&] { return bool(run.find("ZDrovTabFilePane")); }, test::Patience));
        shown = everythingShown(run);
        run.savePicture(look.pictureName("cloudnames-pane"));
        QVERIFY2(namingTheCopy(shown).isEmpty(), qPrintable(namingTheCopy(shown).join('\n')));
        QVERIFY2(shown.contains("My Documents"), qPrintable(shown));
        test::movePointer(QPoint(tab.rect.right() + 300, tab.rect.bottom() + 300));

        // The document's properties, from its tab's menu.
        test::click(tab.rect.center(), Qt::RightButton);
        QVERIFY(run.click("MenuItem", "Properties"));
        QVERIFY(QTest::qWaitFor(
            [&] {
                shown = everythingShown(run);
                return shown.contains("Size: ");
            },
            test::Patience));
        run.savePicture(look.pictureName("cloudnames-properties"));
        QVERIFY2(namingTheCopy(shown).isEmpty(), qPrintable(namingTheCopy(shown).join('\n')));
        QVERIFY2(shown.contains("Folder: Ardo Cloud \u203a My Documents"), qPrintable(shown));
    }
};

DROV_GUI_TEST_MAIN(TestCloudNames)

#include "tst_cloudnames.moc"
