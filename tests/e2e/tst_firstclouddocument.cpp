#include "os/paths.h"
#include "os/programs.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <memory>
#include <vector>

// A newcomer's way from an empty home to a cloud document, as the README's "Use it" writes it: its shell commands are
// read from the README and run as they stand, and what it says to click and type is clicked and typed.

namespace {

const QString Form = QStringLiteral("Zlumoaccountsdk_zwebviewcontrol");

/// The shell commands of the README's "Use it", one list for each of its blocks.
QList<QStringList> useItCommands()
{
    const QString readme = QString::fromUtf8(test::readFile(DROV_SOURCE_DIR "/README.md"));
    const int start = readme.indexOf("\n## Use it\n");
    const int end = readme.indexOf("\n## ", start + 1);
    const QString section = readme.mid(start, end - start);
    QList<QStringList> blocks;
    const QRegularExpression block("```sh\n(.*?)```", QRegularExpression::DotMatchesEverythingOption);
    for (auto match = block.globalMatch(section); match.hasNext();)
        blocks << match.next().captured(1).split('\n', Qt::SkipEmptyParts);
    return blocks;
}

/// Runs the README's lines in a user's shell, in the folder of this build's programs, which stands in for the
/// installation that its `cd` names.
class Terminal
{
public:
    explicit Terminal(test::SuiteRun &run)
        : m_run(run)
        , m_folder(QFileInfo(os::programPath(os::Program::Launcher)).path())
    {
    }

    ~Terminal()
    {
        for (const auto &job : m_jobs) {
            job->kill();
            job->waitForFinished(test::Patience);
        }
    }

    /// The line's standard output; a line that ends in " &" goes on as a job of its own. Fails the test when a line
    /// does not succeed.
    QString run(const QString &line)
    {
        if (line.startsWith("cd "))
            return {};
        const bool job = line.endsWith(" &");
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(m_run.environment());
        process->setWorkingDirectory(m_folder);
        process->setProcessChannelMode(job ? QProcess::ForwardedChannels : QProcess::SeparateChannels);
        process->start("sh", {"-c", job ? "exec " + line.chopped(2) : line});
        if (!process->waitForStarted(test::Patience)) {
            QTest::qFail(qPrintable("Cannot run: " + line), __FILE__, __LINE__);
            return {};
        }
        if (job) {
            m_jobs.push_back(std::move(process));
            return {};
        }
        const bool done = process->waitForFinished(test::Patience) && process->exitStatus() == QProcess::NormalExit
                          && process->exitCode() == 0;
        if (!done)
            QTest::qFail(qPrintable(QString("\"%1\" failed: %2").arg(line, process->readAllStandardError())), __FILE__,
                         __LINE__);
        return QString::fromUtf8(process->readAllStandardOutput()).trimmed();
    }

private:
    test::SuiteRun &m_run;
    const QString m_folder;
    std::vector<std::unique_ptr<QProcess>> m_jobs;
};

bool editorHolds(const test::SuiteRun &run, const QString &text)
{
    const test::Seen editor = run.find("QPlainTextEdit");
    return editor && editor.is("focused") && editor.text == text;
}

} // namespace

class TestFirstCloudDocument : public QObject
{
    Q_OBJECT

private slots:
    // Must show: the README's steps, from an empty home and the shipped switches, end in a cloud document saved as
    // its version 2.
    void theReadmeLeadsToACloudDocumentsSecondVersion()
    {
        const QList<QStringList> blocks = useItCommands();
        QCOMPARE(blocks.size(), 2);
        test::SuiteRun run;
        Terminal terminal(run);

        // An account, the service and the shell.
        for (const QString &line : blocks[0])
            terminal.run(line);
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(run.await("ZStartPage"));

        // "login now" at the top right of the start page; alice, Tab, secret and Enter.
        QVERIFY(run.click("ZLiteButton", "login now"));
        QVERIFY(run.await(Form));
        test::SuiteRun::type("alice");
        test::pressKeys("Tab");
        test::SuiteRun::type("secret");
        test::pressKeys("Return");
        E2E_VERIFY(!run.find(Form));
        E2E_VERIFY(run.find("QLabel", "alice"));

        // A file stored in the account's cloud, and its link.
        QCOMPARE(terminal.run(blocks[1].value(0)), QString());
        QCOMPARE(terminal.run(blocks[1].value(1)), QString("1"));
        for (const QString &line : blocks[1].mid(2))
            terminal.run(line);
        QVERIFY(!QTest::currentTestFailed());
        E2E_VERIFY(editorHolds(run, "First words\n"));
        QCOMPARE(run.currentTab(), QString("report.docx"));

        // Typed into and saved with Ctrl+S.
        test::pressKeys("ctrl+End");
        test::SuiteRun::type("And more.");
        E2E_VERIFY(editorHolds(run, "First words\nAnd more."));
        test::pressKeys("ctrl+s");
        const QString second = os::dataDir() + "/cloud/store/1/v2";
        E2E_VERIFY(test::readFile(second) == "First words\nAnd more.");
        QVERIFY(!QFile::exists(os::dataDir() + "/cloud/store/1/v3"));
    }
};

DROV_GUI_TEST_MAIN(TestFirstCloudDocument)

#include "tst_firstclouddocument.moc"
