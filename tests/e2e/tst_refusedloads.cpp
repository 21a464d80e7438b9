#include "os/paths.h"
#include "os/thismachine.h"
#include "servedcloud.h"
#include "staleport.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/pageserver.h"
#include "support/shell/look.h"
#include "support/shell/shelllog.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QUrl>

#include <algorithm>
#include <csignal>
#include <memory>

// The real shell and cloud service, with another user listening where the service's pages are or were: every name
// that takes the web engine to this machine goes to the running service by every route, a load refused for want of
// a service says why in the suite's own words, a brought-back service tab waits for the service and loads by itself
// once it runs, and a page that is slow to answer shows that it is loading.

namespace {

using test::browserLink;
using test::killEveryProgram;
using test::linesOf;
using test::Listener;
using test::OtherUser;
using test::OwnProcess;
using test::Redirector;
using test::workAreaRecords;

const QString MemberTitle = QStringLiteral("Membership");
const QString RecordedTitle = QStringLiteral("Membership, as recorded");
const QString NotLoaded = QStringLiteral("was not loaded: it is a page of the cloud service");
const QString Waiting = QStringLiteral("This page of the cloud service loads as soon as your cloud service runs.");
const QString Loading = QStringLiteral("Loading the page...");
constexpr int LoadLimitMs = 30000;
// Well within the time that a held page would take: the limit of a load, or of a wait for the service.
constexpr int PromptMs = 5000;
// Long enough for the engine to have asked DNS for a name that nothing here resolves, and failed.
constexpr int LookupMs = 3000;

uid_t otherUser()
{
    return ::geteuid() == 0 ? OtherUser : ::geteuid();
}

// The names that the web engine or the resolver takes to loopback without asking DNS, in the spellings that users
// write; the hosts file of a machine may give the last two to ::1.
const QStringList LoopbackNames{"localhost6",  "localhost6.localdomain6", "localhost.localdomain", "LOCALHOST6",
                                "localhost6.", "pages.localhost",         "ip6-localhost",         "ip6-loopback"};

QUrl atName(const QString &name, int port, const QString &route)
{
    return QUrl(QString("http://%1:%2/member?route=%3").arg(name).arg(port).arg(route));
}

// Whether a label on screen holds the words.
bool says(const test::SuiteRun &run, const QString &words)
{
    const QList<test::Seen> labels = run.findAll("QLabel");
    return std::any_of(labels.begin(), labels.end(),
                       [&](const test::Seen &label) { return label.text.contains(words); });
}

// Opens the link in a tab and shows it, as the user would go to a tab that opened behind the current one; whether the
// condition then holds.
template <typename Condition>
bool openAndShow(const test::SuiteRun &run, const QString &link, const QString &title, Condition condition)
{
    if (test::SuiteRun::awaitExit(const_cast<test::SuiteRun &>(run).launch({link})) != 0)
        return false;
    return QTest::qWaitFor(
        [&] {
            if (condition())
                return true;
            run.showTab(title);
            return false;
        },
        test::Patience);
}

// Gives the tabs that the work area recorded with the title \a from the title \a to, so that the title of a tab brought
// back tells whether its page has come or it still shows what its record kept.
bool retitleRecordedTabs(const QString &from, const QString &to)
{
    const QByteArray recorded = "\"name\":\"" + from.toUtf8() + '"';
    bool retitled = false;
    for (const QFileInfo &record : QDir(os::dataDir() + "/workarea").entryInfoList({"*.json"}, QDir::Files)) {
        QByteArray text = test::readFile(record.filePath());
        if (!text.contains(recorded))
            continue;
        test::writeFile(record.filePath(), text.replace(recorded, "\"name\":\"" + to.toUtf8() + '"'));
        retitled = true;
    }
    return retitled;
}

} // namespace

