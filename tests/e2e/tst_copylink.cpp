#include "servedcloud.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/http.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include "dozovov/account/zcloudanswerlimit.h"
#include "os/paths.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

#include <csignal>
#include <functional>

// Copy Link and Version History on the tab of a cloud document, with the real cloud service behind it.

namespace {

using test::OwnProcess;

const QString Kept = QStringLiteral("what the user copied before");

/// Puts a file of the home folder in the cloud and opens it by the link that the service gives, as a user would; its
/// id, or what went wrong.
QString openInTheCloud(test::SuiteRun &run, const QString &name, const QByteArray &words, QStringList options = {})
{
    test::writeFile(run.path(name), words);
    const QString id = test::cloudServiceOutput(QStringList{"put", run.path(name)} + options);
    if (id.isEmpty())
        return "not stored";
    const QString link = test::cloudServiceOutput({"link", id});
    if (!link.startsWith("zalardo://"))
        return "no link";
    if (const int code = run.awaitExit(run.launch({link})); code != 0)
        return "launch " + QString::number(code);
    if (!run.awaitEditing(QString::fromUtf8(words)))
        return "not opened: " + run.describeScreen();
    return id;
}

/// Signs alice in through the forced login, with \a switches on and the cloud service that the test runs, and opens
/// plan.docx of the home folder from the cloud; the file's id, or what went wrong.
QString openPlanSignedIn(test::SuiteRun &run, OwnProcess &service, const QJsonObject &switches = {})
{
    test::askForForcedLogin();
    if (!switches.isEmpty())
        test::setSwitches(switches);
    service = test::serveWithAlice(run);
    if (!service)
        return "no service";
    if (!test::startSignedIn(run))
        return "not signed in";
    return openInTheCloud(run, "plan.docx", "plain words");
}

bool copyLinkOfTab(const test::SuiteRun &run, const QString &tab)
{
    return run.click("ZDrovTab", tab, Qt::RightButton) && run.click("MenuItem", "Copy Link");
}

bool versionHistoryOfTab(const test::SuiteRun &run, const QString &tab)
{
    return run.click("ZDrovTab", tab, Qt::RightButton) && run.click("MenuItem", "Version History");
}

/// The address of the service's page of the versions of file \a id.
QString historyPage(const QString &id)
{
    return test::recordedServerAddress("root") + "/history/" + id;
}

QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

/// What a toast says when the stopped service has not answered \a what in time.
QString noAnswer(const QString &what)
{
    return cloudanswer::noAnswerText() + ". " + what;
}

/// Waits past the limit for the toast that says \a text; whether it came, and no sooner than the limit.
bool saidAfterTheLimit(const test::SuiteRun &run, const QString &text)
{
    QElapsedTimer waited;
    waited.start();
    const bool said =
        QTest::qWaitFor([&] { return bool(run.find("ZLiteLabel", text)); }, cloudanswer::LimitMs + test::Patience);
    return said && waited.elapsed() >= cloudanswer::LimitMs - 1000;
}

/// Whether nothing changes for as long as a late answer would take to change it.
bool staysSo(const std::function<bool()> &unchanged)
{
    constexpr int AnswerMs = 5000;
    return !QTest::qWaitFor([&] { return !unchanged(); }, AnswerMs);
}

/// Whether the cloud service, taking up a call for the \a page page of file \a id after its deadline, refuses it.
bool refusedAsLate(const QString &page, const QString &id)
{
    const QString said = QString("the %1 page of file %2 was asked for too long ago to be shown").arg(page, id);
    return QTest::qWaitFor(
        [&] { return QString::fromUtf8(test::readFile(os::dataDir() + "/log/zcloudservice.log")).contains(said); },
        test::Patience);
}

/// The body of the service's page at \a address, as a browser of this user gets it; empty unless it answers 200.
QByteArray pageAt(const QUrl &address)
{
    const test::HttpAnswer answer = test::httpGet(address, address.path(QUrl::FullyEncoded).toLatin1());
    return answer.status == 200 ? answer.body : QByteArray();
}

} // namespace

