/*
 * Drives a running shell from outside with clicks, drags and keys, and checks its tab bar through
 * widget class names, tab titles and screen pixels. Switches, feed and registry values are set
 * before the shell starts, and later documents reach it through a second launch. The
 * DrovTabBar2024 switch gives the bar whose class is ZDrovTabBarImpl; without it the default bar
 * is tested. One-letter document names let the order of a whole bar or list be compared as a short
 * string. The shell answers input with a delay, so checks right after an action use the polling
 * E2E macros or an await call, and plain QVERIFY follows once the state has settled.
 */
#include "os/registry.h"
#include "os/x11/windows.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/draggingrun.h"
#include "support/shell/look.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QGuiApplication>
#include <QScreen>

using Windows = test::DraggingRun::Windows;

namespace {

/// Documents named by one letter each, which is also their text.
QStringList writeDocuments(const test::SuiteRun &run, const QString &letters)
{
    // "ab" gives a.docx holding "a" and b.docx holding "b", so awaitEditing("b") tells which
    // document has come to the front. The names returned are relative and keep the order of the
    // letters.
    QStringList names;
    for (const QChar letter : letters) {
        names << QString(letter) + ".docx";
        test::writeFile(run.path(names.last()), QString(letter).toUtf8());
    }
    return names;
}

// Turns {"c.docx", "a.docx"} into "ca". A title that is not a one-letter document adds its whole
// base name, so a stray tab makes the comparison fail.
QString lettersOf(const QStringList &paths)
{
    QString letters;
    for (const QString &path : paths)
        letters += QFileInfo(path).baseName();
    return letters;
}

QString listedLetters(const test::SuiteRun &run)
{
    // Keyed by the vertical position, the map hands the rows back from top to bottom, whatever
    // order findAll gives them in. Rows at the same height would replace one another.
    QMap<int, QString> rows;
    for (const test::Seen &row : run.findAll("ZDrovTabFileListItemWidget"))
        rows.insert(row.rect.y(), row.text);
    return lettersOf(rows.values());
}

// Matches the end of the row's text, so text before the name does no harm. Without a match the
// result is an empty Seen, which tests as false.
test::Seen rowOf(const test::SuiteRun &run, const QString &name)
{
    for (const test::Seen &row : run.findAll("ZDrovTabFileListItemWidget")) {
        if (row.text.endsWith(name))
            return row;
    }
    return {};
}

/// Other entry buttons share its class.
test::Seen tabListButton(const test::SuiteRun &run)
{
    for (const test::Seen &seen : run.findAll("ZDrovTabFileListButton")) {
        if (seen.details["toolTip"].toString() == "Tab List")
            return seen;
    }
    return {};
}

/// A ring of the focus colour, blue, around the row; the fringes of its text are a few coloured pixels only.
bool isRinged(const test::Seen &row)
{
    // Along its top and bottom edges, where the row's document icon does not reach.
    const QImage picture = test::grabScreen(row.rect);
    constexpr int Edge = 3;
    int blue = 0;
    for (int y = 0; y < picture.height(); ++y) {
        if (y >= Edge && y < picture.height() - Edge)
            continue;
        for (int x = 0; x < picture.width(); ++x) {
            const QColor color = picture.pixelColor(x, y);
            blue += color.hsvSaturation() > 100 && color.hsvHue() > 200 && color.hsvHue() < 250;
        }
    }
    // More than one full line's worth of blue is needed out of the six scanned: for a row 200
    // pixels wide, over 200 of 1200. A picture without width gives 0 > 0, so it counts as not
    // ringed.
    return blue > picture.width();
}

// The whole tab has to lie within the scrolling area; one that is cut off at its edge is not in
// view.
bool isInView(const test::SuiteRun &run, const QString &title)
{
    return run.find("ZScrollWidget").rect.contains(run.find("ZDrovTab", title).rect);
}

bool chooseFromTabMenu(const test::SuiteRun &run, const QString &title, const QString &item)
{
    // The menu item is looked for only when the right click on the tab has succeeded.
    return run.click("ZDrovTab", title, Qt::RightButton) && run.click("MenuItem", item);
}

const QString UpgradeTip = QStringLiteral("A new version of ARDO Office is available. Have a look");

// Tells the button from others of its class by the full tool tip. A check that it is absent
// carries weight because the same test also sees it appear beside a document.
test::Seen upgradeButton(const test::SuiteRun &run)
{
    for (const test::Seen &seen : run.findAll("ZDrovTabFileListButton")) {
        if (seen.details["toolTip"].toString() == UpgradeTip)
            return seen;
    }
    return {};
}

/// The pixels of a picture that are about white.
int whitePixels(const QImage &picture)
{
    // Lightness is the mean of the strongest and weakest channel, from 0 to 255: a grey of 250
    // counts, while pure yellow, at about 127, does not.
    int white = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            white += QColor(picture.pixel(x, y)).lightness() > 245;
    }
    return white;
}

} // namespace