class TestRefusedLoads : public QObject
{
    Q_OBJECT

private slots:
    // A page's pictures that another server redirects to the service's port at another loopback address: the engine
    // follows such a redirect before it asks, so that whoever listens there is reached, and the log says so, not that
    // the request was refused.
    void aRedirectedRequestIsLoggedAsWhatHappened()
    {
        test::SuiteRun run;
        const OwnProcess service = test::serveCloud(run);
        QVERIFY(service && service->state() == QProcess::Running);
        const QUrl root(test::recordedServerAddress("root"));
        Listener listener(quint16(root.port()), otherUser(), QHostAddress::LocalHostIPv6);
        QVERIFY(listener.isListening());
        QVERIFY(run.start());

        const QUrl target(QString("http://[::1]:%1/member?route=picture").arg(root.port()));
        const Redirector redirector(target);
        // Several, each at an address of its own, since whether one gets there first is the engine's race with its
        // own cancel.
        QString pictures;
        for (int picture = 0; picture < 4; ++picture)
            pictures += QString("<img src=\"%1\">").arg(redirector.url(QString("/picture%1").arg(picture)).toString());
        test::PageServer other;
        other.addPage("/pictures.html", QString("<!doctype html><title>Pictures</title>%1<script>onload = function () "
                                                "{ document.title = \"Shown\"; };</script>")
                                            .arg(pictures)
                                            .toUtf8());
        const QString followed = QString("kept from the page the answer to its request for http://[::1]:%1/member (the "
                                         "running cloud service is at http://127.0.0.1:%1); a request that another "
                                         "server redirected there may have reached whoever listens there")
                                     .arg(root.port());
        QVERIFY(openAndShow(run, browserLink(other.foreignUrl("/pictures.html")), "Shown",
                            [&] { return run.tabs().contains("Shown"); }));
        EVENTUALLY(linesOf(run, followed) >= 1);
        // The engine has connected there at least, and may have sent the request too.
        E2E_VERIFY(listener.connections().section(':', 0, 0).toInt() >= 1);
        QCOMPARE(linesOf(run, "refused http://[::1]"), 0);
    }

    // With the service on 127.0.0.1 and another user listening at ::1 on the same port, every loopback name at that
    // port loads the running service's page, typed, as a server's redirect or as a script's navigation, and a frame
    // there loads nothing; the listener is asked nothing.
    void everyLoopbackNameGoesToTheRunningService_data()
    {
        QTest::addColumn<QString>("route");
        for (const char *route : {"typed", "redirect", "script", "frame"})
            QTest::newRow(route) << QString(route);
    }

    void everyLoopbackNameGoesToTheRunningService()
    {
        QFETCH(QString, route);
        test::SuiteRun run;
        const OwnProcess service = test::serveCloud(run);
        QVERIFY(service && service->state() == QProcess::Running);
        const QUrl root(test::recordedServerAddress("root"));
        QCOMPARE(root.host(), QString("127.0.0.1"));
        Listener listener(quint16(root.port()), otherUser(), QHostAddress::LocalHostIPv6);
        QVERIFY(listener.isListening());
        QProcess *shell = run.start();
        QVERIFY(shell);

        test::PageServer other;
        std::vector<std::unique_ptr<Redirector>> redirectors;
        QString frames;
        int local = 0;
        for (int index = 0; index < LoopbackNames.size(); ++index) {
            const QString &name = LoopbackNames[index];
            // A name that neither the engine nor the hosts file takes to this machine goes to DNS, which answers
            // nothing here.
            const bool thisMachine = os::isThisMachine(name);
            local += int(thisMachine);
            const QUrl target = atName(name, root.port(), route);
            QUrl opened = target;
            if (route == "redirect") {
                redirectors.push_back(std::make_unique<Redirector>(target));
                opened = redirectors.back()->url();
            } else if (route == "script") {
                const QString path = QString("/leave-%1.html").arg(index);
                other.addPage(path, QString(R"(<!doctype html><title>Leaving</title>
<script>location.href = "%1";</script>)")
                                        .arg(target.toString())
                                        .toUtf8());
                opened = other.trustedUrl(path);
            } else if (route == "frame") {
                frames += QString(R"(<iframe src="%1"></iframe>)").arg(target.toString());
                continue;
            }
            const int shown = run.tabs().count(MemberTitle);
            QElapsedTimer looked;
            looked.start();
            const bool loaded =
                openAndShow(run, browserLink(opened), QUrl(opened.toString(), QUrl::StrictMode).toString(), [&] {
                    return thisMachine ? run.tabs().count(MemberTitle) > shown : looked.elapsed() > LookupMs;
                });
            QVERIFY2(loaded, qPrintable(name + ": " + run.tabs().join(", ") + "; " + listener.connections()));
        }
        if (route == "frame") {
            other.addPage("/framing.html", ("<!doctype html><title>Framing</title>" + frames).toUtf8());
            const QUrl framing = other.trustedUrl("/framing.html");
            const QString refusedFrame = QString("refused a frame's load of http://");
            QVERIFY2(openAndShow(run, browserLink(framing), QUrl(framing.toString(), QUrl::StrictMode).toString(),
                                 [&] { return linesOf(run, refusedFrame) >= local; }),
                     qPrintable(QString::number(linesOf(run, refusedFrame))));
        }
        QTest::qWait(1000);
        QCOMPARE(listener.connections(), QString("0: "));
        QCOMPARE(shell->state(), QProcess::Running);
    }

