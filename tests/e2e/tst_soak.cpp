// Drives the real programs through seeded random steps, kills among them, and checks them against a model of what each
// file and editor must hold. It is short here; scripts/soak runs it long and under the sanitizers.

#include "os/process.h"
#include "support/shell/draggingrun.h"
#include "support/testmain.h"
#include "support/warnings.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QXmlStreamReader>

#include <csignal>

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

    void expectLoss()
    {
        int length = safeLength.value_or(saved.size());
        for (const auto &[backup, lengthThen] : std::exchange(history, {})) {
            if (backup.hasExpired())
                length = qMax(length, lengthThen);
        }
        safeLength = length;
    }
};

int setting(const char *variable, int fallback)
{
    return qEnvironmentVariableIsSet(variable) ? qEnvironmentVariableIntValue(variable) : fallback;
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
        test::DraggingRun run;
        m_run = &run;
        makeDocuments();
        m_shell = run.start();
        QVERIFY2(m_shell, "The shell has no active window");
        QVERIFY(run.makeRoom());

        for (int step = 1; step <= steps && !QTest::currentTestFailed(); ++step) {
            takeStep();
            checkReports();
            if (!QTest::currentTestFailed())
                checkFilesAndTabs();
            if (!QTest::currentTestFailed())
                checkProcesses();
            if (step % StepsPerProgressLine == 0)
                qInfo("Step %d: %d kills and %d stops", step, m_kills, m_stops);
        }
        if (!QTest::currentTestFailed())
            saveAllAndQuit();
        checkReports();
        if (!QTest::currentTestFailed())
            checkStateFiles();
        if (QTest::currentTestFailed())
            qInfo().noquote() << QString("Seed %1 failed after:\n%2").arg(seed).arg(m_journal.join('\n'));
        else
            qInfo("Seed %d: %d steps with %d kills and %d stops", seed, steps, m_kills, m_stops);
        for (auto kind = m_tally.cbegin(); kind != m_tally.cend(); ++kind)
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
    }

    void takeStep()
    {
        static constexpr struct
        {
            const char *name;
            int weight;
            void (TestSoak::*take)(Document &);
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
            {"kill the process of", 2, &TestSoak::killProcess},
            {"kill the shell at", 1, &TestSoak::killShell},
            {"kill while opening", 1, &TestSoak::killWhileOpening},
            {"kill the shell while a launch hands over", 1, &TestSoak::killShellDuringLaunch},
        };
        int draw = m_random.bounded(std::accumulate(std::begin(Steps), std::end(Steps), 0,
                                                    [](int sum, const auto &step) { return sum + step.weight; }));
        const auto *step = std::find_if(std::begin(Steps), std::end(Steps),
                                        [&](const auto &candidate) { return (draw -= candidate.weight) < 0; });
        Document &document = m_documents[m_random.bounded(int(m_documents.size()))];
        m_journal << QString("%1 %2 %3").arg(m_journal.size() + 1).arg(step->name, document.name);
        ++m_tally[step->name];
        (this->*step->take)(document);
    }

    void launchWith(Document &document)
    {
        const bool inBatch = !m_batch.hasExpired();
        QCOMPARE(m_run->awaitExit(m_run->launch({document.name})), 0);
        document.open = true;
        if (inBatch)
            QVERIFY(m_run->click("ZDrovTab", document.name));
        awaitEditor(document);
        m_batch.setRemainingTime(BatchMs);
    }

    void openThroughTheDialog(Document &document)
    {
        if (document.open)
            return show(document);
        QVERIFY(m_run->click("ZDrovTab") && m_run->await("ZStartPage"));
        QVERIFY(m_run->click("open") && m_run->chooseFile(document.name));
        document.open = true;
        awaitEditor(document);
    }

    void show(Document &document)
    {
        if (!document.open)
            return launchWith(document);
        QVERIFY(m_run->click("ZDrovTab", document.name));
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
        document.saved = document.text;
        E2E_COMPARE(onDisk(document), document.saved);
        E2E_VERIFY(!m_run->find("ZDrovTab", document.name).is("subPageDirty"));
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
        document.saved = document.text = answer == "Save" ? document.text : document.saved;
        document.history.clear();
        document.open = false;
        E2E_VERIFY(!m_run->find("ZDrovTab", document.name));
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
        QVERIFY(m_run->tearOff(document.name) && m_run->awaitEditing(document.text));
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
        const QPoint startTab = m_run->await("ZDrovTab").rect.center();
        sendSignal(pid, SIGSTOP);
        ++m_stops;
        test::click(startTab);
        waitAMoment();
        // A document process that does not answer must not hold the shell up.
        const bool shellRuns = pid != m_shell->processId();
        const bool switched = !shellRuns || m_run->await("ZStartPage");
        sendSignal(pid, SIGCONT);
        QVERIFY2(switched, "The shell did not switch tabs while a document process was stopped");
        QVERIFY(m_run->await("ZStartPage"));
        show(document);
    }

    void killProcess(Document &document)
    {
        if (!shown(document))
            return;
        killAtAnyMoment(editor(document).pid, document);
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
        killAtAnyMoment(m_shell->processId(), document);
        E2E_COMPARE(m_run->processes(), QList<qint64>());
        acceptInterruptedSave(document);
        checkStateFiles();
        restartShell(m_run->start());
    }

    /// The processes of its application die while the document is being opened.
    void killWhileOpening(Document &document)
    {
        if (document.open)
            return killProcess(document);
        const bool inBatch = !m_batch.hasExpired();
        QCOMPARE(m_run->awaitExit(m_run->launch({document.name})), 0);
        document.open = true;
        waitAMoment();
        for (const qint64 pid : m_run->processes("--app=" + document.application)) {
            sendSignal(pid, SIGKILL);
            ++m_kills;
        }
        for (Document &sibling : m_documents) {
            if (sibling.application == document.application)
                sibling.expectLoss();
        }
        checkStateFiles();
        if (inBatch)
            QVERIFY(m_run->click("ZDrovTab", document.name));
        awaitEditor(document);
        m_batch.setRemainingTime(BatchMs);
    }

    /// The launch either hands its file over before the shell dies, or becomes the next shell.
    void killShellDuringLaunch(Document &document)
    {
        QProcess &later = m_run->launch({document.name});
        QTest::qWait(m_random.bounded(LongestLaunchMs));
        sendSignal(m_shell->processId(), SIGKILL);
        ++m_kills;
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
            for (const qint64 pid : m_run->processes()) {
                // Documents that the launch has started already belong to the next shell.
                if (!leads || (pid != later.processId() && os::parentProcessId(pid) != later.processId()))
                    found << pid;
            }
            return found;
        };
        E2E_COMPARE(strays(), QList<qint64>());
        checkStateFiles();
        restartShell(leads ? &later : m_run->start());
    }

    /// Opens again what was open before the shell died.
    void restartShell(QProcess *shell)
    {
        m_shell = shell;
        QVERIFY2(m_shell, "The shell has no active window");
        QVERIFY(m_run->makeRoom());
        for (Document &other : m_documents) {
            if (other.open && !QTest::currentTestFailed())
                launchWith(other);
        }
    }

    void killAtAnyMoment(qint64 pid, const Document &document)
    {
        if (m_random.bounded(2) && document.text != document.saved) {
            m_journal.last() += ", while saving";
            test::pressKeys("ctrl+s");
        } else {
            waitAMoment();
        }
        sendSignal(pid, SIGKILL);
        ++m_kills;
    }

    /// A save happens whole or not at all.
    void acceptInterruptedSave(Document &document)
    {
        if (onDisk(document) == document.text)
            document.saved = document.text;
    }

    void checkFilesAndTabs()
    {
        QStringList expected;
        for (const Document &document : m_documents) {
            QCOMPARE(onDisk(document), document.saved);
            if (document.open)
                expected << document.name;
        }
        const auto sorted = [](QStringList names) {
            names.sort();
            return names.join(' ');
        };
        E2E_COMPARE(sorted(m_run->tabs()), sorted(expected));
    }

    void saveAllAndQuit()
    {
        m_journal << "save all and quit";
        for (Document &document : m_documents) {
            if (!QTest::currentTestFailed())
                save(document);
        }
        QVERIFY(m_run->click("ZDrovCloseButton"));
        QCOMPARE(m_run->awaitExit(*m_shell), 0);
        E2E_COMPARE(m_run->processes(), QList<qint64>());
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

    /// Every program is the shell or one that the shell started and still reaps.
    void checkProcesses()
    {
        const qint64 shell = m_shell->processId();
        const auto strays = [&] {
            QList<qint64> found;
            for (const qint64 pid : m_run->processes()) {
                if (pid != shell && os::parentProcessId(pid) != shell)
                    found << pid;
            }
            for (const QString &entry : QDir("/proc").entryList({"[1-9]*"}, QDir::Dirs)) {
                const qint64 pid = entry.toLongLong();
                if (os::parentProcessId(pid) == shell && !os::isProcessAlive(pid))
                    found << pid;
            }
            return found;
        };
        E2E_COMPARE(strays(), QList<qint64>());
    }

    /// What the programs keep for themselves is whole, also after a kill.
    void checkStateFiles()
    {
        QDirIterator files(QDir::cleanPath(m_run->path() + "/.."), {"*.json", "rcvr_*.ini"}, QDir::Files | QDir::Hidden,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            const QByteArray bytes = test::readFile(path);
            QString fault;
            if (path.endsWith(".json")) {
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

    bool shown(Document &document)
    {
        show(document);
        return !QTest::currentTestFailed();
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
        return lines.join('\n') + '\n' + m_run->describeScreen();
    }

    QString onDisk(const Document &document) const { return test::readFile(m_run->path(document.name)); }
    void waitAMoment() { QTest::qWait(m_random.bounded(LongestDelayMs)); }

    static void sendSignal(qint64 pid, int number)
    {
        QVERIFY(pid > 0);
        kill(pid_t(pid), number);
    }

    test::DraggingRun *m_run = nullptr;
    QProcess *m_shell = nullptr;
    QRandomGenerator m_random;
    QDeadlineTimer m_batch;
    std::vector<Document> m_documents;
    QStringList m_journal;
    QMap<QString, int> m_tally;
    int m_kills = 0;
    int m_stops = 0;
    int m_outputSeen = 0;
};

DROV_GUI_TEST_MAIN(TestSoak)
#include "tst_soak.moc"
