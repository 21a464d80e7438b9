#include "os/registry.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/remoteconfig.h"
#include "support/shell/focuswalk.h"
#include "support/shell/offeredversion.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

#include <functional>

// The update panel, opened from its button with the keys: over a document, while it is up no key reaches the
// document, whatever page it turns to, and each way that it goes lets go of the keyboard, so that a click into the
// document gives it the keys again; a click elsewhere in the window takes the keys where it lands.

namespace {

constexpr char UpgradeButton[] = "ZUpgradeBtnOnTabBar2024";
constexpr char UpdatePanel[] = "ZDrovUpgradeBtnPopPanel";
constexpr char SearchBox[] = "ZStartPage-Search";
// The remote configuration of the upgrade's offer, which can show a button for an update in the background.
constexpr qint64 UpgradeProject = 60;
constexpr qint64 UpgradeOfferGroup = 70227;
// More than the header and the panel have controls.
constexpr int Presses = 40;

/// What takes the panel away, as the user does it.
using Route = std::function<void(test::SuiteRun &run)>;

void clickTheCloseButton(test::SuiteRun &run)
{
    // The keys leave it to Escape; the pointer presses it.
    test::click(run.find("ZLiteCloseButton").rect.center());
}

void pressEscape(test::SuiteRun &)
{
    test::pressKeys("Escape");
}

void pressTheUpgradeButton(test::SuiteRun &run)
{
    test::click(run.find(UpgradeButton).rect.center());
}

void clickIntoTheDocument(test::SuiteRun &run)
{
    test::click(run.find("QPlainTextEdit").rect.center());
}

void updateInTheBackground(test::SuiteRun &run)
{
    // Its button goes, and the panel with it.
    QVERIFY(test::tabTo(run, "Background Update", Presses));
    test::pressKeys("Return");
    QVERIFY(QTest::qWaitFor([&] { return !run.find(UpgradeButton); }, test::Patience));
}

void minimiseTheWindow(test::SuiteRun &run)
{
    const QString window = QString::number(run.find("ZDrovMainWindow").window());
    test::xdotool({"windowminimize", "--sync", window});
    QVERIFY(QTest::qWaitFor([&] { return !run.find(UpdatePanel); }, test::Patience));
    test::xdotool({"windowactivate", "--sync", window});
    QVERIFY(run.await("QPlainTextEdit"));
}

void activateAnotherWindow(test::SuiteRun &run)
{
    // Away from the panel and its button, so that no hover plays a part.
    static QLineEdit elsewhere;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    elsewhere.setGeometry(QRect(screen.bottomRight() - QPoint(320, 240), QSize(240, 40)));
    elsewhere.clear();
    elsewhere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));
    test::xdotool({"windowactivate", "--sync", QString::number(elsewhere.winId())});
    QVERIFY(QTest::qWaitFor([&] { return !run.find(UpdatePanel); }, test::Patience));
    // The keys are that window's now.
    test::SuiteRun::type("z");
    QTRY_COMPARE_WITH_TIMEOUT(elsewhere.text(), QString("z"), test::Patience);
    elsewhere.hide();
    test::xdotool({"windowactivate", "--sync", QString::number(run.find("ZDrovMainWindow").window())});
}

} // namespace

Q_DECLARE_METATYPE(Route)

class TestUpdatePanelKeys : public QObject
{
    Q_OBJECT

    /// With the keyboard aid and an offer of a newer version from the run's feed, which may also be taken in the
    /// background, the shell is up with \a arguments and its upgrade button.
    static bool offerStarts(test::SuiteRun &run, const QStringList &arguments = {})
    {
        test::setSwitches({{"AccessibilityKeyboard", true}});
        test::writeRemoteGroup(UpgradeOfferGroup, {{"mainPageLeftBtnShow", true}}, UpgradeProject);
        test::offerNewerVersionFrom(run.path("feed.json"));
        return run.start(arguments) && run.await(UpgradeButton);
    }

    /// A document with the keyboard aid, and an offer of a newer version from the run's feed; the panel that came by
    /// itself is gone.
    static bool documentWithAnOffer(test::SuiteRun &run)
    {
        test::writeFile(run.path("a.docx"), "words");
        if (!offerStarts(run, {"a.docx"}) || !run.awaitEditing("words"))
            return false;
        if (QTest::qWaitFor([&] { return bool(run.find(UpdatePanel)); }, 2000)) {
            test::pressKeys("Escape");
            if (!QTest::qWaitFor([&] { return !run.find(UpdatePanel); }, test::Patience))
                return false;
        }
        return run.awaitEditing("words");
    }

    /// From the document, F6 takes the keys to its tab, Tab to the upgrade button, and Enter opens the panel, whose
    /// first control has the keys: not its close button, which Escape stands for.
    static bool openFromTheKeys(const test::SuiteRun &run)
    {
        test::pressKeys("F6");
        if (!test::tabTo(run, "Update", Presses))
            return false;
        test::pressKeys("Return");
        return run.await(UpdatePanel)
               && QTest::qWaitFor(
                   [&] {
                       const test::Seen focused = test::focusedWidget(run);
                       return focused.is("tipKeys") && !focused.is("titleCloseButton");
                   },
                   test::Patience);
    }

