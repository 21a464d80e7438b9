// The classic tab bar on a laptop's screen, where a first start's window fills it, in either skin and at Qt's scales:
// its tabs when the bar lacks room for them, and the upgrade entry beside a document up to its failed page and the days
// before it warns, which the 2024 bar's entry counts alike.

#include "os/registry.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/remoteconfig.h"
#include "support/shell/draggingrun.h"
#include "support/shell/look.h"
#include "support/shell/shelllog.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "updateoffer.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// The classic tab bar with "+" split into its main part and an arrow.
const QJsonObject SplitPlusOnClassicBar{{"DrovTabBar2024", true}, {"PDFDrovNewTabBtnUsingSplittedStyle", true}};
using test::OfferedVersion;
using test::recordTheOffer;

// The remote configuration's group that turns an upgrade button that has stood for some days to its warning colour.
constexpr qint64 UpgradeProject = 60;
constexpr qint64 UpgradeLookGroup = 70227;
constexpr int DaysBeforeWarning = 5;
constexpr char UpdateInfoKey[] = "Software/Tolvane/Rizoze/6.0/Common/updateinfo";
constexpr char UpdateStatusKey[] = "Software/Tolvane/Rizoze/6.0/Common/updateinfo/cacheStatusInfo";
// When an offer's button first showed, in seconds since the epoch.
constexpr char ButtonShownSince[] = "upgradeShownLastTime";
// What the shell logs each time it gives the upgrade button its icon.
constexpr char IconGiven[] = "onChangeUpgradeIcon, updateStatus";

/// The classic bar's upgrade button, when it shows.
test::Seen upgradeButton(const test::SuiteRun &run)
{
    for (const test::Seen &seen : run.findAll("ZDrovTabFileListButton")) {
        if (seen.details["toolTip"].toString() == "A new version of ARDO Office is available. Have a look")
            return seen;
    }
    return {};
}

/// How many classic bars show their upgrade button.
int upgradeButtons(const test::SuiteRun &run)
{
    const QList<test::Seen> all = run.findAll("ZDrovTabFileListButton");
    return int(std::count_if(all.begin(), all.end(), [](const test::Seen &seen) {
        return seen.details["toolTip"].toString() == "A new version of ARDO Office is available. Have a look";
    }));
}

/// The upgrade button of the classic bar, or else the 2024 bar's, when it shows.
test::Seen offerButton(const test::SuiteRun &run, bool classic)
{
    return classic ? upgradeButton(run) : run.find("ZUpgradeBtnOnTabBar2024");
}

/// The separators that the tab bar shows.
int barSeparators(const test::SuiteRun &run)
{
    const QRect bar = run.find("ZDrovTabBarImpl").rect;
    const QList<test::Seen> all = run.findAll("ZSeparatorLine");
    return int(std::count_if(all.begin(), all.end(), [&](const test::Seen &seen) { return bar.contains(seen.rect); }));
}

/// A tab's body lies this far inside its widget on either side, at 100 %: there its margins reach under its neighbours.
constexpr int TabBodyInset = 4;

/// What the bar draws as the tab, at the toolkit's scale \a factor.
QRect bodyOf(const test::Seen &tab, qreal factor)
{
    const int inset = qRound(TabBodyInset * factor);
    return tab.rect.adjusted(inset, 0, -inset, 0);
}

/// The part of the tab's body that its strip shows.
QRect shownPart(const test::Seen &tab, qreal factor)
{
    const QJsonArray shown = tab.details["shown"].toArray();
    return bodyOf(tab, factor) & QRect(shown[0].toInt(), shown[1].toInt(), shown[2].toInt(), shown[3].toInt());
}

bool showsWhole(const test::Seen &tab, qreal factor)
{
    return shownPart(tab, factor) == bodyOf(tab, factor);
}

