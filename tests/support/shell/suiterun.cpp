#include "suiterun.h"

#include "os/localsocket.h"
#include "os/paths.h"
#include "os/process.h"
#include "os/programs.h"
#include "os/x11/windows.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/installationcopy.h"
#include "support/warnings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>

#include <algorithm>
#include <csignal>
#include <optional>

namespace test {

namespace {

// How long a look waits for a program's answer before it serves this process's own events too while it waits: the
// program may itself be waiting for a stand-in that the test runs.
constexpr int AnswerAtOnceMs = 200;
constexpr int SeenAgainMs = 80;
constexpr char MainWindow[] = "ZDrovMainWindow";

Seen seenFrom(const QJsonObject &entry, qint64 pid)
{
    static const QRegularExpression mnemonic("&(?=\\w)");
    const QJsonArray box = entry["rect"].toArray();
    Seen seen{pid, entry["classes"].toVariant().toStringList(), entry["text"].toString(),
              QRect(box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt()), entry};
    if (seen.classes.contains("QAbstractButton") || seen.classes.contains("MenuItem"))
        seen.text.remove(mnemonic);
    return seen;
}

// Whether the process runs: it is there, has not ended and has not been stopped.
bool isRunning(qint64 pid)
{
    // The state follows the command's name, which may hold anything, even parentheses.
    const QByteArray stat = readFile(QString("/proc/%1/stat").arg(pid));
    const int nameEnd = stat.lastIndexOf(')');
    return nameEnd > 0 && stat.size() > nameEnd + 2 && !QByteArray("ZXxTt").contains(stat.at(nameEnd + 2));
}

// Whether a process that has let its memory go, as one that ends does first, still holds files open: a program's
// channel and its marks of a running program go only then.
bool isClosing(qint64 pid)
{
    const QByteArray stat = readFile(QString("/proc/%1/stat").arg(pid));
    const int nameEnd = stat.lastIndexOf(')');
    return nameEnd > 0 && stat.size() > nameEnd + 2 && !QByteArray("ZXx").contains(stat.at(nameEnd + 2))
           && !QDir(QString("/proc/%1/fd").arg(pid))
                   .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                   .isEmpty();
}

// The program's whole answer to one look, if it comes within \a waitMs; none when the program hung up first, or
// stopped or ended before it answered.
std::optional<QByteArray> answerOf(os::LocalSocket &socket, qint64 pid, int waitMs)
{
    QByteArray answer;
    char chunk[65536];
    bool ended = false;
    const auto readSome = [&] {
        for (qint64 count; !ended && (count = socket.read(chunk, sizeof chunk)) != 0;) {
            if (count < 0)
                ended = true;
            else
                answer.append(chunk, int(count));
        }
        return ended || answer.contains('\n');
    };
    bool whole = false;
    while (!whole && socket.waitUntilReadable(AnswerAtOnceMs))
        whole = readSome();
    if (!whole)
        static_cast<void>(
            QTest::qWaitFor([&] { return (socket.waitUntilReadable(0) && readSome()) || !isRunning(pid); }, waitMs));
    const int end = answer.indexOf('\n');
    if (end < 0)
        return std::nullopt;
    return answer.left(end);
}

} // namespace

bool hasSettled(const Seen &seen)
{
    return seen.is("settled");
}

bool stopProcess(qint64 pid)
{
    // Zero and below name groups of processes, among them this one.
    const auto process = pid > 0 ? os::Process::open(pid) : nullptr;
    return process && process->suspend();
}

SuiteRun::SuiteRun(const QStringList &plugins)
    : m_launcher(os::programPath(os::Program::Launcher))
    , m_environment(QProcessEnvironment::systemEnvironment())
{
    const QStringList loaded = QStringList("probe") + plugins;
    QDir().mkpath(m_sandbox.path("probes"));
    QDir().mkpath(m_sandbox.path("plugins/generic"));
    for (const QString &plugin : loaded)
        QFile::link(os::libraryPath(plugin), m_sandbox.path("plugins/generic/" + os::libraryFileName(plugin)));
    m_environment.insert("QT_PLUGIN_PATH", m_sandbox.path("plugins"));
    m_environment.insert("QT_QPA_GENERIC_PLUGINS", loaded.join(','));
    m_environment.insert("DROV_PROBE_DIR", m_sandbox.path("probes"));
}

void SuiteRun::addPlugin(const QString &plugin)
{
    QFile::link(os::libraryPath(plugin), m_sandbox.path("plugins/generic/" + os::libraryFileName(plugin)));
    m_environment.insert("QT_QPA_GENERIC_PLUGINS", m_environment.value("QT_QPA_GENERIC_PLUGINS") + ',' + plugin);
}

SuiteRun::~SuiteRun()
{
    if (QTest::currentTestFailed()) {
        test::savePicture(grabScreen(), QString("failed-%1").arg(QTest::currentTestFunction()));
        qInfo().noquote() << "The programs' error output:\n" + errorOutput();
        keepLogs();
    }
    for (const QString &line : errorOutput().split('\n')) {
        if (isForbiddenWarning(line) || line.contains("Sanitizer") || line.contains("runtime error:"))
            QTest::qFail(qPrintable(line), __FILE__, __LINE__);
    }

    for (const auto &launch : m_launches) {
        launch->kill();
        launch->waitForFinished(Patience);
    }
    const auto killRest = [this] {
        const QList<qint64> left = processes();
        for (const qint64 pid : left)
            ::kill(pid_t(pid), SIGKILL);
        return left.isEmpty();
    };
    QVERIFY(QTest::qWaitFor(killRest, Patience));
}

// The programs' logs go with the user's folders when the run ends, so a failure keeps a copy in the build tree.
void SuiteRun::keepLogs() const
{
    const QDir logs(m_sandbox.path("data/ardooffice/log"));
    const QDir kept(
        QCoreApplication::applicationDirPath()
        + QString("/../logs/failed-%1-%2").arg(QTest::currentTestFunction()).arg(QCoreApplication::applicationPid()));
    if (!logs.exists() || !kept.mkpath("."))
        return;
    for (const QString &name : logs.entryList(QDir::Files))
        QFile::copy(logs.filePath(name), kept.filePath(name));
    qInfo().noquote() << "The programs' logs are kept in" << QDir::cleanPath(kept.path());
}

QString SuiteRun::path(const QString &name) const
{
    return QDir::cleanPath(m_sandbox.path("home/" + name));
}

void SuiteRun::recordOpenedAddresses()
{
    const QString opener = path("opener");
    writeFile(opener, "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$HOME/opened\"\n");
    QFile::setPermissions(opener, QFile::ReadOwner | QFile::ExeOwner);
    m_environment.insert("ARDOOFFICE_OPENER", opener);
}

void SuiteRun::recordToolkitOpenedAddresses()
{
    const QString bin = path("bin");
    QDir().mkpath(bin);
    writeFile(bin + "/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$HOME/toolkit-opened\"\n");
    QFile::setPermissions(bin + "/xdg-open", QFile::ReadOwner | QFile::ExeOwner);
    m_environment.insert("PATH", bin + ':' + m_environment.value("PATH", qEnvironmentVariable("PATH")));
}

InstallationCopy &SuiteRun::installation()
{
    if (!m_installation) {
        m_installation = std::make_unique<InstallationCopy>(m_sandbox.path("installation"));
        m_launcher = m_installation->launcher();
    }
    return *m_installation;
}

void SuiteRun::uninstall(const QString &fileName)
{
    installation().remove(fileName);
}

void SuiteRun::holdAtStart(os::Program program, const QString &argument)
{
    installation().holdAtStart(program, argument);
}

QProcess &SuiteRun::launch(const QStringList &arguments, const QString &workingFolder)
{
    QProcess &process = *m_launches.emplace_back(std::make_unique<OwnGroupProcess>());
    process.setProcessEnvironment(m_environment);
    process.setWorkingDirectory(workingFolder.isEmpty() ? path() : workingFolder);
    process.setStandardErrorFile(m_sandbox.path("stderr"), QIODevice::Append);
    process.start(m_launcher, arguments);
    if (!process.waitForStarted(Patience))
        qInfo().noquote() << "The launch of" << arguments.join(' ') << "has not started:" << process.errorString();
    return process;
}

QProcess *SuiteRun::start(const QStringList &arguments)
{
    QProcess &process = launch(arguments);
    const auto ready = [&] {
        return os::windowProcessId(os::activeWindow()) == process.processId()
               && find(MainWindow).pid == process.processId();
    };
    if (QTest::qWaitFor(ready, Patience))
        return &process;
    qInfo().noquote() << "No main window of" << process.processId() << "became active:\n" + describeScreen();
    test::savePicture(grabScreen(), QString("inactive-%1").arg(process.processId()));
    return nullptr;
}

QString SuiteRun::describeScreen() const
{
    const auto hex = [](quint64 window) { return "0x" + QString::number(window, 16); };
    QStringList lines;
    for (const qint64 pid : processes()) {
        lines << QString("process %1: %2").arg(pid).arg(os::processArguments(pid).join(' '));
        for (const Seen &seen : isStopped(pid) ? QList<Seen>() : probe(pid)) {
            if (seen.classes.contains(MainWindow) || seen.classes.contains("QDialog"))
                lines << QString("  %1 in %2, %3")
                             .arg(seen.classes.first(), hex(seen.window()),
                                  os::isWindowVisible(seen.window()) ? "mapped" : "not mapped");
        }
    }
    for (const os::WindowId window : os::windowsInStackingOrder()) {
        const QString properties = Peer::output(QStandardPaths::findExecutable("xprop"),
                                                {"-id", hex(window), "_NET_WM_USER_TIME", "_NET_WM_STATE", "WM_STATE"});
        const QRect box = os::windowGeometry(window);
        lines << QString("window %1 of %2, \"%3\", %4 at %5,%6 %7x%8, %9")
                     .arg(hex(window))
                     .arg(os::windowProcessId(window))
                     .arg(os::windowTitle(window), os::isWindowVisible(window) ? "visible" : "unmapped")
                     .arg(box.x())
                     .arg(box.y())
                     .arg(box.width())
                     .arg(box.height())
                     .arg(properties.simplified());
    }
    lines << QString("active window %1, keyboard in %2").arg(hex(os::activeWindow()), hex(os::focusWindow()));
    return lines.join('\n');
}

int SuiteRun::awaitExit(QProcess &process)
{
    const bool ended = QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, Patience);
    if (!ended)
        qInfo().noquote() << "The launch" << process.processId() << "has not ended";
    // One that could not be started, for want of a process or of its error file, keeps the exit code 0 that it never
    // had.
    const bool ran = process.error() != QProcess::FailedToStart;
    return ended && ran && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// By their environment, which also finds those that have no window yet.
QList<qint64> SuiteRun::processes(const QString &argument) const
{
    const QByteArray mark = "DROV_PROBE_DIR=" + QFile::encodeName(m_sandbox.path("probes"));
    QList<qint64> found;
    QHash<qint64, QStringList> programs;
    for (const QString &entry : QDir("/proc").entryList({"[1-9]*"}, QDir::Dirs)) {
        const qint64 pid = entry.toLongLong();
        const QByteArray environment = readFile("/proc/" + entry + "/environ");
        QStringList arguments;
        if (environment.contains(mark))
            arguments = os::processArguments(pid);
        else if (environment.isEmpty() && m_programs.contains(pid) && isClosing(pid))
            arguments = m_programs.value(pid);
        else
            continue;
        programs.insert(pid, arguments);
        if (argument.isEmpty() || arguments.contains(argument))
            found << pid;
    }
    m_programs = programs;
    return found;
}

QString SuiteRun::errorOutput() const
{
    return QString::fromUtf8(readFile(m_sandbox.path("stderr")));
}

// A program that serves looks answers each, however long a busy machine keeps it from its event loop, and a look that
// it did not answer is asked again: only of one that no longer serves them, or has stopped, is nothing seen.
QList<Seen> SuiteRun::probe(qint64 pid) const
{
    const QString path = m_sandbox.path("probes/" + QString::number(pid));
    QElapsedTimer asked;
    asked.start();
    while (isRunning(pid)) {
        if (asked.elapsed() >= Patience) {
            QTest::qFail(qPrintable(QString("Process %1 has answered no look for %2 ms").arg(pid).arg(asked.elapsed())),
                         __FILE__, __LINE__);
            return {};
        }
        os::LocalSocket::ConnectError error = os::LocalSocket::ConnectError::None;
        os::LocalSocket socket = os::LocalSocket::connectToPath(path, AnswerAtOnceMs, &error);
        // What is left of a program that has gone, or of one that is going, which answers no more looks.
        if (error != os::LocalSocket::ConnectError::None && error != os::LocalSocket::ConnectError::TimedOut)
            return {};
        const std::optional<QByteArray> answer =
            socket.isOpen() ? answerOf(socket, pid, int(Patience - asked.elapsed())) : std::nullopt;
        if (!answer) {
            QTest::qWait(SeenAgainMs);
            continue;
        }
        QJsonParseError parsed{};
        const QJsonDocument document = QJsonDocument::fromJson(*answer, &parsed);
        if (parsed.error != QJsonParseError::NoError || !document.isArray()) {
            QTest::qFail(qPrintable(QString("Process %1 answered a look with no list of widgets: %2")
                                        .arg(pid)
                                        .arg(parsed.errorString())),
                         __FILE__, __LINE__);
            return {};
        }
        QList<Seen> seen;
        for (const QJsonValue &entry : document.array())
            seen << seenFrom(entry.toObject(), pid);
        return seen;
    }
    return {};
}

QList<Seen> SuiteRun::findAll(const QString &kind) const
{
    QList<Seen> found;
    for (const QString &socket : QDir(m_sandbox.path("probes")).entryList(QDir::System)) {
        const qint64 pid = socket.toLongLong();
        if (isStopped(pid))
            continue;
        for (const Seen &seen : probe(pid)) {
            // A document's process does not know that its tab is in the background.
            if ((seen.classes.contains(kind) || seen.details["name"] == kind) && os::isWindowVisible(seen.window()))
                found << seen;
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const Seen &a, const Seen &b) { return a.rect.x() < b.rect.x(); });
    return found;
}

Seen SuiteRun::find(const QString &kind, const QString &text) const
{
    for (const Seen &seen : findAll(kind)) {
        if (text.isEmpty() || seen.text == text)
            return seen;
    }
    return {};
}

Seen SuiteRun::await(const QString &kind, const QString &text) const
{
    Seen seen;
    const auto isStill = [&] {
        const QRect before = seen.rect;
        seen = find(kind, text);
        // A program that the machine keeps waiting shows a widget on its way at the same place twice.
        if (seen && (seen.details.contains("settled") ? hasSettled(seen) : seen.rect == before))
            return true;
        QTest::qWait(SeenAgainMs);
        return false;
    };
    return QTest::qWaitFor(isStill, Patience) ? seen : Seen();
}

bool SuiteRun::click(const QString &kind, const QString &text, Qt::MouseButton button) const
{
    const Seen target = await(kind, text);
    if (target)
        test::click(target.rect.center(), button);
    return bool(target);
}

void SuiteRun::type(const QString &text)
{
    xdotool({"type", "--", text});
}

bool SuiteRun::awaitEditing(const QString &text) const
{
    const auto isEditing = [&] {
        const QList<Seen> editors = findAll("QPlainTextEdit");
        return std::any_of(editors.begin(), editors.end(),
                           [&](const Seen &editor) { return editor.text == text && editor.is("focused"); });
    };
    return QTest::qWaitFor(isEditing, Patience);
}

bool SuiteRun::chooseFile(const QString &name) const
{
    if (!QTest::qWaitFor([&] { return find("fileNameEdit").is("focused"); }, Patience))
        return false;
    pressKeys("ctrl+a");
    type(path(name));
    pressKeys("Return");
    return QTest::qWaitFor([&] { return !find("QFileDialog"); }, Patience);
}

QStringList SuiteRun::tabs() const
{
    QStringList titles;
    const QList<Seen> all = findAll("ZDrovTab");
    const auto isStartTab = [](const Seen &tab) {
        return tab.details["accessibleName"].toString() == "Home" && tab.text != "Home";
    };
    // The start tab is spoken as "Home" and reads as its page's title; any other tab is spoken as it reads. It is
    // known by that, not by its place: a bar that scrolls puts the tabs scrolled away to its left. A bar whose tabs
    // are not spoken keeps its start tab first.
    const bool spoken = std::any_of(all.begin(), all.end(), isStartTab);
    for (int index = spoken ? 0 : 1; index < all.size(); ++index) {
        if (!spoken || !isStartTab(all[index]))
            titles << all[index].text;
    }
    return titles;
}

QStringList SuiteRun::sortedTabs() const
{
    QStringList titles = tabs();
    titles.sort();
    return titles;
}

QStringList SuiteRun::lockedTabs() const
{
    QStringList titles;
    for (const Seen &tab : findAll("ZDrovTab")) {
        if (tab.is("locked"))
            titles << tab.text;
    }
    return titles;
}

QString SuiteRun::currentTab() const
{
    for (const Seen &tab : findAll("ZDrovTab")) {
        if (tab.is("checked"))
            return tab.text;
    }
    return {};
}

Seen SuiteRun::tabInView(const QString &title) const
{
    const auto tabOf = [&]() -> Seen {
        for (const Seen &tab : findAll("ZDrovTab")) {
            if (tab.text == title)
                return tab;
        }
        return {};
    };
    // The start tab stands over the strip that scrolls, so a tab half under it is not where a click reaches it.
    const auto reachable = [&](const Seen &candidate) {
        if (!candidate.is("inView"))
            return false;
        for (const Seen &other : findAll("ZDrovTab")) {
            if (other.details["accessibleName"] == "Home" && other.text != candidate.text
                && other.window() == candidate.window() && other.rect.intersects(candidate.rect))
                return false;
        }
        return true;
    };
    Seen tab = tabOf();
    if (!tab || !tab.details.contains("inView") || reachable(tab))
        return tab;
    // A tab that the bar has scrolled away is brought into view as a user does, by turning the wheel over the bar.
    Seen shown;
    for (const Seen &other : findAll("ZDrovTab")) {
        // The start tab stands outside the strip that scrolls.
        if (other.is("inView") && other.window() == tab.window() && other.details["accessibleName"] != "Home")
            shown = other;
    }
    if (!shown)
        return {};
    const QString wheel = tab.rect.center().x() < shown.rect.center().x() ? "4" : "5";
    const QPoint over = shown.rect.center();
    xdotool({"mousemove", "--", QString::number(over.x()), QString::number(over.y())});
    const auto inView = [&] {
        tab = tabOf();
        if (!tab || reachable(tab))
            return true;
        xdotool({"click", wheel});
        return false;
    };
    // The strip glides to its place: the tab has arrived once two looks find it in the same place.
    QRect before;
    const auto settled = [&] {
        const QRect seen = before;
        tab = tabOf();
        before = tab ? tab.rect : QRect();
        return tab && tab.rect == seen;
    };
    if (!QTest::qWaitFor(inView, Patience) || !QTest::qWaitFor(settled, Patience) || !reachable(tab))
        return {};
    return tab;
}

void SuiteRun::showTab(const QString &title) const
{
    const Seen tab = tabInView(title);
    if (tab && !tab.is("checked") && (!tab.details.contains("settled") || hasSettled(tab)))
        test::click(tab.rect.center());
}

void SuiteRun::savePicture(const QString &name) const
{
    test::savePicture(grabScreen(await(MainWindow).rect), name);
}

} // namespace test