// Each test makes its own run and sets its own switches, so none builds on what another left
// behind. A slot ending in _data fills the table whose rows the test of the same name fetches.
class TestClassicBar : public QObject
{
    Q_OBJECT

private slots:
    void tabsOpenSwitchLockMoveAndClose()
    {
        test::SuiteRun run;
        // Without the account entry's width in the header, the four tabs fit without scrolling.
        test::setSwitches({{"DrovTabBar2024", true}, {"Account", false}});
        const QStringList documents = writeDocuments(run, "abcd");
        QProcess *shell = run.start(documents);
        QVERIFY(shell && run.awaitEditing("d") && run.find("ZDrovTabBarImpl"));
        QCOMPARE(lettersOf(run.tabs()), "abcd");
        // A tab shows its title once it has slid in.
        for (const QString &name : documents)
            QVERIFY(run.await("ZDrovTab", name));
        run.savePicture("classic-bar");
        // QRect::right() is the last pixel inside the tab, so a button that touches the tab gives
        // a difference of 1.
        E2E_VERIFY(run.find("ZDrovNewTabButton").rect.left() - run.find("ZDrovTab", "d.docx").rect.right() <= 2);

        QVERIFY(run.click("ZDrovTab", "b.docx") && run.awaitEditing("b"));
        QVERIFY(run.click("ZDrovTab", "c.docx") && run.awaitEditing("c"));
        test::pressKeys("ctrl+Tab");
        // Checks only that the key leaves c, not which tab comes next.
        E2E_VERIFY(run.currentTab() != "c.docx");

        // Pinning moves c to the front: "abcd" becomes "cabd".
        QVERIFY(chooseFromTabMenu(run, "c.docx", "Pin Tab"));
        E2E_COMPARE(lettersOf(run.tabs()), "cabd");
        // b is dropped on the pinned c but lands behind it, since an unpinned tab stays after the
        // pinned ones: "cabd" becomes "cbad".
        test::drag(run.await("ZDrovTab", "b.docx").rect.center(), run.await("ZDrovTab", "c.docx").rect.center());
        E2E_COMPARE(lettersOf(run.tabs()), "cbad");
        E2E_VERIFY(!run.find("DragPicture"));

        // The drag has made b the current document. ctrl+w closes whichever is current, so this
        // has to be certain before the key is pressed.
        QVERIFY(run.awaitEditing("b"));
        test::pressKeys("ctrl+w");
        E2E_COMPARE(lettersOf(run.tabs()), "cad");
        // a, which stood right after b, takes over.
        QVERIFY(run.awaitEditing("a"));

        QVERIFY(run.click("ZDrovNewTabButton"));
        // Three documents are left, and the new tab makes four.
        E2E_COMPARE(run.tabs().size(), 4);
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(run.awaitExit(*shell), 0);
    }

    void theRightEntriesInEitherSkinAndScale_data() { test::addLooks(); }

