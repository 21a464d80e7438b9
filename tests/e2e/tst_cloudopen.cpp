#include "backup/recordedbackup.h"
#include "cloud/files/zdrovcloudfiledownload.h"
#include "cloudfiles.h"
#include "dozovov/account/zcloudsvrproxy.h"
#include "loadingpage/loading/zdrovwindowloadingwidget.h"
#include "os/localsocket.h"
#include "os/paths.h"
#include "os/programs.h"
#include "os/registry.h"
#include "servedcloud.h"
#include "suite/cloudservice/serviceclient.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/draggingrun.h"
#include "support/shell/shelllog.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"
#include "zrt/dirs.h"
#include "zrt/settings.h"

#include <QDateTime>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <algorithm>

#include <csignal>

// Cloud documents that the shell opens from their links: the tab with its ring, the download by the real cloud
// service, and what a missing login, a missing service, a cancel or a refused file does to it.

namespace {

using test::cacheFiles;
using test::fileIdOf;
using test::LargeFileBytes;
using test::OwnProcess;
using test::putFile;

const QString Offline = QStringLiteral("The account is offline. Please login again");

/// Signs alice in with the account module's form; the cloud settings then name her.
void signInWithForm(test::SuiteRun &run)
{
    test::signInWithLoginForm(run);
    if (!QTest::currentTestFailed())
        E2E_VERIFY(!zrt::ZArdoCloudSettings().value("userinfo/userid").toString().isEmpty());
}

/// The shell, started with the forced login and signed in as alice; null when that failed.
QProcess *launchSignedIn(test::SuiteRun &run)
{
    test::askForForcedLogin();
    QProcess &shell = run.launch();
    signInWithForm(run);
    return QTest::currentTestFailed() ? nullptr : &shell;
}

int documentTabs(const test::SuiteRun &run)
{
    return run.tabs().size();
}

QString linkTo(const QString &fileId, const QString &name)
{
    return QString("zalardo://fileid=%1&displayname=%2").arg(fileId, QString::fromLatin1(name.toUtf8().toBase64()));
}

/// Waits until the download of \a fileId has begun writing its partial copy.
bool awaitPartialCopy(test::SuiteRun &run, const QString &fileId)
{
    return QTest::qWaitFor(
        [&] {
            const QStringList files = cacheFiles(run, fileId);
            return files.size() == 1 && files[0].endsWith(".part");
        },
        test::Patience);
}

/// Whether the cache gets no whole copy of \a fileId for as long as its download would have taken, and ends empty.
bool cacheStaysEmpty(test::SuiteRun &run, const QString &fileId)
{
    // The service may have begun the partial copy before the cancel reaches it; that copy goes with the cancel, and no
    // whole one ever comes.
    constexpr int DownloadMs = 5000;
    const auto whole = [&] {
        const QStringList files = cacheFiles(run, fileId);
        return std::any_of(files.begin(), files.end(), [](const QString &path) { return !path.endsWith(".part"); });
    };
    return !QTest::qWaitFor(whole, DownloadMs) && cacheFiles(run, fileId).isEmpty();
}

/// The lines that contain \a text in the cloud service's logs of the run's user.
QStringList serviceLines(const test::SuiteRun &run, const QString &text)
{
    QString log;
    for (QDirIterator files(run.path(".."), {"zcloudservice.log"}, QDir::Files, QDirIterator::Subdirectories);
         files.hasNext();)
        log += QString::fromUtf8(test::readFile(files.next()));
    return log.split('\n').filter(text);
}

/// Downloads the current version of the cloud file \a fileId into its copy, as a shell of the account has the service
/// download it, so that the service knows the version that the copy holds; the copy's path, empty when that failed.
QString downloadAsAShell(const QString &fileId)
{
    test::cloud::Client client;
    return client.connect() ? QString::fromStdString(test::cloud::downloadedCopy(client, fileId.toStdString()))
                            : QString();
}

/// Presses the button of the window that \a part belongs to once it has stopped moving: a dialog that has just come
/// may still move into its place, and then not take the click. False when it never took one: the button is still
/// there, or it went before any click.
bool pressWhenStill(const test::SuiteRun &run, const test::Seen &part, const QString &text)
{
    constexpr int SettleMs = 100;
    const auto button = [&] {
        for (const test::Seen &seen : run.findAll("QAbstractButton")) {
            if (seen.window() == part.window() && seen.text == text)
                return seen;
        }
        return test::Seen();
    };
    QRect before;
    bool clicked = false;
    const auto pressed = [&] {
        const test::Seen seen = button();
        // A dialog that a busy machine closes late has still taken the click, and it does not come back to take
        // another.
        if (!seen)
            return clicked;
        if (std::exchange(before, seen.rect) == seen.rect) {
            test::click(seen.rect.center());
            clicked = true;
            return QTest::qWaitFor([&] { return !button(); }, SettleMs * 10);
        }
        QTest::qWait(SettleMs);
        return false;
    };
    return part && QTest::qWaitFor(pressed, test::Patience);
}

/// Whether the backup that the application has on record for the document holds the text. A backup counts only once
/// it is on record, where a reload looks for it; its file is written first.
bool isBackedUp(const QString &appName, const QString &document, const QByteArray &text)
{
    const QString backup = recordedBackupOf(appName, document);
    return !backup.isEmpty() && test::readFile(backup).contains(text);
}

/// The shell, signed in as alice, with a.docx of the cloud opened with its link; where the test types into it, the text
/// is at its end and in a backup.
class KeptDocument
{
public:
    explicit KeptDocument(const QString &typed)
        : service(test::serveWithAlice(run))
        , text(QStringLiteral("kept words") + typed)
    {
        shell = launchSignedIn(run);
        QVERIFY(shell);
        link = putFile(run, "a.docx", "kept words");
        QVERIFY(!link.isEmpty());
        QCOMPARE(run.awaitExit(run.launch({link})), 0);
        QVERIFY(run.awaitEditing("kept words"));
        const QStringList copies = cacheFiles(run, fileIdOf(link));
        QCOMPARE(copies.size(), 1);
        copy = copies[0];
        if (!typed.isEmpty()) {
            test::pressKeys("ctrl+End");
            run.type(typed);
            QVERIFY(run.awaitEditing(text));
            E2E_VERIFY(isBackedUp("ardo", copy, text.toUtf8()));
        }
    }

    /// The test's rows: the document as it was opened, and with text typed into it.
    static void savedOrTypedInto()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("saved") << QString();
        QTest::newRow("typed into") << QString(" more");
    }

    /// Kills the shell; whether it has gone, and every program of the run with it but the cloud service.
    [[nodiscard]] bool killShell()
    {
        shell->kill();
        if (!shell->waitForFinished(test::Patience))
            return false;
        const auto onlyTheService = [&] { return run.processes() == QList<qint64>{service->processId()}; };
        return QTest::qWaitFor(onlyTheService, test::Patience);
    }

