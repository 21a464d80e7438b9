/*
 * Starts the shell with chosen switches, clicks entries of its bar by pointer, and checks what
 * then shows on the screen, in the statistics log or at a local page server. The tests share no
 * run: each makes its own and sets its switches before starting it. The helpers turn the screen or
 * the log into something to test: a widget found by its tooltip or opening words, or a count of
 * events. A default-made Seen stands for "not found" and tests as false.
 */
#include "support/desktop.h"
#include "support/files.h"
#include "support/pageserver.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Parses the log line by line. A line that is no JSON object, such as the empty piece after the
// last newline, yields an empty object, which has no name to match and so adds nothing.
int eventCount(const test::SuiteRun &run, const QString &name)
{
    int count = 0;
    for (const QByteArray &line : test::readFile(run.path("../data/ardooffice/statistics/events.jsonl")).split('\n'))
        count += QJsonDocument::fromJson(line).object()["name"] == name;
    return count;
}

test::Seen withToolTip(const test::SuiteRun &run, const QString &kind, const QString &toolTip)
{
    for (const test::Seen &seen : run.findAll(kind)) {
        if (seen.details["toolTip"].toString() == toolTip)
            return seen;
    }
    return {};
}

// The assignment inside the condition keeps the look that ended the wait, so the caller gets the
// widget as it was when first found; a wait that runs out gives an empty Seen.
test::Seen awaitToolTip(const test::SuiteRun &run, const QString &kind, const QString &toolTip)
{
    test::Seen seen;
    if (!QTest::qWaitFor([&] { return bool(seen = withToolTip(run, kind, toolTip)); }, test::Patience))
        return {};
    return seen;
}

// The download guide's line of text, which invites the user to scan its QR code.
test::Seen invitation(const test::SuiteRun &run)
{
    for (const test::Seen &label : run.findAll("QLabel")) {
        if (label.text.startsWith("Scan"))
            return label;
    }
    return {};
}

const QJsonObject BetaSwitches{{"BetaSetting", true}};
constexpr char FeedbackText[] = "Feedback";

} // namespace

/// The 2024 bar's entries that lead to the shell's own pages and pop-ups: the template library, the phone's download
/// guide and the beta tip with its feedback button.
class TestBar2024OwnEntries : public QObject
{
    Q_OBJECT

private slots:
    void templateLibraryGivesWayToALockedTab()
    {
        test::SuiteRun run;
        // The template library's tab is for an edition without accounts.
        test::setSwitches({{"TemplateLibFixedTab", true}, {"Account", false}});
        QVERIFY(run.start() && run.await("ZStartPage"));
        const test::Seen button = run.await("ZDrovTemplateLibTabButton");
        QVERIFY(button);

        test::click(button.rect.center());
        QVERIFY(run.await("ZNewDocsPage"));
        E2E_VERIFY(!run.find("ZDrovTemplateLibTabButton"));
        // The button is gone by now, so its place comes from the look taken before the click: the
        // locked tab must start at the same left edge and be centred at the same height.
        const test::Seen tab = run.await("ZDrovTab", run.currentTab());
        QVERIFY(tab.is("locked"));
        QCOMPARE(tab.rect.left(), button.rect.left());
        QCOMPARE(tab.rect.center().y(), button.rect.center().y());
    }

    void eachPhoneClickIsCountedAndOpensTheGuide()
    {
        test::SuiteRun run;
        test::setSwitches({{"InitMobileBtn", true}});
        QVERIFY(run.start() && run.await("ZStartPage"));
        const test::Seen phone = awaitToolTip(run, "ZLiteButton", "Mobile");
        QVERIFY(phone);
        QCOMPARE(eventCount(run, "pdf_dialog_click"), 0);

        // The log is never reset between passes, so the expected count is the pass number: 1 after
        // the first click, 2 after the second.
        for (int click = 1; click <= 2; ++click) {
            test::click(phone.rect.center());
            E2E_COMPARE(eventCount(run, "pdf_dialog_click"), click);
            test::Seen guide;
            E2E_VERIFY(guide = invitation(run));
            // QRect::bottom() is the last row inside the rectangle: a button 20 high at y 10 ends
            // at 29, so the guide's text may start at 30 at the earliest.
            QVERIFY(guide.rect.top() > phone.rect.bottom());
            QVERIFY(guide.rect.right() <= phone.rect.right());
            // A click outside closes it.
            test::click(run.find("ZStartPage").rect.center());
            // The guide must be gone before the next pass, which could otherwise take the old one
            // for the one its own click opens.
            E2E_VERIFY(!invitation(run));
        }
    }

