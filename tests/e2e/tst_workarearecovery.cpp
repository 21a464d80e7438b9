#include "crashedshell.h"
#include "os/namedmutex.h"
#include "os/paths.h"
#include "os/process.h"
#include "os/x11/windows.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/draggingrun.h"
#include "support/testmain.h"
#include "util/settings/zdrovsettings.h"
#include "util/system/instancenames.h"
#include "util/system/zdrovsharedmemory.h"

#include <csignal>

namespace {

using Windows = QList<QStringList>;

constexpr int StopAttempts = 3;

// The titles behind each window's start tab; the windows in the order of their first title.
Windows tabsByWindow(const test::SuiteRun &run)
{
    QMap<quint32, QStringList> titles;
    for (const test::Seen &tab : run.findAll("ZDrovTab"))
        titles[tab.window()] << tab.text;
    Windows windows;
    for (const QStringList &ofWindow : qAsConst(titles))
        windows << ofWindow.mid(1);
    std::sort(windows.begin(), windows.end());
    return windows;
}

// Each window as "a.docx b.docx; current b.docx", its tabs behind the start tab from left to right.
QStringList shownWindows(const test::SuiteRun &run)
{
    QMap<quint32, QStringList> titles;
    QMap<quint32, QString> current;
    for (const test::Seen &tab : run.findAll("ZDrovTab")) {
        titles[tab.window()] << tab.text;
        if (tab.is("checked"))
            current[tab.window()] = tab.text;
    }
    QStringList windows;
    for (auto window = titles.cbegin(); window != titles.cend(); ++window)
        windows << QString("%1; current %2").arg(window->mid(1).join(' '), current.value(window.key()));
    windows.sort();
    return windows;
}

// The same from a record of the windows. A tab whose name is not that of its file shows both.
QStringList recordedWindows(const QString &recordPath)
{
    const auto fileName = [](const QJsonValue &path) { return QFileInfo(path.toString()).fileName(); };
    QStringList windows;
    for (const QJsonValue window : QJsonDocument::fromJson(test::readFile(recordPath))["windows"].toArray()) {
        QStringList tabs;
        for (const QJsonValue tab : window["tabs"].toArray()) {
            const QString name = tab["name"].toString();
            const QString file = fileName(tab["path"]);
            tabs << (name == file ? name : name + " at " + file);
        }
        windows << QString("%1; current %2").arg(tabs.join(' '), fileName(window["current"]));
    }
    windows.sort();
    return windows;
}

bool chooseFile(const test::SuiteRun &run, const QString &name)
{
    if (!QTest::qWaitFor([&] { return run.find("fileNameEdit").is("focused"); }, test::Patience))
        return false;
    test::pressKeys("ctrl+a");
    run.type(run.path(name));
    test::pressKeys("Return");
    return QTest::qWaitFor([&] { return !run.find("QFileDialog"); }, test::Patience);
}

bool anyFileHolds(const QString &pattern, const QByteArray &text)
{
    for (QDirIterator files(os::dataDir(), {pattern}, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        if (test::readFile(files.next()).contains(text))
            return true;
    }
    return false;
}

// As a pager asks after a user's click: with a time of the server's. A request without one leaves a window manager to
// take the time of the last event that it saw, older than a later focus change, and the focus stays where it is.
bool activate(const test::SuiteRun &run, const QString &title)
{
    const quint32 window = run.await("ZDrovTab", title).window();
    os::activateWindow(window);
    return QTest::qWaitFor([&] { return os::activeWindow() == window; }, test::Patience)
           && run.click("ZDrovTab", title);
}

bool tearOff(const test::SuiteRun &run, const QString &title)
{
    QPoint pointer = run.await("ZDrovTab", title).rect.center();
    test::movePointer(pointer);
    test::xdotool({"mousedown", "1"});
    const int bottom = pointer.y() + 200;
    const auto pull = [&] {
        pointer.ry() += pointer.y() < bottom ? 20 : -1;
        test::movePointer(pointer);
        return run.findAll("ZDrovMainWindow").size() == 2;
    };
    const bool torn = QTest::qWaitFor(pull, test::Patience);
    test::xdotool({"mouseup", "1"});
    return torn;
}

bool isStopped(qint64 pid)
{
    const QByteArray stat = test::readFile(QString("/proc/%1/stat").arg(pid));
    const int nameEnd = stat.lastIndexOf(')');
    return nameEnd > 0 && stat.mid(nameEnd + 2, 1) == "T";
}

// Whether a thread of the process sleeps in the kernel's wait for a file lock.
bool waitsForAFileLock(qint64 pid)
{
    static const QByteArrayList lockWaits{"locks_lock_inode_wait", "flock_lock_inode_wait", "do_lock_file_wait",
                                          "fcntl_setlk"};
    const QString tasks = QString("/proc/%1/task").arg(pid);
    for (const QString &task : QDir(tasks).entryList({"[1-9]*"}, QDir::Dirs)) {
        const QByteArray where =
            test::readFile(tasks + '/' + task + "/wchan") + ' ' + test::readFile(tasks + '/' + task + "/stack");
        if (std::any_of(lockWaits.cbegin(), lockWaits.cend(),
                        [&](const QByteArray &wait) { return where.contains(wait); }))
            return true;
    }
    return false;
}

// The process of the run, stopped, that holds a file lock for which \a waiter waits; 0 when there is none. The
// kernel's list of locks puts each waiter ("->") under the number of the lock that it waits for. A lock of an open file
// description names no process (-1) there; its holder lists it among the locks of its descriptors.
qint64 stoppedHolderOfALockAwaitedBy(const test::SuiteRun &run, qint64 waiter)
{
    const QList<qint64> ofRun = run.processes();
    const auto holdsInDescriptors = [](qint64 pid, const QByteArray &file) {
        const QString descriptors = QString("/proc/%1/fdinfo").arg(pid);
        for (const QString &fd : QDir(descriptors).entryList(QDir::Files)) {
            for (const QByteArray &line : test::readFile(descriptors + '/' + fd).split('\n')) {
                if (line.startsWith("lock:") && !line.contains("->") && line.simplified().split(' ').contains(file))
                    return true;
            }
        }
        return false;
    };
    QMap<QByteArray, QByteArrayList> held;
    for (const QByteArray &line : test::readFile("/proc/locks").split('\n')) {
        // "1: FLOCK ADVISORY WRITE 1234 fe:00:5678 0 EOF", and "1: -> FLOCK ..." for a waiter.
        QByteArrayList fields = line.simplified().split(' ');
        const bool waits = fields.value(1) == "->";
        if (waits)
            fields.removeAt(1);
        if (fields.size() < 8)
            continue;
        if (!waits) {
            held.insert(fields.first(), fields);
            continue;
        }
        const qint64 waiting = fields.at(4).toLongLong();
        if (waiting != waiter && !(waiting == -1 && waitsForAFileLock(waiter)))
            continue;
        const QByteArrayList holder = held.value(fields.first());
        const qint64 holding = holder.value(4).toLongLong();
        if (holding > 0 && ofRun.contains(holding) && isStopped(holding))
            return holding;
        for (const qint64 pid : ofRun) {
            if (holding == -1 && isStopped(pid) && holdsInDescriptors(pid, holder.value(5)))
                return pid;
        }
    }
    return 0;
}

} // namespace

class TestWorkAreaRecovery : public QObject
{
    Q_OBJECT

private slots:
    void killedShellBringsAllTabsBack()
    {
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "first");
        test::writeFile(run.path("b.xlsx"), "second");
        QProcess *shell = run.start({"a.docx"});
        QVERIFY(shell && run.awaitEditing("first"));
        const auto addNew = [&](const char *card, const QString &text) {
            test::pressKeys("ctrl+n");
            if (!run.await("ZNewDocsPage") || !run.click(card) || !run.awaitEditing(""))
                return false;
            run.type(text);
            return run.awaitEditing(text);
        };
        run.type("changed ");
        QVERIFY(run.awaitEditing("changed first") && addNew("new-calq", "sums"));

