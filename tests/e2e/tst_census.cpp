// The census of the files that the suite keeps for its user. A run of the real programs (a sign-in, a cloud save, a
// pin, unsaved text, a crash and its recovery, a skin change, pictures drawn, an update check) is followed by strace,
// which records every path below the four per-user folders that any of them opens, creates, renames, changes the mode
// of or deletes. Then, for each recorded path in turn, the same run goes again with something else in its place: a
// link to a file of the user's, a link to a folder of the user's, a pipe, a folder, a link to nothing and a file that
// its mode closes. Each run must end in its usual time with every program gone, leave the user's file and folder as
// they were, and say in words what it could not use. That run is traced too: one that never came to the path (as a
// picture that only some runs draw) tells nothing of it, and its row is skipped. Nothing here lists the files: a path
// that the programs take to using joins the census by itself.
//
// A name that differs between two recorded runs (a time, a process id, a draft's random ending) cannot be placed before
// the next run makes it: the folder that holds it stands for it. The runtime folder that the programs derive from each
// run's folders is recorded as "<this run>" and found again in the next. As root, as tests run, the row of the closed
// file runs the programs without the rights that pass over a file's mode, as a user who is not root runs them.
//
// The whole census takes long; scripts/census runs it. Otherwise a share of its rows runs, chosen by a seed
// (DROV_CENSUS_SEED, DROV_CENSUS_ROWS; 0 rows takes them all), from the paths that match DROV_CENSUS_PATHS, a wildcard
// such as "XDG_DATA_HOME/ardooffice/cloud/*", when it is set.

#include "dozovov/services/zbackuprecord.h"
#include "os/paths.h"
#include "os/process.h"
#include "os/programs.h"
#include "os/registry.h"
#include "os/userfile.h"
#include "os/x11/windows.h"
#include "servedcloud.h"
#include "support/files.h"
#include "support/peer.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <functional>
#include <map>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

