#include "os/programs.h"
#include "support/files.h"
#include "support/peer.h"
#include "support/shell/installationcopy.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <csignal>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Counted from the moment the document's text or the window's title shows, over the seconds in which a first start
// finishes its work.
constexpr int KeyMomentsMs[] = {500, 1000, 1500, 2000, 2500, 3000};
constexpr char Text[] = "text";

QProcessEnvironment environmentOf(const QString &display)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    return environment;
}

QString runOn(const QString &display, const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessEnvironment(environmentOf(display));
    process.start(program, arguments);
    process.waitForFinished(test::Patience);
    return QString::fromUtf8(process.readAllStandardOutput());
}

/// A new X server whose window manager leaves the first request to show a window unanswered until something else
/// reaches it, as Openbox does in the first moments after it has started. The screen is not this process's.
class DrowsyScreen
{
public:
    DrowsyScreen()
    {
        m_server.start(
            "Xvfb", {"-displayfd", "1", "-screen", "0", "1920x1200x24", "-dpi", "96", "-nolisten", "tcp", "-noreset"});
        if (QTest::qWaitFor([this] { return m_server.canReadLine(); }, test::Patience))
            m_display = ':' + QString::fromLatin1(m_server.readLine()).trimmed();
    }

    ~DrowsyScreen()
    {
        m_windowManager.reset();
        test::signalProcess(m_server, SIGKILL);
        m_server.waitForFinished(test::Patience);
    }
    Q_DISABLE_COPY_MOVE(DrowsyScreen)

    QString display() const { return m_display; }

    [[nodiscard]] bool startWindowManager()
    {
        m_windowManager = std::make_unique<test::Peer>("peer_drowsywindowmanager", QStringList(m_display));
        return !m_display.isEmpty() && m_windowManager->nextLine() == "ready";
    }

    [[nodiscard]] bool awaitTitle(const QString &title) const
    {
        const QString pattern = QRegularExpression::escape(title);
        return QTest::qWaitFor(
            [&] {
                return !runOn(m_display, "xdotool", {"search", "--name", pattern}).isEmpty();
            },
            test::Patience);
    }

    void type(const QString &text) const { runOn(m_display, "xdotool", {"type", "--", text}); }
    void pressKeys(const QString &keys) const { runOn(m_display, "xdotool", {"key", keys}); }

private:
    QProcess m_server;
    std::unique_ptr<test::Peer> m_windowManager;
    QString m_display;
};

// Each moment types a key of its own, so that the text tells which ones were lost.
template <typename Typing>
QString typeAtMoments(Typing type)
{
    QElapsedTimer shown;
    shown.start();
    QString typed;
    for (const int moment : KeyMomentsMs) {
        QTest::qWait(int(qMax<qint64>(0, moment - shown.elapsed())));
        const QString key = QString::number(typed.size() + 1);
        type(key);
        typed += key;
    }
    return typed;
}

// A new user's first start on a desktop of its own, typing its first key this long after the document's title shows.
constexpr int FirstKeyMomentsMs[] = {500, 1000, 2000};
constexpr int Rounds = 10;
// Further rounds whose document's process is late.
constexpr int LateDocumentRounds = 2;
// Each start has an X server of its own, so several run side by side.
constexpr int StartsSideBySide = 6;
// A window manager that has just begun to manage a screen can leave a new window unshown for a moment; the desktop of
// a user who starts the suite has been up for a while.
constexpr int WindowManagerRestMs = 2000;
constexpr int PollMs = 20;
constexpr char FirstKey[] = "X";
constexpr char Original[] = "one\n";
// Typed at once, as the window with the document's title is listed: they reach the document while it still comes.
constexpr char FirstKeys[] = "XYZ";
constexpr int InstantRounds = 10;

/// Waits on the calling thread, which runs no event loop, until \a condition holds.
template <typename Condition>
bool pollUntil(Condition condition, int intervalMs = PollMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.hasExpired(test::Patience))
            return false;
        QThread::msleep(ulong(intervalMs));
    }
    return true;
}

