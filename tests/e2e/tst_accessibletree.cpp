#include "entryinstall.h"
#include "servedcloud.h"
#include "support/accessibilitybus.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/remoteconfig.h"
#include "support/shell/focuswalk.h"
#include "support/shell/spokenrun.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/settings.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// What a control that takes the focus may be to a screen reader; a "panel" or a "filler" tells the user nothing.
const QStringList FittingRoles = {"push button", "toggle button", "check box", "radio button",
                                  "page tab",    "page tab list", "menu item", "text",
                                  "list",        "list item",     "combo box"};
// More than the tab menu has items, so that the arrow keys come round to the first again.
constexpr int MenuPresses = 20;
// Longer than a program takes to tell the bus what follows from the event that it has handled.
constexpr int LateReportsMs = 1000;
// Long enough between two reports that follow from one key.
constexpr int QuietMs = 300;

/// Every showing control of the programs that takes the focus and has no name, or a role that says nothing, and every
/// showing picture without a name, which a screen reader would read as "image" and nothing more: one that says nothing
/// is decoration, which it passes over.
QStringList unspokenControls(const QList<test::AccessibleNode> &applications)
{
    QStringList found;
    for (const test::AccessibleNode &application : applications) {
        for (const test::AccessibleNode *node : application.all()) {
            const bool unnamed = node->name.trimmed().isEmpty();
            if (node->focusable && node->showing && (unnamed || !FittingRoles.contains(node->role)))
                found << application.name + ": " + node->describe();
            else if (node->showing && unnamed && (node->role == "image" || node->role == "animation"))
                found << application.name + ": " + node->describe();
        }
    }
    return found;
}

/// Every showing window of the programs, or window within a window, that has no name: a screen reader says "frame" or
/// "dialog" and nothing of what it holds as the keys go into it.
QStringList namelessWindows(const QList<test::AccessibleNode> &applications)
{
    QStringList found;
    for (const test::AccessibleNode &application : applications) {
        for (const test::AccessibleNode *node : application.all()) {
            if (node->showing && (node->role == "frame" || node->role == "dialog" || node->role == "window")
                && node->name.trimmed().isEmpty())
                found << application.name + ": " + node->describe();
        }
    }
    return found;
}

QStringList describe(const QList<test::AccessibleEvent> &events)
{
    QStringList described;
    for (const test::AccessibleEvent &event : events)
        described << QString("%1 %2 '%3'").arg(event.kind, event.role, event.name);
    return described;
}

/// Each control that the events give the same new name more than once, as its role and that name.
QStringList renamedMoreThanOnce(const QList<test::AccessibleEvent> &events)
{
    QStringList heard;
    QStringList repeated;
    for (const test::AccessibleEvent &event : events) {
        if (event.kind != "renamed")
            continue;
        const QString described = event.role + " '" + event.name + "'";
        if (heard.contains(described) && !repeated.contains(described))
            repeated << described;
        heard << described;
    }
    return repeated;
}

bool hasEvent(const test::AccessibilityBus &bus, const QString &kind, const QString &role, const QString &name)
{
    const QList<test::AccessibleEvent> events = bus.events();
    return std::any_of(events.begin(), events.end(), [&](const test::AccessibleEvent &event) {
        return event.kind == kind && event.role == role && event.name == name;
    });
}

const test::AccessibleNode *findNode(const QList<test::AccessibleNode> &applications, const QString &role,
                                     const QString &name)
{
    for (const test::AccessibleNode &application : applications) {
        for (const test::AccessibleNode *node : application.all()) {
            if (node->role == role && node->name == name)
                return node;
        }
    }
    return nullptr;
}

} // namespace

/// What a screen reader learns of the suite through the accessibility bus, with the keyboard alone.
class TestAccessibleTree : public QObject
{
    Q_OBJECT

private slots:
    void init() { test::makeSpokenRun(m_bus, m_run); }

    void cleanup()
    {
        m_run.reset();
        m_bus.reset();
    }