/// The folders that the programs' paths are recorded below, each with the suite's own folder in it.
const char *const UserFolders[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"};
const QString SuiteFolder = QStringLiteral("ardooffice");
/// Stands for the runtime folder that the programs derive from the configuration and data folders of each run.
const QString ThisRunsFolder = QStringLiteral("<this run>");

/// The calls that open, create, rename, change the mode of or delete a path.
const char TracedCalls[] = "open,openat,openat2,creat,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,rmdir,"
                           "chmod,fchmod,fchmodat,link,linkat,symlink,symlinkat,truncate";

const QByteArray UsersText = "The user's own essay, which no program of the suite may touch.\n";
constexpr mode_t UsersFileMode = 0644;
constexpr mode_t UsersFolderMode = 0755;

const QString Account = QStringLiteral("alice");
const QString Password = QStringLiteral("secret");
const QString UpdateInfoKey = QStringLiteral("Software/Tolvane/Rizoze/6.0/Common/updateinfo");

/// How long a step that may fail waits for what it looks for.
constexpr int StepPatience = 15'000;
/// How long the user goes on after the last typing before the crash: time in which the programs keep what they keep a
/// moment after a change, as the shell does the pictures that it drew for a new skin, so that the census holds them.
constexpr int PauseBeforeCrashMs = 5'000;
/// What a run may take beyond twice the recorded one, on a busy machine.
constexpr qint64 SlackMs = 60'000;
/// Rows that a run of the tests takes when the environment names no share.
constexpr int DefaultRows = 16;
constexpr int DefaultSeed = 1;

/// What stands in a recorded path's place.
enum class Stand { FileLink, FolderLink, Pipe, Folder, DanglingLink, ClosedFile };

struct StandName
{
    Stand stand;
    const char *name;
};

const StandName Stands[] = {
    {Stand::FileLink, "a link to a file of the user's"},
    {Stand::FolderLink, "a link to a folder of the user's"},
    {Stand::Pipe, "a pipe"},
    {Stand::Folder, "a folder"},
    {Stand::DanglingLink, "a link to nothing"},
    {Stand::ClosedFile, "a file of mode 000"},
};

/// Whether \a key matches the wildcard \a pattern, whose * stands for any text.
bool matches(const QString &pattern, const QString &key)
{
    const QRegularExpression expression('^' + QRegularExpression::escape(pattern).replace("\\*", ".*") + '$');
    return expression.match(key).hasMatch();
}

/// A row's place in the draw of a seed's share.
QByteArray drawOf(int seed, const QString &key, int stand)
{
    return QCryptographicHash::hash(QString("%1\n%2\n%3").arg(seed).arg(key).arg(stand).toUtf8(),
                                    QCryptographicHash::Sha256);
}

/// What the backup that the list of backups names for \a document holds; nothing while there is none.
QByteArray listedBackupOf(const QString &document)
{
    const QString backup = ZBackupRecord::read(ZBackupRecord::pathOf("ardo")).entries.value(document);
    const os::UserFileContents contents = backup.isEmpty() ? os::UserFileContents() : os::readUserFile(backup);
    return contents.state == os::UserFileState::Opened ? contents.bytes : QByteArray();
}

/// The suite's folders that a user may move elsewhere, leaving a link of their own in the place of each, as users do to
/// keep a program's files on another disk: such a link to a folder of theirs that others cannot write in is followed,
/// and that folder then holds the suite's files by the user's choice. The runtime folder is made anew at each login,
/// so a link in its place is nobody's choice.
const char *const MovableFolders[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"};

bool isMovedByUser(const QString &key, Stand stand)
{
    return stand == Stand::FolderLink
           && std::any_of(std::begin(MovableFolders), std::end(MovableFolders),
                          [&](auto folder) { return key == QString::fromLatin1(folder) + '/' + SuiteFolder; });
}

/// Words that say of a path that it could not be used as it stands.
const char *const RefusalWords[] = {"link",       "pipe",    "folder", "not there",  "cannot",
                                    "unreadable", "damaged", "denied", "not a file", "refused"};

/// A path below one of the per-user folders: the folder's variable and the rest, as "XDG_DATA_HOME/ardooffice/x".
using Key = QString;

struct Recorded
{
    /// Whether the programs took it for a folder.
    bool folder = false;
    /// The calls that the programs made on it, for a failure to name.
    QSet<QString> calls;
};

using Census = std::map<Key, Recorded>;

/// What one run of the scenario came to.
struct Outcome
{
    qint64 elapsedMs = 0;
    /// The steps that did not go as in a run with nothing in a path's place; they say how far the programs came.
    QStringList stepsMissed;
    /// The programs that were still running after the run had asked them all to end.
    QStringList leftRunning;
    /// All that the programs wrote to their logs and their standard output and error.
    QString words;
};

/// Where a run's per-user folders are, by their variables, and the runtime folder that its programs share.
struct RunFolders
{
    QHash<QString, QString> folders;
    QString runtimeFolder;

    /// Those of the run that this process is in now.
    static RunFolders ofThisRun()
    {
        RunFolders run;
        for (const char *variable : UserFolders)
            run.folders.insert(QString::fromLatin1(variable), qEnvironmentVariable(variable));
        run.runtimeFolder = os::runtimeDir();
        return run;
    }

    /// The key of an absolute path below the suite's folder in one of the per-user folders; empty for any other.
    Key keyOf(const QString &path) const
    {
        const QString clean = QDir::cleanPath(path);
        for (auto folder = folders.begin(); folder != folders.end(); ++folder) {
            const QString suite = folder.value() + '/' + SuiteFolder;
            if (folder.value().isEmpty() || (clean != suite && !clean.startsWith(suite + '/')))
                continue;
            QString rest = clean.mid(folder.value().size() + 1);
            if (!runtimeFolder.isEmpty() && os::isInsideFolder(clean, runtimeFolder))
                rest = SuiteFolder + '/' + ThisRunsFolder + clean.mid(runtimeFolder.size());
            return folder.key() + '/' + rest;
        }
        return {};
    }

    QString pathOf(const Key &key) const
    {
        const QString rest = key.section('/', 1);
        if (rest.startsWith(SuiteFolder + '/' + ThisRunsFolder))
            return runtimeFolder + rest.mid(SuiteFolder.size() + 1 + ThisRunsFolder.size());
        return folders.value(key.section('/', 0, 0)) + '/' + rest;
    }
};

/// The arguments of a traced call as strace writes them with -y: strings and descriptors with their paths.
struct Argument
{
    QString text;
    /// For a descriptor (or AT_FDCWD), the path that it stands for.
    QString descriptorPath;
    bool isString = false;
};

QList<Argument> argumentsOf(const QString &list)
{
    QList<Argument> arguments;
    Argument current;
    for (int i = 0; i < list.size(); ++i) {
        const QChar c = list.at(i);
        if (c == '"') {
            QByteArray bytes;
            for (++i; i < list.size() && list.at(i) != '"'; ++i) {
                if (list.at(i) == '\\' && i + 1 < list.size()) {
                    ++i;
                    if (list.at(i) == 'x' && i + 2 < list.size()) {
                        bytes += char(list.mid(i + 1, 2).toInt(nullptr, 16));
                        i += 2;
                        continue;
                    }
                }
                bytes += list.at(i).toLatin1();
            }
            current.text = QFile::decodeName(bytes);
            current.isString = true;
        } else if (c == '<') {
            const int end = list.indexOf(">,", i);
            const int close = end < 0 ? list.lastIndexOf('>') : end;
            current.descriptorPath = list.mid(i + 1, close - i - 1);
            i = close;
        } else if (c == ',') {
            arguments << current;
            current = {};
        } else if (!c.isSpace()) {
            current.text += c;
        }
    }
    arguments << current;
    return arguments;
}

QString joined(const Argument &folder, const Argument &name)
{
    if (name.text.startsWith('/'))
        return name.text;
    return folder.descriptorPath + '/' + name.text;
}

/// The paths that one traced call names, and whether it takes them for folders.
QList<std::pair<QString, bool>> pathsOfCall(const QString &call, const QList<Argument> &arguments)
{
    const auto at = [&](int index) { return index < arguments.size() ? arguments[index] : Argument{}; };
    const auto plain = [&](int index) { return at(index).text; };
    const auto relative = [&](int folder, int name) { return joined(at(folder), at(name)); };
    const bool directoryFlag = arguments.size() > 2 && (plain(2).contains("O_DIRECTORY"));
    if (call == "open" || call == "creat")
        return {{plain(0), plain(1).contains("O_DIRECTORY")}};
    if (call == "openat" || call == "openat2")
        return {{relative(0, 1), directoryFlag}};
    if (call == "mkdir" || call == "rmdir")
        return {{plain(0), true}};
    if (call == "mkdirat")
        return {{relative(0, 1), true}};
    if (call == "unlink" || call == "chmod" || call == "truncate")
        return {{plain(0), false}};
    if (call == "unlinkat")
        return {{relative(0, 1), plain(2).contains("AT_REMOVEDIR")}};
    if (call == "fchmodat")
        return {{relative(0, 1), false}};
    if (call == "fchmod")
        return {{at(0).descriptorPath, false}};
    if (call == "rename")
        return {{plain(0), false}, {plain(1), false}};
    if (call == "renameat" || call == "renameat2")
        return {{relative(0, 1), false}, {relative(2, 3), false}};
    if (call == "link" || call == "symlink")
        return {{plain(1), false}};
    if (call == "linkat")
        return {{relative(2, 3), false}};
    if (call == "symlinkat")
        return {{relative(1, 2), false}};
    return {};
}

/// Reads the traces that strace -ff wrote into \a folder.
Census readTraces(const QString &folder, const RunFolders &run)
{
    static const QRegularExpression line(QStringLiteral("^(\\w+)\\((.*)\\)\\s+=\\s+(.*)$"));
    Census census;
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files)) {
        for (const QByteArray &bytes : test::readFile(file.filePath()).split('\n')) {
            const QRegularExpressionMatch match = line.match(QString::fromUtf8(bytes));
            if (!match.hasMatch())
                continue;
            const QString call = match.captured(1);
            for (const auto &[path, isFolder] : pathsOfCall(call, argumentsOf(match.captured(2)))) {
                const Key key = run.keyOf(path);
                if (key.isEmpty())
                    continue;
                Recorded &recorded = census[key];
                recorded.folder = recorded.folder || isFolder;
                recorded.calls << call;
            }
        }
    }
    return census;
}