    // The upgrade button of an offered version stays off the start page and shows beside a document; the phone's
    // download guide is a white card in either skin, for its QR code, below the phone and whole on the screen.
    void theRightEntriesInEitherSkinAndScale()
    {
        test::SuiteRun run;
        const test::Look look = test::applyLook(run);
        test::setSwitches({{"DrovTabBar2024", true}, {"InitMobileBtn", true}});
        // What the updater leaves when it has found a newer version in the feed that is set.
        test::writeFile(run.path("feed.json"), R"({"version": "99.0.0.1", "package": "ardo.zpkg", "size": 1000})");
        os::Registry(os::Hive::User, os::Registry::productKey("6.0/Common/updateinfo"))
            .setValue("UpdateFeed", run.path("feed.json"));
        // The recorded offer names the same version as the feed, and both are in place before the
        // shell starts.
        os::Registry(os::Hive::User, os::Registry::productKey("6.0/Common/updateinfo/cacheStatusInfo"))
            .setValue("ardoNewVersion", "99.0.0.1");
        const QStringList documents = writeDocuments(run, "a");
        QProcess *shell = run.start(look.arguments());
        QVERIFY(shell && run.await("ZStartPage") && run.find("ZDrovTabBarImpl"));
        const auto picture = [&](const QString &what) { run.savePicture(look.pictureName("finish/classic-" + what)); };

        const test::Seen phone = run.await("MobileBtn");
        QVERIFY(phone);
        // The invitation to the mobile application, in whatever words the translation gives it.
        const auto invitationShown = [&] {
            for (const test::Seen &label : run.findAll("QLabel")) {
                if (label.text.contains("iOS"))
                    return label;
            }
            return test::Seen();
        };
        test::click(phone.rect.center());
        test::Seen invitation;
        E2E_VERIFY(invitation = invitationShown());
        // Takes the pointer off the button before the pictures are made.
        test::movePointer({0, 0});
        picture("phone");
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QVERIFY2(screen.contains(invitation.rect), qPrintable(run.describeScreen()));
        QVERIFY(invitation.rect.top() > phone.rect.bottom());
        // The card around the invitation is white.
        const QImage around = test::grabScreen(invitation.rect.adjusted(0, -8 * look.scale, 0, 8 * look.scale));
        // The strip is as wide as the label and reaches 8 pixels, times the scale, above and below
        // it. For a label of 200 by 40 at scale 1 that is 200 by 56, so over 5600 pixels have to
        // be white; the text takes up the rest.
        QVERIFY(whitePixels(around) > around.width() * around.height() / 2);
        test::pressKeys("Escape");
        E2E_VERIFY(!invitationShown());

        QVERIFY(!upgradeButton(run));
        // The second process hands the document to the shell already running and ends with 0,
        // while the first keeps the window.
        QCOMPARE(run.awaitExit(run.launch(documents)), 0);
        QVERIFY(run.awaitEditing("a"));
        E2E_VERIFY(upgradeButton(run));
        // The document's tab shows its title once it has slid in.
        QVERIFY(run.await("ZDrovTab", documents.first()));
        picture("upgrade");
        QVERIFY(run.click("ZDrovTab", "ARDO Office") && run.await("ZStartPage"));
        E2E_VERIFY(!upgradeButton(run));

        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(run.awaitExit(*shell), 0);
    }

    void windowClosesWithADocumentOpenedLater()
    {
        test::SuiteRun run;
        test::setSwitches({{"DrovTabBar2024", true}});
        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZStartPage"));
        // The launch is not waited for here; awaitEditing shows that the document has arrived in
        // the first window.
        run.launch(writeDocuments(run, "a"));
        QVERIFY(run.awaitEditing("a"));
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(run.awaitExit(*shell), 0);
    }

