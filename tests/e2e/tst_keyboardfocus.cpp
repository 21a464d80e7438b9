#include "servedcloud.h"
#include "support/accessibilitybus.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/draggingrun.h"
#include "support/shell/focuswalk.h"
#include "support/shell/look.h"
#include "support/shell/recentfiles.h"
#include "support/shell/savequestions.h"
#include "support/shell/spokenrun.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QRegularExpression>

#include <csignal>

#include <algorithm>

namespace {

constexpr char SearchBox[] = "ZStartPage-Search";
constexpr char AccountEntry[] = "ZStartPage_UserInfoWidget";
// More than the start page has controls.
constexpr int Presses = 16;
// More than the start page and the header have controls together.
constexpr int CyclePresses = 40;
// The room that a focus ring leaves round the text and icon of its control.
constexpr int TextMargin = 2;

bool isFocused(const test::SuiteRun &run, const QString &kind)
{
    return run.find(kind).is("focused");
}

/// Presses \a keys until the widget that shows \a text has the keyboard; whether it has.
bool moveFocusTo(const test::SuiteRun &run, const QString &text, const QString &keys)
{
    for (int press = 0; press < Presses && test::focusedWidget(run).text != text; ++press) {
        const test::Seen before = test::focusedWidget(run);
        test::pressKeys(keys);
        static_cast<void>(
            QTest::qWaitFor([&] { return test::focusedWidget(run).rect != before.rect; }, test::Patience));
    }
    return test::focusedWidget(run).text == text;
}

QStringList focusEvents(const test::AccessibilityBus &bus)
{
    QStringList found;
    for (const test::AccessibleEvent &event : bus.events()) {
        if (event.kind == "focused")
            found << QString("%1 '%2'").arg(event.role, event.name);
    }
    return found;
}

/// Whether a screen reader heard an event of that kind about something of that name.
bool hasEvent(const test::AccessibilityBus &bus, const QString &kind, const QString &name)
{
    const QList<test::AccessibleEvent> events = bus.events();
    return std::any_of(events.begin(), events.end(),
                       [&](const test::AccessibleEvent &event) { return event.kind == kind && event.name == name; });
}

/// The control that a screen reader heard of last as it reached the keys.
QString lastFocused(const test::AccessibilityBus &bus)
{
    return focusEvents(bus).value(focusEvents(bus).size() - 1);
}

/// What a screen reader said last of where the keys are: the control that reached them, or the window activated.
QString lastHeard(const test::AccessibilityBus &bus)
{
    QString heard;
    for (const test::AccessibleEvent &event : bus.events()) {
        if (event.kind == "focused" || event.kind == "activate")
            heard = QString("%1 %2 '%3'").arg(event.kind, event.role, event.name);
    }
    return heard;
}

/// Everything that a screen reader heard of where the keys are, in order.
QString heardLog(const test::AccessibilityBus &bus)
{
    QStringList heard;
    for (const test::AccessibleEvent &event : bus.events()) {
        if (event.kind == "focused" || event.kind == "activate")
            heard << QString("%1 %2 '%3'").arg(event.kind, event.role, event.name);
    }
    return heard.join(", ");
}

/// Presses \a keys until the keys are back where they started, and the controls that they reached on the way, as a
/// screen reader hears of them; empty when they never came back.
QStringList walkCycle(const test::SuiteRun &run, test::AccessibilityBus &bus, const QString &keys)
{
    const test::Seen start = test::focusedWidget(run);
    QStringList reached;
    for (int press = 0; press < CyclePresses; ++press) {
        bus.clearEvents();
        test::pressKeys(keys);
        if (!QTest::qWaitFor([&] { return !focusEvents(bus).isEmpty(); }, test::Patience))
            return {};
        // A control that gives the keys on to one of its own is heard of as the last.
        reached << focusEvents(bus).constLast();
        const test::Seen now = test::focusedWidget(run);
        if (now.rect == start.rect && now.text == start.text)
            return reached;
    }
    return {};
}

/// A screen reader's user with the suite's keyboard aid and voice broadcast on, or with both left off, as most such
/// users have them: the desktop's screen reader alone makes the shell speak.
constexpr bool Aids[] = {true, false};

const char *aidsName(bool on)
{
    return on ? "aids on" : "aids off";
}

/// A test's rows, one with the aids on and one with them off, in its column "aids".
void aidsRows()
{
    QTest::addColumn<bool>("aids");
    for (const bool aids : Aids)
        QTest::newRow(aidsName(aids)) << aids;
}

/// For a run that has been made: its switches go with it.
void setAids(bool on)
{
    test::setSwitches({{"AccessibilityKeyboard", on}, {"AccessibilityVoiceBroadcast", on}});
}

/// The fewest clear pixels, along a row, between the ink that \a plain shows over its background and the focus ring
/// that \a focused adds, before the ink (first) and after it (second).
QPair<int, int> ringRoomBesideInk(const QImage &plain, const QImage &focused)
{
    constexpr int InkThreshold = 40;
    const auto differs = [](QRgb one, QRgb other) {
        return qAbs(qRed(one) - qRed(other)) + qAbs(qGreen(one) - qGreen(other)) + qAbs(qBlue(one) - qBlue(other))
               > InkThreshold;
    };
    const QRgb background = plain.pixel(0, 0);
    int before = plain.width();
    int after = plain.width();
    for (int y = 0; y < plain.height(); ++y) {
        int firstInk = -1;
        int lastInk = -1;
        for (int x = 0; x < plain.width(); ++x) {
            if (differs(plain.pixel(x, y), background) && !differs(plain.pixel(x, y), focused.pixel(x, y))) {
                lastInk = x;
                if (firstInk < 0)
                    firstInk = x;
            }
        }
        if (firstInk < 0)
            continue;
        for (int x = firstInk - 1; x >= 0; --x) {
            if (differs(plain.pixel(x, y), focused.pixel(x, y))) {
                before = qMin(before, firstInk - x - 1);
                break;
            }
        }
        for (int x = lastInk + 1; x < plain.width(); ++x) {
            if (differs(plain.pixel(x, y), focused.pixel(x, y))) {
                after = qMin(after, x - lastInk - 1);
                break;
            }
        }
    }
    return {before, after};
}

/// Whether the focus ring, the pixels in which \a focused differs from \a plain, keeps \a margin pixels from the ink
/// that \a plain shows over its background, the colour of its corner, and leaves the corners out, as the rounded
/// background of a control does: it neither touches nor covers text or icon.
bool ringKeepsClearOfInk(const QImage &plain, const QImage &focused, int margin)
{
    constexpr int InkThreshold = 40;
    const auto differs = [](QRgb one, QRgb other) {
        return qAbs(qRed(one) - qRed(other)) + qAbs(qGreen(one) - qGreen(other)) + qAbs(qBlue(one) - qBlue(other))
               > InkThreshold;
    };
    const auto ring = [&](int x, int y) { return differs(plain.pixel(x, y), focused.pixel(x, y)); };
    const QRect area = plain.rect();
    for (const QPoint corner : {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight()}) {
        if (ring(corner.x(), corner.y())) {
            qInfo("A square ring at %d,%d", corner.x(), corner.y());
            return false;
        }
    }
    const QRgb background = plain.pixel(0, 0);
    bool ringSeen = false;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            if (!ring(x, y))
                continue;
            ringSeen = true;
            const QRect near = QRect(x - margin, y - margin, 2 * margin + 1, 2 * margin + 1) & area;
            for (int inkY = near.top(); inkY <= near.bottom(); ++inkY) {
                for (int inkX = near.left(); inkX <= near.right(); ++inkX) {
                    if (QLineF(x, y, inkX, inkY).length() <= margin && differs(plain.pixel(inkX, inkY), background)) {
                        qInfo("The ring at %d,%d meets ink at %d,%d", x, y, inkX, inkY);
                        return false;
                    }
                }
            }
        }
    }
    return ringSeen;
}

} // namespace