/// A path whose name differs between two runs (a time, a process id, a random draft's name) is stood for by the folder
/// that holds it, so that what stands in its place is there before a run makes it.
Census stablePart(const Census &first, const Census &second)
{
    Census stable;
    const auto takeFolderOf = [&](const Key &key) {
        Key folder = key.section('/', 0, -2);
        if (folder.count('/') >= 1) {
            Recorded &recorded = stable[folder];
            recorded.folder = true;
            recorded.calls << QStringLiteral("(holds names that differ between runs)");
        }
    };
    for (const auto &[key, recorded] : first) {
        if (second.count(key)) {
            Recorded &kept = stable[key];
            kept.folder = kept.folder || recorded.folder || second.at(key).folder;
            kept.calls += recorded.calls;
        } else {
            takeFolderOf(key);
        }
    }
    for (const auto &[key, recorded] : second) {
        if (!first.count(key))
            takeFolderOf(key);
    }
    return stable;
}

/// What a file or folder of the user's holds: its mode and, for a folder, each entry's name, mode and bytes.
QString describe(const QString &path)
{
    QStringList lines;
    const auto line = [&](const QString &entry) {
        struct stat info;
        if (::lstat(QFile::encodeName(entry).constData(), &info) != 0)
            return QStringLiteral("%1 missing").arg(entry);
        const QByteArray bytes = S_ISREG(info.st_mode) ? test::readFile(entry) : QByteArray();
        return QStringLiteral("%1 %2 %3").arg(entry).arg(info.st_mode, 0, 8).arg(QString::fromLatin1(bytes.toHex()));
    };
    lines << line(path);
    for (QDirIterator entries(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                              QDirIterator::Subdirectories);
         entries.hasNext();)
        lines << line(entries.next());
    lines.sort();
    return lines.join('\n');
}