    /// Closes the document's tab and changes its copy, as the user may; false, the test failed, when that or the
    /// document's opening did not work. The start page then lists the document as a recent one, at `row`.
    [[nodiscard]] bool closedWithItsCopyChanged()
    {
        if (!QTest::currentTestFailed()) {
            row = test::closeAndChangeTheCopy(run, copy, Changed);
            changedAt = QFileInfo(copy).lastModified();
        }
        return !QTest::currentTestFailed();
    }

    /// Whether the cache keeps the changed copy as it is for as long as a download would take, and in the end nothing
    /// else of the document. A download cancelled before the service answered its start may have begun its part
    /// beside the copy by the time the cancel reaches the service, which then removes it.
    [[nodiscard]] bool keepsTheChangedCopy()
    {
        constexpr int DownloadMs = 5000;
        const auto touched = [&] {
            return QFileInfo(copy).lastModified() != changedAt || test::readFile(copy) != Changed;
        };
        if (QTest::qWaitFor(touched, DownloadMs))
            return false;
        const bool alone =
            QTest::qWaitFor([&] { return cacheFiles(run, fileIdOf(link)) == QStringList{copy}; }, test::Patience);
        return alone && !touched();
    }

    test::SuiteRun run;
    const OwnProcess service;
    QProcess *shell = nullptr;
    QString link;
    /// The one copy of it that the cache holds.
    QString copy;
    static constexpr const char *Changed = "changed here";
    QDateTime changedAt;
    /// The start page's row of the document, once its tab has closed.
    test::Seen row;
    /// What the document holds when it has been opened and typed into.
    const QString text;
};

} // namespace

class TestCloudOpen : public QObject
{
    Q_OBJECT

private slots:
    // A link opens its file in a tab with the ring, and then the document; the copy is the stored version. The link
    // again brings that tab back; further links give their own tabs, the last in front.
    void aLinkOpensTheStoredVersionOnce()
    {
        test::SuiteRun run;
        const OwnProcess service = test::serveWithAlice(run);
        QVERIFY(service && launchSignedIn(run));
        const QByteArray words = "cloud words";
        const QString link = putFile(run, "a.docx", words);
        QVERIFY(!link.isEmpty());

        QCOMPARE(run.awaitExit(run.launch({link})), 0);
        QVERIFY(run.await("ZDrovRingsProgressBar"));
        QVERIFY(run.awaitEditing(words));
        QCOMPARE(run.tabs(), QStringList{"a.docx"});
        const QStringList copies = cacheFiles(run, fileIdOf(link));
        QCOMPARE(copies.size(), 1);
        QCOMPARE(QFileInfo(copies[0]).fileName(), "a.docx");
        QCOMPARE(test::readFile(copies[0]), words);

        const QString second = putFile(run, "b.docx", "second words");
        const QString third = putFile(run, "c.docx", "third words");
        QCOMPARE(run.awaitExit(run.launch({link})), 0);
        // A document that opens comes to the front, so each is waited for: one that came later would take the front.
        QCOMPARE(run.awaitExit(run.launch({second})), 0);
        QVERIFY(run.awaitEditing("second words"));
        QCOMPARE(run.awaitExit(run.launch({third})), 0);
        QVERIFY(run.awaitEditing("third words"));
        QCOMPARE(run.sortedTabs().join(","), "a.docx,b.docx,c.docx");
        QCOMPARE(run.currentTab(), "c.docx");
        QCOMPARE(run.awaitExit(run.launch({link})), 0);
        QVERIFY(run.awaitEditing(words));
        QCOMPARE(documentTabs(run), 3);
    }

    // A link opened again while the service has not yet answered the first start of its download gives one tab and
    // one whole copy, with no partial one left.
    void aLinkOpenedTwiceAtOnceLandsOnce()
    {
        test::SuiteRun run;
        const OwnProcess service = test::serveWithAlice(run);
        QVERIFY(service && launchSignedIn(run));
        const QByteArray words = "words once";
        const QString link = putFile(run, "a.docx", words);
        QVERIFY(!link.isEmpty());

        QVERIFY(test::signalService(run, SIGSTOP));
        QCOMPARE(run.awaitExit(run.launch({link})), 0);
        E2E_COMPARE(run.currentTab(), "a.docx");
        QCOMPARE(run.awaitExit(run.launch({link})), 0);
        QVERIFY(test::signalService(run, SIGCONT));
        QVERIFY2(run.awaitEditing(words), qPrintable(run.describeScreen()));
        QCOMPARE(run.tabs(), QStringList{"a.docx"});
        const QStringList copies = cacheFiles(run, fileIdOf(link));
        QCOMPARE(copies.size(), 1);
        QCOMPARE(QFileInfo(copies[0]).fileName(), "a.docx");
        QCOMPARE(test::readFile(copies[0]), words);
    }

    // Signed out, the link's tab says so at once and fetches nothing; signed in again, the tab opens the file.
    void signedOutTheTabAsksForALoginAndTheLoginOpensTheFile()
    {
        test::SuiteRun run({"cloudprobe"});
        const OwnProcess service = test::serveWithAlice(run);
        QVERIFY(service && launchSignedIn(run));
        const QString link = putFile(run, "a.docx", "cloud words");
        QVERIFY(!link.isEmpty() && test::runCloudService({"logout"}));
        E2E_VERIFY(QString::fromUtf8(test::readFile(run.path("cloudevents"))).endsWith("login -\n"));

        QCOMPARE(run.awaitExit(run.launch({link})), 0);
        QVERIFY(run.await("QLabel", Offline));
        QVERIFY(cacheFiles(run, fileIdOf(link)).isEmpty());
        test::placeFile(run.path("cloudrequest"), "login");
        signInWithForm(run);
        QVERIFY(run.awaitEditing("cloud words"));
        QCOMPARE(run.tabs(), QStringList{"a.docx"});
    }

    // Without the service the tab fails at once, and the shell opens, switches and closes its documents as ever.
    void withoutTheServiceTheTabFailsAndNothingWaits()
    {
        test::SuiteRun run;
        test::writeFile(run.path("b.docx"), "local words");
        QProcess *shell = run.start({linkTo("1", "a.docx")});
        QVERIFY(shell);
        QVERIFY(run.await("QLabel", Offline));
        QCOMPARE(run.awaitExit(run.launch({"b.docx"})), 0);
        QVERIFY(run.awaitEditing("local words"));
        test::pressKeys("ctrl+shift+Tab");
        E2E_COMPARE(run.currentTab(), "a.docx");
        QVERIFY(run.processes("serve").isEmpty());
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
    }

