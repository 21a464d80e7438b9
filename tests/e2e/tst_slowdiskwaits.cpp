#include "support/desktop.h"
#include "support/filecalls.h"
#include "support/files.h"
#include "support/shell/recentfiles.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include <functional>

// On a slow disk each file call of the shell's window thread is a wait that the user sees: what the user does most
// costs that thread only a few of them, and none of them on the settings, which every step reads and many write, and
// only a look or two on the recent files, which many steps read and write. What the shell writes reaches its other
// shells all the same.

namespace {

// What a step may cost the window's thread on the settings: a look each time another program has written them.
constexpr int MostSettingsLooks = 2;
// What each file call of a window thread waits, as on a slow network disk.
constexpr int SlowDiskMs = 100;

using Step = std::function<bool(test::SuiteRun &)>;

bool twoDocuments(test::SuiteRun &run)
{
    for (const char *name : {"a.docx", "b.docx"})
        test::writeFile(run.path(name), name);
    return run.start({"a.docx", "b.docx"}) && run.awaitEditing("b.docx");
}

bool startPage(test::SuiteRun &run)
{
    return run.start() && run.await("ZStartPage");
}

bool skinCentre(test::SuiteRun &run)
{
    test::writeFile(run.path("a.docx"), "a.docx");
    return run.start({"a.docx"}) && run.awaitEditing("a.docx") && run.click("ZDrovTab")
           && run.click("ZLiteButton", "Skin") && run.await("ZSkinCard", "Light").is("checked");
}

/// Judges by what most of the widget's part of the screen shows, in the shell \a pid.
QString tone(const test::SuiteRun &run, qint64 pid, const QString &kind)
{
    for (const test::Seen &widget : run.findAll(kind)) {
        if (widget.pid != pid)
            continue;
        const QImage mean = test::grabScreen(widget.rect).scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return mean.pixelColor(0, 0).lightness() < 128 ? "dark" : "light";
    }
    return "no " + kind;
}

/// The second shell's start page, in \a run, once it shows; 0 while there is none besides \a first.
qint64 secondShell(const test::SuiteRun &run, qint64 first)
{
    for (const qint64 pid : run.processes())
        if (pid != first && !tone(run, pid, "ZDrovTabBar").startsWith("no "))
            return pid;
    return 0;
}

/// Starts another shell of the user in \a run, as a program of another home would, without the counting library.
void launchSecondShell(test::SuiteRun &run)
{
    run.environment().remove("LD_PRELOAD");
    QDir().mkpath(run.path("b"));
    const QString home = run.environment().value("HOME");
    run.environment().insert("HOME", run.path("b"));
    run.launch({"/n"});
    run.environment().insert("HOME", home);
}

bool recentFile(test::SuiteRun &run)
{
    test::writeFile(run.path("a.docx"), "a.docx");
    test::recordRecentFiles({run.path("a.docx")});
    return run.start() && run.await("Row", run.path("a.docx"));
}

} // namespace

Q_DECLARE_METATYPE(Step)

class TestSlowDiskWaits : public QObject
{
    Q_OBJECT

private slots:
    void eachStepCostsTheWindowFewFileCalls_data()
    {
        QTest::addColumn<Step>("prepare");
        QTest::addColumn<Step>("act");
        QTest::addColumn<int>("most");
        // Of those, on the recent files: the list, its lock and drafts, and the notes of the files that wait for it.
        QTest::addColumn<int>("mostOnRecentFiles");

        QTest::newRow("a tab switch") << Step(twoDocuments) << Step([](test::SuiteRun &run) {
            return run.click("ZDrovTab", "a.docx") && run.awaitEditing("a.docx");
        }) << 30 << 2;
        QTest::newRow("a new document") << Step(startPage) << Step([](test::SuiteRun &run) {
            return run.click("QWidget", "Document") && run.awaitEditing("");
        }) << 25 << 2;
        QTest::newRow("a skin change") << Step(skinCentre) << Step([](test::SuiteRun &run) {
            return run.click("ZSkinCard", "Dark")
                   && QTest::qWaitFor([&run] { return run.find("ZSkinCard", "Dark").is("checked"); });
        }) << 30 << 2;
        QTest::newRow("an open of a recent file") << Step(recentFile) << Step([](test::SuiteRun &run) {
            return run.click("Row", run.path("a.docx")) && run.awaitEditing("a.docx");
        }) << 55 << 18;
    }