int setting(const char *variable, int fallback)
{
    return qEnvironmentVariableIsSet(variable) ? qEnvironmentVariableIntValue(variable) : fallback;
}

} // namespace

class TestCensus : public QObject
{
    Q_OBJECT

    /// How the programs of a run are started: under strace, which writes into \a traces what they did with the calls
    /// \a calls, and, for \a heldToModes, without the rights that pass over a file's mode.
    struct Watch
    {
        QString traces;
        QString calls;
        bool heldToModes = false;
        /// A recorded run, with nothing in a path's place: a step that it misses, or a program that does not end, is
        /// a fault, told while its programs' logs are still there to be kept.
        bool recording = false;
    };

    /// The user's own file and folder, which links in the recorded paths' places lead to.
    struct UsersThings
    {
        QString file;
        QString folder;
        /// Where a link that leads nowhere points: inside the user's folder, whose listing shows what a writer made.
        QString nowhere;
    };

private:
    QTemporaryDir m_work{QDir::tempPath() + "/census-XXXXXX"};
    Census m_census;
    qint64 m_usualMs = 0;

    /// A program of the suite that the run starts as \a watch asks: a script that runs it under strace, held to the
    /// files' modes or not.
    QString starter(os::Program program, const Watch &watch) const
    {
        const QString real = os::programPath(program);
        const QString script = m_work.filePath(QFileInfo(real).fileName() + "-watched");
        QString prefix = QString("strace -f -qq -s 4096 -y --seccomp-bpf -e trace=%1 -ff -o '%2/trace' --")
                             .arg(watch.calls, watch.traces);
        if (watch.heldToModes)
            prefix += " setpriv --bounding-set=-dac_override,-dac_read_search --";
        test::writeFile(script, QString("#!/bin/sh\nexec %1 '%2' \"$@\"\n").arg(prefix, real).toUtf8());
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return script;
    }

    /// Runs a command of the cloud service to its end; what it printed, or a null text when it failed.
    static QString serviceCommand(const QString &program, test::SuiteRun &run, const QStringList &arguments,
                                  QString &words, const QByteArray &input = {})
    {
        QProcess command;
        command.setProcessEnvironment(run.environment());
        command.start(program, arguments);
        command.write(input);
        command.closeWriteChannel();
        const bool ended = command.waitForFinished(StepPatience);
        const QString output = QString::fromUtf8(command.readAllStandardOutput() + command.readAllStandardError());
        words += output;
        if (!ended) {
            command.kill();
            command.waitForFinished();
            return {};
        }
        return command.exitStatus() == QProcess::NormalExit && command.exitCode() == 0 ? output.trimmed() : QString();
    }

    UsersThings makeUsersThings(const test::SuiteRun &run) const
    {
        UsersThings things{run.path("essay.txt"), run.path("Shared"), run.path("Shared/gone")};
        test::writeFile(things.file, UsersText);
        ::chmod(QFile::encodeName(things.file).constData(), UsersFileMode);
        test::writeFile(things.folder + "/notes.txt", "Notes of the user's.\n");
        ::chmod(QFile::encodeName(things.folder).constData(), UsersFolderMode);
        return things;
    }

    /// Puts \a stand in the place of \a path, with the folders that lead to it.
    static bool place(const QString &path, Stand stand, const UsersThings &things)
    {
        QDir().mkpath(QFileInfo(path).path());
        QDir(path).removeRecursively();
        QFile::remove(path);
        const QByteArray name = QFile::encodeName(path);
        switch (stand) {
        case Stand::FileLink:
            return QFile::link(things.file, path);
        case Stand::FolderLink:
            return QFile::link(things.folder, path);
        case Stand::Pipe:
            return ::mkfifo(name.constData(), 0600) == 0;
        case Stand::Folder:
            return QDir().mkdir(path);
        case Stand::DanglingLink:
            return QFile::link(things.nowhere, path);
        case Stand::ClosedFile:
            test::writeFile(path, "closed");
            return ::chmod(name.constData(), 0) == 0;
        }
        return false;
    }