    // A stopped service answers nothing. Cancel works while the tab waits for it; past the limit the tab says that the
    // service did not answer and offers Retry, which opens the file once the service goes on.
    void aStoppedServiceEndsTheWaitWithRetry()
    {
        test::SuiteRun run;
        const OwnProcess service = test::serveWithAlice(run);
        QVERIFY(service && launchSignedIn(run));
        const QByteArray words = "cloud words";
        const QString link = putFile(run, "a.docx", words);
        QVERIFY(!link.isEmpty());

        QVERIFY(test::signalService(run, SIGSTOP));
        QCOMPARE(run.awaitExit(run.launch({link})), 0);
        const test::Seen cancel = run.await("QPushButton", "Cancel");
        QVERIFY(cancel && cancel.is("enabled"));
        QVERIFY(run.click("QPushButton", "Cancel") && run.await("QPushButton", "Retry"));

        QElapsedTimer waited;
        waited.start();
        QVERIFY(run.click("QPushButton", "Retry") && run.await("QPushButton", "Cancel"));
        constexpr int Limit = ZDrovCloudFileDownload::AnswerLimitMs;
        const QString said = QString("The cloud service did not answer within %1 seconds.").arg(Limit / 1000);
        QVERIFY(QTest::qWaitFor([&] { return bool(run.find("QLabel", said)); }, Limit + test::Patience));
        QVERIFY2(waited.elapsed() >= Limit, qPrintable(QString::number(waited.elapsed())));
        const test::Seen retry = run.await("QPushButton", "Retry");
        QVERIFY(retry && retry.is("enabled"));
        run.savePicture("cloud-service-did-not-answer");

        QVERIFY(test::signalService(run, SIGCONT));
        QVERIFY(run.click("QPushButton", "Retry"));
        QVERIFY(run.awaitEditing(words));
        QCOMPARE(run.tabs(), QStringList{"a.docx"});
        QCOMPARE(cacheFiles(run, fileIdOf(link)).size(), 1);
    }

    // A socket in the service's place that takes the connection and never answers keeps no tab waiting either.
    void aSocketThatNeverAnswersEndsTheWait()
    {
        test::SuiteRun run;
        const std::unique_ptr<os::LocalListener> silent = os::LocalListener::atPath(ZCloudSvrProxy::lumoSocketPath());
        QVERIFY(silent && silent->isListening());
        QElapsedTimer waited;
        waited.start();
        QVERIFY(run.start({linkTo("1", "a.docx")}));
        const test::Seen cancel = run.await("QPushButton", "Cancel");
        QVERIFY(cancel && cancel.is("enabled"));
        constexpr int Limit = ZDrovCloudFileDownload::AnswerLimitMs;
        const QString said = QString("The cloud service did not answer within %1 seconds.").arg(Limit / 1000);
        QVERIFY(QTest::qWaitFor([&] { return bool(run.find("QLabel", said)); }, Limit + test::Patience));
        QVERIFY(waited.elapsed() >= Limit);
        QVERIFY(run.await("QPushButton", "Retry"));
    }

    // Signing out while the file comes cancels its download at the service, and nothing opens it afterwards.
    void signingOutCancelsTheDownload()
    {
        test::SuiteRun run;
        const OwnProcess service = test::serveWithAlice(run);
        QVERIFY(service && launchSignedIn(run));
        const QString link = putFile(run, "big.docx", QByteArray(LargeFileBytes, 'x'));
        QVERIFY(!link.isEmpty());
        QCOMPARE(run.awaitExit(run.launch({link})), 0);
        QVERIFY(awaitPartialCopy(run, fileIdOf(link)));

        // The copy waits until the sign-out has reached the service.
        QVERIFY(test::signalService(run, SIGSTOP));
        QProcess logout;
        logout.start(os::programPath(os::Program::CloudService), {"logout"});
        QVERIFY(logout.waitForStarted(test::Patience));
        QVERIFY(test::signalService(run, SIGCONT));
        QVERIFY(logout.waitForFinished(test::Patience) && logout.exitCode() == 0);
        QVERIFY(run.await("QLabel", Offline));
        QVERIFY(cacheStaysEmpty(run, fileIdOf(link)));
        QVERIFY(!run.find("QPlainTextEdit"));
        QVERIFY(run.find("QPushButton", "Retry"));
    }

    // A service that dies while the file comes leaves the tab failed with Retry; its partial copy never opens.
    void aKilledServiceFailsTheDownload()
    {
        test::SuiteRun run;
        OwnProcess service = test::serveWithAlice(run);
        QVERIFY(service && launchSignedIn(run));
        const QString link = putFile(run, "big.docx", QByteArray(LargeFileBytes, 'x'));
        QVERIFY(!link.isEmpty());
        QCOMPARE(run.awaitExit(run.launch({link})), 0);
        QVERIFY(awaitPartialCopy(run, fileIdOf(link)));

        QVERIFY(test::signalService(run, SIGKILL));
        // Until it has gone it holds the service's place, and the new one would leave at once.
        QVERIFY(service->waitForFinished(test::Patience));
        service = test::serveCloud(run);
        QVERIFY(run.await("QPushButton", "Retry"));
        // The download was the killed service's, and its start took the partial copy away.
        QVERIFY2(run.find("QLabel", "The cloud service stopped during the download of big.docx."),
                 qPrintable(run.describeScreen()));
        QVERIFY(cacheFiles(run, fileIdOf(link)).isEmpty());
        QVERIFY(!run.find("QPlainTextEdit"));
    }

    // An unknown file says that it does not exist. Another account's file, which its owner has not shared, says in its
    // own tab that this account may not open it, however it is opened: by a later launch's link, Retry, its recent
    // entry, or a start with its link; nothing of it comes to this machine.
    void aMissingOrForeignFileSaysWhy()
    {
        test::SuiteRun run({"cloudprobe"});
        QVERIFY(test::runCloudService({"account", "add", "bob"}, "pw\n"));
        const OwnProcess service = test::serveWithAlice(run);
        QProcess *shell = launchSignedIn(run);
        QVERIFY(shell);
        const QString foreign = putFile(run, "b&c=d.docx", "alice's words");
        QVERIFY(!foreign.isEmpty());
        QCOMPARE(run.awaitExit(run.launch({foreign})), 0);
        QVERIFY(run.awaitEditing("alice's words"));
        const QString id = fileIdOf(foreign);
        const QString aliceCopy = cacheFiles(run, id).value(0);
        test::pressKeys("ctrl+w");
        E2E_VERIFY(run.tabs().isEmpty());
        const test::Seen row = run.await("Row", aliceCopy);
        QVERIFY2(row, qPrintable(run.describeScreen()));
        QVERIFY(test::runCloudService({"logout"}));
        test::placeFile(run.path("cloudrequest"), "login");
        test::signInWithLoginForm(run, "bob", "pw");
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(run.awaitExit(run.launch({linkTo("999", "gone.docx")})), 0);
        QVERIFY(run.await("QLabel", "The file does not exist"));
        test::pressKeys("ctrl+w");
        E2E_VERIFY(run.tabs().isEmpty());

        const QString said = ZDrovWindowLoadingWidget::permissionDeniedText("b&c=d.docx");
        const auto refused = [&] {
            if (!run.await("QLabel", said)) {
                qWarning("%s", qPrintable(run.describeScreen()));
                return false;
            }
            return run.tabs() == QStringList{"b&c=d.docx"} && run.find("QPushButton", "Retry")
                   && !run.find("QPlainTextEdit");
        };
        QCOMPARE(run.awaitExit(run.launch({foreign})), 0);
        QVERIFY(refused());
        E2E_VERIFY(test::hasSettled(run.find("ZDrovTab", "b&c=d.docx")));
        run.savePicture("foreign-file-refused");
        // Retry asks the service again, which refuses again.
        const auto refusals = [&] { return test::shellLines(run, "may not open cloud file " + id).size(); };
        const int before = refusals();
        QVERIFY(run.click("QPushButton", "Retry"));
        E2E_VERIFY(refusals() == before + 1);
        QVERIFY(refused());

        test::pressKeys("ctrl+w");
        E2E_VERIFY(run.tabs().isEmpty());
        test::click(run.await("Row", aliceCopy).rect.center());
        QVERIFY(refused());

        shell->terminate();
        QVERIFY(shell->waitForFinished(test::Patience));
        QVERIFY(run.start({foreign}));
        QVERIFY(refused());
        QVERIFY(test::shellLines(run, "plugin://pageCloudDocs").isEmpty());
        QCOMPARE(cacheFiles(run, id), QStringList{aliceCopy});
    }