    // After a crash of every program, a service page in a tab that the next start brings back while no service runs
    // says that it waits, and loads by itself once the user starts the service. A page at a loopback name that is
    // refused for want of a service says so in the suite's words, and comes back after a crash the same way. Whoever
    // listens at the old port is asked nothing.
    void aServiceTabWaitsForTheServiceAndLoadsOnceItRuns_data()
    {
        QTest::addColumn<bool>("atName");
        QTest::newRow("shown before the crash") << false;
        QTest::newRow("refused at a loopback name") << true;
    }

    void aServiceTabWaitsForTheServiceAndLoadsOnceItRuns()
    {
        QFETCH(bool, atName);
        test::SuiteRun run;
        OwnProcess service = test::serveCloud(run);
        QVERIFY(service && service->state() == QProcess::Running);
        const QUrl old(test::recordedServerAddress("root"));
        QProcess *shell = run.start();
        QVERIFY(shell);
        if (!atName) {
            QCOMPARE(run.awaitExit(run.launch({browserLink(old.resolved(QUrl("/member")))})), 0);
            E2E_COMPARE(run.tabs(), QStringList{MemberTitle});
            E2E_VERIFY(workAreaRecords().contains("servicePage"));
        }
        QVERIFY(killEveryProgram(run));
        if (!atName)
            QVERIFY(retitleRecordedTabs(MemberTitle, RecordedTitle));
        const std::unique_ptr<Listener> listener = test::listenAtEveryAddress(quint16(old.port()));
        QVERIFY(listener->isListening());
        if (atName) {
            // Without a lasting login the shell starts no service of its own.
            shell = run.start();
            QVERIFY(shell);
            const QUrl address = ::atName("localhost6.localdomain6", old.port(), "refused");
            QVERIFY2(openAndShow(run, browserLink(address), QUrl(address.toString(), QUrl::StrictMode).toString(),
                                 [&] { return says(run, NotLoaded); }),
                     qPrintable(run.tabs().join(", ")));
            QVERIFY(run.processes("serve").isEmpty());
            QVERIFY(run.find("QPushButton", "Retry"));
            QVERIFY(run.await("ZDrovTab", run.currentTab()));
            run.savePicture("refused-service-page");
            E2E_VERIFY(workAreaRecords().contains("localhost6.localdomain6"));
            QVERIFY(killEveryProgram(run));
        }

        shell = run.start();
        QVERIFY(shell);
        QVERIFY(run.processes("serve").isEmpty());
        const auto shownAndWaiting = [&] {
            if (says(run, Waiting))
                return true;
            const QStringList tabs = run.tabs();
            if (tabs.size() == 1)
                run.showTab(tabs.first());
            return false;
        };
        QVERIFY2(QTest::qWaitFor(shownAndWaiting, test::Patience), qPrintable(run.tabs().join(", ")));
        // While it waits, the tab keeps the title that its record gave it.
        const QString waitingTitle = run.currentTab();
        if (!atName)
            QCOMPARE(waitingTitle, RecordedTitle);
        QVERIFY(run.await("ZDrovTab", waitingTitle));
        run.savePicture("service-page-waits");
        // A refresh meanwhile goes nowhere either: the tab goes on waiting.
        const QString waits = QStringLiteral("waits for the cloud service");
        const int waited = linesOf(run, waits);
        QVERIFY(test::refreshTab(run, waitingTitle));
        E2E_VERIFY(linesOf(run, waits) > waited);
        QVERIFY(says(run, Waiting));

        service = test::serveCloud(run);
        QVERIFY(service && service->state() == QProcess::Running);
        QElapsedTimer sinceService;
        sinceService.start();
        const QString root = test::recordedServerAddress("root");
        QVERIFY(QUrl(root).port() != old.port());
        // The page's own title, which its record did not give the tab, says that it has come.
        const bool loaded = QTest::qWaitFor([&] { return run.tabs() == QStringList{MemberTitle}; }, test::Patience);
        if (!loaded)
            run.savePicture("service-page-after-the-service-came");
        QVERIFY2(loaded, qPrintable(run.tabs().join(", ")));
        QVERIFY2(sinceService.elapsed() < PromptMs, qPrintable(QString::number(sinceService.elapsed())));
        QVERIFY(linesOf(run, "comes back from the running cloud service at " + root) > 0 && !says(run, Waiting));
        QTest::qWait(1000);
        QCOMPARE(listener->connections(), QString("0: "));
        QCOMPARE(shell->state(), QProcess::Running);
    }

