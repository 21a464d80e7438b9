/*
 * Moves sub pages out of a tabbed window into windows of their own with a standalone header bar,
 * and checks that such a window follows its sub page until both close. Some tests pass a tab to
 * Header::standAloneWindow; another fills the empty window of StandaloneWindows and watches which
 * sub pages stay there. The window a sub page ended up in is read back through
 * findRelativeDrovMainWindow. The last two tests open no window: one works on the header's button
 * group alone, the other on the address that the more menu builds.
 */
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/widgets/zseparatorline.h"
#include "mainwindow/header/zdrovstandalonemoremenu.h"
#include "mainwindow/header/zdrovstandalonewindowheaderbar.h"
#include "mainwindow/header/zwindowtitlestandalonewindowbuttongroup.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "support/eventually.h"
#include "support/recorded.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"
#include "util/settings/zdrovsettings.h"

#include <QUrlQuery>

using Header = ZDrovStandaloneWindowHeaderbar;

namespace {

// Its type() says web app, yet the sub page it creates is expected to leave the standalone window,
// so the page type alone does not keep a sub page there.
class PlainPage : public ZDrovPage
{
public:
    explicit PlainPage(QWidget *parent)
        : ZDrovPage(parent)
    {
        // Called from this constructor, where virtual calls already reach the overrides below;
        // during the base constructor they would not.
        init({});
    }

    WidgetType type() const override { return pageWebApp; }
    QString getPageTitle() const override { return "plain"; }
};

/// An empty window with a standalone header bar, and the windows that its sub pages move on to.
struct StandaloneWindows
{
    StandaloneWindows()
        : window(source->findOrCreateMainWindow(ZDrovHeaderBarBase::StandaloneHeaderBar, true))
    {
    }

    ~StandaloneWindows()
    {
        // Each entry is copied into a QPointer, which turns null once the window is destroyed, and
        // that is what the wait below looks for. The source window is skipped because its own
        // member still holds it, and a window that refuses to close is not waited for.
        for (const QPointer<ZDrovMainWindow> other : drovApp->mainWindows()) {
            if (other != source.get() && other->close())
                QTRY_VERIFY(!other);
        }
    }

    ZDrovCentralArea *area() const { return window->centralArea(); }

    /// A document of a page of \a type, in the window's list and, if \a listed, in its page's.
    ZDrovArdoSubPage *addDocument(ZDrovPage::WidgetType type, bool listed = true) const
    {
        // A second document of the same type goes into the page that is already there, so a page
        // added by a test beforehand, such as the pageCalq one, is reused and not doubled.
        ZDrovPage *page = area()->pageByType(type) ? area()->pageByType(type) : area()->addPage(type);
        auto *document = new ZDrovArdoSubPage(page->subPages(), 0);
        document->setWindowTitle(QString::number(type));
        if (listed)
            page->subPages()->addSubPage(document);
        // The page's list is filled before the window's, because the window reacts to this call at
        // once: an unlisted document has already joined its page's list when the call returns.
        area()->subPages()->addSubPage(document, ZDrovPage::ActivateNone, nullptr);
        return document;
    }

    // Must stay declared before window: members are initialised in the order of declaration, and
    // window's initialiser already calls through source.
    const test::TabbedWindow source;
    const QPointer<ZDrovMainWindow> window;
};

} // namespace

class TestStandaloneHeader : public QObject
{
    Q_OBJECT

private slots:
    void onlySomePagesMoveOut()
    {
        const test::TabbedWindow window;
        ZDrovSubPage *webApp = window.addTab("app", ZDrovPage::pageWebApp);
        QVERIFY(Header::isSupportStandaloneWindow(webApp));
        // None of these results is checked on the spot. If one of the three types opened a window,
        // the count at the end would be above one.
        for (const auto type : {ZDrovPage::pageOfd, ZDrovPage::pageHelpDetail, ZDrovPage::pageUserCenter})
            Header::standAloneWindow(window.addTab("other", type), {});

        // The tab was just reported as supported, so only this setting can hold it back. It is
        // removed before the comparison, since a failing QCOMPARE returns at once and would leave
        // it set for later tests.
        ZDrovCommonSettings().setValue("DisableStandaloneheaderbar", true);
        Header::standAloneWindow(webApp, {});
        ZDrovCommonSettings().remove("DisableStandaloneheaderbar");
        QCOMPARE(drovApp->mainWindows().size(), 1);
    }