/// The processes whose environment names this home, which are the suite's programs of one start.
QList<pid_t> processesOfHome(const QString &home)
{
    const QByteArray mark = "HOME=" + QFile::encodeName(home);
    QList<pid_t> found;
    for (const QString &entry : QDir("/proc").entryList({"[1-9]*"}, QDir::Dirs)) {
        if (test::readFile("/proc/" + entry + "/environ").split('\0').contains(mark))
            found << pid_t(entry.toInt());
    }
    return found;
}

/// A desktop as a user's login gives it, for a thread of its own: a new X server whose Openbox has been up for a
/// while, and a new, empty home that holds the runtime folder, with no other per-user folder named.
class NewDesktop
{
public:
    // Not below $TMPDIR, which may be too long for the path of a socket in the runtime folder.
    NewDesktop()
        : m_root("/tmp/drov-desktop-XXXXXX")
    {
        m_server.start(
            "Xvfb", {"-displayfd", "1", "-screen", "0", "1920x1200x24", "-dpi", "96", "-nolisten", "tcp", "-noreset"});
        while (!m_server.canReadLine() && m_server.waitForReadyRead(test::Patience)) {
        }
        if (!m_server.canReadLine())
            return;
        m_display = ':' + QString::fromLatin1(m_server.readLine()).trimmed();
        m_windowManager.setProcessEnvironment(environment());
        m_windowManager.start("openbox", {"--sm-disable"});
        const auto managing = [this] { return run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains('#'); };
        if (!m_windowManager.waitForStarted(test::Patience) || !pollUntil(managing))
            return;
        QThread::msleep(WindowManagerRestMs);

        QDir().mkpath(home() + "/run");
        QFile::setPermissions(home() + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_ready = m_root.isValid();
    }

    ~NewDesktop()
    {
        const auto killed = [this] {
            const QList<pid_t> left = processesOfHome(home());
            for (const pid_t pid : left)
                ::kill(pid, SIGKILL);
            return left.isEmpty();
        };
        pollUntil(killed);
        for (QProcess *process : {&m_windowManager, &m_server}) {
            process->kill();
            process->waitForFinished(test::Patience);
        }
    }
    Q_DISABLE_COPY_MOVE(NewDesktop)

    bool isReady() const { return m_ready; }
    QString home() const { return m_root.path() + "/home"; }
    /// A folder of the desktop's own beside the home, such as for a copy of the installation.
    QString path(const QString &name) const { return m_root.path() + '/' + name; }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString &name : environment.keys()) {
            if (name.startsWith("XDG_"))
                environment.remove(name);
        }
        environment.insert("DISPLAY", m_display);
        environment.insert("HOME", home());
        environment.insert("XDG_RUNTIME_DIR", home() + "/run");
        return environment;
    }

    /// Runs a program on this desktop to its end and returns its trimmed output.
    QString run(const QString &program, const QStringList &arguments) const
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(program, arguments);
        process.waitForFinished(test::Patience);
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    /// The window that holds the keyboard, with its name and place.
    QString describeFocus(const QString &window) const
    {
        const QStringList lines = run("xwininfo", {"-id", window}).split('\n');
        QStringList described;
        for (const QString &line : lines) {
            if (const int at = line.indexOf("Window id:"); at >= 0)
                described << line.mid(at + int(strlen("Window id:"))).simplified();
            else if (line.contains("-geometry"))
                described << line.simplified();
        }
        return described.isEmpty() ? window : described.join(", ");
    }

    /// Keeps the programs' logs in the build tree, whose home goes when the desktop does.
    void keepLogs(const QString &name) const
    {
        const QDir logs(home() + "/.local/share/ardooffice/log");
        const QDir kept(QCoreApplication::applicationDirPath()
                        + QString("/../logs/%1-%2").arg(name).arg(QCoreApplication::applicationPid()));
        if (!logs.exists() || !kept.mkpath("."))
            return;
        for (const QString &file : logs.entryList(QDir::Files))
            QFile::copy(logs.filePath(file), kept.filePath(file));
    }