    // While no service runs, a load of a page where the service's pages were, typed, at a loopback name, as a server's
    // redirect or as a script's navigation, says why it was not loaded, with Retry; the listener is asked nothing.
    void aRefusedLoadSaysWhyByEveryRoute()
    {
        test::SuiteRun run;
        const OwnProcess service = test::serveCloud(run);
        QVERIFY(service && service->state() == QProcess::Running);
        const QUrl old(test::recordedServerAddress("root"));
        QVERIFY(run.start());
        QVERIFY(killEveryProgram(run));
        const std::unique_ptr<Listener> listener = test::listenAtEveryAddress(quint16(old.port()));
        QVERIFY(listener->isListening());
        QProcess *shell = run.start();
        QVERIFY(shell);

        const QUrl page = old.resolved(QUrl("/member?route=typed"));
        const Redirector redirector(old.resolved(QUrl("/member?route=redirect")));
        test::PageServer other;
        other.addPage("/leave.html", QString(R"(<!doctype html><title>Leaving</title>
<script>location.href = "%1";</script>)")
                                         .arg(old.resolved(QUrl("/member?route=script")).toString())
                                         .toUtf8());
        const QList<QUrl> addresses{page, atName("localhost6", old.port(), "typed"), redirector.url(),
                                    other.trustedUrl("/leave.html")};
        for (const QUrl &address : addresses) {
            const QString title = QUrl(address.toString(), QUrl::StrictMode).toString();
            // A tab loads once it is shown, and only the shown tab's words are on screen.
            const int refusals = linesOf(run, "[ZDrovRequestInterceptor] refused");
            const auto said = [&] {
                return linesOf(run, "[ZDrovRequestInterceptor] refused") > refusals
                       && says(run, "your cloud service is not running there now")
                       && bool(run.find("QPushButton", "Retry"));
            };
            QVERIFY2(openAndShow(run, browserLink(address), title, said), qPrintable(address.toString()));
            QVERIFY(run.processes("serve").isEmpty());
        }
        QTest::qWait(1000);
        QCOMPARE(listener->connections(), QString("0: "));

        // Once the user has started the service again, Retry on the refused tab and Refresh of another one load the
        // page from it. Until the shell has heard of the service, a Retry is refused again, with Retry.
        const OwnProcess again = test::serveCloud(run);
        QVERIFY(again && again->state() == QProcess::Running);
        QVERIFY(QUrl(test::recordedServerAddress("root")).port() != old.port());
        // A Retry goes as the user's click would, on the button that one look found: the load that it starts takes
        // the button away.
        const auto retried = [&] {
            if (run.tabs().count(MemberTitle) == 1)
                return true;
            if (says(run, "your cloud service is not running there now")) {
                const test::Seen retry = run.find("QPushButton", "Retry");
                if (retry && (!retry.details.contains("settled") || test::hasSettled(retry)))
                    test::click(retry.rect.center());
            }
            return false;
        };
        QVERIFY2(QTest::qWaitFor(retried, test::Patience), qPrintable(run.tabs().join(", ")));
        // The first tab, of the typed address, is still refused.
        const QString refreshed = run.tabs().first();
        QVERIFY(refreshed != MemberTitle);
        QVERIFY2(run.click("ZDrovTab", refreshed), qPrintable(run.tabs().join(", ")));
        E2E_VERIFY(says(run, "your cloud service is not running there now"));
        QVERIFY(test::refreshTab(run, refreshed));
        E2E_COMPARE(run.tabs().count(MemberTitle), 2);
        QTest::qWait(1000);
        QCOMPARE(listener->connections(), QString("0: "));
        QCOMPARE(shell->state(), QProcess::Running);
    }