    /// A click into the document takes the keys there, and none that the panel had went there.
    static void expectTheDocumentTakesTheKeys(const test::SuiteRun &run)
    {
        test::click(run.find("QPlainTextEdit").rect.center());
        test::SuiteRun::type("y");
        E2E_VERIFY(run.find("QPlainTextEdit").text.contains('y'));
        QVERIFY2(!run.find("QPlainTextEdit").text.contains('x'), qPrintable(run.find("QPlainTextEdit").text));
    }

private slots:
    void everyWayThePanelGoesLetsGoOfTheKeys_data()
    {
        QTest::addColumn<Route>("route");
        QTest::newRow("its close button") << Route(clickTheCloseButton);
        QTest::newRow("Escape") << Route(pressEscape);
        QTest::newRow("a click on its button") << Route(pressTheUpgradeButton);
        QTest::newRow("a click into the document") << Route(clickIntoTheDocument);
        QTest::newRow("another window activated") << Route(activateAnotherWindow);
        QTest::newRow("its window minimised") << Route(minimiseTheWindow);
        QTest::newRow("its button hidden") << Route(updateInTheBackground);
    }

    void everyWayThePanelGoesLetsGoOfTheKeys()
    {
        QFETCH(Route, route);
        test::SuiteRun run;
        QVERIFY2(documentWithAnOffer(run), qPrintable(run.describeScreen()));
        QVERIFY2(openFromTheKeys(run), qPrintable(run.describeScreen()));
        // Keys that the panel does not use go nowhere: the letter is not typed into the document.
        test::SuiteRun::type("x");
        route(run);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(QTest::qWaitFor([&] { return !run.find(UpdatePanel); }, test::Patience),
                 qPrintable(run.describeScreen()));
        expectTheDocumentTakesTheKeys(run);
    }

    // The keys go round the panel's buttons and a page that it turns to keeps them as the one before did: the tip that
    // shows where they are lets go of its own hold as they leave a button, and the panel's own stays until it goes.
    void aPageThatThePanelTurnsToKeepsTheKeysFromTheDocument()
    {
        test::SuiteRun run;
        QVERIFY2(documentWithAnOffer(run), qPrintable(run.describeScreen()));
        QVERIFY2(openFromTheKeys(run), qPrintable(run.describeScreen()));
        QVERIFY(test::tabTo(run, "Update Now", Presses));
        test::pressKeys("Return");
        // The updater finds nothing in the feed, and the panel says how the update went or goes.
        QVERIFY(QTest::qWaitFor([&] { return !run.find("ZLiteButton", "Update Now"); }, test::Patience));
        if (run.find(UpdatePanel)) {
            test::SuiteRun::type("x");
            test::pressKeys("Escape");
            QVERIFY(QTest::qWaitFor([&] { return !run.find(UpdatePanel); }, test::Patience));
        }
        expectTheDocumentTakesTheKeys(run);
    }

    // A document that a later launch opens while the panel is up gets no key until the panel goes, though its window
    // takes the keyboard as it comes; then it has the keys.
    void aDocumentThatOpensMeanwhileHasTheKeysOnceThePanelGoes()
    {
        test::SuiteRun run;
        QVERIFY2(documentWithAnOffer(run), qPrintable(run.describeScreen()));
        QVERIFY2(openFromTheKeys(run), qPrintable(run.describeScreen()));
        test::writeFile(run.path("b.docx"), "other");
        QCOMPARE(test::SuiteRun::awaitExit(run.launch({"b.docx"})), 0);
        QVERIFY(run.await("ZDrovTab", "b.docx"));
        QVERIFY(QTest::qWaitFor([&] { return run.find("QPlainTextEdit").text == "other"; }, test::Patience));
        QVERIFY(run.find(UpdatePanel));
        test::SuiteRun::type("x");
        test::pressKeys("Escape");
        QVERIFY(QTest::qWaitFor([&] { return !run.find(UpdatePanel); }, test::Patience));
        test::SuiteRun::type("y");
        QVERIFY2(run.awaitEditing("yother"), qPrintable(run.find("QPlainTextEdit").text));
    }

    // The user's panel stays as the search box on the start page is clicked, and the typing goes into the box.
    void aClickIntoTheSearchBoxTakesTheKeysOutOfThePanel()
    {
        test::SuiteRun run;
        QVERIFY2(offerStarts(run), qPrintable(run.describeScreen()));
        if (QTest::qWaitFor([&] { return bool(run.find(UpdatePanel)); }, 2000)) {
            test::pressKeys("Escape");
            QVERIFY(QTest::qWaitFor([&] { return !run.find(UpdatePanel); }, test::Patience));
        }
        QVERIFY(test::tabTo(run, "Update", Presses));
        test::pressKeys("Return");
        QVERIFY(run.await(UpdatePanel));
        QVERIFY(QTest::qWaitFor([&] { return test::focusedWidget(run).is("tipKeys"); }, test::Patience));
        QVERIFY(run.click(SearchBox));
        test::SuiteRun::type("abc");
        E2E_COMPARE(run.find(SearchBox).text, QString("abc"));
        QVERIFY(run.find(UpdatePanel));
    }
};

DROV_GUI_TEST_MAIN(TestUpdatePanelKeys)
#include "tst_updatepanelkeys.moc"