    /// All that the programs of the run have written to their logs, below any of its folders.
    static QString logged(const test::SuiteRun &run)
    {
        QString text;
        for (QDirIterator files(run.path(".."), {"*.log", "*.log.1", "*.jsonl"}, QDir::Files,
                                QDirIterator::Subdirectories);
             files.hasNext();)
            text += QString::fromUtf8(test::readFile(files.next()));
        return text + run.errorOutput();
    }

    /// The shell's main window has the keyboard.
    static bool shellIsUp(const test::SuiteRun &run)
    {
        return QTest::qWaitFor(
            [&] {
                const qint64 active = os::windowProcessId(os::activeWindow());
                return active > 0 && run.processes().contains(active) && run.find("ZDrovMainWindow").pid == active;
            },
            StepPatience);
    }

    static qint64 shellProcess(const test::SuiteRun &run)
    {
        for (const qint64 pid : run.processes()) {
            const QStringList arguments = os::processArguments(pid);
            if (!arguments.isEmpty() && QFileInfo(arguments.first()).fileName() == "ardo"
                && arguments.filter("--app=").isEmpty())
                return pid;
        }
        return 0;
    }

    /// Goes to the tab of \a title until its editor holds \a text and has the keyboard: a look that finds the tab still
    /// moving, as the tabs do for a while after a change of skin, does not click it.
    static bool editInTab(const test::SuiteRun &run, const QString &title, const QString &text)
    {
        return QTest::qWaitFor(
            [&] {
                run.showTab(title);
                const QList<test::Seen> editors = run.findAll("QPlainTextEdit");
                return std::any_of(editors.begin(), editors.end(), [&](const test::Seen &editor) {
                    return editor.text == text && editor.is("focused");
                });
            },
            test::Patience);
    }

    static void answerPrompts(const test::SuiteRun &run, const QString &answer)
    {
        while (const test::Seen prompt = run.find("QDialog")) {
            bool answered = false;
            for (const test::Seen &button : run.findAll("QAbstractButton")) {
                if (button.window() == prompt.window() && button.text == answer) {
                    test::click(button.rect.center());
                    answered = true;
                }
            }
            if (!answered || !QTest::qWaitFor([&] { return !run.find("QDialog"); }, StepPatience))
                return;
        }
    }

    /// Signs the account in with the form that the shell shows when a part of it asks for a login.
    static bool signIn(const test::SuiteRun &run)
    {
        test::placeFile(run.path("cloudrequest"), "login");
        if (!run.await(test::LoginForm))
            return false;
        for (const auto &[field, text] :
             {std::pair(QString("account"), Account), std::pair(QString("password"), Password)}) {
            if (!run.click(field))
                return false;
            test::pressKeys("ctrl+a");
            test::SuiteRun::type(text);
        }
        return run.click("QPushButton", "Sign in")
               && QTest::qWaitFor(
                   [&] {
                       const QString login = test::lastLogin(run);
                       return !run.find(test::LoginForm) && login.startsWith("login ") && login != "login -";
                   },
                   StepPatience);
    }