/// Whether the part of the tab that shows has its icon and name: pixels that stand out from its background, and more
/// of them than its close button alone gives.
bool showsWhoItIs(const QRect &part)
{
    const QImage shot = test::grabScreen(part);
    if (shot.isNull())
        return false;
    const QColor background = shot.pixelColor(shot.width() / 2, 1);
    int drawn = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x)
            drawn += qAbs(shot.pixelColor(x, y).lightness() - background.lightness()) > 64;
    }
    return drawn > shot.height() * 6;
}

/// Whether \a rect holds pixels of the light skin's warning colour, which an upgrade button's warning icon is drawn in.
bool drawsInWarningColour(const QRect &rect)
{
    const QImage shot = test::grabScreen(rect);
    int warm = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            warm += pixel.red() > 160 && pixel.green() > 90 && pixel.green() < 180 && pixel.blue() < 90;
        }
    }
    return warm >= 4;
}

/// Has the remote configuration turn an upgrade button that has stood for DaysBeforeWarning days to its warning colour.
void warnAfterTheDays()
{
    test::writeRemoteGroup(UpgradeLookGroup,
                           {{"updateIconColorSwitch", true}, {"updateIconColorDays", DaysBeforeWarning}},
                           UpgradeProject);
}

/// A time in seconds since the epoch before the days that an upgrade button stands before it warns.
qint64 beforeTheDays()
{
    return QDateTime::currentDateTime().addDays(-DaysBeforeWarning - 1).toSecsSinceEpoch();
}

/// Which of the tabs of \a names shows a piece of itself without its icon and name, and how wide; empty when none.
QString blankPiece(const test::SuiteRun &run, const QStringList &names, qreal factor)
{
    for (const QString &name : names) {
        const QRect part = shownPart(run.find("ZDrovTab", name), factor);
        if (!part.isEmpty() && !showsWhoItIs(part))
            return QString("%1 shows %2 pixels of its width without its icon").arg(name).arg(part.width());
    }
    return {};
}

} // namespace

class TestClassicBarScales : public QObject
{
    Q_OBJECT

private slots:
    void theCurrentTabShowsWholeAndNoTabShowsABlankPiece_data()
    {
        // The toolkit's scale, which may lie between the looks' whole ones, how many documents "+" makes beside
        // a.docx, whether the bar then lacks room for them all at the least width that keeps the start of each name,
        // and how many tabs it shows whole at the least.
        QTest::addColumn<qreal>("factor");
        QTest::addColumn<int>("created");
        QTest::addColumn<bool>("scrolls");
        QTest::addColumn<int>("wholeTabs");
        test::addLooks([](QTestData &row, const test::Look &look) { row << qreal(look.scale) << 1 << false << 2; });
        for (const char *skin : {test::Look::LightSkin, test::Look::DarkSkin}) {
            const test::Look look{skin, 1};
            QTest::newRow(qPrintable(look.name() + "-1.5x-eight")) << qreal(1.5) << 7 << true << 5 << look;
        }
    }

