#include "servedcloud.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include "dozovov/account/zcloudanswerlimit.h"
#include "os/paths.h"

#include <QElapsedTimer>
#include <QFile>

#include <csignal>

// What a cloud document's tab tells the user while the cloud service works for it, or does not: the share page that
// Copy Link's notice leads to, a failed upload's words and the wait for the versions, in a home as a first start
// leaves it.

namespace {

using test::OwnProcess;

const QString PaneLine = QStringLiteral("ZLiteTipLabel");
const QString ToastLine = QStringLiteral("ZLiteLabel");

/// A signed-in user with a cloud document open in its tab, the cloud service behind it.
class CloudTab
{
public:
    /// Without \a desktopBrowser the desktop has no web browser, as a new desktop may have none.
    explicit CloudTab(const QString &name, bool desktopBrowser = true)
        : name(name)
    {
        if (desktopBrowser)
            run.recordOpenedAddresses();
        else
            run.environment().remove("BROWSER");
        test::askForForcedLogin();
        test::setSwitches({{"CloudDocs", true}});
        service = test::serveWithAlice(run);
        QVERIFY(service && test::startSignedIn(run));
        test::writeFile(run.path(name), "words");
        fileId = test::cloudServiceOutput({"put", run.path(name)});
        QVERIFY(fileId.toLongLong() > 0);
        const QString link = test::cloudServiceOutput({"link", fileId});
        QCOMPARE(run.awaitExit(run.launch({link})), 0);
        QVERIFY2(run.awaitEditing("words"), qPrintable(run.describeScreen()));
    }

    [[nodiscard]] bool pause() const { return test::signalProcess(*service, SIGSTOP); }
    [[nodiscard]] bool resume() const { return test::signalProcess(*service, SIGCONT); }

    [[nodiscard]] bool chooseFromTabMenu(const QString &entry) const
    {
        return run.click("ZDrovTab", name, Qt::RightButton) && run.click("MenuItem", entry);
    }

    /// The address of the service's \a page of the file.
    QString pageAddress(const QString &page) const
    {
        return test::recordedServerAddress("root") + "/" + page + "/" + fileId;
    }

    /// What the user's browser was asked to open.
    QByteArray opened() const { return test::readFile(run.path("opened")); }

    /// Whether the service, taking up the call for the file's \a page after its deadline, refused it.
    [[nodiscard]] bool refusedAsLate(const QString &page) const
    {
        const QString said = QString("the %1 page of file %2 was asked for too long ago to be shown").arg(page, fileId);
        return QTest::qWaitFor(
            [&] { return QString::fromUtf8(test::readFile(os::dataDir() + "/log/zcloudservice.log")).contains(said); },
            test::Patience);
    }

    QStringList paneLines() const
    {
        QStringList lines;
        for (const test::Seen &line : run.findAll(PaneLine))
            lines.append(line.text);
        return lines;
    }

    test::SuiteRun run;
    OwnProcess service;
    QString fileId;
    const QString name;
};

/// Waits for \a kind with \a text until the limit, counted by \a waited, has passed and some more; whether it came, and
/// not before the limit.
bool cameWithin(const test::SuiteRun &run, const QString &kind, const QString &text, const QElapsedTimer &waited)
{
    const bool came = QTest::qWaitFor([&] { return bool(run.find(kind, text)); },
                                      int(cloudanswer::LimitMs + test::Patience - waited.elapsed()));
    return came && waited.elapsed() >= cloudanswer::LimitMs - 1000;
}

QString noAnswer(const QString &what)
{
    return cloudanswer::noAnswerText() + ". " + what;
}

} // namespace

class TestCloudTabNotices : public QObject
{
    Q_OBJECT

private slots:
    // The notice of a copied link that nobody else can open yet offers to start the collaboration: the button opens the
    // file's share page. With the service stopped the document says past the limit that the page cannot be shown, and
    // the service, once it goes on, does not open it late.
    void startCollaborationOpensTheSharePage()
    {
        CloudTab tab("plan.docx");
        if (QTest::currentTestFailed())
            return;

        QVERIFY(tab.chooseFromTabMenu("Copy Link"));
        QVERIFY(tab.run.await(ToastLine, "The link has been copied and is currently only accessible to you"));
        tab.run.savePicture("collaboration/notice");
        QVERIFY(tab.run.click("QAbstractButton", "Start collaboration"));
        E2E_COMPARE(tab.opened(), tab.pageAddress("share").toUtf8() + '\n');
        QVERIFY(!tab.run.find("QLabel", "Opening the share page of the file..."));
        QVERIFY(QFile::remove(tab.run.path("opened")));

        QVERIFY(tab.chooseFromTabMenu("Copy Link"));
        QVERIFY(tab.run.await("QAbstractButton", "Start collaboration"));
        QVERIFY(tab.pause());
        QElapsedTimer waited;
        waited.start();
        QVERIFY(tab.run.click("QAbstractButton", "Start collaboration"));
        // The document says what it waits for while it does.
        const QString waiting = QStringLiteral("Opening the share page of the file...");
        QVERIFY(tab.run.await("QLabel", waiting));
        tab.run.savePicture("collaboration/waiting");
        QVERIFY(cameWithin(tab.run, "QLabel", "“plan.docx” cannot be shared now", waited));
        QVERIFY(!tab.run.find("QLabel", waiting));
        QVERIFY(tab.run.find("QLabel", noAnswer("The share page of the file cannot be shown now.")));
        tab.run.savePicture("collaboration/not-answered");
        test::pressKeys("Return");
        E2E_VERIFY(!tab.run.find("QLabel", "“plan.docx” cannot be shared now"));
        QVERIFY(tab.resume());
        QVERIFY(tab.refusedAsLate("share"));
        QVERIFY(!QFile::exists(tab.run.path("opened")));
    }