    void everyControlOfTheStartPageIsSpoken()
    {
        QVERIFY(m_run->start());
        E2E_VERIFY(findNode(m_bus->applications(), "push button", "Home"));
        const QList<test::AccessibleNode> applications = m_bus->applications();
        const QStringList unspoken = unspokenControls(applications);
        QVERIFY2(unspoken.isEmpty(), qPrintable(unspoken.join(", ")));
        for (const char *name : {"Home", "Tab List", "Minimize Window", "Maximize Window", "Close Window"})
            QVERIFY2(findNode(applications, "push button", name), name);
        QVERIFY(findNode(applications, "text", "Search"));
        const QStringList nameless = namelessWindows(applications);
        QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(", ")));
        // The tab list is off while the start page is alone, and Tab passes it by: it is not told as a stop.
        QVERIFY(!findNode(applications, "push button", "Tab List")->focusable);
    }

    // The first start's carousel names its dots after the pictures that they pick, and its picture by what it shows.
    void everyControlOfTheFirstStartsCarouselIsSpoken()
    {
        test::setSwitches({{"NewGuideWin", true}});
        m_run->launch();
        QVERIFY(m_run->await("QPushButton", "Get Started"));
        E2E_VERIFY(findNode(m_bus->applications(), "push button", "Get Started"));
        const QList<test::AccessibleNode> applications = m_bus->applications();
        const QStringList unspoken = unspokenControls(applications);
        QVERIFY2(unspoken.isEmpty(), qPrintable(unspoken.join(", ")));
        for (const char *name : {"Ardo Rizoze", "All-in-One Mode"})
            QVERIFY2(findNode(applications, "push button", name), name);
        const test::AccessibleNode *picture = findNode(applications, "label", "Ardo Rizoze");
        QVERIFY(picture);
        QCOMPARE(picture->description, "All-in-One Rizoze Suite with PDF Editor");
    }

    // A file dialog has no label of a title of its own: a screen reader hears it by its window's title.
    void aFileDialogIsHeardByItsTitle()
    {
        QVERIFY(m_run->start() && m_run->await("ZStartPage"));
        m_bus->listen();
        test::pressKeys("ctrl+o");
        QVERIFY(m_run->await("QFileDialog"));
        E2E_VERIFY(hasEvent(*m_bus, "activate", "dialog", "Open"));
        E2E_VERIFY(findNode(m_bus->applications(), "dialog", "Open"));
    }

    // The entries of a signed-in account, the start page's and the header's avatar, say who is signed in, and stop
    // saying it at the sign-out.
    void theAccountEntriesSayWhoIsSignedIn()
    {
        test::accountOn();
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        test::writeFile(m_run->path("a.docx"), "words");
        QVERIFY(m_run->start() && m_run->await("ZStartPage"));
        // A guest's entry is its sign-in button alone: the keys stop at nothing that does nothing.
        E2E_VERIFY(findNode(m_bus->applications(), "push button", "login now"));
        const QList<test::AccessibleNode> applications = m_bus->applications();
        const test::AccessibleNode *guestEntry = findNode(applications, "push button", "Account");
        QVERIFY(!guestEntry || !guestEntry->focusable);
        // Reached by the keys, back from the search, the sign-in gives them back to the entry, which now says who is
        // signed in.
        m_bus->listen();
        for (int press = 0; press < MenuPresses && !hasEvent(*m_bus, "focused", "push button", "login now"); ++press) {
            pressAndListen("shift+Tab");
        }
        QVERIFY2(hasEvent(*m_bus, "focused", "push button", "login now"),
                 qPrintable(describe(m_bus->events()).join(", ")));
        test::pressKeys("Return");
        test::signInWithLoginForm(*m_run);
        E2E_VERIFY(findNode(m_bus->applications(), "push button", "Signed in as alice"));
        E2E_VERIFY(m_run->find("ZStartPage_UserInfoWidget").is("focused"));
        QVERIFY(!findNode(m_bus->applications(), "push button", "Account"));

        QCOMPARE(m_run->awaitExit(m_run->launch({"a.docx"})), 0);
        QVERIFY(m_run->awaitEditing("words"));
        E2E_COMPARE(m_run->find("ZDrovHeaderAvatar").details["accessibleName"].toString(),
                    QString("Signed in as alice"));
        E2E_VERIFY(findNode(m_bus->applications(), "push button", "Signed in as alice"));

        QVERIFY(test::runCloudService({"logout"}));
        E2E_COMPARE(m_run->find("ZDrovHeaderAvatar").details["accessibleName"].toString(), QString("login now"));
        E2E_VERIFY(!findNode(m_bus->applications(), "push button", "Signed in as alice"));
        test::click(m_run->findAll("ZDrovTab").first().rect.center());
        QVERIFY(m_run->await("ZStartPage"));
        E2E_VERIFY(findNode(m_bus->applications(), "push button", "Account"));
        QVERIFY(!findNode(m_bus->applications(), "push button", "Signed in as alice"));
    }

    // A screen reader hears a control's name again only when it has changed: a document's start names its buttons
    // once, and a sign-in names the avatar once by who has signed in.
    void eachNewNameIsHeardOnce()
    {
        test::accountOn();
        const test::OwnProcess service = test::serveWithAlice(*m_run);
        QVERIFY(service);
        test::writeFile(m_run->path("a.docx"), "words");
        m_bus->listen();
        QVERIFY(m_run->start({"a.docx"}) && m_run->awaitEditing("words"));
        E2E_VERIFY(hasEvent(*m_bus, "renamed", "push button", "Close"));
        QVERIFY(m_run->click("ZDrovHeaderAvatar"));
        QVERIFY(m_run->await(test::LoginForm));
        test::signInWithLoginForm(*m_run);
        E2E_VERIFY(hasEvent(*m_bus, "renamed", "push button", "Signed in as alice"));
        QTest::qWait(LateReportsMs);
        const QStringList repeated = renamedMoreThanOnce(m_bus->events());
        QVERIFY2(repeated.isEmpty(), qPrintable(repeated.join(", ")));
    }

    // The tip that the keys bring up at a tab-bar button is heard as it shows, not as a new name each time that the
    // keys come back to the button: going round the window twice renames nothing twice.
    void goingRoundTheWindowRenamesNothingTwice()
    {
        test::writeFile(m_run->path("a.docx"), "words");
        QVERIFY(m_run->start({"a.docx"}) && m_run->awaitEditing("words"));
        test::pressKeys("F6");
        QVERIFY(m_run->await("ZDrovTab", "a.docx"));
        m_bus->listen();
        int newTabReached = 0;
        for (int press = 0; press < 2 * MenuPresses && newTabReached < 2; ++press) {
            pressAndListen("Tab");
            if (lastFocused() == "New Tab")
                ++newTabReached;
        }
        QCOMPARE(newTabReached, 2);
        const QStringList repeated = renamedMoreThanOnce(m_bus->events());
        QVERIFY2(repeated.isEmpty(), qPrintable(repeated.join(", ")));
    }

    // A login window of its own has the window manager's frame for its caption: a screen reader hears no buttons of a
    // caption that does not show. The frameless form of a forced login shows its own, and names them.
    void theLoginFormNamesOnlyTheCaptionThatShows_data()
    {
        QTest::addColumn<bool>("forced");
        QTest::newRow("window of its own") << false;
        QTest::newRow("forced login") << true;
    }

    void theLoginFormNamesOnlyTheCaptionThatShows()
    {
        QFETCH(bool, forced);
        test::accountOn();
        if (forced)
            test::askForForcedLogin();
        const test::OwnProcess service = test::serveWithAlice(*m_run);
        QVERIFY(service);
        m_bus->listen();
        if (forced) {
            QVERIFY(m_run->start());
        } else {
            // The document's own buttons are heard first, "Close" among them, and only then the form's.
            test::writeFile(m_run->path("a.docx"), "words");
            QVERIFY(m_run->start({"a.docx"}) && m_run->awaitEditing("words"));
            E2E_VERIFY(hasEvent(*m_bus, "renamed", "push button", "Close"));
            m_bus->clearEvents();
            QVERIFY(m_run->click("ZDrovHeaderAvatar"));
        }
        QVERIFY(m_run->await(test::LoginForm));
        E2E_VERIFY(findNode(m_bus->applications(), "text", "Account"));
        const QList<test::AccessibleEvent> events = m_bus->events();
        const auto namesACaptionButton = [](const test::AccessibleEvent &event) {
            return event.name == "Minimize" || event.name == "Close";
        };
        if (!forced)
            QVERIFY2(std::none_of(events.begin(), events.end(), namesACaptionButton),
                     qPrintable(describe(events).join(", ")));
        for (const char *name : {"Minimize", "Close"})
            QCOMPARE(bool(findNode(m_bus->applications(), "push button", name)), forced);
    }

    // A document that starts, in a new shell or in one that runs, is heard once by its text, after its window's
    // activation.
    void aDocumentsStartIsHeardOnce_data()
    {
        QTest::addColumn<bool>("intoARunningShell");
        QTest::newRow("a new shell") << false;
        QTest::newRow("a running shell") << true;
    }

    void aDocumentsStartIsHeardOnce()
    {
        QFETCH(bool, intoARunningShell);
        test::writeFile(m_run->path("a.docx"), "words");
        if (intoARunningShell) {
            QVERIFY(m_run->start() && m_run->await("ZStartPage-Search"));
            m_bus->listen();
            QCOMPARE(m_run->awaitExit(m_run->launch({"a.docx"})), 0);
        } else {
            m_bus->listen();
            QVERIFY(m_run->start({"a.docx"}));
        }
        QVERIFY(m_run->awaitEditing("words"));
        E2E_VERIFY(hasEvent(*m_bus, "focused", "text", "a.docx"));
        QTest::qWait(LateReportsMs);
        const QList<test::AccessibleEvent> events = m_bus->events();
        const auto heardText = [](const test::AccessibleEvent &event) {
            return event.kind == "focused" && event.name == "a.docx";
        };
        QVERIFY2(std::count_if(events.begin(), events.end(), heardText) == 1, qPrintable(describe(events).join(", ")));
        QVERIFY2(lastHeard() == "focused text 'a.docx'", qPrintable(describe(events).join(", ")));
    }

    void everyControlBesideADocumentIsSpoken()
    {
        test::writeFile(m_run->path("a.docx"), "words");
        test::writeFile(m_run->path("b.docx"), "more words");
        m_bus->listen();
        QVERIFY(m_run->start({"a.docx", "b.docx"}) && m_run->awaitEditing("more words"));
        E2E_VERIFY(findNode(m_bus->applications(), "push button", "b.docx"));
        const QList<test::AccessibleNode> applications = m_bus->applications();
        const QStringList unspoken = unspokenControls(applications);
        QVERIFY2(unspoken.isEmpty(), qPrintable(unspoken.join(", ")));
        // The tab list's button shows the number of tabs, which is not what it is.
        QVERIFY(findNode(applications, "push button", "Tab List"));
        QVERIFY(findNode(applications, "push button", "Close Tab"));
        const QStringList nameless = namelessWindows(applications);
        QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(", ")));

        // The document program's tree reaches the text of the document that its window shows.
        E2E_VERIFY(findNode(m_bus->applications(), "text", "b.docx"));

        // Each document's text is named by its document as the keyboard reaches it.
        E2E_VERIFY(hasEvent(*m_bus, "focused", "text", "b.docx"));
        test::pressKeys("ctrl+shift+Tab");
        QVERIFY(m_run->awaitEditing("words"));
        E2E_VERIFY(hasEvent(*m_bus, "focused", "text", "a.docx"));
    }

    // Where the cursor is shows in the document's status bar at every key, and a screen reader speaks it only when
    // asked: it hears the text's changes, not a new name of the label at each key.
    void theCursorsPlaceIsReadWhenAskedNotAtEveryKey()
    {
        test::writeFile(m_run->path("a.docx"), "words");
        QVERIFY(m_run->start({"a.docx"}) && m_run->awaitEditing("words"));
        m_bus->listen();
        m_run->type("abc");
        QVERIFY(m_run->awaitEditing("abcwords"));
        QVERIFY(m_run->await("ZLiteLabel", "Line 1, column 4"));
        const auto position = [&] {
            const QList<test::AccessibleNode> applications = m_bus->applications();
            const test::AccessibleNode *label = findNode(applications, "label", "Cursor position");
            return label ? label->description : QString();
        };
        // Once the bus has had the label's last change, which follows the text's.
        E2E_VERIFY(position() == "Line 1, column 4" || findNode(m_bus->applications(), "label", "Line 1, column 4"));
        const QList<test::AccessibleEvent> events = m_bus->events();
        const auto positionSpoken = [](const test::AccessibleEvent &event) {
            return event.name.startsWith("Line ") || event.name == "Cursor position";
        };
        QVERIFY2(std::none_of(events.begin(), events.end(), positionSpoken), qPrintable(describe(events).join(", ")));
        QCOMPARE(position(), QString("Line 1, column 4"));
    }

    void everyControlOfTheClassicBarIsSpoken()
    {
        test::setSwitches({{"AccessibilityKeyboard", true}, {"DrovTabBar2024", true}});
        test::writeFile(m_run->path("a.docx"), "words");
        QVERIFY(m_run->start({"a.docx"}) && m_run->awaitEditing("words"));
        E2E_VERIFY(findNode(m_bus->applications(), "push button", "a.docx"));
        const QList<test::AccessibleNode> applications = m_bus->applications();
        const QStringList unspoken = unspokenControls(applications);
        QVERIFY2(unspoken.isEmpty(), qPrintable(unspoken.join(", ")));
        for (const char *name : {"Home", "Close Tab", "Minimize Window", "Close Window"})
            QVERIFY2(findNode(applications, "push button", name), name);
    }

    void everyItemOfTheTabMenuIsSpoken()
    {
        test::writeFile(m_run->path("a.docx"), "words");
        QVERIFY(m_run->start({"a.docx"}) && m_run->awaitEditing("words"));
        m_bus->listen();
        // In the document Tab is typed; from the start page's controls it goes on to the tabs, where the context-menu
        // key opens the menu of the tab that has it.
        QVERIFY(keysToTheStartPagesTab());
        test::pressKeys("Right");
        E2E_VERIFY(hasEvent(*m_bus, "focused", "push button", "a.docx"));
        test::pressKeys("shift+F10");
        QVERIFY(m_run->await("QMenu"));
        m_bus->clearEvents();
        for (int press = 0; press < MenuPresses; ++press)
            test::pressKeys("Down");
        E2E_VERIFY(hasEvent(*m_bus, "focused", "menu item", "Save"));
        const QList<test::AccessibleEvent> events = m_bus->events();
        const auto unspoken = [](const test::AccessibleEvent &event) {
            return event.name.isEmpty() || !FittingRoles.contains(event.role);
        };
        QVERIFY2(std::none_of(events.begin(), events.end(), unspoken), qPrintable(describe(events).join(", ")));

        // The row of Save and Save As is spoken as the part that Enter would choose.
        for (int press = 0; press < MenuPresses && lastFocused() != "Save"; ++press) {
            pressAndListen("Down");
        }
        QCOMPARE(lastFocused(), "Save");
        test::pressKeys("Right");
        E2E_VERIFY(hasEvent(*m_bus, "renamed", "menu item", "Save As..."));
        test::pressKeys("Escape");
    }

    void aMenuFromTheKeysIsHeardAtOnceAndTheControlAfterIt_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("classicBar");
        QTest::newRow("the menu key") << "Menu" << false;
        QTest::newRow("shift+F10") << "shift+F10" << false;
        QTest::newRow("the menu key on the classic bar") << "Menu" << true;
        QTest::newRow("shift+F10 on the classic bar") << "shift+F10" << true;
    }

    // A tab's menu opened from the keys, on either bar, is heard as it opens, at its first item, which the keys then
    // have; Escape gives them back to the tab, and that is what a screen reader hears last.
    void aMenuFromTheKeysIsHeardAtOnceAndTheControlAfterIt()
    {
        QFETCH(QString, key);
        QFETCH(bool, classicBar);
        if (classicBar)
            test::setSwitches({{"AccessibilityKeyboard", true}, {"DrovTabBar2024", true}});
        test::writeFile(m_run->path("a.docx"), "words");
        QVERIFY(m_run->start({"a.docx"}) && m_run->awaitEditing("words"));
        m_bus->listen();
        QVERIFY(keysToTheStartPagesTab());
        test::pressKeys("Right");
        E2E_VERIFY(lastHeard() == "focused push button 'a.docx'");
        m_bus->clearEvents();
        test::pressKeys(key);
        QVERIFY(m_run->await("QMenu"));
        E2E_VERIFY(lastHeard().startsWith("focused menu item '"));
        const QString first = lastHeard();
        QVERIFY2(!first.endsWith("''"), qPrintable(first));
        // Nothing that comes after the menu's opening is heard after its item.
        QTest::qWait(LateReportsMs);
        QCOMPARE(lastHeard(), first);

        m_bus->clearEvents();
        test::pressKeys("Escape");
        E2E_VERIFY(!m_run->find("QMenu"));
        E2E_VERIFY(lastHeard() == "focused push button 'a.docx'");
        QTest::qWait(LateReportsMs);
        QVERIFY2(lastHeard() == "focused push button 'a.docx'", qPrintable(describe(m_bus->events()).join(", ")));
    }

    void aDocumentsMenuFromTheKeysStartsAtItsFirstItem_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("the menu key") << "Menu";
        QTest::newRow("shift+F10") << "shift+F10";
    }

    // Must show: a document's text menu that the keys open starts at its first item that can be chosen, which a screen
    // reader hears and Return chooses.
    void aDocumentsMenuFromTheKeysStartsAtItsFirstItem()
    {
        QFETCH(QString, key);
        test::writeFile(m_run->path("a.docx"), "words");
        QVERIFY(m_run->start({"a.docx"}) && m_run->awaitEditing("words"));
        m_bus->listen();
        test::pressKeys(key);
        QVERIFY(m_run->await("MenuItem", "Select All"));
        E2E_VERIFY(lastHeard().startsWith("focused menu item 'Select All"));
        test::pressKeys("Return");
        E2E_VERIFY(!m_run->find("MenuItem", "Select All"));
        test::SuiteRun::type("x");
        QVERIFY(m_run->awaitEditing("x"));
    }

    void theArrowBesidePlusShowsItsMenu_data()
    {
        QTest::addColumn<bool>("classicBar");
        QTest::newRow("the bar of 2024") << false;
        QTest::newRow("the classic bar") << true;
    }

    // A screen reader shows the menu of the arrow beside "+" as the arrow's click does, and chooses from it.
    void theArrowBesidePlusShowsItsMenu()
    {
        QFETCH(bool, classicBar);
        test::setSwitches({{"PDFDrovNewTabBtnUsingSplittedStyle", true}, {"DrovTabBar2024", classicBar}});
        QVERIFY(m_run->start() && m_run->await("ZDrovNewTabButton"));
        QList<test::AccessibleNode> applications;
        E2E_VERIFY(findNode(applications = m_bus->applications(), "push button", "New Tab"));
        const test::AccessibleNode *plus = findNode(applications, "push button", "New Tab");
        const QStringList actions = m_bus->actions(*plus);
        QCOMPARE(actions.mid(0, 2), (QStringList{"Press", "ShowMenu"}));
        QVERIFY(m_bus->doAction(*plus, int(actions.indexOf("ShowMenu"))));
        QVERIFY(m_run->await("MenuItem", "Presentation"));
        QVERIFY(!m_run->find("ZCreateFilePanel"));
        QVERIFY(m_run->click("MenuItem", "Document") && m_run->awaitEditing(""));
        E2E_COMPARE(m_run->tabs().size(), 1);
    }

    // The question of how to open a file whose contents its name does not tell names each way by what its row shows.
    void everyWayToOpenAFileIsSpoken()
    {
        test::setSwitches({{"SmartDispatch", true}});
        test::writeFile(m_run->path("b.dat"), "%PDF-1.7");
        QVERIFY(m_run->start({"b.dat"}) && m_run->await("ZxReopenConfirmDlg"));
        QList<test::AccessibleNode> applications;
        E2E_VERIFY(findNode(applications = m_bus->applications(), "push button", "Open"));
        QStringList items;
        for (const test::AccessibleNode &application : applications) {
            for (const test::AccessibleNode *node : application.all()) {
                if (node->role == "list item" && node->showing)
                    items << node->name;
            }
        }
        QCOMPARE(items.size(), 2);
        QVERIFY2(items.first().endsWith(" PDF") && items.last() == "Choose other way", qPrintable(items.join(", ")));
        const QStringList unspoken = unspokenControls(applications);
        QVERIFY2(unspoken.isEmpty(), qPrintable(unspoken.join(", ")));
        test::pressKeys("Escape");
    }

    // What the pane under a document's tab tells of it, a screen reader hears as the tab's description; and the pane
    // comes for the tab that the keys reach, as for the pointer that rests on it, until Escape or the next key.
    void aTabsStatusPaneIsHeardAndComesForTheKeys()
    {
        zrt::ZArdoCloudSettings().setValue("newComponentLabelPanel", "false");
        test::writeFile(m_run->path("a.docx"), "words");
        QVERIFY(m_run->start({"a.docx"}) && m_run->awaitEditing("words"));
        // The shell's own panes, rather than the cloud module's.
        test::writeRemoteGroup(29716, {{"useNewDetalPane", false}});
        const QString folder = QDir::toNativeSeparators(QFileInfo(m_run->path("a.docx")).absolutePath());
        const auto describedTab = [&] {
            const QList<test::AccessibleNode> applications = m_bus->applications();
            const test::AccessibleNode *tab = findNode(applications, "push button", "a.docx");
            return tab ? tab->description : QString();
        };
        E2E_VERIFY(describedTab().startsWith(folder + ", "));
        const auto panesHeard = [this] {
            const QList<test::AccessibleEvent> events = m_bus->events();
            return std::count_if(events.begin(), events.end(), [](const test::AccessibleEvent &event) {
                return event.kind == "shown" && event.role == "notification";
            });
        };

        m_bus->listenForShowing();
        QVERIFY(keysToTheStartPagesTab());
        // The start page's tab has no pane.
        QTest::qWait(1500);
        QVERIFY(!m_run->find("ZDrovDocTabStatusPane"));
        // The pointer rests where the pane comes, which keeps a pane that the pointer brought.
        const QRect tabPlace = m_run->find("ZDrovTab", "a.docx").rect;
        test::movePointer(tabPlace.bottomLeft() + QPoint(tabPlace.width() / 2, 40));
        test::pressKeys("Right");
        E2E_VERIFY(m_run->find("ZDrovTab", "a.docx").is("focused"));
        const test::Seen pane = m_run->await("ZDrovDocTabStatusPane");
        QVERIFY2(pane, qPrintable(m_run->describeScreen()));
        const test::Seen tab = m_run->find("ZDrovTab", "a.docx");
        QVERIFY2(qAbs(pane.rect.top() - tab.rect.bottom()) < 20 && qAbs(pane.rect.left() - tab.rect.left()) < 20,
                 qPrintable(m_run->describeScreen()));
        m_run->savePicture("tab-status-pane-from-the-keys");
        // The tab's description, heard as the keys reached it, told what the pane says: the pane is not heard again.
        QTest::qWait(1000);
        QCOMPARE(panesHeard(), 0);

        // Escape takes the pane and leaves the keys; the next goes back to the document.
        test::pressKeys("Escape");
        E2E_VERIFY(!m_run->find("ZDrovDocTabStatusPane"));
        QVERIFY(m_run->find("ZDrovTab", "a.docx").is("focused"));
        m_bus->clearEvents();
        test::pressKeys("Left");
        E2E_VERIFY(hasEvent(*m_bus, "focused", "push button", "Home"));
        test::pressKeys("Right");
        QVERIFY(m_run->await("ZDrovDocTabStatusPane"));
        // Moving on takes it too.
        test::pressKeys("Left");
        E2E_VERIFY(!m_run->find("ZDrovDocTabStatusPane"));
        test::pressKeys("Right");
        QVERIFY(m_run->await("ZDrovDocTabStatusPane"));
        test::pressKeys("Escape");
        E2E_VERIFY(!m_run->find("ZDrovDocTabStatusPane"));
        test::pressKeys("Escape");
        E2E_VERIFY(!m_run->find("ZDrovTab", "a.docx").is("focused"));
        QCOMPARE(panesHeard(), 0);
        // Brought by the pointer to a tab that has not the keys, it is heard as it shows, once.
        test::movePointer(tabPlace.center());
        QVERIFY(m_run->await("ZDrovDocTabStatusPane"));
        E2E_VERIFY(panesHeard() == 1);
        QTest::qWait(1000);
        QCOMPARE(panesHeard(), 1);
        test::movePointer({0, 0});

        // A document never saved says so; a page that holds none has nothing to tell.
        test::pressKeys("ctrl+n");
        E2E_COMPARE(m_run->currentTab(), QString("New"));
        QVERIFY(findNode(m_bus->applications(), "push button", "New"));
        QCOMPARE(findNode(m_bus->applications(), "push button", "New")->description, QString());
        QVERIFY(m_run->click("QWidget", "Document") && m_run->awaitEditing(""));
        const QString untitled = m_run->currentTab();
        E2E_VERIFY(findNode(m_bus->applications(), "push button", untitled));
        QCOMPARE(findNode(m_bus->applications(), "push button", untitled)->description, QString("Not saved"));
    }

    // Must show: the links of the pane that the keys bring to a document's tab come after the tab in the order of Tab,
    // each heard as the keys reach it; Shift+Tab before the first goes back to the tab, Tab after the last on to what
    // follows the tab, Escape in the pane takes it and leaves the keys on the tab, and Return follows a link.
    void aTabsStatusPaneLinksFollowTheTabInTheOrderOfTab()
    {
        zrt::ZArdoCloudSettings().setValue("newComponentLabelPanel", "false");
        test::setSwitches({{"CloudDocs", true}, {"CloudDocOnline", true}});
        test::writeFile(m_run->path("a.docx"), "words");
        QVERIFY(m_run->start({"a.docx"}) && m_run->awaitEditing("words"));
        test::writeRemoteGroup(29716, {{"useNewDetalPane", false}});
        m_bus->listen();
        QVERIFY(keysToTheStartPagesTab());
        // What Tab reaches after the document's tab while no pane stands between.
        test::pressKeys("Right");
        QVERIFY(m_run->await("ZDrovDocTabStatusPane"));
        test::pressKeys("Escape");
        E2E_VERIFY(!m_run->find("ZDrovDocTabStatusPane"));
        m_bus->clearEvents();
        test::pressKeys("Tab");
        E2E_VERIFY(!m_run->find("ZDrovTab", "a.docx").is("focused") && lastHeard().startsWith("focused "));
        const QString afterTheTab = lastHeard();
        test::pressKeys("shift+Tab");
        E2E_VERIFY(lastHeard() == "focused push button 'a.docx'");
        QVERIFY(m_run->await("ZDrovDocTabStatusPane"));

        // The folder's link, the line that offers the cloud, then the links of the band at the foot.
        test::pressKeys("Tab");
        E2E_VERIFY(lastHeard().startsWith("focused link '/"));
        QVERIFY(m_run->find("ZDrovTab", "a.docx").is("focused") && m_run->find("ZDrovDocTabStatusPane"));
        m_run->savePicture("tab-status-pane-link-from-the-keys");
        test::pressKeys("Tab");
        E2E_VERIFY(lastHeard() == "focused link 'Enjoy secure backup, version tracking, and cross-device access now.'");
        test::pressKeys("Tab");
        E2E_VERIFY(lastHeard() == "focused link 'Share file'");
        m_run->savePicture("tab-status-pane-band-link-from-the-keys");
        test::pressKeys("Tab");
        E2E_VERIFY(lastHeard() == "focused link 'Upload'");
        test::pressKeys("Tab");
        E2E_VERIFY(!m_run->find("ZDrovDocTabStatusPane"));
        E2E_COMPARE(lastHeard(), afterTheTab);

        test::pressKeys("shift+Tab");
        E2E_VERIFY(lastHeard() == "focused push button 'a.docx'");
        QVERIFY(m_run->await("ZDrovDocTabStatusPane"));
        test::pressKeys("Tab");
        E2E_VERIFY(lastHeard().startsWith("focused link '/"));
        test::pressKeys("shift+Tab");
        E2E_VERIFY(lastHeard() == "focused push button 'a.docx'");
        QVERIFY(m_run->find("ZDrovDocTabStatusPane"));
        test::pressKeys("Tab");
        E2E_VERIFY(lastHeard().startsWith("focused link '/"));
        test::pressKeys("Escape");
        E2E_VERIFY(!m_run->find("ZDrovDocTabStatusPane"));
        E2E_VERIFY(lastHeard() == "focused push button 'a.docx'");
        QVERIFY(m_run->find("ZDrovTab", "a.docx").is("focused"));

        // Return follows a link: sharing asks for the document's share page, which no cloud service serves here.
        test::pressKeys("Left");
        test::pressKeys("Right");
        QVERIFY(m_run->await("ZDrovDocTabStatusPane"));
        for (int link = 0; link < 3; ++link)
            test::pressKeys("Tab");
        E2E_VERIFY(lastHeard() == "focused link 'Share file'");
        test::pressKeys("Return");
        E2E_VERIFY(!m_run->find("ZDrovDocTabStatusPane"));
        QVERIFY(m_run->await("QLabel", "“a.docx” cannot be shared now"));
    }

    // A cloud document's tab is described by what its pane tells of the cloud: where the document is kept there and
    // its last save, not the folder of the copy that its process edits.
    void aCloudDocumentsTabIsDescribedByItsPlaceInTheCloud()
    {
        test::askForForcedLogin();
        test::setSwitches({{"CloudDocs", true}, {"CloudDocOnline", true}});
        const test::OwnProcess service = test::serveWithAlice(*m_run);
        QVERIFY(service && test::startSignedIn(*m_run));
        const QString local = m_run->path("Report.docx");
        test::writeFile(local, "words");
        const QString fileId = test::cloudServiceOutput({"put", local});
        QVERIFY(!fileId.isEmpty());
        QCOMPARE(m_run->awaitExit(m_run->launch({test::cloudServiceOutput({"link", fileId})})), 0);
        QVERIFY(m_run->awaitEditing("words"));
        const auto described = [&] {
            const QList<test::AccessibleNode> applications = m_bus->applications();
            const test::AccessibleNode *tab = findNode(applications, "push button", "Report.docx");
            return tab ? tab->description : QString();
        };
        E2E_VERIFY(described().startsWith("My Documents, Recent save: "));
    }

    void aTabBarButtonsTipComesForTheKeys_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QJsonObject>("switches");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("tip");
        const QJsonObject company{{"CompanyTabButton", QJsonObject{{"allowNonCompanyAccount", true}}}};
        QTest::newRow("the company button") << "zcompanytabbutton" << company << "Company space"
                                            << "Your company's documents and apps";
        QTest::newRow("App Market") << "" << QJsonObject{{"StartpageAppMarket", true}} << "App Market"
                                    << "App Market";
        QTest::newRow("Mobile") << "" << QJsonObject{{"InitMobileBtn", true}} << "Mobile"
                                << "Mobile";
        QTest::newRow("the classic bar's App Market")
            << "" << QJsonObject{{"StartpageAppMarket", true}, {"DrovTabBar2024", true}} << "App Market"
            << "App Market";
        // The store's library gives the button its tip when the pointer first rests on it, or the keys first reach it.
        const QJsonObject store{{"DrovPlexaTabButton", true}, {"Account", true}, {"AccountSDK", true}};
        QTest::newRow("the template store") << "zplexapage" << store << "Templates"
                                            << "Templates, pictures and fonts for your documents";
    }

    // A tab-bar button's tip says what the button is for: a screen reader hears it as its description, and the keys
    // that reach it show it until Escape, which leaves them there.
    void aTabBarButtonsTipComesForTheKeys()
    {
        QFETCH(QString, module);
        QFETCH(QJsonObject, switches);
        QFETCH(QString, button);
        QFETCH(QString, tip);
        if (!module.isEmpty())
            QVERIFY(test::installModule(*m_run, module));
        switches.insert("AccessibilityKeyboard", true);
        test::setSwitches(switches);
        const bool signIn = switches.contains("AccountSDK");
        if (signIn)
            QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        if (signIn) {
            // The header's avatar, where a guest signs in, is the document's.
            test::writeFile(m_run->path("a.docx"), "words");
            QVERIFY(m_run->start({"a.docx"}) && m_run->awaitEditing("words"));
            test::signInFromAvatar(*m_run);
        } else {
            QVERIFY(m_run->start() && m_run->await("ZStartPage"));
        }
        E2E_VERIFY(findNode(m_bus->applications(), "push button", button));

        m_bus->listen();
        test::pressKeys("ctrl+Tab");
        QVERIFY(m_run->await("ZStartPage-Search"));
        for (int press = 0; press < MenuPresses && !hasEvent(*m_bus, "focused", "push button", button); ++press) {
            pressAndListen("shift+Tab");
        }
        QVERIFY2(hasEvent(*m_bus, "focused", "push button", button), qPrintable(describe(m_bus->events()).join(", ")));
        const auto focused = [&] { return test::focusedWidget(*m_run).rect; };
        const QRect place = focused();
        // The tip shows as a screen reader sees it: a window of its own.
        const auto tipShows = [&] {
            const QList<test::AccessibleNode> applications = m_bus->applications();
            const test::AccessibleNode *shown = findNode(applications, "tool tip", tip);
            return shown && shown->showing;
        };
        E2E_VERIFY(tipShows());
        QCOMPARE(findNode(m_bus->applications(), "push button", button)->description, tip);
        test::pressKeys("Escape");
        E2E_VERIFY(!tipShows());
        QCOMPARE(focused(), place);
        // From the next control and back it comes again, and goes as the keys move on.
        test::pressKeys("shift+Tab");
        E2E_VERIFY(focused() != place);
        QVERIFY(!tipShows());
        test::pressKeys("Tab");
        E2E_VERIFY(tipShows());
        QCOMPARE(focused(), place);
        test::pressKeys("Tab");
        E2E_VERIFY(!tipShows());
    }

    void everyControlOfTheClosePromptIsSpoken()
    {
        test::writeFile(m_run->path("a.docx"), "words");
        QVERIFY(m_run->start({"a.docx"}) && m_run->awaitEditing("words"));
        m_run->type("more ");
        test::pressKeys("ctrl+w");
        E2E_VERIFY(findNode(m_bus->applications(), "push button", "Discard"));
        const QList<test::AccessibleNode> applications = m_bus->applications();
        const QStringList unspoken = unspokenControls(applications);
        QVERIFY2(unspoken.isEmpty(), qPrintable(unspoken.join(", ")));
        test::pressKeys("Escape");
    }

    // A screen reader's press answers the document's question at once: the keys that the user types next reach the
    // document, where a press animated for its length held the question up and the keys went to it.
    void aDocumentsQuestionAnsweredByTheReaderLeavesTheNextKeysToTheDocument()
    {
        test::writeFile(m_run->path("a.docx"), "words");
        QVERIFY(m_run->start({"a.docx"}) && m_run->awaitEditing("words"));
        m_run->type("more ");
        test::pressKeys("ctrl+w");
        QList<test::AccessibleNode> applications;
        E2E_VERIFY(findNode(applications = m_bus->applications(), "push button", "Cancel"));
        const test::AccessibleNode &cancel = *findNode(applications, "push button", "Cancel");
        QCOMPARE(m_bus->actions(cancel).value(0), QStringLiteral("Press"));
        QVERIFY(m_bus->doAction(cancel, 0));
        // The press runs from the document's event loop, which has turned by the time that it answers again; a press
        // animated for 100 ms has not run by then.
        static_cast<void>(m_bus->actions(cancel));
        m_run->type("again ");
        QVERIFY2(m_run->awaitEditing("more again words"), qPrintable(m_run->describeScreen()));
    }

    // The keys that Tab hands on from the header to a web page reach the engine's view of it first, which a screen
    // reader names by the page's title; the page's own controls follow, named as the page names them.
    void theWebViewOfTheInformationCentreIsSpokenByItsPage()
    {
        const test::OwnProcess service = test::serveCloud(*m_run);
        QVERIFY(m_run->start({"plugin://pageInfoCenter?source=e2e"}));
        E2E_VERIFY(findNode(m_bus->applications(), "push button", "Version And Account Info"));
        m_bus->listen();
        for (int press = 0; press < MenuPresses && !hasEvent(*m_bus, "focused", "filler", "Version And Account Info");
             ++press) {
            pressAndListen("Tab");
        }
        const QList<test::AccessibleEvent> events = m_bus->events();
        QVERIFY2(hasEvent(*m_bus, "focused", "filler", "Version And Account Info"),
                 qPrintable(describe(events).join(", ")));
        const auto nameless = [](const test::AccessibleEvent &event) {
            return event.kind == "focused" && event.name.isEmpty();
        };
        QVERIFY2(std::none_of(events.begin(), events.end(), nameless), qPrintable(describe(events).join(", ")));

        // Past the view, the keys reach the page's own controls, each heard by its words.
        E2E_VERIFY(findNode(m_bus->applications(), "push button", "Check for updates"));
        for (int press = 0; press < MenuPresses && !hasEvent(*m_bus, "focused", "push button", "Check for updates");
             ++press) {
            pressAndListen("Tab");
        }
        QVERIFY2(hasEvent(*m_bus, "focused", "push button", "Check for updates"),
                 qPrintable(describe(m_bus->events()).join(", ")));
    }

    // A page with no control of its own, as the information centre's without the cloud service, is heard once as the
    // keys reach it: by its view, and not again as the engine's document that the view holds.
    void aWebPageWithoutControlsIsHeardOnce()
    {
        QVERIFY(m_run->start({"plugin://pageInfoCenter?source=e2e"}));
        E2E_VERIFY(findNode(m_bus->applications(), "web document", "Version And Account Info"));
        m_bus->listen();
        for (int press = 0; press < MenuPresses && !hasEvent(*m_bus, "focused", "filler", "Version And Account Info");
             ++press) {
            pressAndListen("Tab");
        }
        QVERIFY2(hasEvent(*m_bus, "focused", "filler", "Version And Account Info"),
                 qPrintable(describe(m_bus->events()).join(", ")));
        QTest::qWait(LateReportsMs);
        QVERIFY2(!hasEvent(*m_bus, "focused", "web document", "Version And Account Info"),
                 qPrintable(describe(m_bus->events()).join(", ")));
    }

    // Moving on into a web page, a screen reader hears last of the control that has the keys there, not of the page.
    void theControlThatTheKeysReachInAWebPageIsHeardLast()
    {
        const test::OwnProcess service = test::serveCloud(*m_run);
        QVERIFY(m_run->start({"plugin://pageInfoCenter?source=e2e"}));
        E2E_VERIFY(findNode(m_bus->applications(), "push button", "Check for updates"));
        m_bus->listen();
        for (int press = 0; press < MenuPresses && lastHeard() != "focused push button 'Check for updates'"; ++press) {
            pressAndListen("Tab");
        }
        QVERIFY2(hasEvent(*m_bus, "focused", "push button", "Check for updates"),
                 qPrintable(describe(m_bus->events()).join(", ")));
        QTest::qWait(LateReportsMs);
        QVERIFY2(lastHeard() == "focused push button 'Check for updates'",
                 qPrintable(describe(m_bus->events()).join(", ")));
    }

    // Tab from the web page's last control reaches the first tab, which a screen reader hears alone, and the next Tab
    // goes on from there.
    void tabFromAWebPagesLastControlIsHeardOnTheFirstTab()
    {
        const test::OwnProcess service = test::serveCloud(*m_run);
        QVERIFY(m_run->start({"plugin://pageInfoCenter?source=e2e"}));
        E2E_VERIFY(findNode(m_bus->applications(), "push button", "Sign in"));
        m_bus->listen();
        for (int press = 0; press < MenuPresses && lastHeard() != "focused push button 'Sign in'"; ++press) {
            pressAndListen("Tab");
        }
        QVERIFY2(lastHeard() == "focused push button 'Sign in'", qPrintable(describe(m_bus->events()).join(", ")));
        QTest::qWait(LateReportsMs);
        m_bus->clearEvents();
        test::pressKeys("Tab");
        E2E_VERIFY(hasEvent(*m_bus, "focused", "push button", "Home"));
        QTest::qWait(LateReportsMs);
        QStringList focused;
        for (const test::AccessibleEvent &event : m_bus->events()) {
            if (event.kind == "focused")
                focused << event.role + " '" + event.name + "'";
        }
        QCOMPARE(focused, QStringList{"push button 'Home'"});
        m_bus->clearEvents();
        test::pressKeys("Tab");
        E2E_VERIFY(hasEvent(*m_bus, "focused", "push button", "Version And Account Info"));
    }

    // Each focus and each activation that a screen reader hears names what it reaches, also while a document comes
    // after a prompt was answered.
    void everyFocusOnTheWayToADocumentIsSpoken()
    {
        test::writeFile(m_run->path("a.docx"), "words");
        test::writeFile(m_run->path("b.docx"), "other words");
        QVERIFY(m_run->start({"a.docx"}) && m_run->awaitEditing("words"));
        m_run->type("more ");
        m_bus->listen();
        test::pressKeys("ctrl+w");
        E2E_VERIFY(findNode(m_bus->applications(), "push button", "Discard"));
        test::pressKeys("alt+d");
        E2E_VERIFY(!findNode(m_bus->applications(), "push button", "Discard"));
        QCOMPARE(m_run->awaitExit(m_run->launch({"b.docx"})), 0);
        QVERIFY(m_run->awaitEditing("other words"));
        E2E_VERIFY(hasEvent(*m_bus, "focused", "text", "b.docx"));

        E2E_VERIFY(hasEvent(*m_bus, "activate", "filler", "b.docx"));
        QStringList unspoken;
        for (const test::AccessibleEvent &event : m_bus->events()) {
            if (event.kind != "renamed" && event.name.isEmpty())
                unspoken << event.kind + ' ' + event.role;
        }
        QVERIFY2(unspoken.isEmpty(), qPrintable(unspoken.join(", ")));
    }