/// Where the keyboard is with the keyboard aid on, and what a screen reader hears of it, with the keys alone.
class TestKeyboardFocus : public QObject
{
    Q_OBJECT

private slots:
    void init() { test::makeSpokenRun(m_bus, m_run); }

    void cleanup()
    {
        m_run.reset();
        m_bus.reset();
    }

    // Every start puts the keys in the search box, where the first key typed goes, a start after the first as the
    // first does; the start page itself is no control.
    void everyStartHasTheKeysInTheSearchBox()
    {
        m_bus->listen();
        for (const QString typed : {"abc", "def"}) {
            m_bus->clearEvents();
            QProcess *shell = m_run->start();
            QVERIFY(shell);
            E2E_VERIFY(isFocused(*m_run, SearchBox));
            E2E_VERIFY(focusEvents(*m_bus).contains("text 'Search'"));
            m_run->type(typed);
            E2E_COMPARE(m_run->find(SearchBox).text, typed);
            QVERIFY(m_run->click("ZDrovCloseButton"));
            QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
        }
    }

    // Tab from a search typed on the first start, over an empty list of recent files, goes on to the list, as on a
    // later start: no part of the list is a stop of its own, and a screen reader reads the empty list's hint.
    void tabFromATypedSearchReachesTheRecentFiles()
    {
        setAids(true);
        m_bus->listen();
        for (const QString typed : {"ab", "cd"}) {
            QProcess *shell = m_run->start();
            QVERIFY(shell);
            E2E_VERIFY(isFocused(*m_run, SearchBox));
            m_run->type(typed);
            E2E_COMPARE(m_run->find(SearchBox).text, typed);
            m_bus->clearEvents();
            test::pressKeys("Tab");
            E2E_COMPARE(lastFocused(*m_bus), "list 'Recent files'");
            const test::Seen list = test::focusedWidget(*m_run);
            QVERIFY2(list.classes.contains("ZRecentFileList"), qPrintable(list.details["name"].toString()));
            QString description;
            for (const test::AccessibleNode &application : m_bus->applications()) {
                for (const test::AccessibleNode *node : application.all()) {
                    if (node->describe() == "list 'Recent files'")
                        description = node->description;
                }
            }
            QCOMPARE(description, "Files that you open will be listed here.");
            QVERIFY(m_run->click("ZDrovCloseButton"));
            QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
        }
    }

    void tabVisitsThePageAndTheHeaderInOneCycle_data()
    {
        QTest::addColumn<bool>("aid");
        QTest::addColumn<QStringList>("header");
        QTest::newRow("keyboard aid") << true
                                      << QStringList{"push button 'Home'", "push button 'New Tab'",
                                                     "push button 'Minimize Window'", "push button 'Maximize Window'",
                                                     "push button 'Close Window'"};
        // The header takes no keys, and the page's controls make the cycle alone.
        QTest::newRow("no keyboard aid") << false << QStringList();
    }

    // Tab visits every control of the start page and of the header in one cycle, in reading order, and Shift+Tab
    // visits the same ones the other way round.
    void tabVisitsThePageAndTheHeaderInOneCycle()
    {
        QFETCH(bool, aid);
        QFETCH(QStringList, header);
        test::setSwitches({{"AccessibilityKeyboard", aid}});
        QVERIFY(m_run->start());
        // Without the aid the page holds the keys until the first Tab.
        if (!aid) {
            E2E_VERIFY(test::focusedWidget(*m_run).classes.contains("ZStartPage"));
            test::pressKeys("Tab");
        }
        E2E_VERIFY(isFocused(*m_run, SearchBox));
        m_bus->listen();

        const QStringList forward = walkCycle(*m_run, *m_bus, "Tab");
        QVERIFY2(!forward.isEmpty(), "Tab never brought the keys back to the search box");
        // The page's controls in reading order, with the header's between the page's last and its first.
        const QStringList expected =
            QStringList{"list 'Recent files'"} + header
            + QStringList{"push button 'Skin'",        "push button 'login now'",    "push button 'Document'",
                          "push button 'Spreadsheet'", "push button 'Presentation'", "push button 'PDF'",
                          "push button 'OFD'",         "push button 'Open…'",        "text 'Search'"};
        QVERIFY2(forward == expected, qPrintable(forward.join(", ")));

        QStringList backward = walkCycle(*m_run, *m_bus, "shift+Tab");
        QVERIFY2(!backward.isEmpty(), "Shift+Tab never brought the keys back to the search box");
        // The same stops the other way round, ending where both began.
        QStringList reversed(forward.crbegin() + 1, forward.crend());
        reversed << forward.constLast();
        QVERIFY2(backward == reversed, qPrintable(backward.join(", ")));
    }

    void theKeysComeBackToSkinAfterItsDialog_data()
    {
        QTest::addColumn<bool>("aid");
        QTest::newRow("keyboard aid") << true;
        QTest::newRow("no keyboard aid") << false;
    }