    // In a home as a first start leaves it, the cloud module's own label panel is not there: the red mark of an upload
    // that the stopped service did not answer leads to the shell's pane, on the pointer and on a click, with the
    // reason and what becomes of the document.
    void aFailedUploadsMarkLeadsToItsWords()
    {
        CloudTab tab("Report.docx");
        if (QTest::currentTestFailed())
            return;
        QVERIFY(tab.pause());
        // The limit counts from the save: the clock starts before it, as the looks that follow take their time.
        QElapsedTimer waited;
        waited.start();
        test::SuiteRun::type("new ");
        test::pressKeys("ctrl+s");
        const QString said =
            noAnswer("The document is saved on this computer and goes to the cloud once the service answers.");
        const auto paneSays = [&] {
            const QStringList lines = tab.paneLines();
            return lines.contains("Upload failed") && lines.contains(said);
        };

        // Resting on the tab, as a user comes back to it now and then.
        const test::Seen onTab = tab.run.await("ZDrovTab", tab.name);
        QVERIFY(onTab);
        const QPoint away(onTab.rect.right() + 200, onTab.rect.center().y());
        const auto hoverSays = [&] {
            test::movePointer(away);
            test::movePointer(onTab.rect.center());
            return QTest::qWaitFor(paneSays, 3000);
        };
        QVERIFY(QTest::qWaitFor(hoverSays, cloudanswer::LimitMs + test::Patience));
        QVERIFY(waited.elapsed() >= cloudanswer::LimitMs - 1000);
        tab.run.savePicture("upload-mark/hover");

        // Away, and a click on the mark, after which the pointer goes on to where the pane shows: a pointer that only
        // passes over the tab shows none.
        const QList<test::Seen> lines = tab.run.findAll(PaneLine);
        QVERIFY(!lines.isEmpty());
        const QPoint onPane = lines.last().rect.center();
        test::movePointer(away);
        QVERIFY(QTest::qWaitFor([&] { return tab.paneLines().isEmpty(); }, test::Patience));
        test::Seen close;
        for (const test::Seen &button : tab.run.findAll("ZDrovWindowContainerTabCloseButton"))
            close = onTab.rect.contains(button.rect.center()) ? button : close;
        QVERIFY(close);
        // The mark stands left of the close button.
        test::click(QPoint(close.rect.left() - 15, onTab.rect.top() + 21));
        test::movePointer(onPane);
        QVERIFY(QTest::qWaitFor(paneSays, test::Patience));
        tab.run.savePicture("upload-mark/click");

        QVERIFY(tab.resume());
        QVERIFY(QTest::qWaitFor(
            [&] {
                test::movePointer(away);
                test::movePointer(onTab.rect.center());
                return QTest::qWaitFor([&] { return !tab.paneLines().filter("Recent save:").isEmpty(); }, 3000);
            },
            test::Patience));
    }

    // Version History says while it waits for a stopped service that it is opening the versions, until the limit says
    // that they cannot be shown; with the service running the page opens and no sign stays.
    void versionHistoryShowsThatItWaits()
    {
        CloudTab tab("plan.docx");
        if (QTest::currentTestFailed())
            return;
        const QString waiting = QStringLiteral("Opening the versions of the file...");

        QVERIFY(tab.pause());
        QVERIFY(tab.run.click("ZDrovTab", tab.name, Qt::RightButton));
        QElapsedTimer waited;
        waited.start();
        QVERIFY(tab.run.click("MenuItem", "Version History"));
        // It shows while the service has yet to answer, however long the look at it takes on a busy machine.
        QVERIFY(tab.run.await(ToastLine, waiting));
        QVERIFY(waited.elapsed() < cloudanswer::LimitMs - 6000);
        tab.run.savePicture("versions/waiting");
        // It stays while the wait lasts, past the time that a notice stays.
        QVERIFY(!QTest::qWaitFor([&] { return !tab.run.find(ToastLine, waiting); }, 6000));
        const QString failure = noAnswer("The versions of the file cannot be shown now.");
        QVERIFY(cameWithin(tab.run, ToastLine, failure, waited));
        QVERIFY(!tab.run.find(ToastLine, waiting));
        tab.run.savePicture("versions/not-answered");
        QVERIFY(tab.resume());
        QVERIFY(tab.refusedAsLate("history"));

        QVERIFY(tab.chooseFromTabMenu("Version History"));
        E2E_COMPARE(tab.opened(), tab.pageAddress("history").toUtf8() + '\n');
        E2E_VERIFY(!tab.run.find(ToastLine, waiting));
    }

    // On a desktop without a web browser, Version History shows the versions in a tab of the suite's own.
    void versionHistoryWithoutADesktopBrowserOpensInATab()
    {
        CloudTab tab("plan.docx", false);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(tab.chooseFromTabMenu("Version History"));
        QVERIFY2(
            QTest::qWaitFor([&] { return tab.run.tabs().contains("Version History of plan.docx"); }, test::Patience),
            qPrintable(tab.run.tabs().join(", ")));
        E2E_VERIFY(!tab.run.find(ToastLine, "Opening the versions of the file..."));
        E2E_VERIFY(test::hasSettled(tab.run.find("ZDrovTab", "Version History of plan.docx")));
        tab.run.savePicture("versions/own-tab");
    }
};

DROV_GUI_TEST_MAIN(TestCloudTabNotices)
#include "tst_cloudtabnotices.moc"