private:
    QTemporaryDir m_root;
    QProcess m_server;
    QProcess m_windowManager;
    QString m_display;
    bool m_ready = false;
};

struct FirstStart
{
    int round = 0;
    /// How long after the document's title shows the keys are typed; 0 types them as soon as it is seen.
    int momentMs = 0;
    /// The document's process is slower than the shell, as on a first start whose caches are cold or on a busy
    /// machine: it is held back from its first moments until the key and the save have been typed.
    bool documentLate = false;
    QByteArray keys = FirstKey;
    /// Empty when the start went as a user's would.
    QString failure;
};

/// The document processes of this home that have stopped themselves as they started.
QList<pid_t> heldDocumentsOf(const QString &home)
{
    QList<pid_t> held;
    for (const pid_t pid : processesOfHome(home)) {
        if (test::isHeldAtStart(pid, os::Program::Document))
            held << pid;
    }
    return held;
}

// Opens a document as a new user's first start does, types one key and saves.
void startAndTypeFirstKey(FirstStart &start)
{
    NewDesktop desktop;
    if (!desktop.isReady()) {
        start.failure = "The X server or Openbox did not start (scripts/setup installs them).";
        return;
    }
    const QString document = desktop.home() + "/a.docx";
    test::writeFile(document, Original);

    // The launcher starts the document's process as it starts the shell; a late one stops itself before it has run
    // any of its code, and so before it has shown anything.
    std::optional<test::InstallationCopy> installation;
    QString launcher = os::programPath(os::Program::Launcher);
    if (start.documentLate) {
        installation.emplace(desktop.path("installation"));
        installation->holdAtStart(os::Program::Document);
        launcher = installation->launcher();
    }
    QProcess suite;
    suite.setProcessEnvironment(desktop.environment());
    suite.setWorkingDirectory(desktop.home());
    suite.setStandardOutputFile(QProcess::nullDevice());
    suite.setStandardErrorFile(QProcess::nullDevice());
    suite.start(launcher, {document});
    const auto ended = qScopeGuard([&suite] {
        suite.kill();
        suite.waitForFinished(test::Patience);
    });
    if (start.documentLate && !pollUntil([&] { return !heldDocumentsOf(desktop.home()).isEmpty(); })) {
        start.failure = "No document process was held as it started.";
        return;
    }

    const auto titleShows = [&] { return !desktop.run("xdotool", {"search", "--name", "a\\.docx"}).isEmpty(); };
    if (!pollUntil(titleShows, start.momentMs ? PollMs : 0)) {
        start.failure = "No window's title named the document.";
        return;
    }
    QElapsedTimer shown;
    shown.start();
    QThread::msleep(ulong(qMax<qint64>(0, start.momentMs - shown.elapsed())));
    // Keys typed at once are not held back for the question.
    const auto focusNow = [&] { return desktop.run("xdotool", {"getwindowfocus", "-f"}); };
    QString focus = start.momentMs ? focusNow() : QString();
    desktop.run("xdotool", {"type", "--", start.keys});
    desktop.run("xdotool", {"key", "ctrl+s"});
    if (focus.isEmpty())
        focus = focusNow();
    if (start.documentLate) {
        // Any other that the shell has started by then goes on too.
        const QList<pid_t> held = heldDocumentsOf(desktop.home());
        if (held.isEmpty()) {
            start.failure = "The late document process went on before the key was typed.";
            return;
        }
        for (const pid_t pid : held)
            ::kill(pid, SIGCONT);
    }

    const QByteArray expected = start.keys + Original;
    const auto saved = [&] { return test::readFile(document) != Original; };
    if (!pollUntil(saved) || test::readFile(document) != expected) {
        start.failure =
            QString("The document was saved as \"%1\"; the keyboard was in %2.")
                .arg(QString::fromUtf8(test::readFile(document).toPercentEncoding(" ")), desktop.describeFocus(focus));
        desktop.keepLogs(QString("failed-firstkey-%1-%2%3")
                             .arg(start.round)
                             .arg(start.momentMs)
                             .arg(start.documentLate ? "-late" : ""));
    }
}