    // The keys come back to Skin once its dialog is done with, and a screen reader hears of Skin last, not of the page
    // that hands the keys back to it: Enter opens it, as Space does, and the next Tab goes on from Skin. In the dialog
    // the skins are heard as radio buttons, the arrows lead among them and Tab comes to the one that holds.
    void theKeysComeBackToSkinAfterItsDialog()
    {
        QFETCH(bool, aid);
        test::setSwitches({{"AccessibilityKeyboard", aid}});
        QVERIFY(m_run->start() && m_run->await(SearchBox));
        m_bus->listen();
        QVERIFY(moveFocusTo(*m_run, "Skin", "shift+Tab"));
        test::pressKeys("Return");
        QVERIFY(m_run->await("ZSkinCenterDlg"));
        QVERIFY(moveFocusTo(*m_run, "Light", "Tab"));
        E2E_COMPARE(lastFocused(*m_bus), "radio button 'Light'");
        test::pressKeys("Right");
        E2E_COMPARE(lastFocused(*m_bus), "radio button 'Dark'");
        // The cards stand in one row: Up and Down lead along it as Left and Right do, and choose as they go.
        test::pressKeys("Down");
        E2E_COMPARE(lastFocused(*m_bus), "radio button 'Match system'");
        E2E_VERIFY(m_run->find("ZSkinCard", "Match system").is("checked"));
        test::pressKeys("Up");
        E2E_COMPARE(lastFocused(*m_bus), "radio button 'Dark'");
        E2E_VERIFY(m_run->find("ZSkinCard", "Dark").is("checked"));
        QVERIFY(moveFocusTo(*m_run, "Done", "Tab"));
        test::pressKeys("Return");
        E2E_VERIFY(!m_run->find("ZSkinCenterDlg"));
        E2E_COMPARE(test::focusedWidget(*m_run).text, "Skin");
        E2E_COMPARE(lastFocused(*m_bus), "push button 'Skin'");

        // The next Tab goes on from there.
        test::pressKeys("Tab");
        E2E_VERIFY(test::focusedWidget(*m_run).text != "Skin");
        QVERIFY(!isFocused(*m_run, "ZDrovTab"));
        test::pressKeys("shift+Tab");
        E2E_COMPARE(test::focusedWidget(*m_run).text, "Skin");
        test::pressKeys("space");
        QVERIFY(m_run->await("ZSkinCenterDlg"));
        // Tab passes Light on to the skin chosen.
        QVERIFY(moveFocusTo(*m_run, "Dark", "Tab"));
        E2E_COMPARE(lastFocused(*m_bus), "radio button 'Dark'");
        test::pressKeys("Escape");
        E2E_COMPARE(lastFocused(*m_bus), "push button 'Skin'");
    }

    void theKeysSignInAndOutAtTheStartPagesAccountEntry_data()
    {
        QTest::addColumn<bool>("aid");
        QTest::newRow("keyboard aid") << true;
        QTest::newRow("no keyboard aid") << false;
    }

    // The start page's account entry is a control of the page, which the keys reach with or without the aid: they sign
    // in from it, stay with it as it says who is signed in and shows that it has them, open the account panel from it
    // and sign out there, and come back to the sign-in. The panel takes the keyboard past the window manager, which
    // hands it back to no window by itself.
    void theKeysSignInAndOutAtTheStartPagesAccountEntry()
    {
        QFETCH(bool, aid);
        test::accountOn();
        test::setSwitches({{"AccessibilityKeyboard", aid}});
        const test::OwnProcess service = test::serveWithAlice(*m_run);
        QVERIFY(service);
        QVERIFY(m_run->start() && m_run->await(SearchBox));
        m_bus->listen();
        QVERIFY(moveFocusTo(*m_run, "login now", "shift+Tab"));
        test::pressKeys("Return");
        QVERIFY(m_run->await(test::LoginForm));
        test::typeSignIn("alice", "secret");
        E2E_VERIFY(isFocused(*m_run, AccountEntry));
        E2E_COMPARE(lastFocused(*m_bus), "push button 'Signed in as alice'");

        const test::Seen entry = m_run->await(AccountEntry);
        test::movePointer(entry.rect.bottomRight() + QPoint(200, 200));
        QImage focused;
        E2E_VERIFY((focused = test::grabScreen(entry.rect)) == test::grabScreen(entry.rect));
        test::pressKeys("shift+Tab");
        E2E_COMPARE(test::focusedWidget(*m_run).text, "Skin");
        E2E_VERIFY(test::differingPixels(focused, test::grabScreen(entry.rect))
                   > entry.rect.width() + entry.rect.height());
        test::pressKeys("Tab");
        E2E_VERIFY(isFocused(*m_run, AccountEntry));

        // Escape closes the panel and gives the keys back to the entry; Enter opens it again.
        test::pressKeys("Return");
        E2E_VERIFY(m_run->find("QPushButton", "Sign out").is("focused"));
        test::pressKeys("Escape");
        E2E_VERIFY(isFocused(*m_run, AccountEntry));
        E2E_COMPARE(lastFocused(*m_bus), "push button 'Signed in as alice'");
        test::pressKeys("Return");
        E2E_VERIFY(m_run->find("QPushButton", "Sign out").is("focused"));
        E2E_COMPARE(lastFocused(*m_bus), "push button 'Sign out'");
        QVERIFY(hasEvent(*m_bus, "activate", "Account"));
        test::pressKeys("Return");
        E2E_VERIFY(m_run->find("ZLiteButton", "login now").is("focused"));
        E2E_COMPARE(lastFocused(*m_bus), "push button 'login now'");
    }

    void theStartPagesRingsKeepClearOfTheirText_data()
    {
        test::addLookColumns();
        for (const int scale : {1, 2}) {
            const test::Look look{test::Look::LightSkin, scale};
            QTest::addRow("%s", qPrintable(look.name())) << look;
        }
    }

    // The focus rings of the start page's top row, Skin, "login now" and the entry of an account signed in, leave a
    // clear pixel round the text and icon that they ring, at every scale.
    void theStartPagesRingsKeepClearOfTheirText()
    {
        test::accountOn();
        test::setSwitches({{"AccessibilityKeyboard", true}});
        const test::Look look = test::applyLook(*m_run);
        const test::OwnProcess service = test::serveWithAlice(*m_run);
        QVERIFY(service);
        QVERIFY(m_run->start(look.arguments()) && m_run->await(SearchBox));
        // The room that the ring leaves before and after the control's ink, once it is checked to keep clear of it.
        const auto ringOf = [&](const test::Seen &control) -> QPair<int, int> {
            test::movePointer(control.rect.bottomRight() + QPoint(200, 200));
            QImage focused;
            if (!QTest::qWaitFor(
                    [&] { return (focused = test::grabScreen(control.rect)) == test::grabScreen(control.rect); },
                    test::Patience))
                return {};
            test::pressKeys("shift+Tab");
            if (!QTest::qWaitFor([&] { return test::focusedWidget(*m_run).rect != control.rect; }, test::Patience))
                return {};
            QImage plain;
            if (!QTest::qWaitFor(
                    [&] { return (plain = test::grabScreen(control.rect)) == test::grabScreen(control.rect); },
                    test::Patience))
                return {};
            test::pressKeys("Tab");
            if (!ringKeepsClearOfInk(plain, focused, TextMargin * look.scale))
                return {};
            const QPair<int, int> room = ringRoomBesideInk(plain, focused);
            return room;
        };

        QVERIFY(moveFocusTo(*m_run, "Skin", "shift+Tab"));
        const QPair<int, int> skin = ringOf(test::focusedWidget(*m_run));
        QVERIFY(skin.first > 0 && qAbs(skin.first - skin.second) <= 1);
        QVERIFY(moveFocusTo(*m_run, "login now", "Tab"));
        const QPair<int, int> guest = ringOf(test::focusedWidget(*m_run));
        QVERIFY(guest.first > 0 && guest.second > 0);
        E2E_COMPARE(test::focusedWidget(*m_run).text, "login now");
        test::pressKeys("Return");
        QVERIFY(m_run->await(test::LoginForm));
        test::typeSignIn("alice", "secret");
        E2E_VERIFY(isFocused(*m_run, AccountEntry));
        // Signed in, the picture and the name keep the room that the button keeps round its icon and text.
        const QPair<int, int> signedIn = ringOf(m_run->await(AccountEntry));
        QVERIFY2(signedIn.first >= guest.first - 1 && signedIn.second >= guest.second - 1,
                 qPrintable(QString("%1, %2 where the button has %3, %4")
                                .arg(signedIn.first)
                                .arg(signedIn.second)
                                .arg(guest.first)
                                .arg(guest.second)));
    }

