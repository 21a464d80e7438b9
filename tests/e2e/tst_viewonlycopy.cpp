#include "cloudfiles.h"
#include "servedcloud.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

#include <QFileInfo>

#include <csignal>

// A cloud document that the user may only view opens read-only in its document process: typing changes nothing and a
// save stores nothing in the cloud. One that the user may edit is edited and stored as before.

namespace {

using test::cacheFiles;
using test::fileIdOf;
using test::LargeFileBytes;
using test::OwnProcess;
using test::putFile;
using test::storedVersions;

constexpr const char *Kept = "kept words";
constexpr const char *Changed = "changed here";

enum class Route { CachedCopy, OlderVersion, Editable };

} // namespace

Q_DECLARE_METATYPE(Route)

class ViewOnlyCopy : public QObject
{
    Q_OBJECT

private slots:
    void aFileToViewTakesNoTextAndStoresNothing_data()
    {
        QTest::addColumn<Route>("route");
        QTest::newRow("the copy on this machine after a failed download") << Route::CachedCopy;
        QTest::newRow("an older version") << Route::OlderVersion;
        QTest::newRow("a file to edit") << Route::Editable;
    }

    void aFileToViewTakesNoTextAndStoresNothing()
    {
        QFETCH(Route, route);
        const bool viewOnly = route != Route::Editable;
        test::SuiteRun run;
        OwnProcess service = test::serveWithAlice(run);
        QVERIFY(service);
        test::askForForcedLogin();
        QVERIFY(test::startSignedIn(run));
        const QString link = putFile(run, "a.docx", Kept);
        QVERIFY(!link.isEmpty());
        const QString fileId = fileIdOf(link);
        QCOMPARE(run.awaitExit(run.launch({link})), 0);
        QVERIFY(run.awaitEditing(Kept));
        QString shown = Kept;
        QString copy;

        if (route == Route::OlderVersion) {
            // A second version is stored, and the user opens the first one, as Version History does.
            test::openTheFirstOfTwoVersions(run, link, fileId);
            if (QTest::currentTestFailed())
                return;
            QVERIFY2(run.awaitEditing(shown), qPrintable(run.describeScreen()));
            QVERIFY2(run.await("QLabel", "Read-only"), qPrintable(run.describeScreen()));
        } else if (route == Route::CachedCopy) {
            // The user closes the document, the copy on this machine changes, and a newer version reaches the
            // service; its download is cut off by the service's end, and the user opens the copy instead.
            copy = cacheFiles(run, fileId).value(0);
            const test::Seen row = test::closeAndChangeTheCopy(run, copy, Changed);
            if (QTest::currentTestFailed())
                return;
            test::growFirstVersion(run, fileId);
            test::click(row.rect.center());
            QVERIFY(QTest::qWaitFor([&] { return cacheFiles(run, fileId).size() == 2; }, test::Patience));
            QVERIFY(test::signalService(run, SIGKILL));
            service.reset();
            const test::Seen offer = run.await("ZLiteClickableLabel", "view cached files");
            QVERIFY2(offer, qPrintable(run.describeScreen()));
            test::click(offer.rect.center());
            shown = Changed;
            QVERIFY2(run.awaitEditing(shown), qPrintable(run.describeScreen()));
            QVERIFY2(run.await("QLabel", "Read-only"), qPrintable(run.describeScreen()));
            // The shell has started the service again, so that an upload would reach it.
            E2E_VERIFY(run.processes("serve").size() == 1 && test::cloudServes(run, run.processes("serve").front()));
        }
        const QStringList before = storedVersions(run, fileId);

        test::pressKeys("ctrl+End");
        test::SuiteRun::type(" typed");
        test::pressKeys("ctrl+s");
        if (viewOnly) {
            // Long enough for a save and its upload, which take well under a second here.
            constexpr int UploadMs = 5000;
            QVERIFY2(!QTest::qWaitFor([&] { return storedVersions(run, fileId) != before; }, UploadMs),
                     qPrintable(storedVersions(run, fileId).join(' ')));
            QVERIFY2(run.awaitEditing(shown), qPrintable(run.describeScreen()));
            QCOMPARE(storedVersions(run, fileId), before);
            if (route == Route::CachedCopy) {
                // Save As over the copy's own path keeps its bytes and stores nothing in the cloud.
                QVERIFY2(run.click("QAbstractButton", "Save As"), qPrintable(run.describeScreen()));
                QVERIFY(QTest::qWaitFor([&] { return run.find("fileNameEdit").is("focused"); }, test::Patience));
                test::pressKeys("ctrl+a");
                test::SuiteRun::type(copy);
                test::pressKeys("Return");
                if (!QTest::qWaitFor([&] { return !run.find("QFileDialog"); }, 3000))
                    test::pressKeys("alt+y");
                QVERIFY2(QTest::qWaitFor([&] { return !run.find("QFileDialog"); }, test::Patience),
                         qPrintable(run.describeScreen()));
                QVERIFY2(!QTest::qWaitFor([&] { return storedVersions(run, fileId) != before; }, UploadMs),
                         qPrintable(storedVersions(run, fileId).join(' ')));
                QCOMPARE(test::readFile(copy), Changed);
            }
        } else {
            QVERIFY(run.awaitEditing(shown + " typed"));
            const QString stored = run.environment().value("XDG_DATA_HOME")
                                   + QString("/ardooffice/cloud/store/%1/v%2").arg(fileId).arg(before.size() + 1);
            QTRY_VERIFY2_WITH_TIMEOUT(test::readFile(stored) == shown + " typed", qPrintable(run.describeScreen()),
                                      test::Patience);
        }
    }
};

DROV_GUI_TEST_MAIN(ViewOnlyCopy)
#include "tst_viewonlycopy.moc"