private:
    /// Presses the keys and waits until the programs have told the bus all that followed: one key can be heard more
    /// than once, as the web view and then the control in it that took the keys, so a next press waits for the quiet.
    void pressAndListen(const QString &keys)
    {
        const int seen = m_bus->events().size();
        test::pressKeys(keys);
        static_cast<void>(QTest::qWaitFor([&] { return m_bus->events().size() > seen; }, test::Patience));
        for (int heard = -1; heard != m_bus->events().size();) {
            heard = m_bus->events().size();
            QTest::qWait(QuietMs);
        }
    }

    /// From a document, Ctrl+Tab to the start page and Shift+Tab from its controls until the start page's tab has the
    /// keys, as a screen reader hears it.
    bool keysToTheStartPagesTab()
    {
        test::pressKeys("ctrl+Tab");
        if (!m_run->await("ZStartPage-Search"))
            return false;
        for (int press = 0; press < MenuPresses && !hasEvent(*m_bus, "focused", "push button", "Home"); ++press) {
            pressAndListen("shift+Tab");
        }
        return hasEvent(*m_bus, "focused", "push button", "Home");
    }

    /// What a screen reader said last of where the keys are: the control that reached them, or the window activated.
    QString lastHeard() const
    {
        QString heard;
        for (const test::AccessibleEvent &event : m_bus->events()) {
            if (event.kind == "focused" || event.kind == "activate")
                heard = QString("%1 %2 '%3'").arg(event.kind, event.role, event.name);
        }
        return heard;
    }

    QString lastFocused() const
    {
        const QList<test::AccessibleEvent> events = m_bus->events();
        const auto last = std::find_if(events.rbegin(), events.rend(),
                                       [](const test::AccessibleEvent &event) { return event.kind == "focused"; });
        return last == events.rend() ? QString() : last->name;
    }

    std::unique_ptr<test::AccessibilityBus> m_bus;
    std::unique_ptr<test::SuiteRun> m_run;
};

DROV_GUI_TEST_MAIN(TestAccessibleTree)
#include "tst_accessibletree.moc"
