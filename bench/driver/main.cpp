// Measures the suite's programs against a bare Qt window, under an X server and window manager of its own, and prints
// the medians. scripts/bench builds the release preset and runs this; docs/performance.md explains the figures.

#include "apphandover.h"
#include "colourpage.h"
#include "packagecheck.h"
#include "probes.h"
#include "runprocesses.h"
#include "servicecall.h"
#include "xwatch.h"

#include "entryswitches.h"
#include "sandbox.h"
#include "virtualscreen.h"

#include "dozovov/remote/zlantrel.h"
#include "os/registry.h"
#include "zrt/dirs.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTextStream>
#include <QUrl>
#include <QXmlStreamWriter>

#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <unistd.h>

namespace {

constexpr int StartTimeoutMs = 60'000;
// The starts that are not counted run on until the work that a start puts off has run, so that what it keeps for later
// starts, such as the pictures that it has drawn, written 2 s after it drew them, is there for the counted ones: the
// shell's put-off work ends about 4 s after its first window shows (the last release of its free memory), and with a
// file 2 s later, as the file's window waits that much longer for it.
constexpr int LateWorkMs = 5'000;
constexpr int FileLateWorkMs = 7'000;
// The starts of the floor, the shell and the shell with 10,000 recent files that one run takes, each figure the
// median of its own, in turns, so that a busy moment of the machine falls on one start rather than on one side.
constexpr int StartsRounds = 3;
// App items of the tab menu, as many as the figure is given for.
constexpr int TabMenuAppItems = 20;
constexpr int BatchTimeoutMs = 300'000;
constexpr int SwitchTimeoutMs = 10'000;
constexpr int SwitchesTimed = 20;
constexpr int SwitchGapMs = 150;
constexpr int IdleWindowMs = 10'000;
constexpr int SoakBatch = 10;
constexpr int CloseRetryMs = 5000;
constexpr int FewDocuments = 10;
constexpr int ManyDocuments = 200;
// The recent files of a user who has opened many, about 2 MB of records.
constexpr int LongRecentList = 10'000;
// Files that arrive this soon after others join their batch, which leaves the tab in front as it is. A timed open waits
// longer than this after the last one.
constexpr int MergeWindowMs = 1000;
constexpr int MergeMarginMs = 200;
constexpr int SignedInPollMs = 2;
constexpr int TabsPollMs = 5;
// The windows whose headers show the picture after a sign-in.
constexpr int AvatarWindows = 3;
// The page type of a writer document, as the shell stores it with a pinned tab.
constexpr int WriterPageType = 3;
// A cloud document as large as a long report, and the fixed animation that the ring plays before it opens: a file that
// is there before the ring has moved, as the local service's copy of it is, waits for the ring's simulated run.
constexpr qint64 LargeCloudBytes = 10 << 20;
constexpr double RingAnimationMs = 1600;
// Where the updater's check leaves an offer for the shells, and a version newer than any build.
constexpr char UpdateInfoKey[] = "Software/Tolvane/Rizoze/6.0/Common/updateinfo";
constexpr char UpdateStatusKey[] = "Software/Tolvane/Rizoze/6.0/Common/updateinfo/cacheStatusInfo";
constexpr char OfferedVersion[] = "99.0.0.1";
// The colour of the page that the web figures show, which no other window of the runs has.
constexpr QRgb WebPageColour = 0x2e8b57;
// The web tabs that a run opens and shows one after another, and the web floor's views.
constexpr int WebTabs = 10;
// How long the web floor shows each of its views, as bench/webfloor.cpp does.
constexpr int WebFloorShownMs = 300;
// The web tabs that the same shell holds at last, and how long their idle processor time is taken: a tenth of a per
// cent is two clock ticks in it.
constexpr int ManyWebTabs = 50;
constexpr int WebIdleWindowMs = 20'000;
// A bare Qt window, which the shell's figures are set against.
constexpr char FloorProgram[] = "/../bench/bench_floor";

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

void progress(const QString &text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

/// A run that could not be measured; the run is repeated.
struct Failure
{
    QString what;
};

[[noreturn]] void fail(const QString &what)
{
    throw Failure{what};
}

QString document(int number)
{
    return QString("doc%1.docx").arg(number);
}

QString content(int number)
{
    return QString("content %1").arg(number);
}

/// The figures of one run, each ratio from measurements of that run.
struct Run
{
    double floorStartMs = 0, shellStartMs = 0, embedStartMs = 0, secondLaunchMs = 0, longRecentStartMs = 0;
    double floorPssMiB = 0, shellPssMiB = 0, idleCpuPercent = 0;
    // With one document open: all processes, and the shell's own process.
    double documentPssMiB = 0, documentShellPssMiB = 0, documentShellRssMiB = 0;
    double switchFewMs = 0, switchManyMs = 0, openFewMs = 0, openManyMs = 0;
    double switchFewCpuMs = 0, switchManyCpuMs = 0, switchManyShownMs = 0, switchManyShownCpuMs = 0;
    RoundTrips trips;
    double cloudCallUs = 0, cloudBareSocketUs = 0, signedInMs = 0;
    double pinnedStartMs = 0;
    double avatarStartMs = 0, avatarSignInMs = 0;
    double createPanelMs = 0;
    double offerStartMs = 0, upgradePanelMs = 0;
    PackageCheck packageCheck;
    double cloudOpenMs = 0, cloudIdleCpuPercent = 0;
    double webFloorMs = 0, webTabMs = 0;
    double webBaseFloorPssMiB = 0, webFloorPssMiB = 0, webStartPagePssMiB = 0, webTabPssMiB = 0;
    // Ten web tabs, each shown once, against the web floor's ten views: all processes, and the shell's own.
    double webTabsFloorPssMiB = 0, webTabsPssMiB = 0, webShellRssMiB = 0, webTabsShellRssMiB = 0;
    double webShellAnonymousMiB = 0, webTabsShellAnonymousMiB = 0, webTabsStartPagePssMiB = 0;
    // The same shell with fifty web tabs of that site: all processes, and their idle processor time.
    double manyWebTabsPssMiB = 0, manyWebTabsIdleCpuPercent = 0;
    double appDialogMs = 0;
    double tabMenuMs = 0, appItemsTabMenuMs = 0;
    double entriesShippedStartMs = 0, entriesAllStartMs = 0, entriesShippedPssMiB = 0, entriesAllPssMiB = 0;
};

struct Soak
{
    double shellPssEarlyMiB = 0, shellPssLateMiB = 0;
};

/// Turns switches on in the user's file for as long as it lives, for the programs that start meanwhile.
class SwitchesOn
{
public:
    explicit SwitchesOn(const QStringList &names)
        : SwitchesOn(allOn(names))
    {
    }

    /// Switches with their attributes: {{"TempleteShop", QJsonObject{{"value", 1}}}}.
    explicit SwitchesOn(const QJsonObject &switches)
        : m_path(zrt::zcmc::userFilePath())
    {
        QFile original(m_path);
        m_had = original.open(QIODevice::ReadOnly);
        m_switches = m_had ? original.readAll() : QByteArray();
        QJsonObject on = QJsonDocument::fromJson(m_switches).object();
        for (auto item = switches.begin(); item != switches.end(); ++item)
            on.insert(item.key(), item.value());
        QSaveFile file(m_path);
        if (!QDir().mkpath(QFileInfo(m_path).path()) || !file.open(QIODevice::WriteOnly)
            || file.write(QJsonDocument(on).toJson()) <= 0 || !file.commit())
            fail("cannot write " + m_path);
    }

    ~SwitchesOn()
    {
        QSaveFile file(m_path);
        if (!m_had)
            QFile::remove(m_path);
        else if (!file.open(QIODevice::WriteOnly) || file.write(m_switches) != m_switches.size() || !file.commit())
            progress("  cannot restore " + m_path);
    }

    Q_DISABLE_COPY_MOVE(SwitchesOn)

private:
    static QJsonObject allOn(const QStringList &names)
    {
        QJsonObject on;
        for (const QString &name : names)
            on.insert(name, true);
        return on;
    }

    const QString m_path;
    bool m_had = false;
    QByteArray m_switches;
};

/// Configures app items of the tab menu for "docx" in the remote configuration for as long as it lives, each an item
/// of the catalogue's "Pictures to PDF".
class RemoteAppItems
{
public:
    explicit RemoteAppItems(int count)
        : m_path(ZLantrel::sourcePath())
    {
        QJsonArray items;
        QJsonArray ids;
        for (int number = 1; number <= count; ++number) {
            const QString id = QString("bench%1").arg(number);
            items.append(QJsonObject{{"id", id},
                                     {"appId", "photo2pdf"},
                                     {"text", QString("Bench app %1").arg(number)},
                                     {"formats", "docx"},
                                     {"appCmdObj", "{}"}});
            ids.append(id);
        }
        const QJsonObject formats{
            {"docx", QJsonObject{{"singleSelect", QJsonObject{{"menuText", "Bench apps"}, {"function", ids}}}}}};
        const QJsonObject groups{{"83182", QJsonObject{{"appList", items}}}, {"25195", formats}};
        const QJsonObject root{{QString::number(ZLantrel::DefaultProject), groups}};
        QSaveFile file(m_path);
        if (!QDir().mkpath(QFileInfo(m_path).path()) || !file.open(QIODevice::WriteOnly)
            || file.write(QJsonDocument(root).toJson()) <= 0 || !file.commit())
            fail("cannot write " + m_path);
    }

    ~RemoteAppItems() { QFile::remove(m_path); }

    Q_DISABLE_COPY_MOVE(RemoteAppItems)

private:
    const QString m_path;
};

/// A window that a press pops up: the probe's kind of paint and class it is watched by, and what a failure calls it.
struct Popup
{
    const char *kind;
    const char *className;
    const char *name;
};

/// A list of recent files of \a count entries in the user's data, in the form that the shell stores, for as long as it
/// lives; the list that was there before comes back after.
class RecentList
{
public:
    explicit RecentList(int count)
        : m_path(QDir(zrt::dirs::officeData()).filePath("recentfiles.json"))
    {
        QFile earlier(m_path);
        if (earlier.open(QIODevice::ReadOnly))
            m_earlier = earlier.readAll();
        QJsonArray rows;
        const QString folder = QDir::home().filePath("Documents/Reports %1");
        const QDateTime newest = QDateTime::currentDateTimeUtc();
        for (int number = 1; number <= count; ++number) {
            const QString path = folder.arg(number % 100) + QString("/quarterly report %1.docx").arg(number);
            rows << QJsonObject{{"type", 2},
                                {"path", path},
                                {"name", ""},
                                {"app", "zdocument"},
                                {"time", newest.addSecs(-60 * number).toString(Qt::ISODate)},
                                {"fixed", false}};
        }
        write(QJsonDocument(rows).toJson());
    }
    ~RecentList()
    {
        if (m_earlier.isNull())
            QFile::remove(m_path);
        else
            write(m_earlier);
    }
    RecentList(const RecentList &) = delete;
    RecentList &operator=(const RecentList &) = delete;

private:
    void write(const QByteArray &content)
    {
        QDir().mkpath(QFileInfo(m_path).path());
        QSaveFile file(m_path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) < 0 || !file.commit())
            fail("cannot write " + m_path);
    }

    const QString m_path;
    QByteArray m_earlier;
};

/// Starts the programs of the build and takes one figure at a time.
class Bench
{
public:
    Bench()
        : m_programs(QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../bin"))
        , m_probeFolder(m_sandbox.path("probes"))
        , m_probes(m_probeFolder)
        , m_webPage(QColor(WebPageColour))
    {
        QDir().mkpath(m_probeFolder);
        for (int number = 1; number <= ManyDocuments; ++number) {
            QFile file(QDir::home().filePath(document(number)));
            if (!file.open(QIODevice::WriteOnly) || file.write(content(number).toUtf8() + '\n') <= 0)
                fail("cannot write " + file.fileName());
        }
        if (!QFile::exists(m_programs + "/ardo"))
            fail("no programs in " + m_programs);
    }

    /// The first start of a new user does more; what is measured is the start of one who has been here before, with
    /// the pictures that the first one keeps 2 s after it has drawn them.
    void warmUp()
    {
        RunProcesses processes;
        const qint64 begun = monotonicNs();
        start(processes, "/ardo", {});
        m_x.awaitPaint(XWatch::Kind::TopLevel, StartTimeoutMs);
        runOut(processes, begun, LateWorkMs);
    }

    /// Runs the parts once without counting them, each start running on until its put-off work has run.
    void warmUpRun(const QStringList &parts)
    {
        m_warmingUp = true;
        const auto done = qScopeGuard([this] { m_warmingUp = false; });
        run(parts);
    }

    Run run(const QStringList &parts)
    {
        // Each part by its name in --parts, in the order in which a run measures them.
        static const std::pair<const char *, void (Bench::*)(Run &)> Measures[] = {
            {"starts", &Bench::measureStarts},
            {"documents", &Bench::measureDocuments},
            {"calls", &Bench::measureCalls},
            {"cloud", &Bench::measureCloud},
            {"web", &Bench::measureWeb},
            {"pinned", &Bench::measurePinned},
            {"clouddocs", &Bench::measureCloudDocuments},
            {"avatar", &Bench::measureAvatar},
            {"createpanel", &Bench::measureCreatePanel},
            {"apps", &Bench::measureApps},
            {"tabmenu", &Bench::measureTabMenu},
            {"upgrade", &Bench::measureUpgrade},
            {"package", &Bench::measurePackage},
            {"entries", &Bench::measureEntries},
        };
        Run run;
        for (const auto &[name, measure] : Measures) {
            if (parts.contains(name))
                (this->*measure)(run);
        }
        return run;
    }

    Soak soak(int cycles)
    {
        Soak soak;
        RunProcesses processes;
        const qint64 shell = startProbed(processes, {}).processId();
        m_x.awaitPaint(XWatch::Kind::TopLevel, StartTimeoutMs);
        processes.awaitQuiet();
        QStringList batch;
        for (int number = 1; number <= SoakBatch; ++number)
            batch << document(number);
        for (int cycle = 1; cycle <= cycles; ++cycle) {
            startProbed(processes, batch);
            awaitTabs(SoakBatch + 1);
            processes.awaitQuiet();
            for (int open = SoakBatch; open > 0; --open)
                closeCurrentTab(open);
            if (cycle == cycles / 10 || cycle == cycles) {
                if (m_lostKeys)
                    progress(QString("  %1 presses of Control+W were lost and repeated").arg(m_lostKeys));
                processes.awaitQuiet();
                const double pss = double(RunProcesses::pss({shell})) / 1024;
                (cycle == cycles ? soak.shellPssLateMiB : soak.shellPssEarlyMiB) = pss;
                progress(
                    QString("  after %1 opens and closes: shell %2 MiB").arg(cycle * SoakBatch).arg(pss, 0, 'f', 1));
            }
        }
        return soak;
    }

private:
    // Closes the current tab and waits until the next document is painted, which takes the keyboard.
    void closeCurrentTab(int remaining)
    {
        const bool documentFollows = remaining > 1;
        if (documentFollows)
            m_probes.watch("editor", "!");
        m_x.pressKeys("ctrl+w");
        for (int seen = m_probes.tabs(), tries = 0; seen != remaining; seen = m_probes.tabs()) {
            if (++tries % (CloseRetryMs / 50) == 0) {
                ++m_lostKeys;
                m_x.pressKeys("ctrl+w");
            }
            if (tries > BatchTimeoutMs / 50)
                fail(QString("%1 tabs did not come, but %2").arg(remaining).arg(seen));
            pause(50);
        }
        if (documentFollows)
            m_probes.awaitWatched("editor", nullptr, CloseRetryMs);
    }

    QProcess &start(RunProcesses &processes, const QString &program, const QStringList &arguments,
                    const QStringList &environment = {})
    {
        m_x.reset();
        QProcess &process = processes.start(m_programs + program, arguments, environment);
        if (!process.waitForStarted(StartTimeoutMs))
            fail("cannot start " + program);
        return process;
    }

    QProcess &startProbed(RunProcesses &processes, const QStringList &arguments)
    {
        const QString plugins = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/plugins");
        return start(
            processes, "/ardo", arguments,
            {"QT_PLUGIN_PATH=" + plugins, "QT_QPA_GENERIC_PLUGINS=benchprobe", "BENCH_PROBE_DIR=" + m_probeFolder});
    }

    qint64 timeToPaint(RunProcesses &processes, const QString &program, const QStringList &arguments, XWatch::Kind kind,
                       qint64 *pid = nullptr, qint64 *begunNs = nullptr)
    {
        settle();
        const qint64 begun = monotonicNs();
        if (begunNs)
            *begunNs = begun;
        QProcess &process = start(processes, program, arguments);
        if (pid)
            *pid = process.processId();
        const qint64 painted = m_x.awaitPaint(kind, StartTimeoutMs);
        if (!painted)
            fail(program + " showed nothing");
        return painted - begun;
    }

    // What the programs of a run take together once they are quiet.
    static double quietPssMiB(const RunProcesses &processes)
    {
        processes.awaitQuiet();
        return double(RunProcesses::pss(processes.pids())) / 1024;
    }

    // Waits until \a lateMs after the exec at \a begunNs and then until the programs are quiet.
    static void runOut(const RunProcesses &processes, qint64 begunNs, int lateMs)
    {
        const qint64 left = (begunNs + qint64(lateMs) * 1'000'000 - monotonicNs()) / 1'000'000;
        if (left > 0)
            pause(int(left));
        processes.awaitQuiet();
    }

    // Waits until a start's programs are quiet, and in a start that is not counted until its put-off work has run,
    // before they are stopped: the floor's as the shell's, so that each side's quit begins alike.
    void endStart(const RunProcesses &processes, qint64 begunNs, int lateMs) const
    {
        if (m_warmingUp)
            runOut(processes, begunNs, lateMs);
        else
            processes.awaitQuiet();
    }

    // A start of its own, from the exec to its first paint of a window of \a kind; with \a pssMiB, the memory of its
    // programs once quiet as well. They end with it.
    double timeStart(const QString &program, const QStringList &arguments, XWatch::Kind kind, double *pssMiB = nullptr)
    {
        RunProcesses processes;
        qint64 begun = 0;
        const double startMs = ms(timeToPaint(processes, program, arguments, kind, nullptr, &begun));
        if (pssMiB)
            *pssMiB = quietPssMiB(processes);
        endStart(processes, begun, LateWorkMs);
        return startMs;
    }

    // The floor's start, which a part's figures are set against, where the starts have not taken it.
    void takeFloorStart(Run &run)
    {
        if (run.floorStartMs <= 0)
            run.floorStartMs = timeStart(FloorProgram, {}, XWatch::Kind::TopLevel);
    }

    // A probed shell started with \a arguments until its \a window is painted and it is quiet; then a press of the
    // \a button on \a target, where \a find places it, to the first paint of \a popup. The pointer rests on the target
    // before, as a user's does. The shell runs on in \a processes.
    double timePressToPopup(RunProcesses &processes, const QStringList &arguments, XWatch::Kind window,
                            const std::function<QPoint()> &find, const QString &target, const Popup &popup,
                            uint8_t button = XWatch::LeftButton)
    {
        startProbed(processes, arguments);
        if (!m_x.awaitPaint(window, StartTimeoutMs))
            fail(window == XWatch::Kind::Embedded ? "the document did not show" : "the shell showed nothing");
        processes.awaitQuiet();
        const QPoint point = find();
        if (point.x() < 0)
            fail("no " + target + " on screen");
        m_x.movePointer(point);
        processes.awaitQuiet();
        m_probes.watch(popup.kind, popup.className);
        const qint64 pressed = monotonicNs();
        m_x.click(point, button);
        const qint64 painted = m_probes.awaitWatched(popup.kind, nullptr, StartTimeoutMs);
        if (!painted)
            fail(QString(popup.name) + " showed nothing");
        return ms(painted - pressed);
    }

    void measureStarts(Run &run)
    {
        const auto report = qScopeGuard([&] {
            progress(QString("  starts: floor %1 ms, shell %2 ms, with a file %3 ms, with %4 recent files %5 ms; PSS "
                             "floor %6 MiB, shell %7 MiB, with one document %8 MiB (the shell's own %9 MiB, RSS "
                             "%10 MiB)")
                         .arg(run.floorStartMs, 0, 'f', 1)
                         .arg(run.shellStartMs, 0, 'f', 1)
                         .arg(run.embedStartMs, 0, 'f', 1)
                         .arg(LongRecentList)
                         .arg(run.longRecentStartMs, 0, 'f', 1)
                         .arg(run.floorPssMiB, 0, 'f', 1)
                         .arg(run.shellPssMiB, 0, 'f', 1)
                         .arg(run.documentPssMiB, 0, 'f', 1)
                         .arg(run.documentShellPssMiB, 0, 'f', 1)
                         .arg(run.documentShellRssMiB, 0, 'f', 1));
        });
        // Each start in processes of its own. The floor, the shell and the shell with the long list take turns in
        // rounds, each round and run beginning with the next of them, so that no side always follows the same other
        // one; each figure is the median of its rounds, and the memory that of the first.
        QList<double> floorMs, shellMs, longRecentMs;
        const std::function<void(int)> turns[] = {
            [&](int round) {
                floorMs << timeStart(FloorProgram, {}, XWatch::Kind::TopLevel, round == 0 ? &run.floorPssMiB : nullptr);
            },
            [&](int round) {
                shellMs << timeStart("/ardo", {}, XWatch::Kind::TopLevel, round == 0 ? &run.shellPssMiB : nullptr);
            },
            [&](int) {
                const RecentList recent(LongRecentList);
                longRecentMs << timeStart("/ardo", {}, XWatch::Kind::TopLevel);
            },
        };
        const int turnsCount = int(std::size(turns));
        for (int round = 0; round < StartsRounds; ++round) {
            const int first = m_startsRuns * StartsRounds + round;
            for (int turn = 0; turn < turnsCount; ++turn)
                turns[(first + turn) % turnsCount](round);
        }
        ++m_startsRuns;
        const auto list = [](const QList<double> &values) {
            QStringList texts;
            for (const double value : values)
                texts << QString::number(value, 'f', 1);
            return texts.join(", ");
        };
        progress(QString("  rounds: floor %1 ms; shell %2 ms; with %3 recent files %4 ms")
                     .arg(list(floorMs), list(shellMs))
                     .arg(LongRecentList)
                     .arg(list(longRecentMs)));
        run.floorStartMs = median(floorMs);
        run.shellStartMs = median(shellMs);
        run.longRecentStartMs = median(longRecentMs);

        RunProcesses processes;
        qint64 shell = 0;
        qint64 begun = 0;
        run.embedStartMs = ms(timeToPaint(processes, "/ardo", {document(1)}, XWatch::Kind::Embedded, &shell, &begun));
        run.documentPssMiB = quietPssMiB(processes);
        run.documentShellPssMiB = double(RunProcesses::pss({shell})) / 1024;
        run.documentShellRssMiB = double(RunProcesses::rss({shell})) / 1024;
        endStart(processes, begun, FileLateWorkMs);
    }

    void measureCalls(Run &run)
    {
        RunProcesses processes;
        run.trips = measureRoundTrips(processes, m_programs);
    }

    // A lasting login and a start with no service running, as after a restart of the machine. The other parts start
    // the shell in the same home, where the login would start the service with each of them: it ends with the part.
    void measureCloud(Run &run)
    {
        {
            RunProcesses processes;
            if (!signInToLast(processes, m_programs))
                fail("cannot sign in to the cloud service");
            processes.stopAll();
        }
        {
            RunProcesses processes;
            const qint64 begun = monotonicNs();
            startProbed(processes, {});
            const qint64 deadline = begun + qint64(StartTimeoutMs) * 1'000'000;
            qint64 signedIn = 0;
            while (!(signedIn = m_probes.signedIn()) && monotonicNs() < deadline)
                pause(SignedInPollMs);
            if (!signedIn)
                fail("the shell did not sign in with the lasting login");
            run.signedInMs = ms(signedIn - begun);
            processes.awaitQuiet();
            processes.stopAll();
        }
        RunProcesses processes;
        run.cloudCallUs = timeUnshownMsgFlag(processes, m_programs);
        run.cloudBareSocketUs = timeBareSocket(processes);
        processes.stopAll();
        if (!signOut(m_programs))
            fail("cannot sign out of the cloud service");
        progress(QString("  cloud: signed in %1 ms after exec; getUnshownMsgFlag %2 us, bare socket %3 us")
                     .arg(run.signedInMs, 0, 'f', 1)
                     .arg(run.cloudCallUs, 0, 'f', 1)
                     .arg(run.cloudBareSocketUs, 0, 'f', 1));
    }

    // The snapshots that the shell keeps of the tabs that \a userId has pinned: doc1.docx to doc200.docx, as the
    // shell writes them.
    static void writePinnedSnapshots(const QString &userId)
    {
        const QString folder = zrt::dirs::officeHome() + "/synccfg/" + userId + "/head";
        QSaveFile file(folder + "/snapshots.xml");
        if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly))
            fail("cannot write the snapshots of " + userId);
        QXmlStreamWriter xml(&file);
        xml.setAutoFormatting(true);
        xml.writeStartDocument();
        xml.writeStartElement("snapshots");
        xml.writeAttribute("version", "1");
        for (int number = 1; number <= ManyDocuments; ++number) {
            const QString path = QDir::home().filePath(document(number));
            xml.writeStartElement("snapshot");
            xml.writeAttribute("id", QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex());
            xml.writeAttribute("type", QString::number(WriterPageType));
            xml.writeAttribute("suffix", "docx");
            xml.writeAttribute("title", document(number));
            xml.writeAttribute("ref", path);
            xml.writeEndElement();
        }
        xml.writeEndDocument();
        if (!file.commit())
            fail("cannot write the snapshots of " + userId);
    }