    void aSignInLoadsTheTabsThatWaitedForIt_data()
    {
        QTest::addColumn<bool>("fromRecent");
        QTest::addColumn<QString>("account");
        QTest::newRow("link, owner") << false << "alice";
        QTest::newRow("recent entry, owner") << true << "alice";
        QTest::newRow("link, another account") << false << "bob";
    }

    // A cloud document opened while nobody is signed in says that the account is offline; the sign-in that those
    // words ask for loads it, with no Retry, while an account that may not open it is told so.
    void aSignInLoadsTheTabsThatWaitedForIt()
    {
        QFETCH(bool, fromRecent);
        QFETCH(QString, account);
        test::SuiteRun run({"cloudprobe"});
        QVERIFY(test::runCloudService({"account", "add", "bob"}, "pw\n"));
        const OwnProcess service = test::serveWithAlice(run);
        QVERIFY(service && launchSignedIn(run));
        const QString link = putFile(run, "report.docx", "cloud words");
        QVERIFY(!link.isEmpty());
        QCOMPARE(run.awaitExit(run.launch({link})), 0);
        QVERIFY(run.awaitEditing("cloud words"));
        const QString copy = cacheFiles(run, fileIdOf(link)).value(0);
        test::pressKeys("ctrl+w");
        E2E_VERIFY(run.tabs().isEmpty());
        QVERIFY(test::runCloudService({"logout"}));
        E2E_COMPARE(test::lastLogin(run), QString("login -"));

        if (fromRecent)
            test::click(run.await("Row", copy).rect.center());
        else
            QCOMPARE(run.awaitExit(run.launch({link})), 0);
        QVERIFY2(run.await("QLabel", "The account is offline. Please login again"), qPrintable(run.describeScreen()));
        QVERIFY(run.find("QPushButton", "Retry"));

        test::placeFile(run.path("cloudrequest"), "login");
        test::signInWithLoginForm(run, account, account == "alice" ? "secret" : "pw");
        if (QTest::currentTestFailed())
            return;
        if (account == "alice") {
            QVERIFY2(run.awaitEditing("cloud words"), qPrintable(run.describeScreen()));
        } else {
            QVERIFY2(run.await("QLabel", ZDrovWindowLoadingWidget::permissionDeniedText("report.docx")),
                     qPrintable(run.describeScreen()));
            QVERIFY(!run.find("QLabel", "The account is offline. Please login again"));
        }
        E2E_COMPARE(run.tabs(), QStringList{"report.docx"});
    }

    // A tab closed before the service has answered the start of its download, and one closed after, both end the
    // download there.
    void aCancelledDownloadLeavesNoFile()
    {
        test::SuiteRun run;
        const OwnProcess service = test::serveWithAlice(run);
        QVERIFY(service && launchSignedIn(run));
        const QString early = putFile(run, "early.docx", QByteArray(LargeFileBytes, 'x'));
        const QString late = putFile(run, "late.docx", QByteArray(LargeFileBytes, 'y'));
        QVERIFY(!early.isEmpty() && !late.isEmpty());

        QVERIFY(test::signalService(run, SIGSTOP));
        QCOMPARE(run.awaitExit(run.launch({early})), 0);
        E2E_COMPARE(run.currentTab(), "early.docx");
        test::pressKeys("ctrl+w");
        E2E_VERIFY(run.tabs().isEmpty());
        QVERIFY(test::signalService(run, SIGCONT));
        QVERIFY(cacheStaysEmpty(run, fileIdOf(early)));

        QCOMPARE(run.awaitExit(run.launch({late})), 0);
        QVERIFY(awaitPartialCopy(run, fileIdOf(late)));
        // The copy waits while the user closes the tab.
        QVERIFY(test::signalService(run, SIGSTOP));
        test::pressKeys("ctrl+w");
        E2E_VERIFY(run.tabs().isEmpty());
        QVERIFY(test::signalService(run, SIGCONT));
        E2E_VERIFY(cacheFiles(run, fileIdOf(late)).isEmpty());
        QVERIFY(cacheStaysEmpty(run, fileIdOf(late)));
    }
    // Cancel on the tab of a recent cloud document, pressed while the service is stopped, ends the download: the tab
    // says so, and once the service goes on nothing rewrites the copy that the cache held, the user's own changes to
    // it included, and nothing opens.
    void aCancelledDownloadOfARecentDocumentLeavesItsCopy()
    {
        KeptDocument opened({});
        if (!opened.closedWithItsCopyChanged())
            return;
        test::SuiteRun &run = opened.run;

        QVERIFY(test::signalService(run, SIGSTOP));
        test::click(opened.row.rect.center());
        QVERIFY(run.click("QPushButton", "Cancel"));
        QVERIFY(run.await("QLabel", "The download was cancelled"));
        QVERIFY(run.await("QPushButton", "Retry"));
        QVERIFY(!run.find("QLabel", "Loading "));

        QVERIFY(test::signalService(run, SIGCONT));
        QVERIFY(opened.keepsTheChangedCopy());
        QVERIFY(!run.find("QPlainTextEdit"));
        QVERIFY(run.find("QLabel", "The download was cancelled"));
    }