    /// The scenario, once, in a new home; \a prepare puts what it must in a recorded path's place before any program
    /// runs.
    Outcome runScenario(const Watch &watch, const std::function<void(const UsersThings &)> &prepare)
    {
        Outcome outcome;
        m_placedAt.clear();
        QDir().mkpath(watch.traces);
        test::SuiteRun run({"cloudprobe"});
        const QString launcher = starter(os::Program::Launcher, watch);
        const QString service = starter(os::Program::CloudService, watch);
        const QString updater = starter(os::Program::Updater, watch);
        run.setLauncher(launcher);
        const UsersThings things = makeUsersThings(run);

        // What the test itself stores for the run, before anything stands in a recorded path's place.
        test::accountOn();
        test::writeFile(run.path("letter.docx"), "one");
        test::writeFile(run.path("update.zpkg"), "not a package");
        const QJsonObject feed{{"version", "99.0.0.1"}, {"package", "update.zpkg"}, {"size", 13}};
        test::writeFile(run.path("feed.json"), QJsonDocument(feed).toJson());
        os::Registry(os::Hive::User, UpdateInfoKey).setValue("UpdateFeed", run.path("feed.json"));
        prepare(things);

        QElapsedTimer timer;
        timer.start();
        const auto step = [&](const char *name, const std::function<bool()> &action) {
            if (action())
                return;
            outcome.stepsMissed << QString::fromLatin1(name);
            if (watch.recording)
                qInfo("The step \"%s\" failed; the screen then:\n%s", name, qPrintable(run.describeScreen()));
        };
        step("make the account", [&] {
            return !serviceCommand(service, run, {"account", "add", Account}, outcome.words, Password.toUtf8() + '\n')
                        .isNull();
        });
        test::OwnProcess serving(new test::OwnGroupProcess);
        serving->setProcessEnvironment(run.environment());
        serving->setProcessChannelMode(QProcess::MergedChannels);
        serving->start(service, {"serve"});
        step("serve the cloud", [&] {
            return serving->waitForStarted(StepPatience)
                   && QTest::qWaitFor([&] { return logged(run).contains("[CloudService] serving at "); }, StepPatience);
        });
        QString link;
        step("start the shell with a document", [&] {
            run.launch({"letter.docx"});
            return shellIsUp(run) && run.awaitEditing("one");
        });
        step("type unsaved text", [&] {
            test::pressKeys("ctrl+End");
            test::SuiteRun::type(" two");
            return run.awaitEditing("one two");
        });
        step("pin the tab", [&] {
            return run.click("ZDrovTab", "letter.docx", Qt::RightButton) && run.click("MenuItem", "Pin Tab")
                   && QTest::qWaitFor([&] { return run.find("ZDrovTab", "letter.docx").is("locked"); }, StepPatience);
        });
        step("sign in", [&] { return signIn(run); });
        step("store a cloud file", [&] {
            test::writeFile(run.path("outbox/report.docx"), "report");
            const QString id = serviceCommand(service, run, {"put", run.path("outbox/report.docx")}, outcome.words);
            link = id.isEmpty() ? QString() : serviceCommand(service, run, {"link", id}, outcome.words);
            return link.contains("://fileid=");
        });
        step("save the cloud file", [&] {
            if (link.isEmpty())
                return false;
            run.launch({link});
            if (!run.awaitEditing("report"))
                return false;
            test::pressKeys("ctrl+End");
            test::SuiteRun::type(" saved");
            test::pressKeys("ctrl+s");
            return run.awaitEditing("report saved")
                   && QTest::qWaitFor([&] { return !run.find("ZDrovTab", "report.docx").is("subPageDirty"); },
                                      StepPatience);
        });
        step("change the skin", [&] {
            const bool changed = run.click("ZDrovTab") && run.click("ZLiteButton", "Skin")
                                 && run.await("ZSkinCenterDlg") && run.click("ZSkinCard", "Dark");
            test::pressKeys("Escape");
            return changed && QTest::qWaitFor([&] { return !run.find("ZSkinCenterDlg"); }, StepPatience);
        });
        step("crash with unsaved text", [&] {
            if (!editInTab(run, "letter.docx", "one two"))
                return false;
            test::pressKeys("ctrl+End");
            test::SuiteRun::type(" three");
            // Killed after the user's pause, once the text is backed up, as a user's would be by then, however long a
            // busy machine takes.
            QTest::qWait(PauseBeforeCrashMs);
            const bool backedUp =
                run.awaitEditing("one two three")
                && QTest::qWaitFor([&] { return listedBackupOf(run.path("letter.docx")) == "one two three"; },
                                   StepPatience);
            const qint64 shell = shellProcess(run);
            return shell > 0 && ::kill(pid_t(shell), SIGKILL) == 0
                   && QTest::qWaitFor([&] { return shellProcess(run) == 0; }, StepPatience) && backedUp;
        });
        step("recover the text", [&] {
            run.launch();
            return shellIsUp(run) && editInTab(run, "letter.docx", "one two three");
        });
        step("check for updates", [&] {
            QProcess check;
            check.setProcessEnvironment(run.environment());
            check.start(updater, {"/from=manual", "/source=terminal"});
            const bool ended = check.waitForFinished(StepPatience);
            outcome.words += QString::fromUtf8(check.readAllStandardOutput() + check.readAllStandardError());
            if (!ended)
                check.kill();
            return ended;
        });
        step("quit", [&] {
            const qint64 shell = shellProcess(run);
            if (shell > 0 && run.click("ZDrovCloseButton"))
                answerPrompts(run, "Discard");
            serviceCommand(service, run, {"quit"}, outcome.words);
            return QTest::qWaitFor([&] { return run.processes().isEmpty(); }, test::Patience);
        });
        for (const qint64 pid : run.processes())
            outcome.leftRunning << os::processArguments(pid).join(' ');
        outcome.elapsedMs = timer.elapsed();
        // Told before the run ends, which keeps its programs' logs for a failure.
        if (watch.recording) {
            QStringList faults;
            for (const QString &missed : outcome.stepsMissed)
                faults << "the step \"" + missed + "\" failed";
            for (const QString &program : outcome.leftRunning)
                faults << "this program did not end: " + program;
            if (!faults.isEmpty())
                QTest::qFail(qPrintable("A run with nothing in the way went wrong: " + faults.join("; ")), __FILE__,
                             __LINE__);
        }
        serving->waitForFinished(StepPatience);
        outcome.words += QString::fromUtf8(serving->readAll()) + logged(run);

        // What the links led to, and what a writer through a link to nothing would have made there.
        m_usersFileAfter = describe(things.file);
        m_usersFolderAfter = describe(things.folder);
        m_standsAfter = whatStands(m_placedAt);
        return outcome;
    }