        QCOMPARE(run.awaitExit(run.launch({"b.xlsx"})), 0);
        QVERIFY(run.awaitEditing("second") && tearOff(run, "b.xlsx") && run.awaitEditing("second"));
        QVERIFY(addNew("new-ardo", "letter"));
        const Windows windows{{"a.docx", "Workbook1"}, {"b.xlsx", "Document1"}};
        E2E_COMPARE(tabsByWindow(run), windows);
        E2E_VERIFY(anyFileHolds("Document1.*", "letter") && test::readFile(recordPath()).contains("Document1"));
        QVERIFY(activate(run, "a.docx") && run.awaitEditing("changed first"));

        // The second time, "Workbook1" has been restored but never loaded.
        for (int crash = 0; crash < 2; ++crash) {
            QVERIFY(test::killShell(run, shell));
            shell = run.start();
            QVERIFY(shell);
            E2E_COMPARE(tabsByWindow(run), windows);
            QVERIFY(run.await("QPlainTextEdit", "letter") && run.await("QPlainTextEdit", "changed first"));
            QVERIFY(run.find("ZDrovTab", "Workbook1").is("subPageDirty"));
            QVERIFY(run.processes("--app=calq").isEmpty());
        }
        const std::pair<const char *, const char *> texts[] = {
            {"Workbook1", "sums"}, {"a.docx", "changed first"}, {"b.xlsx", "second"}, {"Document1", "letter"}};
        for (const auto &[title, text] : texts)
            QVERIFY2(activate(run, title) && run.awaitEditing(text), title);
        QCOMPARE(tabsByWindow(run), windows);
    }