    // Must show: a document and new ones from "+": the tabs give up width before the bar scrolls, so that two
    // documents show whole at 200 %; in a bar that lacks room for them even so, the bar scrolls, the newest tab, the
    // one being worked in, shows whole beside others, and no tab shows a piece of itself without its icon and name.
    void theCurrentTabShowsWholeAndNoTabShowsABlankPiece()
    {
        QFETCH(qreal, factor);
        QFETCH(int, created);
        QFETCH(bool, scrolls);
        QFETCH(int, wholeTabs);
        test::SuiteRun run;
        const test::Look look = test::applyLook(run);
        run.environment().insert("QT_SCALE_FACTOR", QString::number(factor));
        test::setSwitches(SplitPlusOnClassicBar);
        test::writeFile(run.path("a.docx"), "a.docx");
        QVERIFY(run.start(look.arguments({"a.docx"})) && run.awaitEditing("a.docx") && run.find("ZDrovTabBarImpl"));
        QStringList names{"a.docx"};
        for (int made = 1; made <= created; ++made) {
            QVERIFY(run.click("ZDrovNewTabButton"));
            QVERIFY(run.await("ZCreateFilePanel"));
            if (made == 1) {
                // The first Down reaches the first row, which makes a document.
                E2E_VERIFY(run.find("ZCreateFilePanel-Document").is("focused") || (test::pressKeys("Down"), false));
                test::pressKeys("Return");
            } else {
                QVERIFY(run.click("ZCreateFilePanel-Document"));
            }
            QVERIFY(run.awaitEditing(""));
            names << QString("Document%1").arg(made);
            QVERIFY(run.await("ZDrovTab", names.last()));
        }
        test::movePointer({0, 0});
        run.savePicture(QString("classic-bar-two-documents-%1").arg(QTest::currentDataTag()));

        QCOMPARE(!run.findAll("ZScrollWidgetArrow").isEmpty(), scrolls);
        const test::Seen current = run.find("ZDrovTab", names.last());
        QVERIFY(showsWhole(current, factor));
        QVERIFY(showsWhoItIs(current.rect));
        QVERIFY2(blankPiece(run, names, factor).isEmpty(), qPrintable(blankPiece(run, names, factor)));
        const int whole = int(std::count_if(names.begin(), names.end(), [&](const QString &name) {
            return showsWhole(run.find("ZDrovTab", name), factor);
        }));
        QVERIFY2(whole >= wholeTabs, qPrintable(QString("%1 tabs show whole").arg(whole)));

        // Scrolled back and forth by its arrows, the strip shows the pieces as it did.
        if (!scrolls)
            return;
        const QList<test::Seen> arrows = run.findAll("ZScrollWidgetArrow");
        QVERIFY(!arrows.isEmpty());
        test::click(arrows.first().rect.center());
        E2E_VERIFY(!showsWhole(run.find("ZDrovTab", names.last()), factor));
        run.savePicture(QString("classic-bar-scrolled-back-%1").arg(QTest::currentDataTag()));
        QVERIFY2(blankPiece(run, names, factor).isEmpty(), qPrintable(blankPiece(run, names, factor)));
        test::click(arrows.last().rect.center());
        E2E_VERIFY(showsWhole(run.find("ZDrovTab", names.last()), factor));
        QVERIFY2(blankPiece(run, names, factor).isEmpty(), qPrintable(blankPiece(run, names, factor)));

        // A notch of the wheel over the strip steps back as the arrow does.
        test::movePointer(run.find("ZDrovTab", names.at(names.size() - 2)).rect.center());
        test::xdotool({"click", "4"});
        test::movePointer({0, 0});
        E2E_VERIFY(!showsWhole(run.find("ZDrovTab", names.last()), factor));
        QVERIFY2(blankPiece(run, names, factor).isEmpty(), qPrintable(blankPiece(run, names, factor)));
    }

    void fiveDocumentsAtDoubleScaleShowMostOfTheirTabs_data()
    {
        test::addLookColumns();
        for (const char *skin : {test::Look::LightSkin, test::Look::DarkSkin}) {
            const test::Look look{skin, 2};
            QTest::newRow(qPrintable(look.name())) << look;
        }
    }

    // Five documents on a laptop's screen at 200 %: their tabs give up width down to the room for the start of their
    // names, so that the strip shows three of them whole and the current one among them, and scrolls to the others.
    // What else it shows of a tab shows the tab's icon and name.
    void fiveDocumentsAtDoubleScaleShowMostOfTheirTabs()
    {
        test::SuiteRun run;
        const test::Look look = test::applyLook(run);
        test::setSwitches({{"DrovTabBar2024", true}});
        const QStringList names{"Quarterly report.docx", "Budget.docx", "Minutes.docx", "Plan.docx", "Notes.docx"};
        for (const QString &name : names)
            test::writeFile(run.path(name), name.toUtf8());
        QVERIFY(run.start(look.arguments(names)) && run.awaitEditing("Notes.docx") && run.find("ZDrovTabBarImpl"));
        for (const QString &name : names)
            QVERIFY(run.await("ZDrovTab", name));
        test::movePointer({0, 0});
        run.savePicture(QString("classic-bar-five-documents-%1").arg(QTest::currentDataTag()));

        QVERIFY(!run.findAll("ZScrollWidgetArrow").isEmpty());
        const qreal factor = look.scale;
        QVERIFY(showsWhole(run.find("ZDrovTab", run.currentTab()), factor));
        QStringList whole;
        for (const QString &name : names) {
            const test::Seen tab = run.find("ZDrovTab", name);
            if (showsWhole(tab, factor) && showsWhoItIs(tab.rect))
                whole << name;
        }
        QVERIFY2(whole.size() >= 3, qPrintable(whole.join(", ")));
        QVERIFY2(blankPiece(run, names, factor).isEmpty(), qPrintable(blankPiece(run, names, factor)));
    }