    // The results follow the box's text while the caret stays in the box: a screen reader hears of a result as the
    // arrow keys reach it, not as each key is typed.
    void typingASearchLeavesTheFocusInTheBox()
    {
        const QString report = m_run->path("Quarterly report.docx");
        const QString notes = m_run->path("Quarterly notes.docx");
        test::writeFile(report, "report");
        test::writeFile(notes, "notes");
        test::recordRecentFiles({report, notes});
        QVERIFY(m_run->start());
        E2E_VERIFY(isFocused(*m_run, SearchBox));
        m_bus->listen();

        m_run->type("quar");
        QVERIFY(m_run->await("Row", "Quarterly notes.docx"));
        m_run->type("t");
        E2E_COMPARE(m_run->find(SearchBox).text, "quart");
        QVERIFY(isFocused(*m_run, SearchBox));
        QCOMPARE(focusEvents(*m_bus), QStringList());

        test::pressKeys("Down");
        E2E_VERIFY(focusEvents(*m_bus).contains("list item 'Quarterly notes.docx'"));
        QVERIFY(isFocused(*m_run, SearchBox));
    }

    // The New page gives the keys to a card, where the arrow keys go on.
    void theNewPageHasTheKeysOnACard()
    {
        QVERIFY(m_run->start() && m_run->await(SearchBox));
        for (int press = 0; press < Presses && !isFocused(*m_run, "ZDrovNewTabButton"); ++press) {
            const test::Seen before = test::focusedWidget(*m_run);
            test::pressKeys("Tab");
            static_cast<void>(
                QTest::qWaitFor([&] { return test::focusedWidget(*m_run).rect != before.rect; }, test::Patience));
        }
        QVERIFY(isFocused(*m_run, "ZDrovNewTabButton"));
        test::pressKeys("Return");
        QVERIFY(m_run->await("ZNewDocsPage"));
        // The row of cards stands for the card that holds the keys.
        E2E_VERIFY(m_run->find("ZCardButton", "Document").is("focused"));
        test::pressKeys("Tab");
        E2E_VERIFY(m_run->find("ZCardButton", "Spreadsheet").is("focused"));
    }

    void leavingAPageOfTheShellsOwnPassesNoHeaderControl_data()
    {
        QTest::addColumn<bool>("aid");
        QTest::addColumn<QString>("keys");
        QTest::newRow("next tab") << false << "ctrl+Tab";
        QTest::newRow("previous tab") << false << "ctrl+shift+Tab";
        QTest::newRow("closing its tab") << false << "ctrl+w";
        QTest::newRow("previous tab, keyboard aid") << true << "ctrl+shift+Tab";
        QTest::newRow("closing its tab, keyboard aid") << true << "ctrl+w";
    }

    // The keys leave the New page's card for the document whose tab comes to the front without passing through the
    // header: the toolkit would hand them, as the page hides, to the control that follows it in the window, such as a
    // tab's close button, which a screen reader would name and a space typed meanwhile would press.
    void leavingAPageOfTheShellsOwnPassesNoHeaderControl()
    {
        QFETCH(bool, aid);
        QFETCH(QString, keys);
        test::setSwitches({{"AccessibilityKeyboard", aid}});
        QVERIFY(startOnWords());
        test::pressKeys("ctrl+n");
        QVERIFY(m_run->await("ZNewDocsPage"));
        E2E_VERIFY(m_run->find("ZCardButton", "Document").is("focused"));
        m_bus->listen();

        test::pressKeys(keys);
        QVERIFY(m_run->awaitEditing("words"));
        E2E_COMPARE(lastFocused(*m_bus), "text 'a.docx'");
        const QStringList heard = focusEvents(*m_bus);
        QVERIFY2(heard.filter("push button").isEmpty(), qPrintable(heard.join(", ")));
    }

    void theClosePromptShowsWhereTheKeysAreAtOnce_data()
    {
        QTest::addColumn<bool>("aid");
        test::addLookColumns();
        for (const int scale : {1, 2}) {
            const test::Look look{test::Look::LightSkin, scale};
            QTest::addRow("keyboard aid, %s", qPrintable(look.name())) << true << look;
            QTest::addRow("no keyboard aid, %s", qPrintable(look.name())) << false << look;
        }
    }

    // The close prompt that the keys open opens with its ring on Save, which Enter would press, as it shows it once
    // Tab comes back there: with the keyboard aid or without it.
    void theClosePromptShowsWhereTheKeysAreAtOnce()
    {
        QFETCH(bool, aid);
        test::setSwitches({{"AccessibilityKeyboard", aid}});
        const test::Look look = test::applyLook(*m_run);
        test::writeFile(m_run->path("a.docx"), "words");
        QVERIFY(m_run->start(look.arguments({"a.docx"})) && m_run->awaitEditing("words"));
        m_run->type("more ");
        test::pressKeys("ctrl+w");
        E2E_VERIFY(!test::saveQuestions(*m_run).isEmpty());
        const test::Seen save = test::buttonOf(*m_run, test::saveQuestions(*m_run).value(0), "Save");
        QVERIFY(save.is("focused"));
        test::movePointer(save.rect.bottomRight() + QPoint(40, 40));
        // A window of another program: its picture is taken once it stays the same.
        QImage opened;
        E2E_VERIFY((opened = test::grabScreen(save.rect)) == test::grabScreen(save.rect));

        test::pressKeys("Tab");
        E2E_VERIFY(!test::buttonOf(*m_run, test::saveQuestions(*m_run).value(0), "Save").is("focused"));
        E2E_VERIFY(test::differingPixels(opened, test::grabScreen(save.rect)) > save.rect.width() + save.rect.height());
        test::pressKeys("shift+Tab");
        E2E_VERIFY(test::buttonOf(*m_run, test::saveQuestions(*m_run).value(0), "Save").is("focused"));
        E2E_VERIFY(test::grabScreen(save.rect) == opened);
        test::pressKeys("Escape");
    }

