#include "cloudfiles.h"
#include "servedcloud.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

#include <QDir>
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

constexpr const char *Kept = "kept words";
constexpr const char *Changed = "changed here";

/// The shell, started with the forced login and signed in as alice with the account module's form.
bool launchSignedIn(test::SuiteRun &run)
{
    test::askForForcedLogin();
    run.launch();
    test::signInWithLoginForm(run);
    return !QTest::currentTestFailed();
}

/// The versions that the service has stored of \a fileId.
QStringList versions(test::SuiteRun &run, const QString &fileId)
{
    return QDir(run.environment().value("XDG_DATA_HOME") + "/ardooffice/cloud/store/" + fileId)
        .entryList(QDir::Files, QDir::Name);
}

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
        QVERIFY(service && launchSignedIn(run));
        const QString link = putFile(run, "a.docx", Kept);
        QVERIFY(!link.isEmpty());
        const QString fileId = fileIdOf(link);
        QCOMPARE(run.awaitExit(run.launch({link})), 0);
        QVERIFY(run.awaitEditing(Kept));
        QString shown = Kept;
        QString copy;

        if (route == Route::OlderVersion) {
            // A second version is stored, and the user opens the first one, as Version History does.
            test::pressKeys("ctrl+End");
            test::SuiteRun::type(" second");
            test::pressKeys("ctrl+s");
            QTRY_VERIFY_WITH_TIMEOUT(versions(run, fileId).size() == 2, test::Patience);
            test::pressKeys("ctrl+w");
            E2E_VERIFY(run.tabs().isEmpty());
            QCOMPARE(run.awaitExit(run.launch({link + "&historyid=1"})), 0);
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
            // The service comes back, as it does with the next shell or sign-in, so that an upload would reach it.
            service = test::serveCloud(run);
            QVERIFY(service && service->state() == QProcess::Running);
        }
        const QStringList before = versions(run, fileId);

        test::pressKeys("ctrl+End");
        test::SuiteRun::type(" typed");
        test::pressKeys("ctrl+s");
        if (viewOnly) {
            // Long enough for a save and its upload, which take well under a second here.
            constexpr int UploadMs = 5000;
            QVERIFY2(!QTest::qWaitFor([&] { return versions(run, fileId) != before; }, UploadMs),
                     qPrintable(versions(run, fileId).join(' ')));
            QVERIFY2(run.awaitEditing(shown), qPrintable(run.describeScreen()));
            QCOMPARE(versions(run, fileId), before);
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
                QVERIFY2(!QTest::qWaitFor([&] { return versions(run, fileId) != before; }, UploadMs),
                         qPrintable(versions(run, fileId).join(' ')));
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