    void tabIsTornOffWithItsUnsavedTextAndMergedBack()
    {
        test::DraggingRun run;
        test::setSwitches({{"DrovTabBar2024", true}});
        QVERIFY(run.startWith({"a.docx", "b.docx"}) && run.find("ZDrovTabBarImpl"));
        run.type("new ");
        QVERIFY(run.awaitEditing("new b.docx"));
        // Taken before the tab moves: the same list after tearing off and after merging shows that
        // the document changed windows without a change of process.
        const QList<qint64> processes = run.processes();

        QVERIFY(run.tearOff("b.docx"));
        E2E_COMPARE(run.windows(), (Windows{"a.docx", "b.docx"}));
        QVERIFY(run.awaitEditing("new b.docx"));
        // The mark for unsaved changes has to move along with the text.
        QVERIFY(run.find("ZDrovTab", "b.docx").is("subPageDirty"));
        QCOMPARE(run.processes(), processes);
        QVERIFY(!run.find("DragPicture"));
        test::savePicture(test::grabScreen(), "classic-bar-torn-off");

        // One entry stands for one window and lists its tabs in order, so this is a single window
        // with b ahead of a.
        const Windows merged{"b.docx a.docx"};
        QVERIFY(run.dragWindow("b.docx", run.pointOf("a.docx", 0.2), [&] { return run.windows() == merged; }));
        QVERIFY(run.awaitEditing("new b.docx"));
        QCOMPARE(run.processes(), processes);
        QVERIFY(!run.find("DragPicture"));
    }

