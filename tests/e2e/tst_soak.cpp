// Drives the real programs through seeded random steps, kills among them, and checks them against a model of what each
// file, editor, cloud file, account and web tab must hold. It is short here; scripts/soak runs it long and under the
// sanitizers.

#include "os/paths.h"
#include "os/process.h"
#include "os/x11/windows.h"
#include "servedcloud.h"
#include "signedin.h"
#include "support/pageserver.h"
#include "support/shell/draggingrun.h"
#include "support/testmain.h"
#include "support/warnings.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QXmlStreamReader>

#include <csignal>
#include <map>
#include <type_traits>

namespace {

constexpr int DefaultSeed = 1;
constexpr int DefaultSteps = 40;
/// The backup interval, and time for a busy machine to keep it.
constexpr qint64 BackedUpAfterMs = 1500 + 3500;
/// Launches that follow each other this closely may count as one selection of files, of which only the first is shown.
constexpr int BatchMs = 1500;
constexpr int LongestDelayMs = 300;
/// About the time that a launch takes to hand its file over.
constexpr int LongestLaunchMs = 400;
/// Of a damaged file, the failure shows this much.
constexpr int FaultBytesShown = 64;
/// A long run says how far it has come.
constexpr int StepsPerProgressLine = 100;
/// Long enough to see that a widget has stopped moving.
constexpr int SettleMs = 80;
/// The slowest steps of a run, which the end names.
constexpr size_t SlowestStepsShown = 8;
/// Of each window, a failure names this many texts.
constexpr int WindowTextsShown = 4;

const QString Avatar = QStringLiteral("ZDrovHeaderAvatar");
const QString AccountPanel = QStringLiteral("ZDrovAccountPanel");
const QString GuestText = QStringLiteral("login now");
const QString CloseFirst = QStringLiteral("Close force");

/// Text is only ever added at the end, so every earlier state of a document is a prefix of the present one.
struct Document
{
    QString name;
    QString application;
    QString saved;
    QString text;
    bool open = false;
    /// Set by a kill: the editor may come back with any prefix of the text that is at least this long.
    std::optional<int> safeLength = {};
    /// How long the text was, and when.
    QList<std::pair<QDeadlineTimer, int>> history = {};
    /// Of a cloud file, the account that owns it; its id and link once the account has stored it.
    QString owner = {};
    QString fileId = {};
    QString link = {};
    /// The bytes of each stored version, the first first.
    QStringList versions = {};

    bool inCloud() const { return !owner.isEmpty(); }

    void expectLoss()
    {
        int length = safeLength.value_or(saved.size());
        for (const auto &[backup, lengthThen] : std::exchange(history, {})) {
            if (backup.hasExpired())
                length = qMax(length, lengthThen);
        }
        safeLength = length;
    }

    /// What the document holds once it has closed without saving.
    void discard()
    {
        text = saved;
        history.clear();
        safeLength.reset();
        open = false;
    }
};

struct Account
{
    QString name;
    QString password;
};

/// A page that the run serves, and whether it has a tab.
struct WebPage
{
    QString title;
    QString path;
    bool open = false;
    /// Its render process was killed, and the page has not been loaded again since.
    bool dead = false;
};

const Account Accounts[] = {{"alice", "secret"}, {"bob", "pw"}};

int setting(const char *variable, int fallback)
{
    return qEnvironmentVariableIsSet(variable) ? qEnvironmentVariableIntValue(variable) : fallback;
}

QByteArray webPage(const QString &title, const char *colour)
{
    return QString("<!doctype html><html><head><title>%1</title><style>html,body{margin:0;height:100%;background:%2}"
                   "</style></head><body></body></html>")
        .arg(title, colour)
        .toUtf8();
}

QString browserLink(const QUrl &address)
{
    return "plugin://pageBrowser?" + QString::fromLatin1(address.toEncoded().toBase64());
}

/// The children of a process's threads, also those that have ended and are not yet reaped.
QList<qint64> childrenOf(qint64 pid)
{
    QList<qint64> children;
    const QString tasks = QString("/proc/%1/task").arg(pid);
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QByteArray &child : test::readFile(tasks + '/' + task + "/children").split(' ')) {
            if (const qint64 id = child.toLongLong())
                children << id;
        }
    }
    return children;
}

// The engine starts its processes with an environment of its own, which lacks the run's mark: they are found as
// descendants of the shell.
QList<qint64> renderProcesses(qint64 shell)
{
    QList<qint64> renderers;
    for (QList<qint64> family = childrenOf(shell); !family.isEmpty();) {
        const qint64 pid = family.takeFirst();
        family += childrenOf(pid);
        const QByteArray command = test::readFile(QString("/proc/%1/cmdline").arg(pid));
        if (command.contains("QtWebEngineProcess") && command.contains("--type=renderer"))
            renderers << pid;
    }
    return renderers;
}

bool isCloudService(qint64 pid)
{
    return os::processArguments(pid).contains("serve");
}

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT

