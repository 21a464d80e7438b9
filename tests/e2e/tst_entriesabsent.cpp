#include "barentries.h"
#include "os/paths.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/pageserver.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/settings.h"

namespace {

// Every warning and error of the toolkit is marked, so that none passes unseen.
constexpr char MessagePattern[] =
    "%{if-warning}Qt warning: %{endif}%{if-critical}Qt critical: %{endif}%{if-fatal}Qt fatal: %{endif}%{message}";

QStringList qtWarnings(const test::SuiteRun &run)
{
    QStringList found;
    for (const QString &line : run.errorOutput().split('\n')) {
        if (line.startsWith("Qt warning: ") || line.startsWith("Qt critical: ") || line.startsWith("Qt fatal: "))
            found << line;
    }
    return found;
}

/// The names of the statistics events of this run.
QStringList events()
{
    QStringList names;
    for (const QByteArray &line : test::readFile(os::dataDir() + "/statistics/events.jsonl").split('\n')) {
        if (!line.isEmpty())
            names << QJsonDocument::fromJson(line).object()["name"].toString();
    }
    return names;
}

/// What the entries write when they are shown, clicked or told of a change.
const QStringList EntryEvents = {"pdf_dialog_click", "zdrovane_tab_launch", "plexa_pcmall_display", "whatsnew_show",
                                 "vas_tabrightmenu_show"};
const QStringList EntryKeys = {"dockpanelshow", "templeteShopTabShow", "plexaTabShow", "ombrel_run_source",
                               "eduworkbenchtabshow"};

QString barClass(bool classic)
{
    return classic ? "ZDrovTabBarImpl" : "ZDrovTabBar2024";
}

QJsonObject barSwitch(bool classic)
{
    return classic ? QJsonObject{{"DrovTabBar2024", true}} : QJsonObject{};
}

/// Waits until the pop-up that a click opened has gone with the key, or was none.
bool awaitNoPopup(const test::SuiteRun &run)
{
    const auto popupShown = [&] {
        return run.find("ZLitePopupWidget") || run.find("QMenu") || run.find("QLabel", test::GuideText);
    };
    if (popupShown())
        test::xdotool({"key", "Escape"});
    return QTest::qWaitFor([&] { return !popupShown(); }, test::Patience);
}

} // namespace

/// The tab bars' entries without any of the programs and modules that they lead to.
class TestEntriesAbsent : public QObject
{
    Q_OBJECT

    static void bars_data()
    {
        QTest::addColumn<bool>("classic");
        QTest::newRow("2024") << false;
        QTest::newRow("classic") << true;
    }

private slots:
    // With the shipped switches neither bar shows an entry beyond "+" and the tab list, and none writes anything.
    void shippedSwitchesShowNoEntry_data() { bars_data(); }
    void shippedSwitchesShowNoEntry()
    {
        QFETCH(bool, classic);
        test::SuiteRun run;
        run.environment().insert("QT_MESSAGE_PATTERN", MessagePattern);
        test::setSwitches(barSwitch(classic));
        test::writeFile(run.path("a.docx"), "a");
        QVERIFY(run.start({"a.docx"}));
        QVERIFY(run.awaitEditing("a"));
        QVERIFY(run.click("ZDrovTab", "a.docx", Qt::MiddleButton));
        E2E_VERIFY(run.tabs().isEmpty());
        QVERIFY(run.await("ZStartPage"));

        const QRect bar = run.await(barClass(classic)).rect;
        for (const test::Seen &entry : test::entriesIn(run, bar)) {
            const bool allowed = entry.classes.contains("ZDrovTab") || entry.classes.contains("ZDrovNewTabButton")
                                 || test::labelOf(entry) == "Tab List";
            QVERIFY2(allowed, qPrintable(test::labelOf(entry)));
        }
        for (const QString &name : events())
            QVERIFY2(!EntryEvents.contains(name), qPrintable(name));
        const QByteArray registry = test::readFile(run.path("../config/ardooffice/registry.json"));
        for (const QString &key : EntryKeys)
            QVERIFY2(!registry.contains(key.toUtf8()), qPrintable(key));
        QCOMPARE(qtWarnings(run), QStringList());
    }

    // With every switch on and still none of them, each entry that shows ends its click as its target's absence
    // asks: the guide, the tip and the list that the shell brings open and close, nothing else opens a page, and the
    // toolkit warns of nothing.
    void everySwitchOnWithoutTargets_data() { bars_data(); }
    void everySwitchOnWithoutTargets()
    {
        QFETCH(bool, classic);
        test::SuiteRun run;
        test::PageServer site;
        run.environment().insert("QT_MESSAGE_PATTERN", MessagePattern);
        QJsonObject switches = test::everyEntrySwitch(site.trustedUrl());
        if (classic)
            switches.insert("DrovTabBar2024", true);
        test::setSwitches(switches);
        zrt::ZPluginsSettings().setValue("zeduworkbench/eduworkbenchtabshow", true);
        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZStartPage"));
        const QRect bar = run.await(barClass(classic)).rect;
        QVERIFY(run.await("ZDrovNewTabButton"));

        QStringList clicked;
        for (const test::Seen &entry : test::entriesIn(run, bar)) {
            const QString label = test::labelOf(entry);
            // The start tab and "+" lead to the shell's own pages.
            if (entry.classes.contains("ZDrovTab") || entry.classes.contains("ZDrovNewTabButton"))
                continue;
            const test::Seen now = test::entryLabelled(run, bar, label);
            if (!now)
                continue;
            test::click(now.rect.center());
            QVERIFY2(awaitNoPopup(run), qPrintable(label));
            QVERIFY2(run.tabs().isEmpty(), qPrintable(label + ": " + run.tabs().join(", ")));
            QVERIFY2(run.find(barClass(classic)), qPrintable(label));
            clicked << label;
            if (label == "Mobile")
                QVERIFY(events().contains("pdf_dialog_click"));
        }
        // The entries whose switches need no account and no target of their own. The education entry's target is its
        // app, which this installation lacks.
        for (const QString &label : {"Mobile", "App Market"})
            QVERIFY2(clicked.contains(label), qPrintable(clicked.join(", ")));
        QVERIFY2(!clicked.contains("Education Workbench"), qPrintable(clicked.join(", ")));
        if (!classic)
            QVERIFY(clicked.contains("ARDO Office Beta"));
        QCOMPARE(shell->state(), QProcess::Running);
        QCOMPARE(qtWarnings(run), QStringList());
    }
};

DROV_GUI_TEST_MAIN(TestEntriesAbsent)
#include "tst_entriesabsent.moc"