    void updateNowSaysWhyThisInstallationCannotBeUpdated_data() { test::addLooks(); }

    // Must show: Update Now in the panel of the classic bar's upgrade entry, in an installation that is not laid out
    // for updates, leads to the page that says so, as the 2024 bar's does; the entry stays.
    void updateNowSaysWhyThisInstallationCannotBeUpdated()
    {
        test::SuiteRun run;
        const test::Look look = test::applyLook(run);
        QVERIFY(test::startClassicBarWithAnOffer(run, look));
        QVERIFY(run.await("ZDrovUpgradeBtnPopPanel"));
        QVERIFY(upgradeButton(run));
        QCOMPARE(barSeparators(run), 1);
        test::movePointer({0, 0});
        QVERIFY(run.click("ZLiteButton", "Update Now"));
        QVERIFY2(run.await("ZLiteLabel", "This installation cannot be updated."), qPrintable(run.describeScreen()));
        const test::Seen failed = run.await("ZDrovUpgradeBtnPopPanel");
        QVERIFY(run.find("ZDrovUpgradeBtnPopPanel_failed_reason")
                    .text.startsWith("This installation is updated by whoever installed it"));
        QVERIFY2(run.find("ZDrovMainWindow").rect.contains(failed.rect), qPrintable(run.describeScreen()));
        test::savePicture(test::grabScreen(), look.pictureName("classic-bar-update-failed"));
        // The offer stands, with its button and the one separator after it; on the start page neither shows.
        QVERIFY(upgradeButton(run));
        QCOMPARE(barSeparators(run), 1);
        QVERIFY(run.click("ZDrovTab", "ARDO Office") && run.await("ZStartPage"));
        E2E_VERIFY(!upgradeButton(run) && barSeparators(run) == 0);
    }

    // An offer's button turns to its warning colour once it has stood for the days that the remote configuration
    // names. An offer that goes takes its days with it, as on the 2024 bar: the button of a later offer, drawn anew
    // when Update Now has run, does not warn.
    void aLaterOfferCountsItsOwnDays()
    {
        test::SuiteRun run;
        const test::Look look{test::Look::LightSkin, 1};
        warnAfterTheDays();
        os::Registry status(os::Hive::User, UpdateStatusKey);
        status.setValue(ButtonShownSince, beforeTheDays());
        QVERIFY(test::startClassicBarWithAnOffer(run, look));
        QVERIFY(run.await("ZDrovUpgradeBtnPopPanel") && upgradeButton(run));

        os::Registry(os::Hive::User, UpdateInfoKey).remove("UpdateFeed");
        E2E_VERIFY(!upgradeButton(run) && !run.find("ZDrovUpgradeBtnPopPanel"));
        const qint64 offeredAgain = QDateTime::currentSecsSinceEpoch();
        QVERIFY(recordTheOffer(run));
        E2E_VERIFY(upgradeButton(run));

        if (!run.find("ZDrovUpgradeBtnPopPanel"))
            test::click(upgradeButton(run).rect.center());
        const int iconsBefore = test::shellLines(run, IconGiven).size();
        QVERIFY(run.click("ZLiteButton", "Update Now"));
        QVERIFY(run.await("ZLiteLabel", "This installation cannot be updated."));
        E2E_VERIFY(test::shellLines(run, IconGiven).size() > iconsBefore);
        QVERIFY(run.await("ZDrovTabFileListButton"));
        test::savePicture(test::grabScreen(), "classic-bar-later-offer-after-update-now");
        QVERIFY(upgradeButton(run) && !drawsInWarningColour(upgradeButton(run).rect));
        // Its days count from when it came.
        QVERIFY(status.value(ButtonShownSince).toLongLong() >= offeredAgain);
    }