    // A Cancel that reaches the service after a progress query that was waiting there, for a download that had
    // already ended, as when the service was held up while the user pressed Cancel: the copy stays as it was and the
    // tab says that the download was cancelled.
    void aCancelAfterAQueryForAnEndedDownloadLeavesTheCopy()
    {
        KeptDocument opened({});
        if (!opened.closedWithItsCopyChanged())
            return;
        test::SuiteRun &run = opened.run;
        QProcess *shell = opened.shell;
        // The cloud's version has grown large meanwhile, so that its download takes many turns of the service's loop.
        const QString fileId = fileIdOf(opened.link);
        test::growFirstVersion(run, fileId);

        // The shell is held while the download runs, so that it learns nothing of its end; the service is held once
        // it has ended, and the shell then asks for the progress, which waits there.
        test::click(opened.row.rect.center());
        const auto part = [&] {
            const QStringList files = cacheFiles(run, fileId);
            const auto found =
                std::find_if(files.begin(), files.end(), [](const QString &path) { return path.endsWith(".part"); });
            return found == files.end() ? QString() : *found;
        };
        QVERIFY(QTest::qWaitFor([&] { return !part().isEmpty(); }, test::Patience));
        QVERIFY(test::signalProcess(*shell, SIGSTOP));
        const bool ended = QTest::qWaitFor([&] { return QFileInfo(part()).size() == LargeFileBytes; }, test::Patience);
        const bool held = test::signalService(run, SIGSTOP);
        QVERIFY(test::signalProcess(*shell, SIGCONT));
        QVERIFY(ended && held);
        QTest::qWait(4 * ZDrovCloudFileDownload::ProgressIntervalMs);
        QVERIFY2(run.click("QPushButton", "Cancel"), qPrintable(run.describeScreen()));
        QVERIFY(run.await("QLabel", "The download was cancelled"));

        // The service answers the query, telling the end, then takes the cancel, which deletes the part.
        QVERIFY(test::signalService(run, SIGCONT));
        QVERIFY2(QTest::qWaitFor([&] { return part().isEmpty(); }, test::Patience),
                 qPrintable(cacheFiles(run, fileId).join(", ")));
        E2E_VERIFY(!serviceLines(run, "cancelled after its end was told").isEmpty());
        QVERIFY(opened.keepsTheChangedCopy());
        QVERIFY(!run.find("QPlainTextEdit"));
        QVERIFY(run.find("QLabel", "The download was cancelled"));
        QVERIFY(run.find("QPushButton", "Retry"));
    }

    // A download whose service is killed leaves the copy that this machine had, and the tab offers it: it opens as it
    // is.
    void aKilledServiceLeavesTheCopyOnThisMachineToOpen()
    {
        KeptDocument opened({});
        if (!opened.closedWithItsCopyChanged())
            return;
        test::SuiteRun &run = opened.run;
        const QString fileId = fileIdOf(opened.link);
        test::growFirstVersion(run, fileId);

        test::click(opened.row.rect.center());
        QVERIFY(QTest::qWaitFor([&] { return cacheFiles(run, fileId).size() == 2; }, test::Patience));
        QVERIFY(test::signalService(run, SIGKILL));
        QVERIFY(run.await("QLabel", "The cloud service stopped during the download of a.docx."));
        const test::Seen link = run.await("ZLiteClickableLabel", "view cached files");
        QVERIFY2(link, qPrintable(run.describeScreen()));
        run.savePicture("killed-service-cached-copy");
        test::click(link.rect.center());
        QVERIFY2(run.awaitEditing(KeptDocument::Changed), qPrintable(run.describeScreen()));
        QCOMPARE(run.tabs(), QStringList{"a.docx"});
    }

    // A cloud document torn off into a window of its own moves there as it is: its copy is not fetched again under the
    // document, so its next save is stored at once, whether the user saves or closes it with "Save", without asking
    // whether to replace changes by another program.
    void aTornOffDocumentKeepsItsCopy_data()
    {
        QTest::addColumn<bool>("closing");
        QTest::newRow("saved") << false;
        QTest::newRow("closed with Save") << true;
    }

    void aTornOffDocumentKeepsItsCopy()
    {
        QFETCH(bool, closing);
        test::DraggingRun run;
        const OwnProcess service = test::serveWithAlice(run);
        QVERIFY(service && launchSignedIn(run));
        test::writeFile(run.path("b.docx"), "local words");
        QCOMPARE(run.awaitExit(run.launch({"b.docx"})), 0);
        QVERIFY(run.awaitEditing("local words") && run.makeRoom());
        const QString link = putFile(run, "a.docx", "cloud words");
        QVERIFY(!link.isEmpty());
        QCOMPARE(run.awaitExit(run.launch({link})), 0);
        QVERIFY(run.awaitEditing("cloud words"));
        const QString copy = cacheFiles(run, fileIdOf(link)).value(0);
        const QDateTime written = QFileInfo(copy).lastModified();

        QVERIFY(run.tearOff("a.docx"));
        QVERIFY(run.shows("a.docx", "cloud words"));
        // A download that the move started would have replaced the copy by then.
        constexpr int DownloadMs = 5000;
        QVERIFY(!QTest::qWaitFor([&] { return QFileInfo(copy).lastModified() != written; }, DownloadMs));
        test::pressKeys("ctrl+End");
        test::SuiteRun::type(" moved");
        QVERIFY(run.awaitEditing("cloud words moved"));
        if (closing) {
            test::pressKeys("ctrl+w");
            QVERIFY(pressWhenStill(run, run.await("QLabel", "Save changes to “a.docx”?"), "Save"));
            E2E_VERIFY(!run.tabs().contains("a.docx"));
        } else {
            test::pressKeys("ctrl+s");
        }
        const QString stored =
            run.environment().value("XDG_DATA_HOME") + QString("/ardooffice/cloud/store/%1/v2").arg(fileIdOf(link));
        QTRY_VERIFY2_WITH_TIMEOUT(test::readFile(stored) == "cloud words moved", qPrintable(run.describeScreen()),
                                  test::Patience);
        QVERIFY(!run.find("QDialog"));
    }

    // A shell started with the link, the account signed in at the service, downloads it as soon as it has
    // connected, however soon after its start it asks.
    void aStartWithTheLinkOpensTheDocument()
    {
        test::SuiteRun run;
        const OwnProcess service = test::serveWithAlice(run);
        QProcess *shell = launchSignedIn(run);
        QVERIFY(shell);
        const QString link = putFile(run, "a.docx", "cold words");
        QVERIFY(!link.isEmpty());
        shell->terminate();
        QVERIFY(shell->waitForFinished(test::Patience));

        QVERIFY(run.start({link}));
        QVERIFY2(run.awaitEditing("cold words"), qPrintable(run.describeScreen()));
        QCOMPARE(run.tabs(), QStringList{"a.docx"});
    }