    void overflowScrolls_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::newRow("light") << "2019white";
        QTest::newRow("dark") << "2019white_dark";
    }

    void overflowScrolls()
    {
        QFETCH(QString, skin);
        test::SuiteRun run;
        test::setSwitches({{"DrovTabBar2024", true}, {"CrossTerminalBtn", true}, {"FileListButtonInWorkSpace", true}});
        const QStringList documents = writeDocuments(run, "abcdefghijklmnopqr");
        QVERIFY(run.start(documents.mid(0, 2) << "/fskin=" + skin) && run.awaitEditing("b"));
        // Measured while only two tabs are open, as the width to compare with once the other
        // sixteen have squeezed the bar.
        const int normalWidth = run.await("ZDrovTab", "a.docx").rect.width();
        run.launch(documents.mid(2));
        QVERIFY(run.awaitEditing("r"));
        E2E_VERIFY(run.findAll("ZScrollWidgetArrow").size() == 2 && isInView(run, "r.docx"));
        QVERIFY(!isInView(run, "a.docx"));
        // The tabs give up width down to the room for their icons and the start of their names, and then the bar
        // scrolls; the current one keeps room for its close button too.
        const int leastWidth = run.find("ZDrovTab", "a.docx").rect.width();
        QVERIFY(leastWidth < normalWidth / 2);
        for (const QString &name : documents.mid(0, documents.size() - 1))
            E2E_COMPARE(run.find("ZDrovTab", name).rect.width(), leastWidth);
        QVERIFY(run.find("ZDrovTab", "r.docx").rect.width() > leastWidth);

        const QPoint back = run.findAll("ZScrollWidgetArrow").first().rect.center();
        // The click is part of the polled condition, so it is repeated until the back arrow turns
        // off, which happens when the bar has reached its start. The arrow's position is taken
        // once, beforehand.
        E2E_VERIFY((test::click(back), !run.findAll("ZScrollWidgetArrow").first().is("enabled")));
        QVERIFY(isInView(run, "a.docx") && !isInView(run, "r.docx"));
        QVERIFY(run.click("ZDrovTab", "b.docx") && run.awaitEditing("b"));

        QVERIFY(run.click("ZDrovTabFileListButton"));
        // The list also holds the documents that are scrolled out of the bar.
        E2E_COMPARE(listedLetters(run), "abcdefghijklmnopqr");
        run.savePicture(QString("classic-bar-%1").arg(QTest::currentDataTag()));
        test::click(rowOf(run, "q.docx").rect.center());
        QVERIFY(run.awaitEditing("q"));
        E2E_VERIFY(isInView(run, "q.docx"));
    }

    void listOfTheDefaultBarHasTheUnlockedDocuments()
    {
        // No switches are set, which leaves the default bar.
        test::SuiteRun run;
        QVERIFY(run.start(writeDocuments(run, "abcd")) && run.awaitEditing("d"));
        QVERIFY(chooseFromTabMenu(run, "b.docx", "Pin Tab"));
        E2E_COMPARE(lettersOf(run.tabs()), "bacd");
        // Makes d current again, so that its row is the checked one in the list.
        QVERIFY(run.click("ZDrovTab", "d.docx") && run.awaitEditing("d"));

        QVERIFY(run.click("ZDrovTabFileListButton"));
        // The pinned b is left out, and the button's text counts the three that remain.
        E2E_COMPARE(listedLetters(run), "acd");
        QVERIFY(rowOf(run, "d.docx").is("checked"));
        QCOMPARE(run.find("ZDrovTabFileListButton").text, "3");
        run.savePicture("tab-list");

        const QRect row = rowOf(run, "c.docx").rect;
        // Ten pixels in from the right edge lies the row's close control: c's tab goes, and the
        // list stays open with the other two.
        test::click({row.right() - 10, row.center().y() - 2});
        E2E_COMPARE(lettersOf(run.tabs()), "bad");
        QCOMPARE(listedLetters(run), "ad");

        test::click(rowOf(run, "a.docx").rect.center());
        QVERIFY(run.awaitEditing("a"));
        QCOMPARE(run.currentTab(), "a.docx");
    }

    void listIsOffWhenEmptyAndGoesByKeys_data()
    {
        QTest::addColumn<QJsonObject>("switches");
        // This row leaves the default bar, while the one named classic turns on DrovTabBar2024 and
        // the switches that go with its list button.
        QTest::newRow("2024") << QJsonObject();
        QTest::newRow("classic") << QJsonObject{
            {"DrovTabBar2024", true}, {"CrossTerminalBtn", true}, {"FileListButtonInWorkSpace", true}};
    }

    void listIsOffWhenEmptyAndGoesByKeys()
    {
        QFETCH(QJsonObject, switches);
        test::SuiteRun run;
        test::setSwitches(switches);
        QVERIFY(run.start() && run.await("ZStartPage"));
        // With only the start page there is nothing to list, and the button says so.
        E2E_VERIFY(tabListButton(run));
        QVERIFY(!tabListButton(run).is("enabled"));

        run.launch(writeDocuments(run, "abc"));
        QVERIFY(run.awaitEditing("c"));
        E2E_VERIFY(tabListButton(run).is("enabled"));
        test::click(tabListButton(run).rect.center());
        E2E_COMPARE(listedLetters(run), "abc");
        // Takes the pointer out of the list, so that the ring comes from the keys alone.
        test::movePointer(run.find("ZDrovTab", "a.docx").rect.center());
        // Until it is painted, the row's place shows the blue icon of the tab below it.
        E2E_VERIFY(!isRinged(rowOf(run, "b.docx")));
        // Two presses in the freshly opened list end on b, the second row, while c is still the
        // current document.
        test::pressKeys("Down");
        test::pressKeys("Down");
        E2E_VERIFY(isRinged(rowOf(run, "b.docx")));
        // The ring marks one row at a time.
        QVERIFY(!isRinged(rowOf(run, "a.docx")) && !isRinged(rowOf(run, "c.docx")));
        run.savePicture(QString("tab-list-keys-%1").arg(QTest::currentDataTag()));
        test::pressKeys("Return");
        QVERIFY(run.awaitEditing("b"));
        QCOMPARE(run.currentTab(), "b.docx");
        // Choosing with Return also closes the list.
        QVERIFY(!run.find("ZDrovTabFileListItemWidget"));
    }
};

DROV_GUI_TEST_MAIN(TestClassicBar)
#include "tst_classicbar.moc"