    void aScreenReaderHearsTheClosingQuestionLast_data() { aidsRows(); }

    // A screen reader hears last of the question's Save, which holds the keys, and not of the window that the question
    // stands on as that window loses the keyboard to it.
    void aScreenReaderHearsTheClosingQuestionLast()
    {
        QFETCH(bool, aids);
        setAids(aids);
        QVERIFY(startOnWords());
        m_run->type("more ");
        m_bus->listen();
        test::pressKeys("ctrl+w");
        E2E_VERIFY(!test::saveQuestions(*m_run).isEmpty());
        QVERIFY(test::buttonOf(*m_run, test::saveQuestions(*m_run).value(0), "Save").is("focused"));
        // The window learns that it has lost the keyboard a moment after the question has them.
        const auto heardFrame = [&] { return lastHeard(*m_bus).startsWith("activate frame"); };
        QVERIFY2(!QTest::qWaitFor(heardFrame, 1000), qPrintable(lastHeard(*m_bus)));
        QCOMPARE(lastHeard(*m_bus), "focused push button 'Save'");
        test::pressKeys("Escape");
        QVERIFY(m_run->awaitEditing("more words"));
        // The window, active again, gives the keys on to the document, and no control of its own has them.
        QVERIFY2(heardLastAndStays("focused text 'a.docx'"), qPrintable(heardLog(*m_bus)));
    }

    void aDocumentThatEndsLeavesTheKeysOnReloadFile_data() { aidsRows(); }

    // The process of the document that has the keys ends: the page that takes its place has them on Reload File, which
    // a screen reader hears last, and Return there brings the document back. Left on the page, they were heard of
    // nowhere, and the next Tab led into the header.
    void aDocumentThatEndsLeavesTheKeysOnReloadFile()
    {
        QFETCH(bool, aids);
        setAids(aids);
        QVERIFY(startOnWords());
        m_bus->listen();
        kill(pid_t(m_run->processes("--app=ardo").value(0, INT_MAX)), SIGKILL);
        QVERIFY(m_run->await("ZDrovCrashPageButton", "Reload File"));
        QVERIFY2(heardLastAndStays("focused push button 'Reload File'"), qPrintable(heardLog(*m_bus)));
        QVERIFY(m_run->find("ZDrovCrashPageButton", "Reload File").is("focused"));
        test::pressKeys("Return");
        QVERIFY(m_run->awaitEditing("words"));
    }

    void theKeysComeBackToReloadFileWithItsTab_data() { aidsRows(); }

    // The tab of a document that has ended is left and shown again: its page has the keys back on Reload File, which a
    // screen reader hears last, as when it first took the document's place.
    void theKeysComeBackToReloadFileWithItsTab()
    {
        QFETCH(bool, aids);
        setAids(aids);
        test::writeFile(m_run->path("a.docx"), "alpha");
        test::writeFile(m_run->path("b.xlsx"), "beta");
        QVERIFY(m_run->start({"a.docx", "b.xlsx"}) && m_run->awaitEditing("beta"));
        kill(pid_t(m_run->processes("--app=calq").value(0, INT_MAX)), SIGKILL);
        QVERIFY(m_run->await("ZDrovCrashPageButton", "Reload File"));
        QVERIFY(QTest::qWaitFor([&] { return m_run->find("ZDrovCrashPageButton", "Reload File").is("focused"); },
                                test::Patience));
        test::pressKeys("ctrl+shift+Tab");
        QVERIFY(m_run->awaitEditing("alpha"));
        m_bus->listen();
        test::pressKeys("ctrl+Tab");
        QVERIFY(m_run->await("ZDrovCrashPageButton", "Reload File"));
        QVERIFY2(heardLastAndStays("focused push button 'Reload File'"), qPrintable(heardLog(*m_bus)));
        QVERIFY(m_run->find("ZDrovCrashPageButton", "Reload File").is("focused"));
    }

    // Reload File on the page of a document whose file has gone since: the page that says so has the keys on its first
    // control, which a screen reader hears last.
    void aDocumentThatIsGoneLeavesTheKeysOnItsPage()
    {
        const QString file = m_run->path("a.docx");
        test::writeFile(file, "words");
        QVERIFY(m_run->start({file}) && m_run->awaitEditing("words"));
        kill(pid_t(m_run->processes("--app=ardo").value(0, INT_MAX)), SIGKILL);
        QVERIFY(m_run->await("ZDrovCrashPageButton", "Reload File"));
        QVERIFY(QTest::qWaitFor([&] { return m_run->find("ZDrovCrashPageButton", "Reload File").is("focused"); },
                                test::Patience));
        QVERIFY(QFile::remove(file));
        m_bus->listen();
        test::pressKeys("Return");
        QVERIFY(m_run->await("ZDrovNotFoundWidget"));
        QVERIFY2(heardLastAndStays("focused link 'Open File Path'"), qPrintable(heardLog(*m_bus)));
    }

    // Without the keyboard aid, Tab round the page of a document that has ended passes its tab's close button and that
    // of no tab behind it: the buttons of documents with unsaved changes, which their mark keeps in sight, were each
    // heard as "Close Tab", and Space on one closed a tab that was not shown.
    void tabPassesNoCloseButtonOfATabBehind()
    {
        setAids(false);
        test::writeFile(m_run->path("a.docx"), "alpha");
        test::writeFile(m_run->path("b.xlsx"), "beta");
        QVERIFY(m_run->start({"a.docx", "b.xlsx"}) && m_run->awaitEditing("beta"));
        test::pressKeys("ctrl+shift+Tab");
        QVERIFY(m_run->awaitEditing("alpha"));
        m_run->type("1");
        QVERIFY(m_run->awaitEditing("1alpha"));
        test::pressKeys("ctrl+Tab");
        QVERIFY(m_run->awaitEditing("beta"));
        kill(pid_t(m_run->processes("--app=calq").value(0, INT_MAX)), SIGKILL);
        QVERIFY(m_run->await("ZDrovCrashPageButton", "Reload File"));
        QVERIFY(QTest::qWaitFor([&] { return m_run->find("ZDrovCrashPageButton", "Reload File").is("focused"); },
                                test::Patience));
        m_bus->listen();
        const QStringList heard = walkCycle(*m_run, *m_bus, "Tab");
        QVERIFY2(heard.contains("push button 'Reload File'") && heard.count("push button 'Close Tab'") == 1,
                 qPrintable(heard.join(", ")));
    }