class TestCopyLink : public QObject
{
    Q_OBJECT

private slots:
    // As shipped the cloud documents' switch is off, and the tab's menu of a cloud document offers no Copy Link.
    void theShippedMenuHasNoCopyLink()
    {
        test::SuiteRun run;
        OwnProcess service;
        const QString id = openPlanSignedIn(run, service);
        QVERIFY2(id.toLongLong() > 0, qPrintable(id));

        QVERIFY(run.click("ZDrovTab", "plan.docx", Qt::RightButton));
        QVERIFY(run.await("MenuItem", "Version History"));
        QVERIFY(!run.find("MenuItem", "Copy Link"));
        test::pressKeys("Escape");
        E2E_VERIFY(!run.find("MenuItem", "Version History"));
    }

    // Version History opens the service's page of the file's versions in the user's browser.
    void versionHistoryShowsTheVersionsPage()
    {
        test::SuiteRun run;
        run.recordOpenedAddresses();
        OwnProcess service;
        const QString id = openPlanSignedIn(run, service);
        QVERIFY2(id.toLongLong() > 0, qPrintable(id));
        test::SuiteRun::type("new ");
        test::pressKeys("ctrl+s");
        E2E_VERIFY(QFile::exists(os::dataDir() + QString("/cloud/store/%1/v2").arg(id)));

        QVERIFY(versionHistoryOfTab(run, "plan.docx"));
        const QString address = historyPage(id);
        E2E_COMPARE(test::readFile(run.path("opened")), address.toUtf8() + '\n');
        const QByteArray page = pageAt(QUrl(address));
        QVERIFY2(page.contains("<title>Version History of plan.docx</title>"), page.constData());
        QVERIFY(page.contains("<td>2 (current)</td>"));
        QVERIFY(page.contains("<td>1</td>"));
        QVERIFY(page.contains("<td>15 bytes</td>"));
        QVERIFY(page.contains("<td>11 bytes</td>"));
    }

    // With the service stopped, Version History says after the limit that the versions cannot be shown; once the
    // service goes on, that late call opens nothing, and the next one opens the page.
    void aStoppedServiceShowsNoVersionsLate()
    {
        test::SuiteRun run;
        run.recordOpenedAddresses();
        OwnProcess service;
        const QString id = openPlanSignedIn(run, service);
        QVERIFY2(id.toLongLong() > 0, qPrintable(id));

        QVERIFY(test::signalProcess(*service, SIGSTOP));
        QVERIFY(versionHistoryOfTab(run, "plan.docx"));
        QVERIFY(saidAfterTheLimit(run, noAnswer("The versions of the file cannot be shown now.")));
        run.savePicture("versions-not-shown");
        QVERIFY(test::signalProcess(*service, SIGCONT));
        QVERIFY(refusedAsLate("history", id));
        QVERIFY(!QFile::exists(run.path("opened")));

        QVERIFY(versionHistoryOfTab(run, "plan.docx"));
        const QString address = historyPage(id);
        E2E_COMPARE(test::readFile(run.path("opened")), address.toUtf8() + '\n');
    }

    // With the service stopped, Copy Link says after the limit that the link was not copied, and the answer that comes
    // once the service goes on copies nothing; so does the share page that the toast's button asks for.
    void aStoppedServiceCopiesNoLinkLate()
    {
        test::SuiteRun run;
        run.recordOpenedAddresses();
        OwnProcess service;
        const QString id = openPlanSignedIn(run, service, {{"CloudDocs", true}});
        QVERIFY2(id.toLongLong() > 0, qPrintable(id));
        const auto pause = [&] { return test::signalProcess(*service, SIGSTOP); };
        const auto resume = [&] { return test::signalProcess(*service, SIGCONT); };

        QGuiApplication::clipboard()->setText(Kept);
        QVERIFY(pause());
        QVERIFY(copyLinkOfTab(run, "plan.docx"));
        QVERIFY(saidAfterTheLimit(run, noAnswer("The link was not copied.")));
        QCOMPARE(clipboardText(), Kept);
        QVERIFY(resume());
        QVERIFY(staysSo([&] { return clipboardText() == Kept; }));

        // Shared, the copied link's toast offers the share page.
        QVERIFY(test::runCloudService({"share", id, "--range", "anyone", "--permission", "write"}));
        QVERIFY(copyLinkOfTab(run, "plan.docx"));
        QVERIFY(run.await("ZLiteLabel", "The link has been copied, currentlyanyoneeditable"));
        QVERIFY(pause());
        QVERIFY(run.click("QAbstractButton", "Modify permissions"));
        QVERIFY(saidAfterTheLimit(run, noAnswer("The share page of the file cannot be shown now.")));
        QVERIFY(resume());
        QVERIFY(refusedAsLate("share", id));
        QVERIFY(!QFile::exists(run.path("opened")));
    }