    void anOfferThatHasStoodItsDaysWarnsFromTheStart_data()
    {
        QTest::addColumn<bool>("classic");
        QTest::addColumn<QString>("document");
        QTest::newRow("classic bar") << true << "a.docx";
        QTest::newRow("2024 bar") << false << "a.docx";
        // The 2024 bar's entry shows on the start page too.
        QTest::newRow("2024 bar, start page") << false << QString();
    }

    // A shell that starts with an offer whose button has stood for those days shows it in its warning colour at once,
    // on either bar, not only once its panel or the window's page has changed.
    void anOfferThatHasStoodItsDaysWarnsFromTheStart()
    {
        QFETCH(bool, classic);
        QFETCH(QString, document);
        test::SuiteRun run;
        const test::Look look{test::Look::LightSkin, 1};
        warnAfterTheDays();
        os::Registry(os::Hive::User, UpdateStatusKey).setValue(ButtonShownSince, beforeTheDays());
        test::setSwitches({{"DrovTabBar2024", classic}});
        QVERIFY(recordTheOffer(run));
        QStringList files;
        if (!document.isEmpty()) {
            test::writeFile(run.path(document), document.toUtf8());
            files << document;
        }
        QVERIFY(run.start(look.arguments(files)));
        QVERIFY(document.isEmpty() ? bool(run.await("ZStartPage")) : run.awaitEditing(document));
        QVERIFY(run.await("ZDrovUpgradeBtnPopPanel") && offerButton(run, classic));
        test::savePicture(test::grabScreen(), QString("offer-past-its-days-%1").arg(QTest::currentDataTag()));
        E2E_VERIFY(drawsInWarningColour(offerButton(run, classic).rect));
    }

    void aLaterOfferCountsFromWhenItsButtonShows_data()
    {
        QTest::addColumn<bool>("classic");
        QTest::addColumn<qint64>("shownBefore");
        QTest::newRow("none shown before") << true << qint64(0);
        // As after its version was installed, or its feed removed, and the shells ended.
        QTest::newRow("one shown before that went while no shell ran") << true << beforeTheDays();
        // The 2024 bar asks for the button's icon at each change of page, offer or none.
        QTest::newRow("none shown before, the 2024 bar") << false << qint64(0);
    }

    // Those days count from when the offer's button first shows: a shell that runs while no offer stands, with the
    // warning colour configured, neither begins a count nor keeps that of an offer gone meanwhile, which a later
    // offer's button would take for its own and warn early.
    void aLaterOfferCountsFromWhenItsButtonShows()
    {
        QFETCH(bool, classic);
        QFETCH(qint64, shownBefore);
        test::SuiteRun run;
        const test::Look look{test::Look::LightSkin, 1};
        warnAfterTheDays();
        os::Registry status(os::Hive::User, UpdateStatusKey);
        if (shownBefore)
            status.setValue(ButtonShownSince, shownBefore);
        test::setSwitches({{"DrovTabBar2024", classic}});
        test::writeFile(run.path("a.docx"), "a.docx");
        QProcess *shell = run.start(look.arguments({"a.docx"}));
        QVERIFY(shell && run.awaitEditing("a.docx") && run.find(classic ? "ZDrovTabBarImpl" : "ZDrovTabBar2024"));
        QVERIFY(run.click("ZDrovTab", "ARDO Office") && run.await("ZStartPage"));
        QVERIFY(run.click("ZDrovTab", "a.docx") && run.awaitEditing("a.docx"));
        QVERIFY(!offerButton(run, classic));
        E2E_VERIFY(!status.contains(ButtonShownSince));
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);