    void eachStepCostsTheWindowFewFileCalls()
    {
        QFETCH(Step, prepare);
        QFETCH(Step, act);
        QFETCH(int, most);
        QFETCH(int, mostOnRecentFiles);
        test::SuiteRun run;
        const test::WindowThreadFileCalls calls;
        // The settings' file, its lock and its drafts; and the recent files'.
        calls.addTo(run.environment(), "/registry.json", 0, "recentfiles");
        QVERIFY2(prepare(run), qPrintable(run.describeScreen()));
        QVERIFY(calls.isCounting());
        const qint64 before = calls.settledCount();
        const qint64 settingsBefore = calls.markedCount();
        const qint64 recentBefore = calls.secondMarkedCount();
        QVERIFY(before >= 0);
        QVERIFY2(act(run), qPrintable(run.describeScreen()));
        const qint64 after = calls.settledCount();
        QVERIFY(after >= 0);
        const qint64 onSettings = calls.markedCount() - settingsBefore;
        const qint64 onRecentFiles = calls.secondMarkedCount() - recentBefore;
        qInfo("%s: %lld file calls of the window thread, %lld of them on the settings, %lld on the recent files",
              QTest::currentDataTag(), after - before, onSettings, onRecentFiles);
        // None but a look at the settings once another program, as the document's, has changed them.
        QVERIFY2(onSettings <= MostSettingsLooks, qPrintable(QString::number(onSettings)));
        QVERIFY2(onRecentFiles <= mostOnRecentFiles, qPrintable(QString::number(onRecentFiles)));
        QVERIFY2(after - before <= most, qPrintable(QString::number(after - before)));
    }

    // Each skin chosen in one shell, whose window thread waits for the slow disk, is what a second shell started
    // meanwhile shows: the last one, though the first shell has not ended.
    void aSecondShellSeesTheLastChangeOfTheFirst()
    {
        test::SuiteRun run;
        test::WindowThreadFileCalls calls;
        calls.addTo(run.environment());
        QVERIFY2(skinCentre(run), qPrintable(run.describeScreen()));
        calls.slowDown(SlowDiskMs);
        const qint64 first = run.processes().value(0);
        for (const char *skin : {"Dark", "Light", "Dark"}) {
            QVERIFY(run.click("ZSkinCard", skin));
            E2E_VERIFY(run.find("ZSkinCard", skin).is("checked"));
        }
        calls.slowDown(0);
        launchSecondShell(run);
        qint64 second = 0;
        E2E_VERIFY((second = secondShell(run, first)) != 0);
        E2E_COMPARE(tone(run, second, "ZDrovTabBar"), QString("dark"));
    }

    // The files that one shell, whose window thread waits for the slow disk, opens one after another are what a
    // second shell started meanwhile lists, the last one on top, though the first shell has not ended.
    void aSecondShellListsTheFilesThatTheFirstOpened()
    {
        test::SuiteRun run;
        test::WindowThreadFileCalls calls;
        calls.addTo(run.environment());
        const QStringList names{"a.docx", "b.docx", "c.docx"};
        for (const QString &name : names)
            test::writeFile(run.path(name), name.toUtf8());
        QVERIFY2(startPage(run), qPrintable(run.describeScreen()));
        calls.slowDown(SlowDiskMs);
        const qint64 first = run.processes().value(0);
        for (const QString &name : names) {
            run.launch({run.path(name)});
            QVERIFY2(run.awaitEditing(name), qPrintable(run.describeScreen()));
        }
        calls.slowDown(0);
        launchSecondShell(run);
        qint64 second = 0;
        E2E_VERIFY((second = secondShell(run, first)) != 0);
        const auto listed = [&] {
            QList<test::Seen> rows;
            for (const test::Seen &row : run.findAll("Row"))
                if (row.pid == second && names.contains(QFileInfo(row.text).fileName()))
                    rows << row;
            std::sort(rows.begin(), rows.end(),
                      [](const test::Seen &a, const test::Seen &b) { return a.rect.top() < b.rect.top(); });
            QStringList shown;
            for (const test::Seen &row : rows)
                shown << QFileInfo(row.text).fileName();
            return shown;
        };
        E2E_COMPARE(listed(), (QStringList{"c.docx", "b.docx", "a.docx"}));
    }
};

DROV_GUI_TEST_MAIN(TestSlowDiskWaits)
#include "tst_slowdiskwaits.moc"