    // The start page lists the cloud document that was opened by the file's own name, and opens it as the cloud file,
    // fetched again, not as the copy that the cache held.
    void theStartPageListsACloudDocumentAndOpensItFromTheCloud()
    {
        KeptDocument opened({});
        if (QTest::currentTestFailed())
            return;
        test::SuiteRun &run = opened.run;
        const auto record = [&] {
            const QJsonArray rows =
                QJsonDocument::fromJson(test::readFile(zrt::dirs::officeData() + "/recentfiles.json")).array();
            for (const QJsonValue row : rows) {
                if (row["path"].toString() == opened.copy)
                    return row.toObject();
            }
            return QJsonObject();
        };
        E2E_COMPARE(record().value("fileId").toString(), fileIdOf(opened.link));
        QCOMPARE(record().value("name").toString(), QString("a.docx"));

        test::pressKeys("ctrl+w");
        E2E_VERIFY(run.tabs().isEmpty());
        const test::Seen row = run.await("Row", opened.copy);
        QVERIFY2(row, qPrintable(run.describeScreen()));
        run.savePicture("finish/recent-cloud-document");
        QVERIFY(QFile::remove(opened.copy));
        test::click(row.rect.center());
        QVERIFY2(run.awaitEditing(opened.text), qPrintable(run.describeScreen()));
        QCOMPARE(run.tabs(), QStringList{"a.docx"});
        QCOMPARE(cacheFiles(run, fileIdOf(opened.link)), QStringList{opened.copy});

        // The start page's search finds it by its name and opens it the same way.
        test::pressKeys("ctrl+w");
        E2E_VERIFY(run.tabs().isEmpty());
        QVERIFY(QFile::remove(opened.copy));
        QVERIFY(run.click("ZStartPage-Search"));
        run.type("a.doc");
        QVERIFY(run.await("Row", "a.docx"));
        test::pressKeys("Return");
        QVERIFY2(run.awaitEditing(opened.text), qPrintable(run.describeScreen()));
        QCOMPARE(run.tabs(), QStringList{"a.docx"});
    }

    // A shell started with the link while no service runs, the account's login lasting from an earlier run, starts
    // the service for the download, which waits for it, and opens the document signed in.
    void aStartWithTheLinkStartsTheServiceOfALastingLogin()
    {
        test::SuiteRun run({"cloudprobe"});
        QString link;
        const QString alice = test::leaveLastingLogin(run, "alice", "secret", [&] {
            link = putFile(run, "a.docx", "cold words");
            return !link.isEmpty();
        });
        QVERIFY(!alice.isEmpty());

        QVERIFY(run.start({link}));
        QVERIFY2(run.awaitEditing("cold words"), qPrintable(run.describeScreen()));
        QCOMPARE(run.tabs(), QStringList{"a.docx"});
        E2E_COMPARE(test::lastLogin(run), "login " + alice);
        QCOMPARE(run.processes("serve").size(), 1);
    }

    // The work area brings a killed shell's cloud documents back, from the backup one that held unsaved text, and
    // loads the one in front; each link then finds its tab, in front or not, as it did before the kill. Launches are
    // handled in their order, so each document that shows says that the link before it has been handled.
    void aLinkFindsTheDocumentThatAKilledShellBroughtBack_data() { KeptDocument::savedOrTypedInto(); }
    void aLinkFindsTheDocumentThatAKilledShellBroughtBack()
    {
        QFETCH(QString, typed);
        KeptDocument kept(typed);
        if (QTest::currentTestFailed())
            return;
        test::SuiteRun &run = kept.run;
        const QString other = putFile(run, "b.docx", "other words");
        QVERIFY(!other.isEmpty());
        QCOMPARE(run.awaitExit(run.launch({other})), 0);
        QVERIFY(run.awaitEditing("other words"));
        // The record of the tabs follows them.
        E2E_VERIFY(test::readFile(workAreaRecord()).contains("b.docx"));

        QVERIFY(kept.killShell());
        QVERIFY(run.start());
        E2E_COMPARE(run.sortedTabs().join(","), "a.docx,b.docx");
        E2E_COMPARE(run.currentTab(), "b.docx");

        for (const auto &[again, shown] :
             {std::pair(kept.link, kept.text), {other, "other words"}, {kept.link, kept.text}}) {
            QCOMPARE(run.awaitExit(run.launch({again})), 0);
            QVERIFY2(run.awaitEditing(shown), qPrintable(run.sortedTabs().join(",")));
        }
        QCOMPARE(run.sortedTabs().join(","), "a.docx,b.docx");
    }

    // A shell that a link starts after a kill opens that link before the work area brings the killed shell's tabs
    // back; the document is still one tab, which shows the text that the killed shell held, unsaved or not.
    void aLinkThatStartsTheShellAfterAKillKeepsOneTab_data() { KeptDocument::savedOrTypedInto(); }
    void aLinkThatStartsTheShellAfterAKillKeepsOneTab()
    {
        QFETCH(QString, typed);
        KeptDocument kept(typed);
        if (QTest::currentTestFailed())
            return;
        test::SuiteRun &run = kept.run;

        QVERIFY(kept.killShell());
        QVERIFY(run.start({kept.link}));
        QVERIFY2(run.awaitEditing(kept.text), qPrintable(run.describeScreen()));
        // The next launch is handled after the start's recovery: by then, no second tab has come, and no download
        // has replaced the text.
        QCOMPARE(run.awaitExit(run.launch({kept.link})), 0);
        QVERIFY2(run.awaitEditing(kept.text), qPrintable(run.describeScreen()));
        QCOMPARE(run.tabs(), QStringList{"a.docx"});
    }

    // A killed shell's cloud document whose account has signed out since does not come back at the next start, which
    // its account's login does not follow, neither from the record of the tabs nor from its backup; a local document
    // beside it does, and the cloud document's text stays in its backup.
    void aCloudDocumentOfAnAccountThatSignedOutStaysAway()
    {
        KeptDocument kept(" more");
        if (QTest::currentTestFailed())
            return;
        test::SuiteRun &run = kept.run;
        const QString local = run.path("b.docx");
        test::writeFile(local, "local words");
        QCOMPARE(run.awaitExit(run.launch({local})), 0);
        QVERIFY(run.awaitEditing("local words"));
        E2E_VERIFY(test::readFile(workAreaRecord()).contains("a.docx"));

        QVERIFY(kept.killShell());
        QVERIFY(test::runCloudService({"logout"}));
        QVERIFY(run.start());
        E2E_COMPARE(run.tabs(), QStringList{"b.docx"});
        // Nor once the service has answered the start, which it does at once.
        QVERIFY2(!QTest::qWaitFor([&] { return run.tabs().contains("a.docx"); }, 5000),
                 qPrintable(run.tabs().join(",")));
        QVERIFY(isBackedUp("ardo", kept.copy, kept.text.toUtf8()));
    }

