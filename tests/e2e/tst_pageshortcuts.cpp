#include "os/x11/windows.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <csignal>

// Shortcuts to a page: made from the page's tab, written as desktop entries, and started as the desktop starts them.

namespace {

const QString Identity = QStringLiteral("Tolvane.Rizoze.pageCloudDocs");
const QString EntryName = Identity + QStringLiteral(".desktop");

QString menuEntry(test::SuiteRun &run)
{
    return run.environment().value("XDG_DATA_HOME") + "/applications/" + EntryName;
}

/// Runs a program of the desktop to its end; its exit code, or -1.
int runTool(test::SuiteRun &run, const QString &tool, const QStringList &arguments, QString *output = nullptr)
{
    QProcess process;
    process.setProcessEnvironment(run.environment());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(tool, arguments);
    if (!process.waitForFinished(test::Patience))
        return -1;
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

/// The run's shells and launches, without its document processes.
QList<qint64> shells(const test::SuiteRun &run)
{
    QList<qint64> found;
    for (const qint64 pid : run.processes())
        if (QFileInfo(QString("/proc/%1/exe").arg(pid)).symLinkTarget().endsWith("/ardo"))
            found << pid;
    return found;
}

bool hasWindowOfClass(const QString &name)
{
    return os::findWindowByClass(name) != 0;
}

} // namespace

class TestPageShortcuts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        for (const char *tool : {"gio", "desktop-file-validate"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                QSKIP("the desktop's tools are not installed");
    }

    void aShortcutMadeOnThePagesTabOpensItInItsOwnWindow()
    {
        test::SuiteRun run({"cloudpage"});
        QProcess *shell = run.start();
        QVERIFY(shell);

        // The page the shortcut leads to, opened as its shortcut would open it.
        QCOMPARE(run.awaitExit(run.launch({"/drovane", "/ardo", "/openapppage=/pagetype=pageCloudDocs "})), 0);
        E2E_VERIFY(hasWindowOfClass(Identity));
        QVERIFY(run.click("ZDrovMergeStandAloneWindowButton"));
        E2E_VERIFY(!hasWindowOfClass(Identity));

        const test::Seen tab = run.await("ZDrovTab", "Cloud page");
        QVERIFY2(tab, qPrintable(run.describeScreen()));
        QVERIFY(run.click("ZDrovTab", tab.text, Qt::RightButton) && run.click("MenuItem", "Add Shortcut"));
        QVERIFY(run.await("ZDrovCreateFastLinkDialog"));
        QVERIFY(run.click("fastLinkConfirm"));
        E2E_VERIFY(QFileInfo::exists(menuEntry(run)));
        QString desktop;
        QCOMPARE(runTool(run, "xdg-user-dir", {"DESKTOP"}, &desktop), 0);
        const QString onDesktop = desktop.trimmed() + "/" + EntryName;
        E2E_VERIFY(QFileInfo::exists(onDesktop));
        for (const QString &entry : {menuEntry(run), onDesktop}) {
            QString problems;
            QVERIFY2(runTool(run, "desktop-file-validate", {entry}, &problems) == 0, qPrintable(problems));
        }

        // With a shell running, the launch hands the page over to it.
        QCOMPARE(runTool(run, "gio", {"launch", menuEntry(run)}), 0);
        E2E_VERIFY(hasWindowOfClass(Identity));
        // The launch that handed the page over ends, and the shell is the only one.
        E2E_COMPARE(shells(run).size(), 1);

        // Without one, the launch starts a shell that opens it.
        for (const qint64 pid : run.processes())
            ::kill(pid_t(pid), SIGTERM);
        E2E_VERIFY(run.processes().isEmpty());
        E2E_VERIFY(!hasWindowOfClass(Identity));
        QCOMPARE(runTool(run, "gio", {"launch", onDesktop}), 0);
        E2E_VERIFY(hasWindowOfClass(Identity));
    }
};

DROV_GUI_TEST_MAIN(TestPageShortcuts)
#include "tst_pageshortcuts.moc"