    void headerFollowsItsPageAndTheWindowClosesAfterIt()
    {
        const test::TabbedWindow source;
        ZDrovSubPage *subPage = source.addTab("app", ZDrovPage::pageWebApp);
        Header::standAloneWindow(subPage, "link.7");
        // The window is expected to be destroyed when its sub page closes, so it is held in a
        // QPointer that can be tested afterwards.
        const QPointer<ZDrovMainWindow> window = ZDrovApplication::findRelativeDrovMainWindow(subPage);
        QVERIFY(window != source.get() && !source->isClosing());
        QCOMPARE(window->property("appUserModelId").toString(), "link.7");

        const auto *buttons = window->findChild<ZWindowTitleStandAloneWindowButtonGroup *>();
        QVERIFY(buttons->refreshButton()->isVisible() && buttons->moreButton()->isVisible());
        QVERIFY(!buttons->infoButton()->isVisible());
        subPage->setWindowTitle("Plan.pdf");
        QCOMPARE(window->windowTitle(), "Plan.pdf");

        // The window manager rewrites a window's state when it takes the window on.
        QVERIFY(QTest::qWaitForWindowExposed(window, test::Patience));
        // The first click pins the window on top and the second releases it, which gives the two
        // posted events compared below.
        for (const bool top : {true, false}) {
            buttons->topButton()->click();
            BECOMES(window->isTopHint(), top);
        }
        const QList<QVariantMap> pins = test::postedEvents("popup_sticky_button_click");
        QCOMPARE(pins.size(), 2);
        // The suffix agrees with the title Plan.pdf set above. The duration is empty when pinning
        // and filled in only when the pin is released.
        QCOMPARE(pins[0], (QVariantMap{{"button", "sticky"},
                                       {"component", "widget"},
                                       {"suffix", "pdf"},
                                       {"file_type", ""},
                                       {"state", "on"},
                                       {"duration", ""}}));
        QVERIFY(pins[1]["state"] == "off" && pins[1]["duration"] != "");

        subPage->close();
        QTRY_VERIFY(!window);
    }

    void aNewSubPageStaysOnlyAsAWebPageOrTheDocumentOfItsPage()
    {
        const StandaloneWindows windows;
        auto *plain = new PlainPage(windows.area());
        windows.area()->addPage(plain);
        plain->newDocument({}, {}, ZDrovPage::ActivateLast, nullptr, {});
        const QPointer<ZDrovSubPage> moving = plain->initialSubPage();
        // This move is waited for, unlike those of the documents below, which are compared as soon
        // as the call returns.
        QTRY_VERIFY(moving && ZDrovApplication::findRelativeDrovMainWindow(moving) != windows.window);

        // The list that counts is the current page's, which holds the one document, not the window's.
        const ZDrovArdoSubPage *first = windows.addDocument(ZDrovPage::pageArdo);
        windows.area()->setCurrentPage(windows.area()->addPage(ZDrovPage::pageCalq));
        // This is a further document in the window's list but the first in its own page's, so
        // counting by the window's list would wrongly send it away.
        const ZDrovArdoSubPage *second = windows.addDocument(ZDrovPage::pageCalq);
        QCOMPARE(ZDrovApplication::findRelativeDrovMainWindow(first), windows.window);
        QCOMPARE(ZDrovApplication::findRelativeDrovMainWindow(second), windows.window);

        // A document missing from that list joins it, and then moves on.
        const QSignalSpy joined(windows.area()->currentPage()->subPages(), &ZDrovSubPages::subPageAdded);
        // Once it has joined, the current page lists two documents, second and third, so the
        // newcomer has to leave.
        const ZDrovArdoSubPage *third = windows.addDocument(ZDrovPage::pageCalq, false);
        QCOMPARE(joined.size(), 1);
        QVERIFY(ZDrovApplication::findRelativeDrovMainWindow(third) != windows.window);
    }

    void separatorShowsOnlyWithTheDocumentsButtons()
    {
        // The group is never shown, so isVisible() would be false for every child. The checks use
        // isHidden(), which tells whether a widget itself was hidden.
        ZWindowTitleStandAloneWindowButtonGroup buttons(nullptr);
        const auto *separator = buttons.findChild<ZSeparatorLine *>();
        QVERIFY(separator && !separator->isHidden());
        const QList<QWidget *> documentButtons{buttons.refreshButton(), buttons.moreButton(), buttons.infoButton()};
        for (QWidget *button : documentButtons)
            button->hide();
        QVERIFY(separator->isHidden());
        // One button at a time is shown, which proves that any of the three is enough to bring the
        // separator back.
        for (QWidget *button : documentButtons) {
            button->show();
            QVERIFY(!separator->isHidden());
            button->hide();
        }
        QVERIFY(separator->isHidden());
    }

    void titleCannotChangeTheQuery()
    {
        // Left unencoded, the ampersand would end the value at "R" and the hash would cut off the
        // rest of the query as a fragment. The "%2" also looks like a placeholder of
        // QString::arg().
        const QString title = "R&D #1 %2 a+b";
        const QUrlQuery query(QUrl(ZDrovStandaloneMoreMenu::formAddress("/report/front", title, "42")));
        QCOMPARE(query.queryItemValue("product_name", QUrl::FullyDecoded), title);
        QCOMPARE(query.queryItemValue("ardoid"), "42");
        // A character that leaked out of the title as a separator would change this count.
        QCOMPARE(query.queryItems().size(), 6);
        // With an empty id the item is left out altogether, not sent with an empty value.
        QVERIFY(!ZDrovStandaloneMoreMenu::formAddress("/report/front", title, {}).contains("ardoid"));
    }
};

DROV_APP_TEST_MAIN(TestStandaloneHeader, test::ShellApplication)
#include "tst_standaloneheader.moc"