private slots:
    void nothingIsLost()
    {
        const int seed = setting("DROV_SOAK_SEED", DefaultSeed);
        const int steps = setting("DROV_SOAK_STEPS", DefaultSteps);
        m_random.seed(quint32(seed));
        qInfo("Seed %d, %d steps", seed, steps);
        // The probe asks for a login as a part of the shell does, which is how a signed-in user reaches the form.
        test::DraggingRun run({"cloudprobe"});
        m_run = &run;
        test::PageServer server;
        m_server = &server;
        makeDocuments();
        makeAccountsAndPages();
        m_shell = run.start();
        QVERIFY2(m_shell, "The shell has no active window");
        QVERIFY(run.makeRoom());

        for (int step = 1; step <= steps && !QTest::currentTestFailed(); ++step) {
            takeStep();
            timed("check the reports", [this] { checkReports(); });
            if (!QTest::currentTestFailed())
                timed("check the files and tabs", [this] { checkFilesAndTabs(); });
            if (!QTest::currentTestFailed())
                timed("check the store", [this] { checkStore(); });
            if (!QTest::currentTestFailed())
                timed("check the processes", [this] { checkProcesses(); });
            if (step % StepsPerProgressLine == 0)
                qInfo("Step %d: %d kills and %d stops", step, m_kills, m_stops);
        }
        if (!QTest::currentTestFailed())
            saveAllAndQuit();
        checkReports();
        if (!QTest::currentTestFailed())
            checkStateFiles();
        if (!QTest::currentTestFailed())
            checkStore();
        if (QTest::currentTestFailed())
            qInfo().noquote() << QString("Seed %1 failed after:\n%2").arg(seed).arg(m_journal.join('\n'));
        else
            qInfo("Seed %d: %d steps with %d kills and %d stops", seed, steps, m_kills, m_stops);
        qInfo("Steps by kind, with the seconds that each took on average:");
        for (auto kind = m_tally.cbegin(); kind != m_tally.cend(); ++kind) {
            if (m_spent.contains(kind.key()))
                qInfo("%6d %6.2f s %s", kind.value(), m_spent[kind.key()] / 1000.0 / kind.value(),
                      qPrintable(kind.key()));
            else
                qInfo("%6d          %s", kind.value(), qPrintable(kind.key()));
        }
        qInfo("Seconds in all:");
        for (auto kind = m_spent.cbegin(); kind != m_spent.cend(); ++kind)
            qInfo("%8.1f s %s", kind.value() / 1000.0, qPrintable(kind.key()));
        qInfo("The slowest steps:");
        for (const auto &[ms, line] : m_slowest)
            qInfo("%8.1f s %s", ms / 1000.0, qPrintable(line));
        qInfo("Kills by kind:");
        for (auto kind = m_killTally.cbegin(); kind != m_killTally.cend(); ++kind)
            qInfo("%6d %s", kind.value(), qPrintable(kind.key()));
    }