    void copyLinkPutsTheNameAndTheLinkOnTheClipboard()
    {
        test::SuiteRun run;
        test::askForForcedLogin();
        test::setSwitches({{"CloudDocs", true}});
        OwnProcess service = test::serveWithAlice(run);
        QVERIFY(service && test::startSignedIn(run));
        const auto documentsAddress = [] { return test::recordedServerAddress("nimbra_api_spec"); };
        E2E_VERIFY(!documentsAddress().isEmpty());
        const QString documents = documentsAddress();

        const QString id = openInTheCloud(run, "plan.final.docx", "plain words");
        QVERIFY2(id.toLongLong() > 0, qPrintable(id));
        QGuiApplication::clipboard()->setText(Kept);
        QVERIFY(copyLinkOfTab(run, "plan.final.docx"));
        E2E_VERIFY(clipboardText() != Kept);
        // The link is the service's page of the file, moved onto the online documents' address: while sharing is off
        // the file's own page, which opens to its owner alone.
        QCOMPARE(clipboardText(), "[tolvane document] plan.final\n" + documents + "/p/" + id);
        QVERIFY(run.await("ZLiteLabel", "The link has been copied and is currently only accessible to you"));

        // With sharing on, the link is the file's share link, and the toast says who can open it and what they may do.
        QVERIFY(test::runCloudService({"share", id, "--range", "anyone", "--permission", "write"}));
        QGuiApplication::clipboard()->setText(Kept);
        QVERIFY(copyLinkOfTab(run, "plan.final.docx"));
        QVERIFY(run.await("ZLiteLabel", "The link has been copied, currentlyanyoneeditable"));
        const QRegularExpression copied("^\\[tolvane document\\] plan\\.final\n" + QRegularExpression::escape(documents)
                                        + "/l/[A-Za-z0-9_-]+$");
        QVERIFY2(copied.match(clipboardText()).hasMatch(), qPrintable(clipboardText()));

        // The service started again serves its pages elsewhere, and the link follows them there.
        QVERIFY(test::runCloudService({"quit"}));
        QVERIFY(service->waitForFinished(test::Patience));
        service = test::serveCloud(run);
        E2E_VERIFY(!documentsAddress().isEmpty() && documentsAddress() != documents);
        const QRegularExpression moved("^\\[tolvane document\\] plan\\.final\n"
                                       + QRegularExpression::escape(documentsAddress()) + "/l/[A-Za-z0-9_-]+$");
        QGuiApplication::clipboard()->setText(Kept);
        QVERIFY(copyLinkOfTab(run, "plan.final.docx"));
        E2E_VERIFY(moved.match(clipboardText()).hasMatch());

        // A file of a private folder gets its own toast, and the clipboard keeps what it had.
        const QString secretId = openInTheCloud(run, "diary.docx", "private words", {"--secret"});
        QVERIFY2(secretId.toLongLong() > 0, qPrintable(secretId));
        QGuiApplication::clipboard()->setText(Kept);
        QVERIFY(copyLinkOfTab(run, "diary.docx"));
        QVERIFY(run.await("ZLiteLabel", "Private folder documents do not allow copying links"));
        QCOMPARE(clipboardText(), Kept);

        // Signed out, the login starts instead.
        QVERIFY(test::runCloudService({"logout"}));
        QVERIFY(copyLinkOfTab(run, "diary.docx"));
        QVERIFY(run.await(test::LoginForm));
        QCOMPARE(clipboardText(), Kept);
    }
};

DROV_GUI_TEST_MAIN(TestCopyLink)
#include "tst_copylink.moc"