    void aDocumentIsHeardLastAsTheKeysComeBackToIt_data()
    {
        QTest::addColumn<bool>("aids");
        QTest::addColumn<QString>("how");
        for (const bool aids : Aids) {
            QTest::addRow("previous tab, %s", aidsName(aids)) << aids << "ctrl+shift+Tab";
            QTest::addRow("the window activated again, %s", aidsName(aids)) << aids << "windowactivate";
            QTest::addRow("the window given the keyboard again, %s", aidsName(aids)) << aids << "windowfocus";
        }
    }

    // The keys come back to a document, from another document's tab or as the window manager gives its window the
    // keyboard again: a screen reader hears last of the document's text, and of no page or control of the shell that
    // holds the toolkit's focus for it.
    void aDocumentIsHeardLastAsTheKeysComeBackToIt()
    {
        QFETCH(bool, aids);
        QFETCH(QString, how);
        setAids(aids);
        test::writeFile(m_run->path("a.docx"), "alpha");
        test::writeFile(m_run->path("b.docx"), "beta");
        QVERIFY(m_run->start({"a.docx", "b.docx"}) && m_run->awaitEditing("beta"));
        m_bus->listen();
        const bool away = how.startsWith("window");
        const QString shell = test::xdotool({"getactivewindow"});
        QWidget elsewhere;
        if (away) {
            test::pressKeys("ctrl+shift+Tab");
            QVERIFY(m_run->awaitEditing("alpha"));
            elsewhere.setGeometry(40, 40, 200, 120);
            elsewhere.show();
            QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));
            test::xdotool({"windowactivate", "--sync", QString::number(elsewhere.winId())});
            // The document's editor counts itself focused for a moment after the keyboard has left.
            E2E_VERIFY(!m_run->find("QPlainTextEdit", "alpha").is("focused"));
        }
        m_bus->clearEvents();

        if (away)
            test::xdotool({how, "--sync", shell});
        else
            test::pressKeys(how);
        QVERIFY2(QTest::qWaitFor([&] { return lastFocused(*m_bus) == "text 'a.docx'"; }, test::Patience),
                 qPrintable(focusEvents(*m_bus).join(", ")));
        // Nothing said of the shell comes after it.
        QVERIFY2(!QTest::qWaitFor([&] { return lastFocused(*m_bus) != "text 'a.docx'"; }, 1000),
                 qPrintable(focusEvents(*m_bus).join(", ")));
        const QStringList heard = focusEvents(*m_bus);
        QVERIFY2(heard.filter("panel").isEmpty() && heard.filter("push button").isEmpty(),
                 qPrintable(heard.join(", ")));
    }

    void theKeysGoBetweenASeparateWindowsDocumentAndItsButtons_data()
    {
        QTest::addColumn<QString>("back");
        QTest::newRow("F6") << "F6";
        QTest::newRow("shift+F6") << "shift+F6";
        QTest::newRow("Escape") << "Escape";
    }

    // In a document's window of its own, F6 takes the keys from the document to the window's buttons, and the next
    // F6 or Escape gives them back to the document, which a screen reader hears: they are never shut in among the
    // buttons.
    void theKeysGoBetweenASeparateWindowsDocumentAndItsButtons()
    {
        QFETCH(QString, back);
        QVERIFY(startOnWords());
        QVERIFY(m_run->click("ZDrovTab", "a.docx", Qt::RightButton)
                && m_run->click("MenuItem", "Open in Separate Window")
                && m_run->await("ZDrovStandaloneWindowHeaderbar"));
        QVERIFY(m_run->awaitEditing("words"));
        m_bus->listen();
        test::pressKeys("F6");
        QVERIFY2(QTest::qWaitFor([&] { return lastFocused(*m_bus) == "push button 'Keep on Top'"; }, test::Patience),
                 qPrintable(focusEvents(*m_bus).join(", ")));
        test::pressKeys("Tab");
        QVERIFY2(
            QTest::qWaitFor([&] { return lastFocused(*m_bus) == "push button 'Move Back to Tabs'"; }, test::Patience),
            qPrintable(focusEvents(*m_bus).join(", ")));
        test::pressKeys(back);
        QVERIFY(m_run->awaitEditing("words"));
        QVERIFY2(QTest::qWaitFor([&] { return lastFocused(*m_bus) == "text 'a.docx'"; }, test::Patience),
                 qPrintable(focusEvents(*m_bus).join(", ")));
        m_run->type("1");
        QVERIFY(m_run->awaitEditing("1words"));
    }

    // Saved under another name from its tab's menu, the document has the keys again, and a screen reader hears last of
    // its text, not of a tab of the window that the keys come back to.
    void aDocumentSavedAsFromItsTabsMenuIsHeardLast()
    {
        QVERIFY(startOnWords());
        m_bus->listen();
        test::pressKeys("ctrl+Tab");
        QVERIFY(m_run->await(SearchBox));
        for (int press = 0; press < CyclePresses && lastFocused(*m_bus) != "push button 'Home'"; ++press) {
            const int seen = m_bus->events().size();
            test::pressKeys("shift+Tab");
            static_cast<void>(QTest::qWaitFor([&] { return m_bus->events().size() > seen; }, test::Patience));
        }
        QCOMPARE(lastFocused(*m_bus), "push button 'Home'");
        test::pressKeys("Right");
        E2E_COMPARE(lastFocused(*m_bus), "push button 'a.docx'");
        test::pressKeys("shift+F10");
        QVERIFY(m_run->await("QMenu"));
        for (int press = 0; press < Presses && lastFocused(*m_bus) != "menu item 'Save'"; ++press) {
            const QString before = lastFocused(*m_bus);
            test::pressKeys("Down");
            static_cast<void>(QTest::qWaitFor([&] { return lastFocused(*m_bus) != before; }, test::Patience));
        }
        QCOMPARE(lastFocused(*m_bus), "menu item 'Save'");
        test::pressKeys("Right");
        test::pressKeys("Return");
        QVERIFY(m_run->chooseFile("b.docx"));
        QVERIFY(m_run->awaitEditing("words"));
        QVERIFY2(QTest::qWaitFor([&] { return lastFocused(*m_bus).startsWith("text "); }, test::Patience),
                 qPrintable(focusEvents(*m_bus).join(", ")));
        QVERIFY2(!QTest::qWaitFor([&] { return !lastFocused(*m_bus).startsWith("text "); }, 1000),
                 qPrintable(focusEvents(*m_bus).join(", ")));
    }

    void aDocumentIsHeardByTheTextThatGetsTheKeys_data()
    {
        QTest::addColumn<bool>("aids");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("heard");
        for (const bool aids : Aids) {
            QTest::addRow("the next document, %s", aidsName(aids)) << aids << "ctrl+Tab"
                                                                   << "b.docx";
            QTest::addRow("a document opened, %s", aidsName(aids)) << aids << "open"
                                                                   << "c.docx";
            QTest::addRow("its closing question answered, %s", aidsName(aids)) << aids << "alt+d"
                                                                               << "a.docx";
            QTest::addRow("its own dialog closed, %s", aidsName(aids)) << aids << "Escape"
                                                                       << "b.docx";
        }
    }

    // As the document's process moves the keys among its documents and back from its own dialogs, a screen reader
    // hears last of the text that has them, and on the way of nothing nameless, such as the panel of a document that
    // leaves, nor of another document's text.
    void aDocumentIsHeardByTheTextThatGetsTheKeys()
    {
        QFETCH(bool, aids);
        QFETCH(QString, how);
        QFETCH(QString, heard);
        setAids(aids);
        test::writeFile(m_run->path("a.docx"), "alpha");
        test::writeFile(m_run->path("b.docx"), "beta");
        test::writeFile(m_run->path("c.docx"), "gamma");
        QVERIFY(m_run->start({"a.docx", "b.docx"}) && m_run->awaitEditing("beta"));
        m_bus->listen();
        if (how == "ctrl+Tab") {
            test::pressKeys("ctrl+shift+Tab");
            QVERIFY(m_run->awaitEditing("alpha"));
        } else if (how == "alt+d") {
            m_run->type("more ");
            test::pressKeys("ctrl+w");
            E2E_VERIFY(!test::saveQuestions(*m_run).isEmpty());
        } else if (how == "Escape") {
            test::pressKeys("ctrl+shift+s");
            E2E_VERIFY(m_run->find("QFileDialog"));
        }
        // What the way there was heard as is not part of the case.
        for (int seen = -1; seen != m_bus->events().size();) {
            seen = m_bus->events().size();
            static_cast<void>(QTest::qWaitFor([&] { return m_bus->events().size() != seen; }, 500));
        }
        m_bus->clearEvents();

        if (how == "open")
            m_run->launch({"c.docx"});
        else
            test::pressKeys(how);
        const QString text = QString("focused text '%1'").arg(heard);
        QVERIFY2(heardLastAndStays(text), qPrintable(heardLog(*m_bus)));
        for (const QString &control : focusEvents(*m_bus)) {
            QVERIFY2(!control.endsWith("''") && (!control.startsWith("text ") || "focused " + control == text),
                     qPrintable(heardLog(*m_bus)));
        }
    }

    void aLaunchFromAnotherWindowIsHeardOnTheWindowAndThenTheDocument_data() { aidsRows(); }

    // A file opened from elsewhere, while another program's window is active, brings the shell's window back: a screen
    // reader hears of that window's activation, and then last of the document's text.
    void aLaunchFromAnotherWindowIsHeardOnTheWindowAndThenTheDocument()
    {
        QFETCH(bool, aids);
        setAids(aids);
        test::writeFile(m_run->path("a.docx"), "alpha");
        test::writeFile(m_run->path("c.docx"), "gamma");
        QVERIFY(m_run->start({"a.docx"}) && m_run->awaitEditing("alpha"));
        m_bus->listen();
        QWidget elsewhere;
        elsewhere.setGeometry(40, 40, 200, 120);
        elsewhere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));
        test::xdotool({"windowactivate", "--sync", QString::number(elsewhere.winId())});
        E2E_VERIFY(!m_run->find("QPlainTextEdit", "alpha").is("focused"));
        m_bus->clearEvents();

        m_run->launch({"c.docx"});
        const QString text = "focused text 'c.docx'";
        QVERIFY2(heardLastAndStays(text), qPrintable(heardLog(*m_bus)));
        QVERIFY2(heardLog(*m_bus).contains("activate frame 'c.docx - ARDO Office'"), qPrintable(heardLog(*m_bus)));
    }

    void aClickIsHeardOnceInTheOrderOfWhatItDoes_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("fromElsewhere");
        QTest::addColumn<QString>("heard");
        QTest::newRow("the text, from another window")
            << "text" << true << "activate frame 'a.docx - ARDO Office', focused text 'a.docx'";
        QTest::newRow("its tab, from another window")
            << "a.docx" << true << "activate frame 'a.docx - ARDO Office', focused text 'a.docx'";
        QTest::newRow("its tab, the current one") << "a.docx" << false << "";
        QTest::newRow("the other document's tab") << "b.docx" << false << "focused text 'b.docx'";
    }

    // A click that brings the keys to a document, into its text or on its tab, while another program's window is
    // active: a screen reader hears of the window's activation and then, once, of the text. A click on the tab of the
    // document that has the keys changes nothing, and nothing is heard again.
    void aClickIsHeardOnceInTheOrderOfWhatItDoes()
    {
        QFETCH(QString, target);
        QFETCH(bool, fromElsewhere);
        QFETCH(QString, heard);
        test::writeFile(m_run->path("a.docx"), "alpha");
        test::writeFile(m_run->path("b.docx"), "beta");
        QVERIFY(m_run->start({"b.docx", "a.docx"}) && m_run->awaitEditing("alpha"));
        m_bus->listen();
        QWidget elsewhere;
        if (fromElsewhere) {
            elsewhere.setGeometry(40, 40, 200, 120);
            elsewhere.show();
            QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));
            test::xdotool({"windowactivate", "--sync", QString::number(elsewhere.winId())});
            E2E_VERIFY(!m_run->find("QPlainTextEdit", "alpha").is("focused"));
        }
        // What the way there was heard as is not part of the case.
        for (int seen = -1; seen != m_bus->events().size();) {
            seen = m_bus->events().size();
            static_cast<void>(QTest::qWaitFor([&] { return m_bus->events().size() != seen; }, 500));
        }
        m_bus->clearEvents();

        const test::Seen place =
            target == "text" ? m_run->find("QPlainTextEdit", "alpha") : m_run->find("ZDrovTab", target);
        QVERIFY(place);
        test::click(place.rect.center());
        if (!heard.isEmpty())
            QVERIFY2(heardLastAndStays(heard.section(", ", -1)), qPrintable(heardLog(*m_bus)));
        else
            QTest::qWait(1500);
        // The document's own window is activated where the host's is: the order of the two tells the user nothing.
        QString log = heardLog(*m_bus);
        log.remove(QRegularExpression("activate filler '[^']*'(, )?"));
        QCOMPARE(log, heard);
        // The click into the text puts its cursor past the end.
        m_run->type("1");
        if (target == "text")
            QVERIFY(m_run->awaitEditing("alpha1"));
        else
            QVERIFY(m_run->awaitEditing(target == "b.docx" ? "1beta" : "1alpha"));
    }

    void theKeysLeavingADocumentAreHeardOnTheTab_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::newRow("next region") << "F6";
        QTest::newRow("previous region") << "shift+F6";
    }

    // F6 from a document takes the keys to its tab, and a screen reader hears of the tab alone: not of the window
    // that takes the keyboard back from the document on the way.
    void theKeysLeavingADocumentAreHeardOnTheTab()
    {
        QFETCH(QString, keys);
        QVERIFY(startOnWords());
        m_bus->listen();
        test::pressKeys(keys);
        const QString tab = "push button 'a.docx'";
        QVERIFY2(QTest::qWaitFor([&] { return lastFocused(*m_bus) == tab; }, test::Patience),
                 qPrintable(heardLog(*m_bus)));
        QVERIFY2(!QTest::qWaitFor([&] { return lastFocused(*m_bus) != tab; }, 1000), qPrintable(heardLog(*m_bus)));
        QVERIFY2(focusEvents(*m_bus).filter(QRegularExpression("^frame ")).isEmpty(), qPrintable(heardLog(*m_bus)));
    }

    void aTornOffDocumentIsHeardLast_data() { aidsRows(); }

    // A document torn off into a window of its own keeps the keys there, and a screen reader hears last of its text:
    // not of the page that holds the toolkit's focus for it in the new window.
    void aTornOffDocumentIsHeardLast()
    {
        QFETCH(bool, aids);
        m_run.reset();
        test::DraggingRun run;
        m_bus->addTo(run.environment());
        setAids(aids);
        QVERIFY(run.startWith({"a.docx", "b.docx"}));
        m_bus->listen();
        QVERIFY(run.tearOff("b.docx"));
        const QString text = "focused text 'b.docx'";
        QVERIFY2(heardLastAndStays(text), qPrintable(heardLog(*m_bus)));
    }

    void theStartPageTakesTheKeysBackAtTheControlThatHadThem_data()
    {
        QTest::addColumn<bool>("aid");
        QTest::addColumn<QString>("how");
        for (const bool aid : {false, true}) {
            QTest::addRow("its tab clicked, %s", aidsName(aid)) << aid << "click";
            QTest::addRow("the document closed, %s", aidsName(aid)) << aid << "ctrl+w";
        }
        QTest::newRow("previous tab, aids on") << true << "ctrl+shift+Tab";
        // The start page is passed over, and the one document stays in front with the keys.
        QTest::newRow("previous tab, aids off") << false << "ctrl+shift+Tab";
    }

    // A document opened from the start page's Document card: as the start page's tab comes to the front again, by the
    // keys, a click or the document going, the card has the keys again, and a screen reader hears of it last; no other
    // control of the page, such as the first that Tab reaches, takes them on the way.
    void theStartPageTakesTheKeysBackAtTheControlThatHadThem()
    {
        QFETCH(bool, aid);
        QFETCH(QString, how);
        setAids(aid);
        QVERIFY(m_run->start() && m_run->await(SearchBox));
        QVERIFY(moveFocusTo(*m_run, "Document", "Tab"));
        test::pressKeys("Return");
        QVERIFY(m_run->awaitEditing(""));
        const QString document = m_run->currentTab();
        m_bus->listen();

        if (how == "click")
            QVERIFY(m_run->click("ZDrovTab", "ARDO Office"));
        else
            test::pressKeys(how);
        if (!aid && how == "ctrl+shift+Tab") {
            QVERIFY(!QTest::qWaitFor([&] { return m_run->currentTab() != document; }, 1000));
            m_run->type("x");
            QVERIFY(m_run->awaitEditing("x"));
            QCOMPARE(focusEvents(*m_bus), QStringList());
            return;
        }
        const QString card = "push button 'Document'";
        QVERIFY2(QTest::qWaitFor([&] { return lastFocused(*m_bus) == card; }, test::Patience),
                 qPrintable(heardLog(*m_bus)));
        QVERIFY2(!QTest::qWaitFor([&] { return lastFocused(*m_bus) != card; }, 1000), qPrintable(heardLog(*m_bus)));
        QCOMPARE(focusEvents(*m_bus).filter("push button"), QStringList{card});
        E2E_VERIFY(m_run->find("ZCardButton", "Document").is("focused"));
    }

    // Each Tab stop of Pictures to PDF shows that it has the keys; its empty list, with no row to show them on, is
    // none.
    void everyStopOfPicturesToPdfShows()
    {
        QVERIFY(m_run->start());
        E2E_VERIFY(isFocused(*m_run, SearchBox));
        m_run->type("Pictures");
        QVERIFY(m_run->await("Row", "Pictures to PDF"));
        test::pressKeys("Return");
        const test::Seen dialog = m_run->await("ZPhoto2PdfDialog");
        QVERIFY(dialog);
        test::movePointer(dialog.rect.bottomRight() + QPoint(10, 10));
        const test::FocusWalk walk = test::walkFocus(*m_run, dialog.rect, 6);
        QVERIFY2(walk.failure.isEmpty(), qPrintable(walk.failure));
        QCOMPARE(walk.stops, QStringList({"Close", "Add Pictures..."}));
    }