    void theBetaTipOffersNoFeedbackWhileItIsOff()
    {
        test::SuiteRun run;
        test::setSwitches(BetaSwitches);
        QVERIFY(run.start() && run.await("ZStartPage"));
        const test::Seen beta = run.await("BetaBtn");
        test::click(beta.rect.center());
        const test::Seen tip = run.await("ZLitePopupWidget");
        // Below the button: its text does, and so its plate, round which a compositor may blend a shadow over it.
        test::Seen notice;
        for (const test::Seen &widget : run.findAll("QWidget")) {
            if (widget.text.contains("This is a beta version of ARDO Office."))
                notice = widget;
        }
        QVERIFY(tip && notice && tip.rect.contains(notice.rect) && notice.rect.top() >= beta.rect.bottom());
        // Looked for only once the tip is known to be up, so a tip that has yet to appear cannot
        // pass for one without the button.
        QVERIFY(!run.find("ZLiteButton", FeedbackText));
        // The button and the tip name the product.
        QCOMPARE(beta.text, "ARDO Office Beta");
        QStringList texts;
        for (const test::Seen &widget : run.findAll("QWidget"))
            texts << widget.text;
        QVERIFY2(texts.join(' ').contains("This is a beta version of ARDO Office.")
                     && !texts.join(' ').contains("Rizoze"),
                 qPrintable(texts.join(' ')));
    }

    void feedbackOpensItsPageUnlessTheDialogIsAskedFor_data()
    {
        QTest::addColumn<bool>("dialog");
        QTest::newRow("page") << false;
        QTest::newRow("dialog") << true;
    }

    void feedbackOpensItsPageUnlessTheDialogIsAskedFor()
    {
        QFETCH(bool, dialog);
        // Declared before the run and so destroyed after it: the server outlives the run that asks
        // it for the page.
        test::PageServer server;
        // The page names itself after what its address says.
        server.addPage("/feedback",
                       "<html><head><script>const q = new URLSearchParams(location.search);"
                       "document.title = [q.get('tofeedback'), q.get('app_name'), q.get('view')].join('/');"
                       "</script></head><body>thanks</body></html>");
        test::SuiteRun run;
        QJsonObject switches = BetaSwitches;
        switches.insert("CommonFeedback", true);
        switches.insert("FeedBackServer", QJsonObject{{"url", server.trustedUrl("/feedback").toString()}});
        // The only switch that differs between the rows, so a page that stays away in the "dialog"
        // row does so because of it.
        switches.insert("CommonFeedbackDlg", QJsonObject{{"show", dialog}});
        test::setSwitches(switches);
        QVERIFY(run.start() && run.await("ZStartPage"));
        test::click(run.await("BetaBtn").rect.center());
        QVERIFY(run.click("ZLiteButton", FeedbackText));
        if (dialog) {
            // The edition has no feedback dialog, so the button does nothing.
            QVERIFY(run.await("ZLiteButton", FeedbackText));
            QCOMPARE(server.requests("/feedback"), 0);
            QCOMPARE(run.tabs(), QStringList());
            return;
        }
        E2E_COMPARE(server.requests("/feedback"), 1);
        // The tab's title is the page's three query values joined by slashes: "true", "home beta"
        // and "feedback". It thus proves both that the page opened and what its address carried.
        E2E_COMPARE(run.tabs(), QStringList{"true/home beta/feedback"});
    }
};

DROV_GUI_TEST_MAIN(TestBar2024OwnEntries)
#include "tst_bar2024ownentries.moc"