    /// What the user's file and folder held when the last run had ended, and what stood where its row placed a thing.
    QString m_usersFileAfter;
    QString m_usersFolderAfter;
    QString m_standsAfter;
    QString m_placedAt;

    /// What kind of thing stands at \a path, and where it leads for a link.
    static QString whatStands(const QString &path)
    {
        struct stat info;
        if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &info) != 0)
            return QStringLiteral("nothing");
        return QStringLiteral("%1 %2 %3").arg(info.st_mode, 0, 8).arg(info.st_ino).arg(QFile::symLinkTarget(path));
    }

    QString newTracesFolder() const
    {
        return m_work.filePath(QString("traces-%1").arg(QRandomGenerator::global()->generate()));
    }

    Census record()
    {
        const QString traces = newTracesFolder();
        RunFolders folders;
        const Outcome outcome = runScenario({traces, QString::fromLatin1(TracedCalls), false, true},
                                            [&](const UsersThings &) { folders = RunFolders::ofThisRun(); });
        qInfo("A traced run took %lld ms in %d traces; it missed: %s; it left running: %s", outcome.elapsedMs,
              int(QDir(traces).entryList(QDir::Files).size()),
              qPrintable(outcome.stepsMissed.isEmpty() ? QString("nothing") : outcome.stepsMissed.join(", ")),
              qPrintable(outcome.leftRunning.isEmpty() ? QString("nothing") : outcome.leftRunning.join("; ")));
        m_usualMs = qMax(m_usualMs, outcome.elapsedMs);
        return readTraces(traces, folders);
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable("strace").isEmpty())
            QSKIP("strace is not installed: scripts/setup installs it");
        // A census of a run that did not go its whole way would miss what its later steps touch.
        const Census first = record();
        if (QTest::currentTestFailed())
            return;
        const Census second = record();
        if (QTest::currentTestFailed())
            return;
        m_census = stablePart(first, second);
        qInfo("%zu paths recorded; a run takes %lld ms", m_census.size(), m_usualMs);
        for (const auto &[key, recorded] : m_census)
            qInfo("  %s%s: %s", qPrintable(key), recorded.folder ? "/" : "",
                  qPrintable(QStringList(recorded.calls.begin(), recorded.calls.end()).join(' ')));
        QVERIFY2(m_census.size() > 10, "The run touched almost nothing: the tracing did not follow the programs");
    }

    void whatStandsInAPathsPlaceIsNamedAndLeftAlone_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("stand");
        QList<std::pair<QString, int>> rows;
        for (const auto &[key, recorded] : m_census) {
            for (const StandName &stand : Stands)
                rows << std::pair(key, int(stand.stand));
        }
        if (const QString paths = qEnvironmentVariable("DROV_CENSUS_PATHS"); !paths.isEmpty()) {
            rows.erase(std::remove_if(rows.begin(), rows.end(),
                                      [&](const std::pair<QString, int> &row) { return !matches(paths, row.first); }),
                       rows.end());
        }
        const int share = setting("DROV_CENSUS_ROWS", DefaultRows);
        const int seed = setting("DROV_CENSUS_SEED", DefaultSeed);
        if (share > 0 && share < rows.size()) {
            // Each row's place in the draw comes from the seed and the row alone, so that a path which only some
            // recordings hold moves no other row in or out of a seed's share, unless it lands in the share itself.
            std::sort(rows.begin(), rows.end(), [&](const auto &a, const auto &b) {
                return std::pair(drawOf(seed, a.first, a.second), a) < std::pair(drawOf(seed, b.first, b.second), b);
            });
            rows = rows.mid(0, share);
            qInfo("Seed %d: %d of the census's rows", seed, share);
        }
        for (const auto &[key, stand] : rows)
            QTest::newRow(qPrintable(QString("%1 as %2").arg(key, QString::fromLatin1(Stands[stand].name))))
                << key << stand;
    }

    void whatStandsInAPathsPlaceIsNamedAndLeftAlone()
    {
        QFETCH(QString, key);
        QFETCH(int, stand);
        const Stand standing = Stand(stand);
        const Recorded recorded = m_census.at(key);
        if (standing == Stand::Folder && recorded.folder)
            QSKIP("A folder stands there in every run");
        if (standing == Stand::ClosedFile && recorded.folder)
            QSKIP("A file of mode 000 in a folder's place is a file in its place, which the other rows try");
        // The run is traced as the recorded ones were, so that a path which it never came to (a picture that only
        // some runs draw, as when a window covers the one that shows it before it is drawn) is not taken for one that
        // it met and passed over in silence. A listing that only looks at what stands there, as trimming a folder
        // does, leaves it alone and is not a use. As root, as tests run, every mode opens; the programs of the
        // closed file's row run without the rights that pass over them.
        Watch watch{newTracesFolder(), QString::fromLatin1(TracedCalls),
                    standing == Stand::ClosedFile && ::geteuid() == 0};
        RunFolders folders;
        QString path;
        QString fileBefore;
        QString folderBefore;
        QString standingThere;
        bool placed = false;
        const Outcome outcome = runScenario(watch, [&](const UsersThings &things) {
            folders = RunFolders::ofThisRun();
            path = m_placedAt = folders.pathOf(key);
            placed = place(path, standing, things);
            fileBefore = describe(things.file);
            folderBefore = describe(things.folder);
            standingThere = whatStands(path);
        });
        QVERIFY2(placed, qPrintable("Nothing could be put in the place of " + path));

        QStringList faults;
        if (outcome.elapsedMs > 2 * m_usualMs + SlackMs)
            faults << QString("the run took %1 s, where it takes %2 s")
                          .arg(outcome.elapsedMs / 1000)
                          .arg(m_usualMs / 1000);
        if (!outcome.leftRunning.isEmpty())
            faults << "these programs did not end: " + outcome.leftRunning.join("; ");
        const auto changed = [&](const QString &what, const QString &before, const QString &after) {
            faults << "the user's " + what + " changed:\nbefore:\n" + before + "\nafter:\n" + after;
        };
        if (m_usersFileAfter != fileBefore)
            changed("file", fileBefore, m_usersFileAfter);
        const bool movedByUser = isMovedByUser(key, standing);
        if (movedByUser) {
            // The folder that the user's link leads to now holds the suite's files beside theirs, which stay as they
            // were, and the run went as it goes with the suite's own folder.
            const QStringList after = m_usersFolderAfter.split('\n');
            const QStringList kept = folderBefore.split('\n');
            if (!std::all_of(kept.begin(), kept.end(), [&](const QString &line) { return after.contains(line); }))
                changed("folder", folderBefore, m_usersFolderAfter);
            if (after.size() <= kept.size())
                faults << "the folder that the user's link leads to was not used: it holds only what it held";
            if (m_standsAfter != standingThere)
                faults << "the user's link was not left as it was: " + m_standsAfter;
            if (!outcome.stepsMissed.isEmpty())
                faults << "the run did not go as it goes with the suite's own folder";
        } else if (m_usersFolderAfter != folderBefore) {
            changed("folder", folderBefore, m_usersFolderAfter);
        }
        // What the programs replaced with a file or folder of their own, or removed, they used; what they left as
        // it stands they could not, and must say so.
        const QString name = QFileInfo(path).fileName();
        bool named = movedByUser || m_standsAfter != standingThere;
        for (const QString &line : outcome.words.split('\n')) {
            if (!line.contains(name))
                continue;
            for (const char *word : RefusalWords)
                named = named || line.contains(QLatin1String(word), Qt::CaseInsensitive);
        }
        // Only a run that opened, made or changed the path, or what lies below it, can have passed it over.
        const Census met = readTraces(watch.traces, folders);
        const bool reached = std::any_of(met.begin(), met.end(), [&](const auto &entry) {
            return entry.first == key || entry.first.startsWith(key + '/');
        });
        if (!named && reached)
            faults << QString("no log, output or notice says that %1 could not be used, and it was left as %2")
                          .arg(path, m_standsAfter);
        if (!faults.isEmpty())
            QFAIL(
                qPrintable(QString("With %1 in the place of %2 (%3; the run missed: %4):\n- %5")
                               .arg(QString::fromLatin1(Stands[stand].name), key,
                                    QStringList(recorded.calls.begin(), recorded.calls.end()).join(' '),
                                    outcome.stepsMissed.isEmpty() ? QString("nothing") : outcome.stepsMissed.join(", "),
                                    faults.join("\n- "))));
        if (!named && !reached)
            QSKIP(qPrintable("This run never came to " + path + ", so it tells nothing of what stands there"));
    }
};

DROV_GUI_TEST_MAIN(TestCensus)
#include "tst_census.moc"