private:
    /// Starts the run on a document a.docx that holds "words", and waits until it is being edited.
    bool startOnWords()
    {
        test::writeFile(m_run->path("a.docx"), "words");
        return m_run->start({"a.docx"}) && m_run->awaitEditing("words");
    }

    /// Whether the screen reader comes to hear \a text last, and nothing after it for a second. A window that the
    /// window manager gives the keyboard back to late, as it lets go of a drag on a busy machine, is heard activated
    /// again after the text, which its document then announces again: only activations of windows may come between.
    bool heardLastAndStays(const QString &text)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < test::Patience
               && QTest::qWaitFor([&] { return lastHeard(*m_bus) == text; }, int(test::Patience - waited.elapsed()))) {
            const int heard = m_bus->events().size();
            if (!QTest::qWaitFor([&] { return lastHeard(*m_bus) != text; }, 1000))
                return true;
            const QList<test::AccessibleEvent> since = m_bus->events().mid(heard);
            const bool onlyActivations =
                std::all_of(since.begin(), since.end(), [&](const test::AccessibleEvent &event) {
                    return event.kind != "focused" || QString("focused %1 '%2'").arg(event.role, event.name) == text;
                });
            if (!onlyActivations)
                return false;
        }
        return false;
    }

    std::unique_ptr<test::AccessibilityBus> m_bus;
    std::unique_ptr<test::SuiteRun> m_run;
};

DROV_GUI_TEST_MAIN(TestKeyboardFocus)
#include "tst_keyboardfocus.moc"