    // A tab that a start brought back keeps its changes in its backup until it is first shown. Closing the window asks
    // about them as about any others: the tab comes to the front, its document loads, and the answer is awaited.
    void closingAsksAboutARestoredTabThatWasNeverShown()
    {
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "first");
        QProcess *shell = run.start({"a.docx"});
        QVERIFY(shell && run.awaitEditing("first"));
        test::pressKeys("ctrl+n");
        QVERIFY(run.await("ZNewDocsPage") && run.click("new-ardo") && run.awaitEditing(""));
        run.type("letter");
        QVERIFY(run.awaitEditing("letter"));
        E2E_VERIFY(anyFileHolds("Document1.*", "letter") && test::readFile(recordPath()).contains("Document1"));
        QVERIFY(activate(run, "a.docx") && run.awaitEditing("first"));
        // The next start shows the tab that was current, and only that one loads.
        E2E_VERIFY(recordedWindows(recordPath()).value(0).endsWith("current a.docx"));

        QVERIFY(test::killShell(run, shell));
        shell = run.start();
        QVERIFY(shell && run.awaitEditing("first"));
        QVERIFY(run.find("ZDrovTab", "Document1").is("subPageDirty"));

        QVERIFY(run.click("ZDrovCloseButton"));
        QVERIFY2(run.await("QDialog"), qPrintable(run.describeScreen()));
        E2E_COMPARE(run.currentTab(), "Document1");
        QVERIFY(run.await("QPlainTextEdit", "letter"));
        QVERIFY(run.click("QAbstractButton", "Cancel"));
        E2E_VERIFY(!run.find("QDialog"));
        QVERIFY(run.awaitEditing("letter"));
        QCOMPARE(shell->state(), QProcess::Running);
    }

    // Tearing off a tab that came back with unsaved changes moves its document; the tab it leaves behind closes
    // without asking, and must not load the document again for itself.
    void restoredTabTornOffOpensItsDocumentOnce()
    {
        test::DraggingRun run;
        test::writeFile(run.path("a.docx"), "first");
        test::writeFile(run.path("b.xlsx"), "second");
        test::writeFile(run.path("c.xlsx"), "third");
        QProcess *shell = run.start({"a.docx", "c.xlsx", "b.xlsx"});
        QVERIFY(shell && run.awaitEditing("second"));
        run.type("changed ");
        QVERIFY(run.awaitEditing("changed second"));
        QVERIFY(activate(run, "a.docx") && run.awaitEditing("first"));
        E2E_VERIFY(recordedWindows(recordPath()).value(0).endsWith("current a.docx"));

        QVERIFY(test::killShell(run, shell));
        shell = run.start();
        QVERIFY(shell && run.awaitEditing("first") && run.makeRoom());
        QVERIFY(run.find("ZDrovTab", "b.xlsx").is("subPageDirty"));
        QVERIFY(run.shows("b.xlsx", "changed second"));

        QVERIFY(run.tearOff("b.xlsx") && run.awaitEditing("changed second"));
        const auto editorsOfB = [&] {
            const QList<test::Seen> editors = run.findAll("QPlainTextEdit");
            return std::count_if(editors.begin(), editors.end(),
                                 [](const test::Seen &seen) { return seen.text == "changed second"; });
        };
        const auto tabsOfB = [&] {
            const QList<test::Seen> tabs = run.findAll("ZDrovTab");
            return std::count_if(tabs.begin(), tabs.end(), [](const test::Seen &tab) { return tab.text == "b.xlsx"; });
        };
        const auto duplicated = [&] {
            return run.findAll("ZDrovMainWindow").size() != 2 || tabsOfB() != 1 || editorsOfB() != 1;
        };
        QVERIFY2(!QTest::qWaitFor(duplicated, 2000), qPrintable(run.windows().join(" | ")));
        E2E_COMPARE(tabsByWindow(run), (Windows{{"a.docx", "c.xlsx"}, {"b.xlsx"}}));
        QCOMPARE(run.processes("--app=calq").size(), 1);
        QCOMPARE(shell->state(), QProcess::Running);
    }

    // The record is kept tab by tab; each change must reach the tabs it concerns.
    void recordFollowsEveryChange()
    {
        test::DraggingRun run;
        for (const char *name : {"a.docx", "b.docx", "c.docx"})
            test::writeFile(run.path(name), name);
        QProcess *shell = run.start({"a.docx", "b.docx", "c.docx"});
        // A document that has never been shown goes by its path.
        QVERIFY(shell && run.awaitEditing("c.docx") && run.makeRoom() && run.shows("b.docx", "b.docx"));
        const QString pathOfA = run.path("a.docx");
        E2E_COMPARE(recordedWindows(recordPath()), QStringList{pathOfA + " at a.docx b.docx c.docx; current b.docx"});

        QVERIFY(run.shows("a.docx", "a.docx"));
        E2E_COMPARE(recordedWindows(recordPath()), QStringList{"a.docx b.docx c.docx; current a.docx"});

        run.press(run.pointOf("a.docx"));
        run.moveTo(run.pointOf("c.docx") + QPoint(300, 0));
        E2E_COMPARE(run.windows(), QStringList{"b.docx c.docx a.docx"});
        run.release();
        E2E_COMPARE(recordedWindows(recordPath()), QStringList{"b.docx c.docx a.docx; current a.docx"});

        QVERIFY(run.shows("b.docx", "b.docx") && run.click("QAbstractButton", "Save As") && chooseFile(run, "d.docx"));
        E2E_COMPARE(run.windows(), QStringList{"d.docx c.docx a.docx"});
        E2E_COMPARE(recordedWindows(recordPath()), QStringList{"d.docx c.docx a.docx; current d.docx"});

        QVERIFY(run.tearOff("c.docx") && run.awaitEditing("c.docx"));
        E2E_COMPARE(run.windows().size(), 2);
        E2E_COMPARE(recordedWindows(recordPath()), shownWindows(run));

        QVERIFY(activate(run, "a.docx") && run.awaitEditing("a.docx"));
        test::pressKeys("ctrl+w");
        const QStringList closed{"c.docx; current c.docx", "d.docx; current d.docx"};
        E2E_COMPARE(shownWindows(run), closed);
        E2E_COMPARE(recordedWindows(recordPath()), closed);

        QVERIFY(test::killShell(run, shell) && run.start());
        E2E_COMPARE(shownWindows(run), closed);
    }

    void onlyWhatWasOpenAtACrashComesBack()
    {
        test::SuiteRun run;
        for (const char *name : {"a.docx", "b.docx", "c.docx"})
            test::writeFile(run.path(name), name);
        QProcess *shell = run.start({"a.docx", "b.docx", "c.docx"});
        QVERIFY(shell && run.awaitEditing("c.docx"));
        E2E_VERIFY(test::readFile(recordPath()).contains("c.docx"));
        test::pressKeys("ctrl+w");
        E2E_VERIFY(!test::readFile(recordPath()).contains("c.docx"));

        QVERIFY(test::killShell(run, shell));
        shell = run.start({"a.docx"});
        QVERIFY(shell && run.awaitEditing("a.docx"));
        E2E_COMPARE(run.tabs(), (QStringList{"a.docx", "b.docx"}));

        shell->terminate();
        QCOMPARE(run.awaitExit(*shell), 0);
        QVERIFY(recordPath().isEmpty());
    }

    // A crash that leaves no record of the open documents, as one that comes while the shell closes its windows on its
    // way out: a document that only its backup names comes back in front with its changes, unless the launch has asked
    // for another.
    void aDocumentThatOnlyItsBackupNamesComesBack_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::newRow("no document asked for") << QString();
        QTest::newRow("another document asked for") << "b.docx";
    }

    void aDocumentThatOnlyItsBackupNamesComesBack()
    {
        QFETCH(QString, asked);
        test::SuiteRun run;
        const QString document = run.path("a.docx");
        test::writeFile(document, "saved");
        test::writeFile(run.path("b.docx"), "other");
        QProcess *shell = run.start({document});
        QVERIFY(shell && run.awaitEditing("saved"));
        run.type("changed ");
        QVERIFY(run.awaitEditing("changed saved"));
        E2E_VERIFY(test::backupHolds(document, "changed saved"));
        QVERIFY(test::killShell(run, shell));
        QVERIFY(QFile::remove(recordPath()));

        shell = run.start(asked.isEmpty() ? QStringList{} : QStringList{asked});
        QVERIFY2(shell, qPrintable(run.describeScreen()));
        if (asked.isEmpty()) {
            QVERIFY2(run.awaitEditing("changed saved"), qPrintable(run.describeScreen()));
            QCOMPARE(run.tabs(), QStringList{"a.docx"});
        } else {
            QVERIFY2(run.awaitEditing("other"), qPrintable(run.describeScreen()));
            E2E_COMPARE(run.sortedTabs(), (QStringList{"a.docx", "b.docx"}));
            QCOMPARE(run.currentTab(), "b.docx");
            QVERIFY(activate(run, "a.docx") && run.awaitEditing("changed saved"));
        }
        QCOMPARE(test::readFile(document), QByteArray("saved"));
    }

    void simultaneousLaunchesRestoreInOneShell()
    {
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "first");
        QProcess *shell = run.start({"a.docx"});
        QVERIFY(shell && run.awaitEditing("first"));
        E2E_VERIFY(test::readFile(recordPath()).contains("a.docx"));
        QVERIFY(test::killShell(run, shell));

        QVector<QProcess *> launches;
        for (int launch = 0; launch < 6; ++launch)
            launches << &run.launch();
        const auto runs = [](const QProcess *launch) { return launch->state() != QProcess::NotRunning; };
        E2E_COMPARE(int(std::count_if(launches.cbegin(), launches.cend(), runs)), 1);
        QVERIFY(run.awaitEditing("first"));
    }

    void launchWhoseShellDiesRestoresTheTabs()
    {
        test::SuiteRun run;
        QProcess *shell = startWithARecordedDocument(run);
        if (!shell)
            return;

        // The shell dies while a launch waits for it to take the command. Stopped while it holds a file lock that
        // launches need, such as that of the settings, it lets none get that far: the launch is seen waiting for the
        // lock, and the shell goes on at once and is stopped again, without using an attempt.
        const auto commandWaits = [] {
            ZDrovSharedMemory channel("ardooffice_starup_object");
            return channel.attach() && !channel.readContent().isEmpty();
        };
        QProcess *later = nullptr;
        int inALock = 0;
        for (int attempt = 0; attempt < StopAttempts && !later;) {
            QVERIFY2(test::stopProcess(shell->processId()), "The shell did not stop");
            QProcess &launch = run.launch();
            qint64 holder = 0;
            const auto waitsOrIsHeld = [&] {
                holder = stoppedHolderOfALockAwaitedBy(run, launch.processId());
                return holder != 0 || commandWaits();
            };
            if (QTest::qWaitFor(waitsOrIsHeld, test::Patience / StopAttempts) && !holder) {
                later = &launch;
                continue;
            }
            if (holder) {
                qInfo().noquote() << "The launch waits for a file lock held by the stopped"
                                  << os::processArguments(holder).join(' ');
                QVERIFY2(++inALock < 20, "Every stop of the shell landed while it held a file lock");
            } else {
                ++attempt;
            }
            test::signalProcess(*shell, SIGCONT);
            QCOMPARE(run.awaitExit(launch), 0);
        }
        QVERIFY(later);
        shell->kill();
        QVERIFY(shell->waitForFinished(test::Patience));

        // The launch becomes the shell and brings the tabs back, and the one after it hands over.
        QVERIFY(run.awaitEditing("first"));
        QCOMPARE(run.find("ZDrovMainWindow").pid, later->processId());
        QCOMPARE(run.awaitExit(run.launch({"b.docx"})), 0);
        QVERIFY(run.awaitEditing("second"));
        const Windows oneWindow{{"a.docx", "b.docx"}};
        E2E_COMPARE(tabsByWindow(run), oneWindow);
    }

    void launchThatSawTheShellAliveRestoresTheTabs()
    {
        test::SuiteRun run;
        QProcess *shell = startWithARecordedDocument(run);
        if (!shell)
            return;

        // The launch looks for crashed shells while the shell still runs, and at the command channel once the shell
        // has died. Its look for crashes writes the shell's id once; the channel's lock, held here, keeps it from
        // going on until the shell is gone.
        const QString pid = QString::number(shell->processId());
        ZArdoOfficeAppSettings().setValue("RestartAppInfo", pid + ',' + pid);
        QProcess *later = nullptr;
        {
            os::NamedMutex channel(InstanceNames::channelObject(QStringLiteral("shared_memory_mutex"),
                                                                InstanceNames::sharedStartupObject()));
            QVERIFY(channel.lock());
            later = &run.launch({"b.docx"});
            const auto checked = [&] { return ZArdoOfficeAppSettings().value("RestartAppInfo").toString() == pid; };
            QVERIFY(QTest::qWaitFor(checked, test::Patience));
            shell->kill();
            QVERIFY(shell->waitForFinished(test::Patience));
            const auto onlyTheLaunch = [&] { return run.processes() == QList<qint64>{later->processId()}; };
            QVERIFY(QTest::qWaitFor(onlyTheLaunch, test::Patience));
            channel.unlock();
        }

        // The launch becomes the shell, brings the tabs back and keeps its own document in front.
        QVERIFY(run.awaitEditing("second"));
        QCOMPARE(run.find("ZDrovMainWindow").pid, later->processId());
        E2E_COMPARE(shownWindows(run), QStringList{"b.docx a.docx; current b.docx"});
        QVERIFY(activate(run, "a.docx") && run.awaitEditing("first"));
    }

    void launchWithoutFilesRaisesTheWindow()
    {
        test::SuiteRun run;
        QVERIFY(run.start());
        const quint32 window = run.find("ZDrovMainWindow").window();
        test::xdotool({"windowminimize", QString::number(window)});
        E2E_VERIFY(os::activeWindow() != window);
        QCOMPARE(run.awaitExit(run.launch()), 0);
        E2E_COMPARE(os::activeWindow(), window);
    }

private:
    // Starts the shell with a.docx, beside b.docx, and waits until its work area records a.docx; null on a failure.
    static QProcess *startWithARecordedDocument(test::SuiteRun &run)
    {
        test::writeFile(run.path("a.docx"), "first");
        test::writeFile(run.path("b.docx"), "second");
        QProcess *shell = run.start({"a.docx"});
        [&] {
            QVERIFY(shell && run.awaitEditing("first"));
            E2E_VERIFY(test::readFile(recordPath()).contains("a.docx"));
        }();
        return QTest::currentTestFailed() ? nullptr : shell;
    }

    static QString recordPath()
    {
        return QDir(os::dataDir() + "/workarea").entryInfoList({"*.json"}).value(0).filePath();
    }
};

DROV_GUI_TEST_MAIN(TestWorkAreaRecovery)
#include "tst_workarearecovery.moc"