/// Runs the starts side by side, each on a desktop of its own, and lists those that failed.
QStringList runFirstStarts(std::vector<FirstStart> &starts)
{
    std::atomic<size_t> next{0};
    std::vector<std::unique_ptr<QThread>> workers;
    for (int worker = 0; worker < StartsSideBySide; ++worker) {
        workers.emplace_back(QThread::create([&] {
            for (size_t index = next++; index < starts.size(); index = next++)
                startAndTypeFirstKey(starts[index]);
        }));
        workers.back()->start();
    }
    for (const auto &worker : workers)
        worker->wait();

    QStringList failures;
    for (const FirstStart &start : starts) {
        if (!start.failure.isEmpty())
            failures << QString("Round %1, \"%2\" at %3 ms%4: %5")
                            .arg(start.round)
                            .arg(QString::fromLatin1(start.keys))
                            .arg(start.momentMs)
                            .arg(start.documentLate ? ", document late" : "", start.failure);
    }
    return failures;
}

} // namespace

/// The first start of the suite on a new screen, with a window manager that has just come up and a new user's
/// folders. The suite's first start on the process's own screen happens once, so that screen serves one test only.
class TestFirstStartKeys : public QObject
{
    Q_OBJECT

private slots:
    void keysTypedOnceTheTextShowsReachTheDocument()
    {
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), Text);
        run.launch({"a.docx"});
        QVERIFY(QTest::qWaitFor([&] { return bool(run.find("QPlainTextEdit", Text)); }, test::Patience));

        const QString typed = typeAtMoments(&test::SuiteRun::type);
        QVERIFY2(run.awaitEditing(typed + Text), qPrintable("The editor holds " + run.find("QPlainTextEdit").text));
    }

    // Keys typed before the window is on screen go to whatever holds the keyboard, and the first of them is what
    // wakes such a window manager. Its screen is not this process's, so the keys are counted as a user would: by
    // saving the document and reading the file.
    void keysReachTheDocumentWhenTheWindowManagerIsSlowToShowTheWindow()
    {
        // The suite goes before its screen does.
        DrowsyScreen screen;
        test::SuiteRun run;
        const QString document = run.path("a.docx");
        test::writeFile(document, Text);
        QVERIFY(screen.startWindowManager());
        run.environment().insert("DISPLAY", screen.display());
        run.launch({"a.docx"});
        QVERIFY(screen.awaitTitle("a.docx"));

        const QString typed = typeAtMoments([&](const QString &key) { screen.type(key); });
        screen.pressKeys("ctrl+s");
        const auto content = [&] { return QString::fromUtf8(test::readFile(document)); };
        QVERIFY2(QTest::qWaitFor([&] { return content() == typed + Text; }, test::Patience),
                 qPrintable("The document was saved as \"" + content() + '"'));
    }

    // As a user would: a desktop whose window manager has long been up, a new home, the document named on the command
    // line, and the first key typed once its title shows; also while the document's process still starts.
    void theFirstKeyOfAFirstStartReachesTheDocument()
    {
        std::vector<FirstStart> starts;
        for (int round = 1; round <= Rounds + LateDocumentRounds; ++round) {
            for (const int moment : FirstKeyMomentsMs)
                starts.push_back({round, moment, round > Rounds, FirstKey, {}});
        }
        const QStringList failures = runFirstStarts(starts);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    }

    // The keys reach the shell before the document's window is in place, and the document, as it comes, takes the
    // keyboard itself: each of them reaches the document, in the order typed.
    void keysTypedAsTheWindowIsListedReachTheDocumentInOrder()
    {
        std::vector<FirstStart> starts;
        for (int round = 1; round <= InstantRounds; ++round)
            starts.push_back({round, 0, false, FirstKeys, {}});
        const QStringList failures = runFirstStarts(starts);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    }
};

DROV_GUI_TEST_MAIN(TestFirstStartKeys)
#include "tst_firststartkeys.moc"