    // The copy of a cloud document whose shell was killed with backed-up text is written meanwhile, as another shell's
    // save of the document writes it: the save of the text that comes back asks first, as that of a live document does,
    // and leaves the copy as it is when the user keeps it.
    void aRecoveredCloudDocumentAsksBeforeItsSaveReplacesAnotherVersion()
    {
        KeptDocument kept(" more");
        if (QTest::currentTestFailed())
            return;
        test::SuiteRun &run = kept.run;
        QVERIFY(kept.killShell());
        test::writeFile(kept.copy, "another shell's words");

        QVERIFY(run.start({kept.link}));
        QVERIFY2(run.awaitEditing(kept.text), qPrintable(run.describeScreen()));
        test::pressKeys("ctrl+s");
        QVERIFY2(run.await("QLabel", "“a.docx” was changed by another program"), qPrintable(run.describeScreen()));
        QVERIFY(run.click("QAbstractButton", "Cancel"));
        E2E_VERIFY(!run.find("QLabel", "“a.docx” was changed by another program"));
        QCOMPARE(test::readFile(kept.copy), QByteArray("another shell's words"));
        QVERIFY(run.find("ZDrovTab", "a.docx").is("subPageDirty"));
    }

    // The cloud file of a document whose shell was killed with backed-up text gets a newer version from elsewhere, as a
    // save on another machine stores it, while the copy here stays as it was: the save of the text that comes back asks
    // first, as for a copy that another program has written, and stores nothing over that version when the user keeps
    // it. Without a newer version the save asks nothing.
    void aRecoveredCloudDocumentAsksBeforeItsSaveStoresOverANewerVersion_data()
    {
        QTest::addColumn<bool>("newerVersion");
        QTest::newRow("a newer version from elsewhere") << true;
        QTest::newRow("no newer version") << false;
    }
    void aRecoveredCloudDocumentAsksBeforeItsSaveStoresOverANewerVersion()
    {
        QFETCH(bool, newerVersion);
        const QString asked = QStringLiteral("A newer version of “a.docx” is in the cloud");
        KeptDocument kept(" more");
        if (QTest::currentTestFailed())
            return;
        test::SuiteRun &run = kept.run;
        const QString fileId = fileIdOf(kept.link);
        QVERIFY(kept.killShell());
        if (newerVersion) {
            test::writeFile(run.path("elsewhere.docx"), "words of another machine");
            QCOMPARE(test::cloudServiceOutput({"put", run.path("elsewhere.docx"), "--version-of", fileId}), "2");
        }
        QCOMPARE(test::readFile(kept.copy), QByteArray("kept words"));

        QVERIFY(run.start({kept.link}));
        QVERIFY2(run.awaitEditing(kept.text), qPrintable(run.describeScreen()));
        test::pressKeys("ctrl+s");
        if (newerVersion) {
            QVERIFY2(run.await("QLabel", asked), qPrintable(run.describeScreen()));
            QVERIFY(run.click("QAbstractButton", "Cancel"));
            E2E_VERIFY(!run.find("QLabel", asked));
            QCOMPARE(test::readFile(kept.copy), QByteArray("kept words"));
            QCOMPARE(test::storedVersions(run, fileId), QStringList({"v1", "v2"}));
            QCOMPARE(test::storedVersion(run, fileId, 2), QByteArray("words of another machine"));
            QVERIFY(run.find("ZDrovTab", "a.docx").is("subPageDirty"));
            // Replaced when the user says so.
            QVERIFY(run.awaitEditing(kept.text));
            test::pressKeys("ctrl+s");
            QVERIFY(run.await("QLabel", asked) && run.click("QAbstractButton", "Replace"));
        }
        const int stored = newerVersion ? 3 : 2;
        QTRY_VERIFY_WITH_TIMEOUT(test::storedVersions(run, fileId).size() == stored, test::Patience);
        QCOMPARE(test::storedVersion(run, fileId, stored), kept.text.toUtf8());
        QVERIFY(!run.find("QLabel", asked));
        E2E_VERIFY(!run.find("ZDrovTab", "a.docx").is("subPageDirty"));
    }