        // The check that the shell's end ran holds the updater's session until it ends; the next check records the
        // offer once it has.
        QVERIFY(QTest::qWaitFor(
            [&] { return recordTheOffer(run) && status.value("ardoNewVersion").toString() == OfferedVersion; },
            test::Patience));
        const qint64 offered = QDateTime::currentSecsSinceEpoch();
        test::writeFile(run.path("a.docx"), "a.docx");
        QVERIFY(run.start(look.arguments({"a.docx"})) && run.awaitEditing("a.docx"));
        QVERIFY(run.await("ZDrovUpgradeBtnPopPanel") && offerButton(run, classic));
        QVERIFY(status.value(ButtonShownSince).toLongLong() >= offered);
        QVERIFY(!drawsInWarningColour(offerButton(run, classic).rect));
    }

    // The classic bar shows an offer only with its switch on. A run without it shows no button and no panel, and so
    // neither begins the days that the button counts before it warns nor spends the panel's opening by itself: the
    // next run with the switch on shows both.
    void anOfferThatNothingShowedIsShownByTheNextRun()
    {
        test::SuiteRun run;
        const test::Look look{test::Look::LightSkin, 1};
        os::Registry status(os::Hive::User, UpdateStatusKey);
        os::Registry info(os::Hive::User, UpdateInfoKey);
        test::setSwitches({{"DrovTabBar2024", true}, {"DrovTabBarUpgradeBtn", false}});
        QVERIFY(recordTheOffer(run));
        test::writeFile(run.path("a.docx"), "a.docx");
        QProcess *shell = run.start(look.arguments({"a.docx"}));
        QVERIFY(shell && run.awaitEditing("a.docx") && run.find("ZDrovTabBarImpl"));
        QVERIFY(run.click("ZDrovTab", "ARDO Office") && run.await("ZStartPage"));
        QVERIFY(run.click("ZDrovTab", "a.docx") && run.awaitEditing("a.docx"));
        QVERIFY(!upgradeButton(run) && !run.find("ZDrovUpgradeBtnPopPanel"));
        QVERIFY(!status.contains(ButtonShownSince));
        QVERIFY(!info.contains("Pop/PopTime"));
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);

        test::setSwitches({{"DrovTabBarUpgradeBtn", true}});
        QVERIFY(QTest::qWaitFor(
            [&] { return recordTheOffer(run) && status.value("ardoNewVersion").toString() == OfferedVersion; },
            test::Patience));
        test::writeFile(run.path("a.docx"), "a.docx");
        QVERIFY(run.start(look.arguments({"a.docx"})) && run.awaitEditing("a.docx"));
        QVERIFY(run.await("ZDrovUpgradeBtnPopPanel") && upgradeButton(run));
        QVERIFY(status.contains(ButtonShownSince));
    }

    // A window that a tab is torn off into while an offer stands shows the upgrade button beside its document too, as
    // the 2024 bar's does.
    void aWindowTornOffWhileAnOfferStandsShowsItsButton()
    {
        test::DraggingRun run;
        test::setSwitches({{"DrovTabBar2024", true}});
        // The panel that pops by itself at the first offer would stand over the tabs.
        os::Registry(os::Hive::User, UpdateInfoKey).setValue("Pop/PopTime", uint(QDateTime::currentSecsSinceEpoch()));
        QVERIFY(recordTheOffer(run));
        QVERIFY(run.startWith({"a.docx", "b.docx"}));
        QVERIFY(QTest::qWaitFor([&] { return upgradeButtons(run) == 1; }, test::Patience));
        QVERIFY(run.tearOff("b.docx"));
        QCOMPARE(run.windows().size(), 2);
        test::savePicture(test::grabScreen(), "classic-bar-offer-in-a-torn-off-window");
        E2E_VERIFY(upgradeButtons(run) == 2);
    }
};

DROV_GUI_TEST_MAIN_ON_SCREEN(TestClassicBarScales, 1600, 1000)
#include "tst_classicbarscales.moc"