private:
    void makeDocuments()
    {
        for (const auto &[suffix, application] : {std::pair("docx", "ardo"), {"xlsx", "calq"}, {"pptx", "slyd"}}) {
            for (const char *stem : {"one", "two"}) {
                const QString name = QString("%1.%2").arg(stem, suffix);
                m_documents.push_back({name, application, name, name});
                test::writeFile(m_run->path(name), name.toUtf8());
            }
        }
        // Each account stores its cloud files when it first signs in.
        for (const auto &[name, application, owner] : {std::tuple("alice.docx", "ardo", "alice"),
                                                       {"alice.xlsx", "calq", "alice"},
                                                       {"bob.docx", "ardo", "bob"},
                                                       {"bob.pptx", "slyd", "bob"}}) {
            Document document{name, application, name, name};
            document.owner = owner;
            m_documents.push_back(document);
        }
    }

    void makeAccountsAndPages()
    {
        // The header's account entry signs the user in with the account module's form.
        test::setSwitches({{"Account", true}, {"AccountSDK", true}});
        for (const Account &account : Accounts)
            QVERIFY(test::runCloudService({"account", "add", account.name}, account.password.toUtf8() + '\n'));
        for (const auto &[title, path, colour] :
             {std::tuple("Page one", "/one.html", "#2060c0"), {"Page two", "/two.html", "#c06020"}}) {
            m_server->addPage(path, webPage(title, colour));
            m_pages.push_back({title, path});
        }
    }

    void takeStep()
    {
        static constexpr struct
        {
            const char *name;
            int weight;
            void (TestSoak::*take)(Document &);
            /// Whether the document drawn for the step is its subject.
            bool onDocument = true;
        } Steps[] = {
            {"launch with", 4, &TestSoak::launchWith},
            {"open through the dialog", 2, &TestSoak::openThroughTheDialog},
            {"show", 4, &TestSoak::show},
            {"type in", 8, &TestSoak::typeIn},
            {"save", 3, &TestSoak::save},
            {"close", 3, &TestSoak::close},
            {"new beside", 1, &TestSoak::makeAndDiscardNew},
            {"pin and unpin", 1, &TestSoak::pinAndUnpin},
            {"tear off and merge", 2, &TestSoak::tearOffAndMerge},
            {"stop the process of", 1, &TestSoak::stopProcess},
            {"stop the shell at", 1, &TestSoak::stopShell},
            {"kill the process of", 4, &TestSoak::killProcess},
            {"kill the shell at", 1, &TestSoak::killShell},
            {"kill while opening", 1, &TestSoak::killWhileOpening},
            {"kill the shell while a launch hands over", 1, &TestSoak::killShellDuringLaunch},
            {"sign in", 2, &TestSoak::signIn, false},
            {"sign out", 1, &TestSoak::signOut, false},
            {"kill the cloud service, then use", 2, &TestSoak::killCloudService},
            {"open a web page", 2, &TestSoak::openWebPage, false},
            {"kill the render process of a web page", 3, &TestSoak::killRenderProcess, false},
            {"close a web page", 1, &TestSoak::closeWebPage, false},
        };
        int draw = m_random.bounded(std::accumulate(std::begin(Steps), std::end(Steps), 0,
                                                    [](int sum, const auto &step) { return sum + step.weight; }));
        const auto *step = std::find_if(std::begin(Steps), std::end(Steps),
                                        [&](const auto &candidate) { return (draw -= candidate.weight) < 0; });
        Document &document = m_documents[m_random.bounded(int(m_documents.size()))];
        m_journal << QString("%1 %2").arg(m_journal.size() + 1).arg(step->name);
        if (step->onDocument)
            m_journal.last() += ' ' + document.name;
        ++m_tally[step->name];
        const qint64 ms = timed(step->name, [&] { (this->*step->take)(document); });
        m_slowest.emplace(ms, m_journal.last());
        if (m_slowest.size() > SlowestStepsShown)
            m_slowest.erase(m_slowest.begin());
    }

    /// Runs \a part, adds its time to what \a kind has taken, and returns it in milliseconds.
    template <typename Part>
    qint64 timed(const QString &kind, const Part &part)
    {
        QElapsedTimer clock;
        clock.start();
        part();
        const qint64 ms = clock.elapsed();
        m_spent[kind] += ms;
        return ms;
    }

    /// Whether the document can be opened: a cloud file once its owner has signed in, which the user does first.
    bool reachable(const Document &document)
    {
        if (!document.inCloud() || document.owner == m_account)
            return true;
        // Now and then: signing in takes long, and a run should spend its time on every kind of step.
        if (m_random.bounded(3) != 0) {
            m_journal.last() += ", whose owner is not signed in";
            ++m_tally["a cloud file out of reach"];
            return false;
        }
        m_journal.last() += ", after a sign-in of its owner";
        ++m_tally["sign in for a cloud file"];
        signInAs(*std::find_if(std::begin(Accounts), std::end(Accounts),
                               [&](const Account &account) { return account.name == document.owner; }));
        return !QTest::currentTestFailed() && document.owner == m_account;
    }

    QString launchArgument(const Document &document) const
    {
        return document.inCloud() ? document.link : document.name;
    }

    void launchWith(Document &document)
    {
        if (!reachable(document))
            return;
        const bool inBatch = !m_batch.hasExpired();
        QCOMPARE(m_run->awaitExit(m_run->launch({launchArgument(document)})), 0);
        document.open = true;
        if (inBatch)
            QVERIFY(clickTab(document.name));
        awaitEditor(document);
        m_batch.setRemainingTime(BatchMs);
    }

    void openThroughTheDialog(Document &document)
    {
        if (document.open || document.inCloud())
            return show(document);
        QVERIFY(clickTab(startTab().text) && m_run->await("ZStartPage"));
        QVERIFY(m_run->click("open") && m_run->chooseFile(document.name));
        document.open = true;
        awaitEditor(document);
    }

    void show(Document &document)
    {
        if (!document.open)
            return launchWith(document);
        QVERIFY(clickTab(document.name));
        awaitEditor(document);
    }

    void typeIn(Document &document)
    {
        if (!shown(document))
            return;
        const QString word = QString(" %1").arg(m_journal.size());
        test::pressKeys("ctrl+End");
        m_run->type(word);
        document.text += word;
        QVERIFY(m_run->awaitEditing(document.text));
        document.history << std::pair(QDeadlineTimer(BackedUpAfterMs), document.text.size());
    }

    void save(Document &document)
    {
        if (!shown(document))
            return;
        test::pressKeys("ctrl+s");
        keep(document);
        E2E_COMPARE(onDisk(document), document.saved);
        E2E_VERIFY(!m_run->find("ZDrovTab", document.name).is("subPageDirty"));
    }

    /// The document's text is saved: a cloud file's becomes its next version when it differs from the last.
    static void keep(Document &document)
    {
        if (document.inCloud() && document.text != document.versions.last())
            document.versions << document.text;
        document.saved = document.text;
    }

    void close(Document &document)
    {
        const QString answer = QStringList{"Save", "Discard", "Cancel"}[m_random.bounded(3)];
        if (!shown(document))
            return;
        test::pressKeys("ctrl+w");
        if (document.text != document.saved) {
            m_journal.last() += ", " + answer;
            answerPrompt(answer);
            if (answer == "Cancel")
                return awaitEditor(document);
        }
        if (answer == "Save")
            keep(document);
        document.discard();
        E2E_VERIFY(!m_run->find("ZDrovTab", document.name));
        awaitWhatComesToTheFront();
    }

    /// Clicks the tab as a user who means to bring it to the front does: clear of its close button, which takes the
    /// middle of a tab that is too narrow for its icon, as a new one is while it slides in.
    /// The start tab, spoken as "Home": on a bar that scrolls it is not always the first tab seen.
    test::Seen startTab() const
    {
        const test::Seen first = m_run->await("ZDrovTab");
        for (const test::Seen &tab : m_run->findAll("ZDrovTab")) {
            if (tab.details["accessibleName"].toString() == "Home" && tab.text != "Home")
                return tab;
        }
        return first;
    }

    bool clickTab(const QString &text)
    {
        test::Seen tab = m_run->await("ZDrovTab", text);
        if (tab)
            tab = m_run->tabInView(text);
        if (tab)
            test::click(clearOfCloseButton(tab));
        return bool(tab);
    }

    QPoint clearOfCloseButton(const test::Seen &tab) const
    {
        for (const test::Seen &button : m_run->findAll("ZDrovTabDelegateCloseButton")) {
            if (button.window() != tab.window() || !tab.rect.contains(button.rect.center()))
                continue;
            // The wider of the two sides of the button.
            const int left = button.rect.left() - tab.rect.left();
            const int right = tab.rect.right() - button.rect.right();
            const int x = left >= right ? tab.rect.left() + left / 2 : button.rect.right() + 1 + right / 2;
            return {x, tab.rect.center().y()};
        }
        return tab.rect.center();
    }

    /// The shell brings a tab to the front when the current one closes. A cloud document whose process was killed then
    /// downloads its file again and comes to the front once more when it has loaded, which would take the keyboard
    /// from whatever the user turns to next; the user waits for it.
    void awaitWhatComesToTheFront()
    {
        const QString current = m_run->currentTab();
        for (Document &other : m_documents) {
            if (other.name == current && other.open && other.inCloud() && other.safeLength) {
                m_journal.last() += ", after which " + other.name + " loaded again";
                ++m_tally["a killed cloud file loads again in front"];
                return awaitEditor(other);
            }
        }
    }

    void makeAndDiscardNew(Document &neighbour)
    {
        QVERIFY(m_run->click("ZDrovNewTabButton") && m_run->await("ZNewDocsPage"));
        QVERIFY(m_run->click("new-" + neighbour.application) && m_run->awaitEditing(""));
        m_run->type("draft");
        QVERIFY(m_run->awaitEditing("draft"));
        test::pressKeys("ctrl+w");
        answerPrompt("Discard");
    }

    void answerPrompt(const QString &answer)
    {
        const test::Seen prompt = m_run->await("QDialog");
        QVERIFY(prompt);
        for (const test::Seen &button : m_run->findAll("QAbstractButton")) {
            if (button.window() == prompt.window() && button.text == answer)
                test::click(button.rect.center());
        }
        E2E_VERIFY(!m_run->find("QDialog"));
    }

    void pinAndUnpin(Document &document)
    {
        if (!shown(document))
            return;
        for (const bool pin : {true, false}) {
            QVERIFY(m_run->click("ZDrovTab", document.name, Qt::RightButton)
                    && m_run->click("MenuItem", pin ? "Pin Tab" : "Unpin Tab"));
            E2E_COMPARE(m_run->find("ZDrovTab", document.name).is("locked"), pin);
        }
    }

    void tearOffAndMerge(Document &document)
    {
        if (!shown(document))
            return;
        QStringList others = m_run->tabs();
        others.removeOne(document.name);
        if (others.isEmpty())
            return;
        if (!m_run->tearOff(document.name) || !m_run->awaitEditing(document.text))
            QFAIL(qPrintable("The tab did not come away into a window of its own: " + whatIsSeen()));
        QVERIFY(m_run->dragWindow(document.name, m_run->pointOf(others[m_random.bounded(others.size())]),
                                  [this] { return m_run->windows().size() == 1; }));
        awaitEditor(document);
    }

    void stopProcess(Document &document)
    {
        if (shown(document))
            stopWhileSwitching(editor(document).pid, document);
    }

    void stopShell(Document &document)
    {
        if (shown(document))
            stopWhileSwitching(m_shell->processId(), document);
    }

    void stopWhileSwitching(qint64 pid, Document &document)
    {
        const QPoint startTab = clearOfCloseButton(this->startTab());
        QVERIFY2(test::stopProcess(pid), qPrintable(QString("The process %1 did not stop").arg(pid)));
        ++m_stops;
        test::click(startTab);
        waitAMoment();
        // A document process that does not answer must not hold the shell up.
        const bool shellRuns = pid != m_shell->processId();
        const bool switched = !shellRuns || m_run->await("ZStartPage");
        sendSignal(pid, SIGCONT);
        QVERIFY2(switched,
                 qPrintable("The shell did not switch tabs while a document process was stopped: " + whatIsSeen()));
        QVERIFY(m_run->await("ZStartPage"));
        show(document);
    }

    void killProcess(Document &document)
    {
        if (!shown(document))
            return;
        killAtAnyMoment(editor(document).pid, document, "a document process");
        for (Document &sibling : m_documents) {
            if (sibling.application == document.application)
                sibling.expectLoss();
        }
        checkStateFiles();
        E2E_VERIFY(m_run->find("QAbstractButton", "Reload File"));
        acceptInterruptedSave(document);
    }

    void killShell(Document &document)
    {
        if (!shown(document))
            return;
        killAtAnyMoment(m_shell->processId(), document, "the shell");
        E2E_COMPARE(runProcesses(), QList<qint64>());
        acceptInterruptedSave(document);
        checkStateFiles();
        restartShell(m_run->start(), document);
    }

    /// The processes of its application die while the document is being opened.
    void killWhileOpening(Document &document)
    {
        if (document.open)
            return killProcess(document);
        if (!reachable(document))
            return;
        const bool inBatch = !m_batch.hasExpired();
        QCOMPARE(m_run->awaitExit(m_run->launch({launchArgument(document)})), 0);
        document.open = true;
        waitAMoment();
        for (const qint64 pid : m_run->processes("--app=" + document.application))
            kill(pid, "a document process while it opens");
        for (Document &sibling : m_documents) {
            if (sibling.application == document.application)
                sibling.expectLoss();
        }
        checkStateFiles();
        if (inBatch)
            QVERIFY(clickTab(document.name));
        awaitEditor(document);
        m_batch.setRemainingTime(BatchMs);
    }

    /// The launch either hands its file over before the shell dies, or becomes the next shell.
    void killShellDuringLaunch(Document &document)
    {
        if (!reachable(document))
            return;
        QProcess &later = m_run->launch({launchArgument(document)});
        QTest::qWait(m_random.bounded(LongestLaunchMs));
        kill(m_shell->processId(), "the shell while a launch hands over");
        document.open = true;
        const auto settled = [&] { return later.state() == QProcess::NotRunning || m_run->find("ZDrovMainWindow"); };
        E2E_VERIFY(settled());
        const bool leads = later.state() != QProcess::NotRunning;
        m_journal.last() += leads ? ", which leads" : ", which hands over";
        ++m_tally[leads ? "the launch leads" : "the launch hands over"];
        if (!leads)
            QCOMPARE(m_run->awaitExit(later), 0);
        const auto strays = [&] {
            QList<qint64> found;
            for (const qint64 pid : runProcesses()) {
                // Documents that the launch has started already belong to the next shell.
                if (!leads || (pid != later.processId() && os::parentProcessId(pid) != later.processId()))
                    found << pid;
            }
            return found;
        };
        E2E_COMPARE(strays(), QList<qint64>());
        checkStateFiles();
        restartShell(leads ? &later : m_run->start(), document);
    }

    /// Opens again what was open before the shell died; its web pages come back by themselves. The next shell loads
    /// \a first, the document that was in front or that the launch brought, and brings it to the front when it has
    /// loaded, also over another document of its application that the user has turned to meanwhile: the user waits
    /// for it first.
    void restartShell(QProcess *shell, Document &first)
    {
        m_shell = shell;
        QVERIFY2(m_shell, "The shell has no active window");
        QVERIFY(m_run->makeRoom());
        if (first.open)
            launchWith(first);
        for (WebPage &page : m_pages) {
            page.dead = false;
            if (page.open && !QTest::currentTestFailed())
                showWebPage(page);
        }
        for (Document &other : m_documents) {
            // The link of a cloud document that the work area brought back finds its tab; one that was still on its
            // way when the shell died opens again.
            if (other.open && &other != &first && !QTest::currentTestFailed())
                launchWith(other);
        }
    }

    void killAtAnyMoment(qint64 pid, const Document &document, const char *kind)
    {
        // A cloud file's save goes on to its upload, which a kill may cut off before the service has heard of it.
        if (!document.inCloud() && m_random.bounded(2) && document.text != document.saved) {
            m_journal.last() += ", while saving";
            test::pressKeys("ctrl+s");
        } else {
            waitAMoment();
        }
        kill(pid, kind);
    }

    /// A save happens whole or not at all.
    void acceptInterruptedSave(Document &document)
    {
        if (onDisk(document) == document.text)
            document.saved = document.text;
    }

    /// Signs in with the header's account entry, or, signed in, as the other account through the shell's login.
    void signIn(Document &)
    {
        signInAs(Accounts[m_account == Accounts[0].name ? 1 : m_account.isEmpty() ? m_random.bounded(2) : 0]);
    }

    void signInAs(const Account &account)
    {
        m_journal.last() += " as " + account.name;
        const bool switching = !m_account.isEmpty();
        if (switching)
            test::writeFile(m_run->path("cloudrequest"), "login");
        else if (showAvatar())
            QVERIFY(m_run->click(Avatar));
        QVERIFY(m_run->await(test::LoginForm));
        for (const auto &[field, text] :
             {std::pair(QString("account"), account.name), {"password", account.password}}) {
            QVERIFY(m_run->click(field));
            test::pressKeys("ctrl+a");
            test::SuiteRun::type(text);
        }
        QVERIFY(m_run->click("QPushButton", "Sign in"));
        const bool goesOn = !switching || closeCloudDocumentsFirst();
        if (QTest::currentTestFailed())
            return;
        if (!goesOn) {
            // The documents stay, and so does the account; the user closes the unused form's window, whose frame is
            // the window manager's.
            QVERIFY(m_run->click("account"));
            test::pressKeys("alt+F4");
            E2E_VERIFY(!m_run->find(test::LoginForm));
            return;
        }
        E2E_VERIFY(!m_run->find(test::LoginForm));
        m_account = account.name;
        E2E_VERIFY(!test::signedInUser().isEmpty() && test::lastLogin(*m_run) == "login " + test::signedInUser());
        E2E_VERIFY(test::namesASignedInAccount(m_run->find(Avatar).details["accessibleName"].toString()));
        storeFilesOf(account.name);
    }

    /// Signs out with the account panel's "Sign out".
    void signOut(Document &)
    {
        if (m_account.isEmpty()) {
            m_journal.last() += ", signed out already";
            return;
        }
        if (!showAvatar())
            return;
        test::movePointer(test::DraggingRun::FreeSpot);
        test::movePointer(m_run->await(Avatar).rect.center());
        QVERIFY(m_run->await(AccountPanel));
        QVERIFY(m_run->click("QPushButton", "Sign out"));
        if (!closeCloudDocumentsFirst())
            return;
        m_account.clear();
        E2E_COMPARE(m_run->find(Avatar).details["accessibleName"].toString(), GuestText);
        E2E_COMPARE(test::lastLogin(*m_run), QString("login -"));
    }

    /// The header shows the account entry on every page but the start page: a user there goes to a page first.
    bool showAvatar()
    {
        if (m_run->currentTab() == m_run->findAll("ZDrovTab").value(0).text) {
            std::vector<Document *> local;
            for (Document &document : m_documents) {
                if (!document.inCloud())
                    local.push_back(&document);
            }
            Document &other = *local[m_random.bounded(int(local.size()))];
            m_journal.last() += ", from " + other.name;
            show(other);
        }
        return !QTest::currentTestFailed();
    }

    /// With cloud documents open, the shell asks to close them before the account changes, and each that holds
    /// unsaved text asks whether to save it; whether the account change goes on.
    bool closeCloudDocumentsFirst()
    {
        std::vector<Document *> waiting;
        for (Document &document : m_documents) {
            if (document.open && document.inCloud())
                waiting.push_back(&document);
        }
        if (waiting.empty())
            return true;
        const bool close = m_random.bounded(4) != 0;
        m_journal.last() += close ? ", closing" : ", keeping";
        for (const Document *document : waiting)
            m_journal.last() += ' ' + document->name;
        if (!answerDialog(m_run->await("QDialog"), close ? CloseFirst : "Cancel") || !close)
            return false;

        std::vector<Document *> staying;
        const auto settled = [&] {
            const QStringList tabs = m_run->tabs();
            for (auto document = waiting.begin(); document != waiting.end();) {
                if (tabs.contains((*document)->name)) {
                    ++document;
                    continue;
                }
                // A tab whose process has died asks nothing as it closes: its unsaved text stays in the backup, which
                // brings it back, or the part of it that was backed up, when the document opens again.
                if ((*document)->safeLength)
                    (*document)->open = false;
                else
                    (*document)->discard();
                document = waiting.erase(document);
            }
            for (Document *document : waiting) {
                const test::Seen question = saveQuestion(*document);
                if (!question || std::find(staying.begin(), staying.end(), document) != staying.end())
                    continue;
                const QString answer = QStringList{"Save", "Discard", "Cancel"}[m_random.bounded(3)];
                m_journal.last() += QString(", %1 %2").arg(answer, document->name);
                if (!answerDialog(question, answer))
                    return true;
                if (answer == "Save")
                    keep(*document);
                if (answer == "Cancel")
                    staying.push_back(document);
            }
            return waiting.size() == staying.size();
        };
        if (!QTest::qWaitFor(settled, test::Patience))
            QTest::qFail(qPrintable("The cloud documents stayed: " + m_run->tabs().join(' ')), __FILE__, __LINE__);
        return staying.empty() && !QTest::currentTestFailed();
    }

    /// The question of the document's process whether to save its text before it closes.
    test::Seen saveQuestion(const Document &document) const
    {
        for (const test::Seen &label : m_run->findAll("QLabel")) {
            if (label.text.contains(QString("“%1”").arg(document.name)) && label.text.startsWith("Save changes"))
                return label;
        }
        return {};
    }

    /// Presses the button of the dialog that \a part belongs to, and waits until the dialog has gone.
    bool answerDialog(const test::Seen &part, const QString &answer)
    {
        const auto button = [&] {
            for (const test::Seen &seen : m_run->findAll("QAbstractButton")) {
                if (seen.window() == part.window() && seen.text == answer)
                    return seen;
            }
            return test::Seen();
        };
        const auto gone = [&] {
            const QList<test::Seen> dialogs = m_run->findAll("QDialog");
            return std::none_of(dialogs.begin(), dialogs.end(),
                                [&](const test::Seen &dialog) { return dialog.window() == part.window(); });
        };
        // A dialog that has just come may still move into its place, and then not take the click.
        QRect before;
        const auto pressed = [&] {
            const test::Seen seen = button();
            if (seen && (std::exchange(before, seen.rect) == seen.rect || test::hasSettled(seen))) {
                test::click(seen.rect.center());
                return QTest::qWaitFor(gone, SettleMs * 10);
            }
            QTest::qWait(SettleMs);
            return gone();
        };
        if (!part || !QTest::qWaitFor(pressed, test::Patience)) {
            QTest::qFail(qPrintable(QString("No dialog took \"%1\"").arg(answer)), __FILE__, __LINE__);
            return false;
        }
        return true;
    }

    /// Stores the cloud files of an account that signs in for the first time.
    void storeFilesOf(const QString &account)
    {
        for (Document &document : m_documents) {
            if (document.owner != account || !document.fileId.isEmpty())
                continue;
            const QString local = m_run->path("outbox/" + document.name);
            QVERIFY(QDir().mkpath(QFileInfo(local).path()));
            test::writeFile(local, document.name.toUtf8());
            document.fileId = test::cloudServiceOutput({"put", local});
            QVERIFY2(!document.fileId.isEmpty(), qPrintable("The service did not store " + document.name));
            document.link = test::cloudServiceOutput({"link", document.fileId});
            QVERIFY(document.link.contains("://fileid="));
            document.versions = QStringList{document.name};
        }
    }

    /// Kills the cloud service, which the shell starts again at once.
    void killCloudService(Document &document)
    {
        const QList<qint64> services = m_run->processes("serve");
        if (services.isEmpty()) {
            m_journal.last() += ", which does not run";
            return;
        }
        for (const qint64 pid : services)
            kill(pid, "the cloud service");
        E2E_VERIFY(std::none_of(services.begin(), services.end(),
                                [this](qint64 pid) { return m_run->processes("serve").contains(pid); }));
        // The next need comes at once: a call of the shell's, which the service started again answers, or which waits
        // for it; then a cloud file of the account is typed into and saved, whose upload waited meanwhile.
        const int replies = QString::fromUtf8(test::readFile(m_run->path("cloudreplies"))).count("reply 1 ");
        test::writeFile(m_run->path("cloudrequest"), "call getUnshownMsgFlag");
        E2E_COMPARE(QString::fromUtf8(test::readFile(m_run->path("cloudreplies"))).count("reply 1 "), replies + 1);
        E2E_COMPARE(m_run->processes("serve").size(), 1);
        Document *need = &document;
        if (!document.inCloud() || document.owner != m_account) {
            const auto own = std::find_if(m_documents.begin(), m_documents.end(),
                                          [this](const Document &other) { return other.owner == m_account; });
            need = m_account.isEmpty() || own == m_documents.end() ? nullptr : &*own;
        }
        if (need) {
            m_journal.last() += ", then " + need->name + " typed into and saved";
            typeIn(*need);
            save(*need);
        }
    }

    void openWebPage(Document &)
    {
        WebPage &page = m_pages[m_random.bounded(int(m_pages.size()))];
        m_journal.last() += ": " + page.title;
        page.open ? showWebPage(page) : openPage(page);
    }

    /// Brings the page's tab to the front, where it has loaded its page; a dead one is loaded again.
    void showWebPage(WebPage &page)
    {
        const QString address = m_server->trustedUrl(page.path).toString();
        // A tab that opened in the background goes by its address until its page has loaded.
        const auto tab = [&] {
            const test::Seen titled = m_run->find("ZDrovTab", page.title);
            return titled ? titled : m_run->find("ZDrovTab", address);
        };
        // Its text changes as the page loads; its place stays.
        test::Seen seen;
        const auto still = [&] {
            const QRect before = std::exchange(seen, tab()).rect;
            return (seen && (seen.rect == before || test::hasSettled(seen))) || (QTest::qWait(SettleMs), false);
        };
        QVERIFY2(QTest::qWaitFor(still, test::Patience), qPrintable("No tab of " + page.title));
        if (const test::Seen inView = m_run->tabInView(seen.text))
            seen = inView;
        test::click(clearOfCloseButton(seen));
        if (std::exchange(page.dead, false))
            refresh(page);
        E2E_COMPARE(m_run->currentTab(), page.title);
        E2E_VERIFY(!renderProcesses(m_shell->processId()).isEmpty());
    }

    /// Loads the page again from its tab's menu, which offers it also after its render process has died.
    void refresh(const WebPage &page)
    {
        const int loads = m_server->requests(page.path);
        QVERIFY(m_run->click("ZDrovTab", page.title, Qt::RightButton));
        QVERIFY(m_run->click("MenuItem", "Refresh Page"));
        E2E_VERIFY(m_server->requests(page.path) > loads);
    }

    void killRenderProcess(Document &)
    {
        WebPage &page = m_pages[m_random.bounded(int(m_pages.size()))];
        m_journal.last() += ": " + page.title;
        if (!page.open)
            return openPage(page);
        showWebPage(page);
        const QList<qint64> renderers = renderProcesses(m_shell->processId());
        for (const qint64 pid : renderers)
            kill(pid, "a render process");
        E2E_VERIFY(std::none_of(renderers.cbegin(), renderers.cend(), os::isProcessAlive));
        // The pages of one site share their render process.
        for (WebPage &other : m_pages)
            other.dead = other.open;
        page.dead = false;
        refresh(page);
        E2E_COMPARE(m_run->currentTab(), page.title);
        E2E_VERIFY(!renderProcesses(m_shell->processId()).isEmpty());
    }

    void openPage(WebPage &page)
    {
        const int loads = m_server->requests(page.path);
        QCOMPARE(m_run->awaitExit(m_run->launch({browserLink(m_server->trustedUrl(page.path))})), 0);
        page.open = true;
        m_batch.setRemainingTime(BatchMs);
        showWebPage(page);
        QVERIFY(m_server->requests(page.path) > loads);
    }

    void closeWebPage(Document &)
    {
        WebPage &page = m_pages[m_random.bounded(int(m_pages.size()))];
        m_journal.last() += ": " + page.title;
        if (!page.open)
            return;
        showWebPage(page);
        test::pressKeys("ctrl+w");
        page.open = page.dead = false;
        E2E_VERIFY(!m_run->find("ZDrovTab", page.title));
        awaitWhatComesToTheFront();
    }

    void checkFilesAndTabs()
    {
        QStringList expected;
        for (const Document &document : m_documents) {
            if (!document.inCloud())
                QCOMPARE(onDisk(document), document.saved);
            if (document.open)
                expected << document.name;
        }
        for (const WebPage &page : m_pages) {
            if (page.open)
                expected << page.title;
        }
        const auto sorted = [](QStringList names) {
            names.sort();
            return names.join(' ');
        };
        E2E_COMPARE(sorted(m_run->tabs()), sorted(expected));
    }

    /// The cloud service's store is whole, and holds each version that was saved, as it was saved.
    void checkStore()
    {
        if (!QFile::exists(storePath()))
            return;
        QCOMPARE(integrity(), QString("ok"));
        for (const Document &document : m_documents) {
            if (!document.fileId.isEmpty())
                E2E_COMPARE(storedVersions(document).join('\n'), document.versions.join('\n'));
        }
    }

    static QString storePath() { return os::dataDir() + "/cloud/store.db"; }

    /// Runs \a read on a connection of its own to the store, which reads only and waits while the service writes.
    template <typename Read>
    static std::invoke_result_t<Read, QSqlDatabase &> readStore(const Read &read)
    {
        const QString name = QStringLiteral("soak");
        std::invoke_result_t<Read, QSqlDatabase &> result;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
            db.setDatabaseName(storePath());
            db.setConnectOptions("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=10000");
            result = read(db);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        return result;
    }

    /// What SQLite says of the store; a reader that cannot open it says why.
    static QString integrity()
    {
        const auto answer = [](QSqlDatabase &db) {
            if (!db.open())
                return "cannot open: " + db.lastError().text();
            QSqlQuery check(db);
            if (!check.exec("PRAGMA integrity_check"))
                return "cannot check: " + check.lastError().text();
            QStringList lines;
            while (check.next())
                lines << check.value(0).toString();
            return lines.join('\n');
        };
        return readStore(answer);
    }

    /// The stored versions of a cloud file, by their rows in the store, and the bytes of each.
    static QStringList storedVersions(const Document &document)
    {
        const auto read = [&](QSqlDatabase &db) {
            QStringList versions;
            QSqlQuery rows(db);
            if (!db.open() || !rows.prepare("SELECT version FROM file_versions WHERE file_id = ? ORDER BY version"))
                return QStringList{"cannot read: " + db.lastError().text()};
            rows.addBindValue(document.fileId.toLongLong());
            if (!rows.exec())
                return QStringList{"cannot read: " + rows.lastError().text()};
            while (rows.next()) {
                const QString path =
                    os::dataDir() + QString("/cloud/store/%1/v%2").arg(document.fileId, rows.value(0).toString());
                versions << QString::fromUtf8(test::readFile(path));
            }
            return versions;
        };
        return readStore(read);
    }

    void saveAllAndQuit()
    {
        m_journal << "save all and quit";
        for (Document &document : m_documents) {
            if (!QTest::currentTestFailed() && (!document.inCloud() || document.open))
                save(document);
        }
        QVERIFY(m_run->click("ZDrovCloseButton"));
        QCOMPARE(m_run->awaitExit(*m_shell), 0);
        E2E_COMPARE(runProcesses(), QList<qint64>());
    }

    /// A sanitizer's report, or a warning that tests forbid, fails the step in which it was written.
    void checkReports()
    {
        const QString output = m_run->errorOutput();
        const QString fresh = output.mid(std::exchange(m_outputSeen, output.size()));
        for (const QString &line : fresh.split('\n')) {
            if (test::isForbiddenWarning(line) || line.contains("Sanitizer") || line.contains("runtime error:"))
                QFAIL(qPrintable(QString("A program reported:\n%1").arg(fresh)));
        }
    }

    /// The run's programs but the cloud service, which serves every shell of the user and outlives them.
    QList<qint64> runProcesses() const
    {
        QList<qint64> found = m_run->processes();
        found.erase(std::remove_if(found.begin(), found.end(), isCloudService), found.end());
        return found;
    }

    /// Every program is the shell or one that the shell started and still reaps, and one cloud service at most runs.
    void checkProcesses()
    {
        const qint64 shell = m_shell->processId();
        const auto faults = [&] {
            QStringList found;
            int services = 0;
            for (const qint64 pid : m_run->processes()) {
                if (isCloudService(pid))
                    ++services;
                else if (pid != shell && os::parentProcessId(pid) != shell)
                    found << QString("%1 is not the shell's").arg(pid);
            }
            for (const qint64 child : childrenOf(shell)) {
                if (!os::isProcessAlive(child))
                    found << QString("%1 has ended unreaped").arg(child);
            }
            if (services > 1)
                found << QString("%1 cloud services run").arg(services);
            return found.join(", ");
        };
        E2E_COMPARE(faults(), QString());
    }

    /// What the programs keep for themselves is whole, also after a kill.
    void checkStateFiles()
    {
        QDirIterator files(QDir::cleanPath(m_run->path() + "/.."), {"*.json", "rcvr_*.ini"}, QDir::Files | QDir::Hidden,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            // A running program may replace or remove its file between the listing and the reading: a file that is
            // gone is not a damaged one.
            if (!file.open(QFile::ReadOnly) && !QFileInfo::exists(path))
                continue;
            const QByteArray bytes = file.isOpen() ? file.readAll() : QByteArray();
            QString fault;
            if (!file.isOpen())
                fault = file.errorString();
            else if (path.endsWith(".json")) {
                QJsonParseError error{};
                QJsonDocument::fromJson(bytes, &error);
                if (error.error != QJsonParseError::NoError)
                    fault = error.errorString();
            } else {
                QXmlStreamReader reader(bytes);
                while (!reader.atEnd())
                    reader.readNext();
                if (reader.hasError())
                    fault = reader.errorString();
            }
            QVERIFY2(fault.isEmpty(), qPrintable(QString("%1 is damaged: %2. Its %3 bytes begin with %4")
                                                     .arg(path, fault)
                                                     .arg(bytes.size())
                                                     .arg(QString::fromUtf8(bytes.left(FaultBytesShown).toHex()))));
        }
    }

    /// Shows the document; false when it cannot be opened now, or the step failed.
    bool shown(Document &document)
    {
        show(document);
        return !QTest::currentTestFailed() && document.open;
    }

    /// Reloads the document when its process has died.
    void awaitEditor(Document &document)
    {
        E2E_COMPARE(m_run->currentTab(), document.name);
        const auto editorOrReload = [&] { return editor(document) || m_run->find("QAbstractButton", "Reload File"); };
        if (!QTest::qWaitFor(editorOrReload, test::Patience))
            QFAIL(qPrintable("Neither an editor with the keyboard nor \"Reload File\": " + whatIsSeen()));
        if (!editor(document))
            QVERIFY(m_run->click("QAbstractButton", "Reload File"));
        test::Seen seen;
        if (!QTest::qWaitFor([&] { return bool(seen = editor(document)); }, test::Patience))
            QFAIL(qPrintable("No editor of " + document.name + " has the keyboard: " + whatIsSeen()));

        if (const auto safeLength = std::exchange(document.safeLength, {})) {
            QVERIFY2(document.text.startsWith(seen.text)
                         && seen.text.size() >= qMax(*safeLength, document.saved.size()),
                     qPrintable(QString("\"%1\" came back as \"%2\"").arg(document.text, seen.text)));
            document.text = seen.text;
            document.history << std::pair(QDeadlineTimer(0), document.text.size());
        }
        QCOMPARE(seen.text, document.text);
    }

    /// The document's editor, if it has the keyboard. Each text starts with its file's name.
    test::Seen editor(const Document &document) const
    {
        for (const test::Seen &seen : m_run->findAll("QPlainTextEdit")) {
            if (seen.text.startsWith(document.name) && seen.is("focused"))
                return seen;
        }
        return {};
    }

    /// The editors, the current tab and the screen, for a failure to show.
    QString whatIsSeen() const
    {
        QStringList lines{"current tab \"" + m_run->currentTab() + '"'};
        for (const test::Seen &seen : m_run->findAll("QPlainTextEdit")) {
            lines << QString("editor of %1 in 0x%2, \"%3\", %4")
                         .arg(seen.pid)
                         .arg(seen.window(), 0, 16)
                         .arg(seen.text.left(FaultBytesShown),
                              QString::fromUtf8(QJsonDocument(seen.details).toJson(QJsonDocument::Compact)));
        }
        return lines.join('\n') + '\n' + describeWindows() + m_run->describeScreen();
    }

    /// Of each window of the programs that shows, the widgets that fill it and the first of its texts: what stands
    /// where a click went astray.
    QString describeWindows() const
    {
        QMap<quint32, QStringList> fillers;
        QMap<quint32, QStringList> texts;
        for (const test::Seen &seen : m_run->findAll("QWidget")) {
            const quint32 window = seen.window();
            if (seen.rect == os::windowGeometry(window)) {
                fillers[window] << QString("%1 \"%2\"").arg(seen.classes.value(0), seen.details["name"].toString());
            } else if (!seen.text.isEmpty() && texts[window].size() < WindowTextsShown) {
                texts[window] << '"' + seen.text.left(FaultBytesShown) + '"';
            }
        }
        QString lines;
        for (auto window = fillers.cbegin(); window != fillers.cend(); ++window) {
            const QRect box = os::windowGeometry(window.key());
            lines += QString("window 0x%1 at %2,%3 %4x%5 holds %6; it shows %7\n")
                         .arg(window.key(), 0, 16)
                         .arg(box.x())
                         .arg(box.y())
                         .arg(box.width())
                         .arg(box.height())
                         .arg(window->join(", "), texts[window.key()].join(", "));
        }
        return lines;
    }

    /// The file's bytes; of a cloud file, its last stored version's.
    QString onDisk(const Document &document) const
    {
        if (document.inCloud())
            return storedVersions(document).value(document.versions.size() - 1);
        return test::readFile(m_run->path(document.name));
    }

    void waitAMoment() { QTest::qWait(m_random.bounded(LongestDelayMs)); }

    void kill(qint64 pid, const char *kind)
    {
        sendSignal(pid, SIGKILL);
        ++m_kills;
        ++m_killTally[kind];
    }

    static void sendSignal(qint64 pid, int number)
    {
        QVERIFY(pid > 0);
        ::kill(pid_t(pid), number);
    }

    test::DraggingRun *m_run = nullptr;
    QProcess *m_shell = nullptr;
    QRandomGenerator m_random;
    QDeadlineTimer m_batch;
    std::vector<Document> m_documents;
    std::vector<WebPage> m_pages;
    test::PageServer *m_server = nullptr;
    /// Who is signed in; empty for nobody.
    QString m_account;
    QStringList m_journal;
    QMap<QString, int> m_tally;
    QMap<QString, int> m_killTally;
    /// Milliseconds by kind of step or check.
    QMap<QString, qint64> m_spent;
    /// The slowest steps' milliseconds and journal lines.
    std::multimap<qint64, QString> m_slowest;
    int m_kills = 0;
    int m_stops = 0;
    int m_outputSeen = 0;
};

DROV_GUI_TEST_MAIN(TestSoak)
#include "tst_soak.moc"