    // A signed-in user's start with 200 pinned documents, from the exec to the last of their tabs. The switches that
    // restore pinned tabs hold for this part alone.
    void measurePinned(Run &run)
    {
        const SwitchesOn switches({"Account", "AccountSDK", "UseRecoverFixedTabsCfg", "recoverFixedTabsAbility"});
        {
            RunProcesses processes;
            if (!signInToLast(processes, m_programs))
                fail("cannot sign in to the cloud service");
            const QString user = zrt::ZArdoCloudSettings().value("userinfo/userid").toString();
            if (user.isEmpty())
                fail("no user is signed in");
            writePinnedSnapshots(user);

            const qint64 begun = monotonicNs();
            startProbed(processes, {});
            const qint64 deadline = begun + qint64(BatchTimeoutMs) * 1'000'000;
            int seen = 0;
            while ((seen = m_probes.tabs()) != ManyDocuments + 1 && monotonicNs() < deadline)
                pause(TabsPollMs);
            if (seen != ManyDocuments + 1)
                fail(QString("%1 pinned tabs came, not %2").arg(seen - 1).arg(ManyDocuments));
            run.pinnedStartMs = ms(monotonicNs() - begun);
            processes.awaitQuiet();
            processes.stopAll();
        }
        if (!signOut(m_programs))
            fail("cannot sign out of the cloud service");
        progress(QString("  pinned: the last of %1 pinned tabs %2 ms after exec")
                     .arg(ManyDocuments)
                     .arg(run.pinnedStartMs, 0, 'f', 1));
    }