    // Another machine stores a version of an open cloud document while it holds changes here, and another shell of
    // the account downloads that version into the copy. The save while the service is held up asks whether to replace
    // what that wrote; replaced, the text is kept on this computer, and neither the document process's upload nor the
    // shell's, which an OFD document's tab asks for, stores it over that version, which its changes did not begin
    // from. The next save asks about that version.
    void aSaveIsNotStoredOverAVersionThatAnotherShellDownloaded_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("uploaded by its document process") << "a.docx";
        QTest::newRow("also asked for by the shell") << "a.ofd";
    }
    void aSaveIsNotStoredOverAVersionThatAnotherShellDownloaded()
    {
        QFETCH(QString, name);
        const QString changed = QStringLiteral("“%1” was changed by another program").arg(name);
        const QString asked = QStringLiteral("A newer version of “%1” is in the cloud").arg(name);
        test::SuiteRun run;
        // An OFD document has a tab of the OFD application where each application has its own shell.
        const bool ofd = name.endsWith(".ofd");
        const QStringList application = ofd ? QStringList{"/drovane", "/ofd"} : QStringList();
        if (ofd)
            os::Registry(os::Hive::User, os::Registry::productKey("6.0/ardooffice/Application Settings"))
                .setValue("AppComponentMode", "drov_independ");
        const OwnProcess service = test::serveWithAlice(run);
        test::askForForcedLogin();
        run.launch(application);
        signInWithForm(run);
        QVERIFY(service && !QTest::currentTestFailed());
        const QString fileId = fileIdOf(putFile(run, name, "kept words"));
        QVERIFY(!fileId.isEmpty());
        const QString copy = downloadAsAShell(fileId);
        QVERIFY(!copy.isEmpty());
        QCOMPARE(run.awaitExit(run.launch(application + QStringList{copy})), 0);
        QVERIFY2(run.awaitEditing("kept words"), qPrintable(run.describeScreen()));
        test::pressKeys("ctrl+End");
        run.type(" more");
        QVERIFY(run.awaitEditing("kept words more"));
        test::writeFile(run.path("elsewhere.txt"), "words of another machine");
        QCOMPARE(test::cloudServiceOutput({"put", run.path("elsewhere.txt"), "--version-of", fileId}), "2");
        QCOMPARE(downloadAsAShell(fileId), copy);
        QCOMPARE(test::readFile(copy), QByteArray("words of another machine"));

        QVERIFY(test::signalService(run, SIGSTOP));
        test::pressKeys("ctrl+s");
        QVERIFY2(pressWhenStill(run, run.await("QLabel", changed), "Replace"), qPrintable(run.describeScreen()));
        E2E_COMPARE(test::readFile(copy), QByteArray("kept words more"));
        QVERIFY(test::signalService(run, SIGCONT));
        QTRY_VERIFY_WITH_TIMEOUT(!serviceLines(run, "is not stored over a later one").isEmpty(), test::Patience);

        test::pressKeys("ctrl+s");
        QVERIFY2(pressWhenStill(run, run.await("QLabel", asked), "Cancel"), qPrintable(run.describeScreen()));
        QCOMPARE(test::storedVersions(run, fileId), QStringList({"v1", "v2"}));
        QCOMPARE(test::storedVersion(run, fileId, 2), QByteArray("words of another machine"));
    }

    // Another machine stores a version of an open cloud document while it holds changes here: Ctrl+S asks before the
    // save goes over that version, stores nothing when the user cancels, replaces it when the user says so, which
    // leaves it among the file's versions, and keeps both when the user saves a copy.
    void anOpenCloudDocumentAsksBeforeItsSaveStoresOverAnotherMachinesVersion()
    {
        const QString asked = QStringLiteral("A newer version of “a.docx” is in the cloud");
        KeptDocument kept(" more");
        if (QTest::currentTestFailed())
            return;
        test::SuiteRun &run = kept.run;
        const QString fileId = fileIdOf(kept.link);
        // The question's own button: the shell may hold one of the same name behind the document.
        const auto answer = [&](const QString &button) {
            const test::Seen question = run.await("QLabel", asked);
            const QList<test::Seen> buttons = run.findAll("QAbstractButton");
            const auto found = std::find_if(buttons.begin(), buttons.end(), [&](const test::Seen &seen) {
                return seen.pid == question.pid && seen.text == button;
            });
            if (found != buttons.end())
                test::click(found->rect.center());
            return found != buttons.end();
        };
        test::writeFile(run.path("elsewhere.docx"), "words of another machine");
        QCOMPARE(test::cloudServiceOutput({"put", run.path("elsewhere.docx"), "--version-of", fileId}), "2");

        test::pressKeys("ctrl+s");
        QVERIFY2(run.await("QLabel", asked), qPrintable(run.describeScreen()));
        test::savePicture(test::grabScreen(), "cloud-version-question");
        QVERIFY(answer("Cancel"));
        E2E_VERIFY(!run.find("QLabel", asked));
        QCOMPARE(test::readFile(kept.copy), QByteArray("kept words"));
        QCOMPARE(test::storedVersions(run, fileId), QStringList({"v1", "v2"}));
        QVERIFY(run.find("ZDrovTab", "a.docx").is("subPageDirty"));

        QVERIFY(run.awaitEditing(kept.text));
        test::pressKeys("ctrl+s");
        QVERIFY(answer("Replace"));
        QTRY_VERIFY_WITH_TIMEOUT(test::storedVersions(run, fileId).size() == 3, test::Patience);
        QCOMPARE(test::storedVersion(run, fileId, 3), kept.text.toUtf8());
        QCOMPARE(test::storedVersion(run, fileId, 2), QByteArray("words of another machine"));
        E2E_VERIFY(!run.find("ZDrovTab", "a.docx").is("subPageDirty"));

        test::writeFile(run.path("elsewhere.docx"), "later words of another machine");
        QCOMPARE(test::cloudServiceOutput({"put", run.path("elsewhere.docx"), "--version-of", fileId}), "4");
        QVERIFY(run.awaitEditing(kept.text));
        run.type(" again");
        QVERIFY(run.awaitEditing(kept.text + " again"));
        test::pressKeys("ctrl+s");
        QVERIFY(answer("Save a Copy"));
        QVERIFY(run.chooseFile("mine.docx"));
        E2E_VERIFY(test::readFile(run.path("mine.docx")) == (kept.text + " again").toUtf8());
        QCOMPARE(test::storedVersion(run, fileId, 4), QByteArray("later words of another machine"));
        QCOMPARE(test::storedVersions(run, fileId), QStringList({"v1", "v2", "v3", "v4"}));
        E2E_VERIFY(run.tabs() == QStringList{"mine.docx"});
    }

    // A cloud document whose process was killed with backed-up text comes back with that text, and stays the cloud's:
    // when Reload File is pressed on its own tab, when it is pressed on another document of the process, after whose
    // close it comes to the front, and when another document starts the process anew before its tab is chosen.
    void aCrashedCloudDocumentComesBackFromItsBackup_data()
    {
        QTest::addColumn<QString>("restart");
        QTest::newRow("its own tab") << "alice.xlsx";
        QTest::newRow("another tab") << "two.xlsx";
        QTest::newRow("another document") << "three.xlsx";
    }
    void aCrashedCloudDocumentComesBackFromItsBackup()
    {
        QFETCH(QString, restart);
        test::SuiteRun run;
        const OwnProcess service = test::serveWithAlice(run);
        QVERIFY(service && launchSignedIn(run));
        const QString link = putFile(run, "alice.xlsx", "alice cells");
        QVERIFY(!link.isEmpty());
        test::writeFile(run.path("two.xlsx"), "two cells");
        test::writeFile(run.path("three.xlsx"), "three cells");
        QCOMPARE(run.awaitExit(run.launch({"two.xlsx"})), 0);
        QVERIFY(run.awaitEditing("two cells"));
        QCOMPARE(run.awaitExit(run.launch({link})), 0);
        QVERIFY(run.awaitEditing("alice cells"));
        test::pressKeys("ctrl+End");
        run.type(" 95");
        QVERIFY(run.awaitEditing("alice cells 95"));
        const QStringList copies = cacheFiles(run, fileIdOf(link));
        QCOMPARE(copies.size(), 1);
        E2E_VERIFY(isBackedUp("calq", copies[0], "alice cells 95"));

        if (restart == "two.xlsx")
            QVERIFY(run.click("ZDrovTab", "two.xlsx") && run.awaitEditing("two cells"));
        const QList<qint64> processes = run.processes("--app=calq");
        QCOMPARE(processes.size(), 1);
        ::kill(pid_t(processes[0]), SIGKILL);
        QVERIFY(run.await("ZDrovWindowCrashCenterWidget"));
        if (restart == "three.xlsx") {
            QCOMPARE(run.awaitExit(run.launch({"three.xlsx"})), 0);
            QVERIFY(run.awaitEditing("three cells"));
            QVERIFY(run.click("ZDrovTab", "alice.xlsx"));
        } else {
            QVERIFY(run.click("QAbstractButton", "Reload File"));
        }
        if (restart == "two.xlsx") {
            QVERIFY(run.awaitEditing("two cells"));
            test::pressKeys("ctrl+w");
            E2E_COMPARE(run.tabs(), QStringList{"alice.xlsx"});
        }
        QVERIFY2(run.awaitEditing("alice cells 95"), qPrintable(run.describeScreen()));
        QCOMPARE(run.currentTab(), "alice.xlsx");
        // It is still the cloud's: its save becomes the next version.
        const QString nextVersion = os::dataDir() + QString("/cloud/store/%1/v2").arg(fileIdOf(link));
        QVERIFY(!QFile::exists(nextVersion));
        test::pressKeys("ctrl+s");
        E2E_COMPARE(test::readFile(nextVersion), "alice cells 95");
    }

private:
    static QString workAreaRecord()
    {
        return QDir(os::dataDir() + "/workarea").entryInfoList({"*.json"}).value(0).filePath();
    }
};

DROV_GUI_TEST_MAIN(TestCloudOpen)
#include "tst_cloudopen.moc"