    // A service that is held up before it has told the shell where its pages are still runs: its page shows that it
    // is loading, refused by nothing, and comes once the service answers.
    void aPageOfAServiceThatHasNotAnsweredYetLoadsOnceItDoes()
    {
        test::SuiteRun run;
        const OwnProcess service = test::serveCloud(run);
        QVERIFY(service && service->state() == QProcess::Running);
        const QUrl address = QUrl(test::recordedServerAddress("root")).resolved(QUrl("/member"));
        QVERIFY(test::signalProcess(*service, SIGSTOP));
        QProcess *shell = run.start();
        QVERIFY(shell);
        QVERIFY2(openAndShow(run, browserLink(address), QUrl(address.toString(), QUrl::StrictMode).toString(),
                             [&] { return says(run, Loading) && bool(run.find("ZDrovWebBrowserBusy")); }),
                 qPrintable(run.tabs().join(", ")));
        QVERIFY(test::signalProcess(*service, SIGCONT));
        EVENTUALLY(run.tabs().contains(MemberTitle));
        QVERIFY(!says(run, Loading));
        QCOMPARE(linesOf(run, "[ZDrovRequestInterceptor] refused"), 0);
        QCOMPARE(shell->state(), QProcess::Running);
    }

    // A service page whose service is stopped shows that it is loading while it waits for the answer, and then that
    // it did not load.
    void aSlowPageShowsThatItIsLoading_data() { test::addLooks(); }

    void aSlowPageShowsThatItIsLoading()
    {
        test::SuiteRun run;
        const test::Look look = test::applyLook(run);
        const OwnProcess service = test::serveCloud(run);
        QVERIFY(service && service->state() == QProcess::Running);
        const QUrl root(test::recordedServerAddress("root"));
        QProcess *shell = run.start(look.arguments());
        QVERIFY(shell);
        QVERIFY(test::signalProcess(*service, SIGSTOP));
        const QUrl address = root.resolved(QUrl("/member"));
        QVERIFY2(openAndShow(run, browserLink(address), QUrl(address.toString(), QUrl::StrictMode).toString(),
                             [&] { return says(run, Loading) && bool(run.find("ZDrovWebBrowserBusy")); }),
                 qPrintable(run.tabs().join(", ")));
        // The look's own busy sign, under a tab that goes by the page's address until the page gives a title.
        QVERIFY(!run.find("QProgressBar"));
        QVERIFY2(run.tabs().contains(address.toString()), qPrintable(run.tabs().join(", ")));
        run.savePicture(look.pictureName("service-page-loading"));
        QVERIFY(!says(run, "did not load"));
        QVERIFY(
            QTest::qWaitFor([&] { return says(run, "did not load within 30 seconds"); }, LoadLimitMs + test::Patience));
        QVERIFY(!says(run, Loading));
        QVERIFY(test::signalProcess(*service, SIGCONT));
        QCOMPARE(shell->state(), QProcess::Running);
    }
};

DROV_GUI_TEST_MAIN(TestRefusedLoads)
#include "tst_refusedloads.moc"