    // "Pictures to PDF" asked for by a later launch while the shell shows its start page and has loaded no app: from
    // the hand-over to the first paint of the app's dialog.
    void measureApps(Run &run)
    {
        takeFloorStart(run);
        const QString picture = QDir::home().filePath("bench.png");
        QImage image(640, 480, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        if (!image.save(picture))
            fail("cannot write " + picture);

        RunProcesses processes;
        start(processes, "/ardo", {});
        if (!m_x.awaitPaint(XWatch::Kind::TopLevel, StartTimeoutMs))
            fail("the shell showed nothing");
        processes.awaitQuiet();
        m_x.reset();
        const qint64 begun = monotonicNs();
        if (!handOverAppAction("photo2pdf", "bench", "file=" + QUrl::toPercentEncoding(picture)))
            fail("cannot hand the app's command to the shell");
        const qint64 painted = m_x.awaitPaint(XWatch::Kind::TopLevel, StartTimeoutMs);
        if (!painted)
            fail("the app's dialog did not show");
        run.appDialogMs = ms(painted - begun);
        processes.stopAll();
        progress(
            QString("  apps: Pictures to PDF handed over to its dialog painted %1 ms").arg(run.appDialogMs, 0, 'f', 1));
    }

    // A right click on a document tab to its menu's first paint, the pointer resting on the tab before: without app
    // items, and with 20 of them configured for the document's format, which the menu reads from the remote
    // configuration and checks against the app catalogue before it shows. The switch and the configuration hold for
    // this part alone.
    void measureTabMenu(Run &run)
    {
        run.tabMenuMs = timeTabMenu();
        const SwitchesOn switches({"DrovTabMenuRecommend"});
        const RemoteAppItems items(TabMenuAppItems);
        run.appItemsTabMenuMs = timeTabMenu();
        progress(QString("  tab menu: right click to its first paint %1 ms; with %2 app items %3 ms")
                     .arg(run.tabMenuMs, 0, 'f', 1)
                     .arg(TabMenuAppItems)
                     .arg(run.appItemsTabMenuMs, 0, 'f', 1));
    }

    double timeTabMenu()
    {
        RunProcesses processes;
        const double menuMs = timePressToPopup(
            processes, {document(1)}, XWatch::Kind::Embedded, [&] { return m_probes.tabPosition(document(1)); },
            "tab of " + document(1), {"popup", "ZDrovMenu", "the tab's menu"}, XWatch::RightButton);
        m_x.pressKeys("Escape");
        processes.stopAll();
        return menuMs;
    }

    // The header avatar with "Account" on: a warm start of a signed-in user who has a picture, to the first window
    // painted; and a sign-in, with three shells each showing a document, to the picture painted in their three headers.
    // The switches hold for this part alone.
    void measureAvatar(Run &run)
    {
        takeFloorStart(run);
        const SwitchesOn switches({"Account", "AccountSDK"});
        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(QColor(WebPageColour));
        const QString picturePath = m_sandbox.path("avatar.png");
        if (!picture.save(picturePath, "PNG"))
            fail("cannot write " + picturePath);
        {
            RunProcesses processes;
            if (!signInWithPicture(processes, m_programs, picturePath))
                fail("cannot sign in to the cloud service");
            warmUp();
            run.avatarStartMs = ms(timeToPaint(processes, "/ardo", {}, XWatch::Kind::TopLevel));
            processes.awaitQuiet();
            processes.stopAll();
        }
        if (!signOut(m_programs))
            fail("cannot sign out of the cloud service");
        {
            RunProcesses processes;
            for (int number = 1; number <= AvatarWindows; ++number) {
                // Each further shell is an instance of its own, so that each shows its document in a window.
                startProbed(processes,
                            number == 1 ? QStringList{document(number)} : QStringList{"/n", document(number)});
                if (!m_x.awaitPaint(XWatch::Kind::Embedded, StartTimeoutMs))
                    fail(QString("the document of shell %1 showed nothing").arg(number));
            }
            processes.awaitQuiet();
            qint64 sent = 0;
            if (!signInWithPicture(processes, m_programs, picturePath, &sent))
                fail("cannot sign in to the cloud service");
            const qint64 deadline = sent + qint64(StartTimeoutMs) * 1'000'000;
            std::pair<int, qint64> seen;
            while ((seen = m_probes.signedInAvatars()).first < AvatarWindows && monotonicNs() < deadline)
                pause(SignedInPollMs);
            if (seen.first < AvatarWindows)
                fail(QString("%1 of %2 headers showed the picture").arg(seen.first).arg(AvatarWindows));
            run.avatarSignInMs = ms(seen.second - sent);
            processes.stopAll();
        }
        if (!signOut(m_programs))
            fail("cannot sign out of the cloud service");
        progress(QString("  avatar: signed-in start %1 ms; sign-in to the picture in %2 headers %3 ms")
                     .arg(run.avatarStartMs, 0, 'f', 1)
                     .arg(AvatarWindows)
                     .arg(run.avatarSignInMs, 0, 'f', 1));
    }

    // Every switch of the tab bars' entry buttons on, against the shipped switches: the start to the start page and the
    // memory there. The entries' targets are absent, as in a user's installation without them.
    void measureEntries(Run &run)
    {
        if (run.floorStartMs <= 0 || run.floorPssMiB <= 0)
            run.floorStartMs = timeStart(FloorProgram, {}, XWatch::Kind::TopLevel, &run.floorPssMiB);
        run.entriesShippedStartMs = timeStart("/ardo", {}, XWatch::Kind::TopLevel, &run.entriesShippedPssMiB);
        {
            const SwitchesOn switches(test::entryButtonSwitches());
            run.entriesAllStartMs = timeStart("/ardo", {}, XWatch::Kind::TopLevel, &run.entriesAllPssMiB);
        }
        progress(QString("  entries: shipped %1 ms, %2 MiB; every switch on %3 ms, %4 MiB")
                     .arg(run.entriesShippedStartMs, 0, 'f', 1)
                     .arg(run.entriesShippedPssMiB, 0, 'f', 1)
                     .arg(run.entriesAllStartMs, 0, 'f', 1)
                     .arg(run.entriesAllPssMiB, 0, 'f', 1));
    }

    // The first create-file panel of a shell at its start page, with the classic tab bar and a split "+": a press on
    // the main part of "+" to the panel's first paint. The pointer rests on "+" before, as a user's does, and that
    // hover may load the panel's module. The switches hold for this part alone.
    void measureCreatePanel(Run &run)
    {
        takeFloorStart(run);
        const SwitchesOn switches({"DrovTabBar2024", "PDFDrovNewTabBtnUsingSplittedStyle"});
        RunProcesses processes;
        run.createPanelMs =
            timePressToPopup(processes, {}, XWatch::Kind::TopLevel, [&] { return m_probes.plusButton(); }, "\"+\"",
                             {"popup", "ZCreateFilePanel", "the create-file panel"});
        processes.stopAll();
        progress(QString("  create panel: press on \"+\" to its first paint %1 ms").arg(run.createPanelMs, 0, 'f', 1));
    }

    // A version on offer, as the updater's check at a shell's end leaves it. First a start to its window painted, with
    // the offer's pill and the panel that pops once the window is active; then a start that has popped it already,
    // where a press on the pill, the pointer resting there before, is timed to the panel's first paint. The offer and
    // what the shells record of it hold for this part alone.
    void measureUpgrade(Run &run)
    {
        takeFloorStart(run);
        os::Registry updateInfo(os::Hive::User, UpdateInfoKey);
        const auto withdraw = qScopeGuard([&] { updateInfo.remove({}); });
        updateInfo.remove({});
        // An offer stands while the feed that named it is the one this installation takes updates from.
        const QString feed = QDir::home().filePath("updates/feed.json");
        updateInfo.setValues({{"UpdateMode", "manual"}, {"UpdateFeed", feed}});
        os::Registry(os::Hive::User, UpdateStatusKey)
            .setValues({{"ardoNewVersion", OfferedVersion}, {"ardoNewVersionFeed", feed}, {"RunningPid", 0}});
        {
            RunProcesses processes;
            run.offerStartMs = ms(timeToPaint(processes, "/ardo", {}, XWatch::Kind::TopLevel));
            processes.awaitQuiet();
        }
        RunProcesses processes;
        run.upgradePanelMs =
            timePressToPopup(processes, {}, XWatch::Kind::TopLevel, [&] { return m_probes.upgradeButton(); },
                             "upgrade button", {"tool", "ZDrovUpgradeBtnPopPanel", "the upgrade panel"});
        processes.stopAll();
        progress(QString("  upgrade: start with an offer %1 ms; press on the pill to its panel's first paint %2 ms")
                     .arg(run.offerStartMs, 0, 'f', 1)
                     .arg(run.upgradePanelMs, 0, 'f', 1));
    }

    void measurePackage(Run &run)
    {
        run.packageCheck = measurePackageCheck(QDir::homePath(), m_programs);
        if (!run.packageCheck.error.isEmpty())
            fail(run.packageCheck.error);
        progress(QString("  package: a signed 200 MiB file checked in %1 ms, sha512sum %2 ms")
                     .arg(run.packageCheck.checkMs, 0, 'f', 1)
                     .arg(run.packageCheck.sha512sumMs, 0, 'f', 1));
    }

    // Writes a cloud document whose first line names it, padded to \a bytes, and stores it; its link.
    QString putCloudDocument(int number, qint64 bytes)
    {
        const QString path = QDir::home().filePath(QString("cloud%1-%2.docx").arg(number).arg(++m_cloudFiles));
        QFile file(path);
        QByteArray text = cloudContent(number).toUtf8() + '\n';
        const QByteArray line(79, 'x');
        while (text.size() < bytes)
            text += line + '\n';
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            fail("cannot write " + path);
        file.close();
        const QString link = putInCloud(m_programs, path);
        if (link.isEmpty())
            fail("the cloud service did not store " + path);
        return link;
    }

    static QString cloudContent(int number) { return QString("cloud content %1").arg(number); }

    // Until a visible editor of any program shows the text.
    bool awaitShown(const QString &text)
    {
        const qint64 deadline = monotonicNs() + qint64(StartTimeoutMs) * 1'000'000;
        while (!m_probes.state().contains("editor " + text)) {
            if (monotonicNs() > deadline)
                return false;
            pause(50);
        }
        return true;
    }

    // A start with the link of a large cloud document, signed in to last and no shell running, to the document painted
    // in its tab, less the ring's fixed animation; then ten cloud documents open, and what all the programs, the
    // service's too, spend while idle.
    void measureCloudDocuments(Run &run)
    {
        RunProcesses processes;
        if (!signInToLast(processes, m_programs))
            fail("cannot sign in to the cloud service");
        const auto signOutAtEnd = qScopeGuard([&] {
            processes.stopAll();
            signOut(m_programs);
        });
        QStringList links{putCloudDocument(1, LargeCloudBytes)};
        for (int number = 2; number <= FewDocuments; ++number)
            links << putCloudDocument(number, 0);

        processes.awaitQuiet();
        // No shell runs yet: the start with the link connects to the service, takes the lasting login up and asks for
        // the download. No document process runs either, so the probe cannot be asked ahead: the document's window is
        // the first that is painted after it has been embedded.
        const qint64 begun = monotonicNs();
        startProbed(processes, {links[0]});
        const qint64 painted = m_x.awaitPaint(XWatch::Kind::Embedded, StartTimeoutMs);
        if (!painted || !awaitShown(cloudContent(1)))
            fail("the large cloud document did not show: " + m_probes.state());
        if (!m_probes.signedIn())
            fail("the shell did not sign in with the lasting login");
        run.cloudOpenMs = ms(painted - begun) - RingAnimationMs;
        awaitTabs(2);
        processes.awaitQuiet();
        for (int number = 2; number <= FewDocuments; ++number) {
            startProbed(processes, {links[number - 1]});
            if (!awaitShown(cloudContent(number)))
                fail(QString("cloud document %1 did not show: %2").arg(number).arg(m_probes.state()));
        }
        awaitTabs(FewDocuments + 1);
        processes.awaitQuiet();
        const qint64 ticks = RunProcesses::cpuTicks(processes.pids());
        pause(IdleWindowMs);
        run.cloudIdleCpuPercent = double(RunProcesses::cpuTicks(processes.pids()) - ticks) * 100 * 1000
                                  / double(sysconf(_SC_CLK_TCK)) / IdleWindowMs;
        progress(
            QString("  cloud documents: the large one in %1 ms after the launch, less the ring's %2 ms; idle with %3: "
                    "%4% of a processor")
                .arg(run.cloudOpenMs + RingAnimationMs, 0, 'f', 1)
                .arg(RingAnimationMs, 0, 'f', 0)
                .arg(FewDocuments)
                .arg(run.cloudIdleCpuPercent));
    }

    // From an exec to the first drawing after which the page's colour shows at the centre of the window.
    qint64 timeToColour(RunProcesses &processes, const QString &program, const QStringList &arguments)
    {
        const qint64 begun = monotonicNs();
        start(processes, program, arguments);
        const qint64 shown = m_x.awaitColour(WebPageColour, StartTimeoutMs);
        if (!shown)
            fail(program + " did not show the page");
        return shown - begun;
    }

    // The first web tab of a shell at its start page against a bare web view's start, and what each adds to the
    // memory of a program without a web view: the shell at its start page, and the floor.
    void measureWeb(Run &run)
    {
        const auto report = qScopeGuard([&] {
            progress(
                QString("  web: floor %1 ms, first tab %2 ms; PSS floor %3 MiB, web floor %4 MiB, shell at the "
                        "start page %5 MiB, with the tab %6 MiB; %7 tabs shown: web floor %8 MiB, shell %9 MiB, "
                        "its own RSS %10 MiB, at the start page %11 MiB, its anonymous memory %12 MiB, at the start "
                        "page %13 MiB; %14 processes")
                    .arg(run.webFloorMs, 0, 'f', 1)
                    .arg(run.webTabMs, 0, 'f', 1)
                    .arg(run.webBaseFloorPssMiB, 0, 'f', 1)
                    .arg(run.webFloorPssMiB, 0, 'f', 1)
                    .arg(run.webStartPagePssMiB, 0, 'f', 1)
                    .arg(run.webTabPssMiB, 0, 'f', 1)
                    .arg(WebTabs)
                    .arg(run.webTabsFloorPssMiB, 0, 'f', 1)
                    .arg(run.webTabsPssMiB, 0, 'f', 1)
                    .arg(run.webTabsShellRssMiB, 0, 'f', 1)
                    .arg(run.webShellRssMiB, 0, 'f', 1)
                    .arg(run.webTabsShellAnonymousMiB, 0, 'f', 1)
                    .arg(run.webShellAnonymousMiB, 0, 'f', 1)
                    .arg(m_webTabsProcesses));
        });
        const QString address = m_webPage.url().toString();
        timeStart(FloorProgram, {}, XWatch::Kind::TopLevel, &run.webBaseFloorPssMiB);
        {
            RunProcesses processes;
            run.webFloorMs = ms(timeToColour(processes, "/../bench/bench_webfloor", {address}));
            run.webFloorPssMiB = quietPssMiB(processes);
        }
        {
            RunProcesses processes;
            timeToColour(processes, "/../bench/bench_webfloor", {address, QString::number(WebTabs)});
            pause(WebTabs * WebFloorShownMs);
            run.webTabsFloorPssMiB = quietPssMiB(processes);
        }
        {
            RunProcesses processes;
            timeToPaint(processes, "/ardo", {}, XWatch::Kind::TopLevel);
            run.webStartPagePssMiB = quietPssMiB(processes);
            run.webTabMs = ms(timeToColour(processes, "/ardo", {webLink(address)}));
            run.webTabPssMiB = quietPssMiB(processes);
        }
        // A shell of its own with the probe, which counts its tabs: each link opens a tab in front, which hides the
        // one before.
        RunProcesses processes;
        const qint64 shell = startProbed(processes, {}).processId();
        if (!m_x.awaitPaint(XWatch::Kind::TopLevel, StartTimeoutMs))
            fail("the shell showed nothing");
        run.webTabsStartPagePssMiB = quietPssMiB(processes);
        run.webShellRssMiB = double(RunProcesses::rss({shell})) / 1024;
        run.webShellAnonymousMiB = double(RunProcesses::anonymous({shell})) / 1024;
        for (int tab = 1; tab <= WebTabs; ++tab) {
            startProbed(processes, {webLink(address + "?view=" + QString::number(tab))});
            awaitTabs(tab + 1);
            processes.awaitQuiet();
        }
        run.webTabsPssMiB = quietPssMiB(processes);
        run.webTabsShellRssMiB = double(RunProcesses::rss({shell})) / 1024;
        run.webTabsShellAnonymousMiB = double(RunProcesses::anonymous({shell})) / 1024;
        m_webTabsProcesses = processes.pids().size();
        measureManyWebTabs(run, processes, address);
    }

    // The shell of the ten web tabs goes on to fifty of the same site, each opened in front as before: what each
    // further tab adds, and what they all take of the processor once quiet.
    void measureManyWebTabs(Run &run, RunProcesses &processes, const QString &address)
    {
        for (int tab = WebTabs + 1; tab <= ManyWebTabs; ++tab) {
            startProbed(processes, {webLink(address + "?view=" + QString::number(tab))});
            awaitTabs(tab + 1);
            processes.awaitQuiet();
        }
        run.manyWebTabsPssMiB = quietPssMiB(processes);
        const QList<qint64> pids = processes.pids();
        const qint64 ticks = RunProcesses::cpuTicks(pids);
        pause(WebIdleWindowMs);
        run.manyWebTabsIdleCpuPercent =
            double(RunProcesses::cpuTicks(pids) - ticks) * 100 * 1000 / double(sysconf(_SC_CLK_TCK)) / WebIdleWindowMs;
        progress(QString("  %1 web tabs: PSS %2 MiB, idle %3% of a processor; %4 processes")
                     .arg(ManyWebTabs)
                     .arg(run.manyWebTabsPssMiB, 0, 'f', 1)
                     .arg(run.manyWebTabsIdleCpuPercent)
                     .arg(pids.size()));
    }

    static QString webLink(const QString &address)
    {
        return "plugin://pageBrowser?" + QString::fromLatin1(address.toUtf8().toBase64());
    }

    void measureDocuments(Run &run)
    {
        RunProcesses processes;
        startProbed(processes, {document(1)});
        if (!m_x.awaitPaint(XWatch::Kind::Embedded, StartTimeoutMs))
            fail("the first document did not show");
        awaitTabs(2);
        processes.awaitQuiet();

        run.secondLaunchMs = timeOpening(processes, 2);
        processes.awaitQuiet();
        run.switchFewMs = timeSwitching(processes, 2, run.switchFewCpuMs);

        openBatch(processes, 3, FewDocuments - 1);
        run.openFewMs = timeOpening(processes, FewDocuments);
        processes.awaitQuiet();
        const qint64 ticks = RunProcesses::cpuTicks(processes.pids());
        pause(IdleWindowMs);
        run.idleCpuPercent = double(RunProcesses::cpuTicks(processes.pids()) - ticks) * 100 * 1000
                             / double(sysconf(_SC_CLK_TCK)) / IdleWindowMs;
        progress(QString("  idle with %1 documents: %2% of a processor").arg(FewDocuments).arg(run.idleCpuPercent));

        openBatch(processes, FewDocuments + 1, ManyDocuments - 1);
        run.openManyMs = timeOpening(processes, ManyDocuments);
        processes.awaitQuiet(BatchTimeoutMs);
        run.switchManyMs = timeSwitching(processes, ManyDocuments, run.switchManyCpuMs);

        // Those switches each showed a document for the first time, which loads it, while both of the two were shown
        // before. The same switches again, over documents shown once, are what compares with them.
        showAgain(processes, ManyDocuments);
        run.switchManyShownMs = timeSwitching(processes, ManyDocuments, run.switchManyShownCpuMs);
    }

    // Brings the open document's tab to the front with a later launch, to its editor painted.
    void showAgain(RunProcesses &processes, int number)
    {
        pause(MergeWindowMs + MergeMarginMs);
        m_probes.watch("editor", content(number));
        startProbed(processes, {document(number)});
        if (!m_probes.awaitWatched("editor", nullptr, StartTimeoutMs))
            fail(QString("%1 did not come to the front").arg(document(number)));
        processes.awaitQuiet(BatchTimeoutMs);
    }

    // Opens the documents from first to last with one later launch.
    void openBatch(RunProcesses &processes, int first, int last)
    {
        QStringList names;
        for (int number = first; number <= last; ++number)
            names << document(number);
        startProbed(processes, names);
        awaitTabs(last + 1, BatchTimeoutMs);
        processes.awaitQuiet(BatchTimeoutMs);
    }

    // From a later launch with the file to its editor painted in its tab.
    double timeOpening(RunProcesses &processes, int number)
    {
        pause(MergeWindowMs + MergeMarginMs);
        m_probes.watch("editor", content(number));
        const qint64 begun = monotonicNs();
        startProbed(processes, {document(number)});
        const qint64 painted = m_probes.awaitWatched("editor", nullptr, StartTimeoutMs);
        if (!painted)
            fail(QString("%1 did not show; %2 tabs: %3")
                     .arg(document(number))
                     .arg(m_probes.tabs())
                     .arg(m_probes.state()));
        awaitTabs(number + 1);
        progress(QString("  %1 opened in %2 ms").arg(document(number)).arg(ms(painted - begun)));
        return ms(painted - begun);
    }

    // From the key to both the next document and its tab painted. Control+Tab waits for the key's release before it
    // switches, so that a quick press can go back to the tab before; Control+Shift+Tab switches at once.
    // Also gives the processor time that all programs spent per switch, on the way to the paint and after it.
    double timeSwitching(const RunProcesses &processes, int current, double &cpuMs)
    {
        QString shown = content(current);
        QString title = document(current);
        QList<double> durations;
        const qint64 ticks = RunProcesses::cpuTicks(processes.pids());
        for (int i = 0; i < SwitchesTimed; ++i) {
            m_probes.watch("editor", '!' + shown);
            m_probes.watch("tab", '!' + title);
            pause(SwitchGapMs);
            const qint64 begun = monotonicNs();
            m_x.pressKeys("ctrl+shift+Tab");
            const qint64 editor = m_probes.awaitWatched("editor", &shown, SwitchTimeoutMs);
            const qint64 tab = m_probes.awaitWatched("tab", &title, SwitchTimeoutMs);
            if (!editor || !tab)
                fail(QString("switching from %1 showed nothing").arg(title));
            durations << ms(std::max(editor, tab) - begun);
        }
        processes.awaitQuiet();
        cpuMs = double(RunProcesses::cpuTicks(processes.pids()) - ticks) * 1000 / double(sysconf(_SC_CLK_TCK))
                / SwitchesTimed;
        progress(QString("  switching with %1 open: %2 ms, %3 ms of processor time each")
                     .arg(current)
                     .arg(median(durations))
                     .arg(cpuMs));
        return median(durations);
    }

    void awaitTabs(int count, int timeoutMs = StartTimeoutMs)
    {
        const qint64 deadline = monotonicNs() + qint64(timeoutMs) * 1'000'000;
        for (int seen = m_probes.tabs(); seen != count; seen = m_probes.tabs()) {
            if (monotonicNs() > deadline)
                fail(QString("%1 tabs did not come, but %2").arg(count).arg(seen));
            pause(50);
        }
    }

    const test::Sandbox m_sandbox;
    const QString m_programs;
    const QString m_probeFolder;
    Probes m_probes;
    const ColourPage m_webPage;
    // The processes of the run with the ten web tabs, the render processes among them, as the progress line says.
    int m_webTabsProcesses = 0;
    XWatch m_x;
    int m_lostKeys = 0;
    // The runs of the starts so far, whose rounds take turns in their order.
    int m_startsRuns = 0;
    bool m_warmingUp = false;
    int m_cloudFiles = 0;
};

struct Row
{
    const char *figure;
    const char *target;
    std::function<double(const Run &)> value;
    double limit;
    const char *unit;
};

void printTable(const QList<Run> &runs, const QList<Soak> &soaks)
{
    const QList<Row> rows = {
        {"exec to first window mapped and painted, warm", "1.5 x floor",
         [](const Run &r) { return r.shellStartMs / r.floorStartMs; }, 1.5, "x"},
        {"memory (PSS, all processes) at the start page", "1.5 x floor",
         [](const Run &r) { return r.shellPssMiB / r.floorPssMiB; }, 1.5, "x"},
        {"CPU when idle with 10 documents, all processes", "under 0.5%",
         [](const Run &r) { return r.openFewMs > 0 ? std::max(r.idleCpuPercent, 1e-9) : 0; }, 0.5, "%"},
        {"exec to first window mapped and painted, warm, 10,000 recent files", "1.5 x floor",
         [](const Run &r) { return r.longRecentStartMs / r.floorStartMs; }, 1.5, "x"},
        {"exec with a file to its window embedded", "2 x the floor's start",
         [](const Run &r) { return r.embedStartMs / r.floorStartMs; }, 2, "x"},
        {"memory (PSS, all processes) with one document open", "2.3 x floor",
         [](const Run &r) { return r.documentPssMiB / r.floorPssMiB; }, 2.3, "x"},
        {"second launch with a file to its tab, its process running", "2 x the floor's start",
         [](const Run &r) { return r.secondLaunchMs / r.floorStartMs; }, 2, "x"},
        {"switching tabs with 200 open", "2 x the same with 2 open",
         [](const Run &r) { return r.switchManyMs / r.switchFewMs; }, 2, "x"},
        {"processor time per switch, 200 documents against 2", "1.3 x the same with 2 open",
         [](const Run &r) { return r.switchFewCpuMs > 0 ? r.switchManyShownCpuMs / r.switchFewCpuMs : 0; }, 1.3, "x"},
        {"opening the 200th document", "2 x the 10th", [](const Run &r) { return r.openManyMs / r.openFewMs; }, 2, "x"},
        {"a service call and its reply", "3 x a bare QLocalSocket round trip",
         [](const Run &r) { return r.trips.serviceCall / r.trips.bareSocket; }, 3, "x"},
        {"a getUnshownMsgFlag call to the cloud service and its reply", "3 x a bare QLocalSocket round trip",
         [](const Run &r) { return r.cloudBareSocketUs > 0 ? r.cloudCallUs / r.cloudBareSocketUs : 0; }, 3, "x"},
        {"exec to signed in with a lasting login, no service running", "no bound",
         [](const Run &r) { return r.signedInMs; }, 0, " ms"},
        {"exec signed in with 200 pinned documents to the last of their tabs", "no bound",
         [](const Run &r) { return r.pinnedStartMs; }, 0, " ms"},
        {"exec to first window painted, warm, \"Account\" on, signed in with a picture", "1.5 x floor",
         [](const Run &r) { return r.floorStartMs > 0 ? r.avatarStartMs / r.floorStartMs : 0; }, 1.5, "x"},
        {"sign-in to the picture painted in the headers of three windows", "no bound",
         [](const Run &r) { return r.avatarSignInMs; }, 0, " ms"},
        {"first create-file panel: press on \"+\" to its first paint", "0.5 x the floor's start",
         [](const Run &r) { return r.floorStartMs > 0 ? r.createPanelMs / r.floorStartMs : 0; }, 0.5, "x"},
        {"right click on a document tab to its menu's first paint, 20 app items configured", "no bound",
         [](const Run &r) { return r.appItemsTabMenuMs; }, 0, " ms"},
        {"exec to first window painted, warm, a version on offer", "1.5 x floor",
         [](const Run &r) { return r.floorStartMs > 0 ? r.offerStartMs / r.floorStartMs : 0; }, 1.5, "x"},
        {"press on the upgrade pill to its panel's first paint", "no bound",
         [](const Run &r) { return r.upgradePanelMs; }, 0, " ms"},
        {"checking a signed 200 MiB package, against sha512sum of the same file", "no bound",
         [](const Run &r) {
             return r.packageCheck.sha512sumMs > 0 ? r.packageCheck.checkMs / r.packageCheck.sha512sumMs : 0;
         },
         0, "x"},
        {"cloud open, 10 MiB: launch with its link, signed in, to the document painted, less the ring's fixed "
         "animation",
         "no bound", [](const Run &r) { return r.cloudOpenMs; }, 0, " ms"},
        {"CPU when idle with 10 cloud documents, all processes and the cloud service", "under 0.5%",
         [](const Run &r) { return r.cloudOpenMs > 0 ? std::max(r.cloudIdleCpuPercent, 1e-9) : 0; }, 0.5, "%"},
        {"\"Pictures to PDF\" handed over by a later launch, app not loaded, to its dialog painted",
         "2 x the floor's start", [](const Run &r) { return r.floorStartMs > 0 ? r.appDialogMs / r.floorStartMs : 0; },
         2, "x"},
        {"exec to first window painted, warm, every entry switch on", "1.5 x floor",
         [](const Run &r) { return r.floorStartMs > 0 ? r.entriesAllStartMs / r.floorStartMs : 0; }, 1.5, "x"},
        {"memory (PSS, all processes) at the start page, every entry switch on", "1.5 x floor",
         [](const Run &r) { return r.floorPssMiB > 0 ? r.entriesAllPssMiB / r.floorPssMiB : 0; }, 1.5, "x"},
        {"first web tab: exec of the link at the start page to the page shown", "1.5 x the web floor's",
         [](const Run &r) { return r.webFloorMs > 0 ? r.webTabMs / r.webFloorMs : 0; }, 1.5, "x"},
        {"memory of one web tab (PSS, all processes) over the start page", "1.2 x the web floor's over the floor",
         [](const Run &r) {
             const double floorWeb = r.webFloorPssMiB - r.webBaseFloorPssMiB;
             return floorWeb > 0 && r.webTabPssMiB > 0 ? (r.webTabPssMiB - r.webStartPagePssMiB) / floorWeb : 0;
         },
         1.2, "x"},
        {"memory of 10 web tabs, each shown once (PSS, all processes) over the start page",
         "1.4 x the web floor's 10 views, each shown once, over the floor",
         [](const Run &r) {
             const double floorWeb = r.webTabsFloorPssMiB - r.webBaseFloorPssMiB;
             return floorWeb > 0 && r.webTabsPssMiB > 0 ? (r.webTabsPssMiB - r.webTabsStartPagePssMiB) / floorWeb : 0;
         },
         1.4, "x"},
        {"each further web tab of a site already open, tabs 11 to 50 (PSS, all processes)", "under 3 MiB",
         [](const Run &r) {
             return r.manyWebTabsPssMiB > 0 ? (r.manyWebTabsPssMiB - r.webTabsPssMiB) / (ManyWebTabs - WebTabs) : 0;
         },
         3, " MiB"},
        {"CPU when idle with 50 web tabs, all processes", "under 0.3%",
         [](const Run &r) { return r.manyWebTabsPssMiB > 0 ? std::max(r.manyWebTabsIdleCpuPercent, 1e-9) : 0; }, 0.3,
         "%"},
    };
    QTextStream out(stdout);
    const auto line = [&](const QString &figure, QList<double> values, const QString &target, double limit,
                          const QString &unit) {
        // A figure not taken in this run is 0, and a ratio to one not taken is infinite: neither is shown.
        values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return !(v > 0) || std::isinf(v); }),
                     values.end());
        if (values.isEmpty())
            return;
        std::sort(values.begin(), values.end());
        const double middle = median(values);
        out << QString("| %1 | %2%3 | %4 to %5 | %6 | %7 |\n")
                   .arg(figure)
                   .arg(middle, 0, 'f', 2)
                   .arg(unit == "x" ? " x" : unit)
                   .arg(values.first(), 0, 'f', 2)
                   .arg(values.last(), 0, 'f', 2)
                   .arg(target)
                   .arg(limit <= 0       ? ""
                        : middle < limit ? "reached"
                                         : "not reached");
    };
    out << "| figure | median | spread | must reach | |\n|---|---|---|---|---|\n";
    for (const Row &row : rows) {
        QList<double> values;
        for (const Run &run : runs)
            values << row.value(run);
        line(row.figure, values, row.target, row.limit, row.unit);
    }
    if (!soaks.isEmpty()) {
        QList<double> values;
        for (const Soak &soak : soaks)
            values << soak.shellPssLateMiB / soak.shellPssEarlyMiB;
        line("shell memory after 1,000 opens and closes", values, "1.05 x that after 100", 1.05, "x");
    }

    const QList<std::pair<const char *, std::function<double(const Run &)>>> measured = {
        {"floor: exec to window painted, ms", [](const Run &r) { return r.floorStartMs; }},
        {"shell: exec to window painted, ms", [](const Run &r) { return r.shellStartMs; }},
        {"shell with 10,000 recent files: exec to window painted, ms",
         [](const Run &r) { return r.longRecentStartMs; }},
        {"shell: exec with a file to its window embedded, ms", [](const Run &r) { return r.embedStartMs; }},
        {"shell: second launch with a file to its tab, ms", [](const Run &r) { return r.secondLaunchMs; }},
        {"floor: PSS, MiB", [](const Run &r) { return r.floorPssMiB; }},
        {"shell: PSS of all processes at the start page, MiB", [](const Run &r) { return r.shellPssMiB; }},
        {"shell: PSS of all processes with one document open, MiB", [](const Run &r) { return r.documentPssMiB; }},
        {"shell with one document open: its own process's PSS, MiB",
         [](const Run &r) { return r.documentShellPssMiB; }},
        {"shell with one document open: its own process's RSS, MiB",
         [](const Run &r) { return r.documentShellRssMiB; }},
        {"switching tabs, 2 open, ms", [](const Run &r) { return r.switchFewMs; }},
        {"switching tabs, 200 open, ms", [](const Run &r) { return r.switchManyMs; }},
        {"processor time per switch, 2 open, ms", [](const Run &r) { return r.switchFewCpuMs; }},
        {"processor time per switch, 200 open, ms", [](const Run &r) { return r.switchManyCpuMs; }},
        {"switching tabs, 200 open, each shown before, ms", [](const Run &r) { return r.switchManyShownMs; }},
        {"processor time per switch, 200 open, each shown before, ms",
         [](const Run &r) { return r.switchManyShownCpuMs; }},
        {"opening the 10th document, ms", [](const Run &r) { return r.openFewMs; }},
        {"opening the 200th document, ms", [](const Run &r) { return r.openManyMs; }},
        {"service call and reply, us", [](const Run &r) { return r.trips.serviceCall; }},
        {"bare local socket round trip, us", [](const Run &r) { return r.trips.bareSocket; }},
        {"cloud service: getUnshownMsgFlag and its reply, us", [](const Run &r) { return r.cloudCallUs; }},
        {"bare local socket round trip beside it, us", [](const Run &r) { return r.cloudBareSocketUs; }},
        {"shell: exec to signed in with a lasting login, ms", [](const Run &r) { return r.signedInMs; }},
        {"shell: exec signed in with 200 pinned documents to their last tab, ms",
         [](const Run &r) { return r.pinnedStartMs; }},
        {"shell: launch with a 10 MiB cloud link to the document painted, less the ring's animation, ms",
         [](const Run &r) { return r.cloudOpenMs; }},
        {"shell: Pictures to PDF handed over to its dialog painted, ms", [](const Run &r) { return r.appDialogMs; }},
        {"web floor: exec to the page shown, ms", [](const Run &r) { return r.webFloorMs; }},
        {"shell at the start page: exec of the link to the page shown, ms", [](const Run &r) { return r.webTabMs; }},
        {"shell at the start page: press on \"+\" to the create-file panel painted, ms",
         [](const Run &r) { return r.createPanelMs; }},
        {"shell: right click on a document tab to its menu painted, no app items, ms",
         [](const Run &r) { return r.tabMenuMs; }},
        {"shell: the same with 20 app items configured, ms", [](const Run &r) { return r.appItemsTabMenuMs; }},
        {"shell: exec with a version on offer to window painted, ms", [](const Run &r) { return r.offerStartMs; }},
        {"shell: press on the upgrade pill to its panel painted, ms", [](const Run &r) { return r.upgradePanelMs; }},
        {"a signed 200 MiB package checked, ms", [](const Run &r) { return r.packageCheck.checkMs; }},
        {"sha512sum of the same file, ms", [](const Run &r) { return r.packageCheck.sha512sumMs; }},
        {"shell, shipped entry switches: exec to window painted, ms",
         [](const Run &r) { return r.entriesShippedStartMs; }},
        {"shell, every entry switch on: exec to window painted, ms", [](const Run &r) { return r.entriesAllStartMs; }},
        {"shell, shipped entry switches: PSS at the start page, MiB",
         [](const Run &r) { return r.entriesShippedPssMiB; }},
        {"shell, every entry switch on: PSS at the start page, MiB", [](const Run &r) { return r.entriesAllPssMiB; }},
        {"floor beside the web floor: PSS, MiB", [](const Run &r) { return r.webBaseFloorPssMiB; }},
        {"web floor: PSS of all processes with the page, MiB", [](const Run &r) { return r.webFloorPssMiB; }},
        {"shell: PSS of all processes at the start page, before the web tab, MiB",
         [](const Run &r) { return r.webStartPagePssMiB; }},
        {"shell: PSS of all processes with the web tab, MiB", [](const Run &r) { return r.webTabPssMiB; }},
        {"web floor: PSS of all processes with 10 views, each shown once, MiB",
         [](const Run &r) { return r.webTabsFloorPssMiB; }},
        {"shell: PSS of all processes with 10 web tabs, each shown once, MiB",
         [](const Run &r) { return r.webTabsPssMiB; }},
        {"shell's own process: RSS at the start page, MiB", [](const Run &r) { return r.webShellRssMiB; }},
        {"shell's own process: RSS with 10 web tabs, each shown once, MiB",
         [](const Run &r) { return r.webTabsShellRssMiB; }},
        {"shell's own process: anonymous memory at the start page, MiB",
         [](const Run &r) { return r.webShellAnonymousMiB; }},
        {"shell's own process: anonymous memory with 10 web tabs, each shown once, MiB",
         [](const Run &r) { return r.webTabsShellAnonymousMiB; }},
        {"shell: PSS of all processes with 50 web tabs, MiB", [](const Run &r) { return r.manyWebTabsPssMiB; }},
    };
    out << "\n| measured | median | spread |\n|---|---|---|\n";
    for (const auto &[name, value] : measured) {
        QList<double> values;
        for (const Run &run : runs) {
            if (value(run) > 0)
                values << value(run);
        }
        if (values.isEmpty())
            continue;
        std::sort(values.begin(), values.end());
        out << QString("| %1 | %2 | %3 to %4 |\n")
                   .arg(name)
                   .arg(median(values), 0, 'f', 2)
                   .arg(values.first(), 0, 'f', 2)
                   .arg(values.last(), 0, 'f', 2);
    }
    for (const auto &[name, value] : QList<std::pair<const char *, double Soak::*>>{
             {"shell: PSS after 100 opens and closes, MiB", &Soak::shellPssEarlyMiB},
             {"shell: PSS after 1,000 opens and closes, MiB", &Soak::shellPssLateMiB}}) {
        QList<double> values;
        for (const Soak &soak : soaks)
            values << soak.*value;
        if (!values.isEmpty()) {
            std::sort(values.begin(), values.end());
            out << QString("| %1 | %2 | %3 to %4 |\n")
                       .arg(name)
                       .arg(median(values), 0, 'f', 2)
                       .arg(values.first(), 0, 'f', 2)
                       .arg(values.last(), 0, 'f', 2);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Measures the suite against a bare Qt window and prints the medians.");
    parser.addHelpOption();
    const QCommandLineOption runsOption("runs", "Runs of the figures but the last.", "n", "5");
    const QCommandLineOption soaksOption("soak-runs", "Runs of the opens and closes.", "n", "3");
    const QCommandLineOption cyclesOption("cycles", "Batches of 10 opens and closes in such a run.", "n", "100");
    const QCommandLineOption partsOption(
        "parts", "What the runs measure.", "list",
        "starts,documents,calls,cloud,web,pinned,clouddocs,avatar,createpanel,apps,tabmenu,upgrade,package,entries");
    // The shell sizes its first window from the screen, while the floor is always 1280x800: on 1320x840 both are.
    const QCommandLineOption screenOption("screen", "Size of the X server's screen.", "WIDTHxHEIGHT", "1920x1200");
    // Every program, the floor too, is otherwise started as the tests start them, with QT_XCB_GL_INTEGRATION=none.
    const QCommandLineOption openGlOption(
        "toolkit-opengl", "Leaves the toolkit's OpenGL integration to its default in every program that "
                          "the bench starts, the floor included, as a user's start does.");
    parser.addOptions({runsOption, soaksOption, cyclesOption, partsOption, screenOption, openGlOption});
    parser.process(application);
    const QStringList screenSize = parser.value(screenOption).split('x');
    const QSize size = screenSize.size() == 2 ? QSize(screenSize[0].toInt(), screenSize[1].toInt()) : QSize();
    if (size.isEmpty()) {
        progress("bench: a screen is given as WIDTHxHEIGHT, such as 1920x1200");
        return 2;
    }
    // The bench's own application object has no windows, so the X server may start after it.
    const test::VirtualScreen screen(size);
    if (parser.isSet(openGlOption))
        qunsetenv("QT_XCB_GL_INTEGRATION");

    Bench bench;
    QList<Run> runs;
    QList<Soak> soaks;
    QStringList failures;
    // A run that fails is reported and repeated, up to as many times again as runs are asked for.
    const auto measure = [&](const char *name, int count, auto take) {
        for (int i = 1, failed = 0; i <= count && failed <= count;) {
            progress(QString("%1 %2").arg(name).arg(i));
            try {
                take();
                ++i;
            } catch (const Failure &failure) {
                progress("  failed: " + failure.what);
                failures << failure.what;
                ++failed;
            }
        }
    };
    try {
        bench.warmUp();
        // One run of the starts that is not counted, so that every program that they time, the floor's too, has
        // started once before.
        const QStringList parts = parser.value(partsOption).split(',');
        if (parts.contains("starts")) {
            progress("warm-up run of the starts, not counted");
            bench.warmUpRun({"starts"});
        }
    } catch (const Failure &failure) {
        progress("bench: " + failure.what);
        return 1;
    }
    measure("run", parser.value(runsOption).toInt(), [&] { runs << bench.run(parser.value(partsOption).split(',')); });
    measure("opens and closes, run", parser.value(soaksOption).toInt(),
            [&] { soaks << bench.soak(parser.value(cyclesOption).toInt()); });
    if (!runs.isEmpty() || !soaks.isEmpty())
        printTable(runs, soaks);
    if (!failures.isEmpty())
        std::printf("\n%d runs failed and were repeated:\n- %s\n", int(failures.size()),
                    qPrintable(failures.join("\n- ")));
    return 0;
}
