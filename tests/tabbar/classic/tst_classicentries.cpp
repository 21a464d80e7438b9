#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/plugin/zlibraries.h"
#include "dozovov/plugin/zpluginmanager.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zlitebutton.h"
#include "plugins/panels/panelstandin.h"
#include "plugins/panels/zdrovcrossterminalpanelproxy.h"
#include "support/eventually.h"
#include "support/recorded.h"
#include "support/shell/fakecloudchannel.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabbar/classic/zdrovtabbarimpl.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/common/tablistmenu.h"
#include "util/widgets/zdrovtabfilelistbutton.h"
#include "zrt/settings.h"

namespace {

constexpr char WorkAreaModule[] = "zdrovworkarea";

/// The classic bar with the cross-device, app-market and phone entries, and the work area's module in place.
class EntriesApplication : public test::ShellApplication
{
public:
    // As the base class is constructed from the comma expression, chooseEntries has run before the
    // shell reads a switch or setting, and argc is still passed on as the same variable.
    EntriesApplication(int &argc, char **argv)
        : ShellApplication((chooseEntries(), argc), argv)
    {
    }

private:
    static void chooseEntries()
    {
        test::setSwitches({{"DrovTabBar2024", true},
                           {"CrossTerminalBtn", true},
                           {"StartpageAppMarket", true},
                           {"InitMobileBtn", true}});
        // The cross-device entry is given this plugin setting in addition to its switch.
        zrt::ZPluginsSettings().setValue("zdrovworkarea/crossTerminalEntranceVisible", true);
    }
};

QString rectText(const QRect &rect)
{
    return QString("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

} // namespace

class ClassicEntriesTest : public QObject
{
    Q_OBJECT

    QWidget *entry(const QString &name) const { return m_bar->findChild<QWidget *>(name); }

    // Finds the phone button by its tool tip rather than an object name, so it returns null if
    // that text is changed or translated.
    QAbstractButton *mobileButton() const
    {
        for (auto *button : m_bar->findChildren<ZLiteButton *>()) {
            if (button->toolTip() == "Mobile")
                return button;
        }
        return nullptr;
    }

    // Finds the download guide among the top-level windows: a visible popup that contains a label.
    // It returns null while the guide is closed, which lets the tests use it to wait for opening.
    QWidget *guide() const
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->windowType() == Qt::Popup && window->findChild<QLabel *>() && window->isVisible())
                return window;
        }
        return nullptr;
    }

    // The panel's name is not the name of the sent call: the call is "lumoIpcCall", and the record
    // inside it names "showSendMyDevicePanel". Only calls that match both are returned, as their
    // argument maps, in the order sent.
    QList<std::map<std::string, std::string>> sendCalls() const
    {
        QList<std::map<std::string, std::string>> found;
        for (const test::SentCall &call : m_calls) {
            const auto record = call.as<ardo::lumo::LumoIpcArg>();
            if (call.method == "lumoIpcCall" && record.method == "showSendMyDevicePanel")
                found << record.argMap;
        }
        return found;
    }

    // The fake channel is made once and given this list's address, so init empties the list in
    // place and keeps the channel attached.
    QVector<test::SentCall> m_calls;
    std::optional<test::TabbedWindow> m_window;
    ZDrovTabBarImpl *m_bar = nullptr;

private slots:
    void initTestCase()
    {
        // The module and the plugins are loaded before init makes the first window, so that its
        // bar is built with them in place.
        QVERIFY(test::loadPanelStandIn(WorkAreaModule));
        QTRY_VERIFY(ZPluginManager::getInstance()->isLoadFinished());
        drovApp->cloudService()->setChannel(std::make_unique<test::FakeCloudChannel>(&m_calls));
    }

    void init()
    {
        m_calls.clear();
        m_bar = qobject_cast<ZDrovTabBarImpl *>(m_window.emplace()->tabBar());
        QVERIFY(m_bar);
        m_window->addTab("Start", ZDrovPage::pageStartPage);
        QVERIFY(entry("CrossTerminalBtn"));
        // Waits until the button is really on screen, as several tests read its geometry straight
        // away.
        EVENTUALLY(entry("CrossTerminalBtn")->isVisible());
    }

    void cleanup() { m_window.reset(); }

    void entriesStandInTheirOrder()
    {
        QWidget *crossTerminal = entry("CrossTerminalBtn");
        QWidget *appMarket = entry("RightAppMarketBtn");
        QWidget *mobile = mobileButton();
        QVERIFY(appMarket && mobile);
        for (QWidget *button : {crossTerminal, appMarket, mobile}) {
            EVENTUALLY(button->isVisible());
            QVERIFY(!button->toolTip().isEmpty());
            QVERIFY(!qobject_cast<QAbstractButton *>(button)->icon().isNull());
        }
        QCOMPARE(appMarket->toolTip(), QString("App Market"));
        // The work area's module stands in for the file list, which is not made.
        for (const auto *button : m_bar->findChildren<ZDrovTabFileListButton *>())
            QVERIFY(button->property("qtspyName").toString() != "DrovTabBar_fileListBtn");
        // Compares the left edges, which are final only after the layout has run, hence the wait.
        // From left to right the order is cross-device, app market, phone.
        EVENTUALLY(crossTerminal->x() < appMarket->x() && appMarket->x() < mobile->x());
        QCOMPARE(mobile->size(), ZLiteStyle::dpiScaledSize(QSize(24, 24)));
    }

    void theCrossDevicePanelDropsFromItsButton()
    {
        QStringList &calls = test::panelStandInCalls(WorkAreaModule);
        calls.clear();
        QWidget *button = entry("CrossTerminalBtn");
        QTest::mouseClick(button, Qt::LeftButton);
        // The frameHeight of 1 must not reach the panel: the bar replaces it with the window's
        // height. The entry "menu" is passed on, while the click has none, which leaves two spaces
        // before "frameHeight" in its expected line.
        m_bar->showCrossTerminalPanel("tabbar", {{"entry", "menu"}, {"frameHeight", 1}});
        const QString anchor = rectText(globalRect(button));
        const QString height = QString::number(m_window->get()->height());
        QCOMPARE(calls.filter("popupCrossTerminalPanel"),
                 QStringList({"popupCrossTerminalPanel CrossTerminalBtn " + anchor + "  frameHeight=" + height,
                              "popupCrossTerminalPanel tabbar " + anchor + " menu frameHeight=" + height}));
    }

    void aFailedPanelOpensTheTabListInItsPlace()
    {
        m_window->addTab("a");
        QWidget *crossTerminal = entry("CrossTerminalBtn");
        // The place is noted before the failure is signalled, because the button is hidden then
        // and the file list button has to take exactly its geometry.
        const QRect place = crossTerminal->geometry();
        emit ZDrovCrossTerminalPanelProxy::instance()->sigCrossTerminalPanelInitFailed();
        QVERIFY(crossTerminal->isHidden());
        ZDrovTabFileListButton *list = nullptr;
        for (auto *button : m_bar->findChildren<ZDrovTabFileListButton *>()) {
            if (button->property("qtspyName").toString() == "DrovTabBar_fileListBtn")
                list = button;
        }
        QVERIFY(list);
        QCOMPARE(list->geometry(), place);
        auto *menu = m_bar->findChild<TabListMenu *>();
        QVERIFY(menu);
        EVENTUALLY(menu->isVisible());
        menu->close();
    }

    void theEntryControlHidesAndShowsEntries_data()
    {
        // The first column is the entry's name in the settings, the second the button's object
        // name. They differ: "drovAppmarketBtn" controls "RightAppMarketBtn".
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("button");
        QTest::newRow("cross device") << "crossTerminalBtn"
                                      << "CrossTerminalBtn";
        QTest::newRow("app market") << "drovAppmarketBtn"
                                    << "RightAppMarketBtn";
    }

    void theEntryControlHidesAndShowsEntries()
    {
        QFETCH(QString, entry);
        QFETCH(QString, button);
        if (entry == "crossTerminalBtn" && ZDrovCrossTerminalPanelProxy::instance()->isOpenTabManagerPanelEnabled())
            QSKIP("The tab manager's panel follows the entry control itself");
        // QFETCH has declared a local variable named entry, which hides the method of that name;
        // this-> reaches the method.
        QWidget *widget = this->entry(button);
        QVERIFY(widget);
        EVENTUALLY(widget->isVisible());
        zrt::ZCommonSettings settings;
        // For the app market the key is "EntryControl/entry/drovAppmarketBtn/hide". Nothing else
        // is called: the bar has to notice the change itself, so the result is awaited.
        settings.setValue("EntryControl/entry/" + entry + "/hide", true);
        EVENTUALLY(widget->isHidden());
        // A new tab, with the scroll arrows shown or not, leaves it hidden.
        m_window->addTab("b");
        QVERIFY(widget->isHidden());
        settings.setValue("EntryControl/entry/" + entry + "/hide", false);
        EVENTUALLY(widget->isVisible());

        // The bar's slot takes the entry control's report by name too.
        for (const bool hidden : {true, false}) {
            // The slot gets the name without the "EntryControl/" in front, such as
            // "entry/drovAppmarketBtn". The call takes effect at once, so no wait follows, and the
            // last round leaves the entry shown.
            QVERIFY(QMetaObject::invokeMethod(m_bar, "onEntryControlUpdate", Q_ARG(bool, hidden),
                                              Q_ARG(QString, "entry/" + entry), Q_ARG(QString, "deployment")));
            QCOMPARE(widget->isHidden(), hidden);
        }
    }

    void thePhoneOpensTheDownloadGuideBelowIt()
    {
        QAbstractButton *mobile = mobileButton();
        QVERIFY(mobile);
        EVENTUALLY(mobile->isVisible());
        // Other tests may have posted this event already, so the count is taken first and only the
        // increase is checked.
        const int before = test::postedEvents("pdf_dialog_click").size();
        QTest::mouseClick(mobile, Qt::LeftButton);
        EVENTUALLY(guide() != nullptr);
        QWidget *first = guide();
        const QWidget *card = first->findChild<QFrame *>();
        QVERIFY(card);
        const QRect cardRect = globalRect(card);
        const QRect buttonRect = globalRect(mobile);
        // QRect::right() is left + width - 1, so 1 is added to get the true edge. At scale 1, a
        // button at x 100 wants the card to end at 124, flush with the button's 24 pixels.
        QCOMPARE(cardRect.right() + 1, buttonRect.left() + ZLiteStyle::scaled(24));
        // bottom() is one short in the same way: a button at y 10 with height 24 has bottom 33,
        // and the card starts at 34, with no gap.
        QCOMPARE(cardRect.top(), buttonRect.bottom() + 1);

        // A click outside closes it; the next click shows the same guide again.
        QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(-20, -20));
        // Closing must only hide the guide: the pointer is used again below, where the next click
        // has to bring back the same object.
        EVENTUALLY(!first->isVisible());
        QTest::mouseClick(mobile, Qt::LeftButton);
        EVENTUALLY(guide() == first);
        first->close();

        const QList<QVariantMap> clicks = test::postedEvents("pdf_dialog_click");
        // Two clicks on the phone make two events; closing the guide posts none.
        QCOMPARE(clicks.size(), before + 2);
        QCOMPARE(clicks.last(),
                 (QVariantMap{{"funcname", "mobilelead"}, {"dialogname", "homepage"}, {"button", "mobile"}}));
    }

    void theAppMarketsHoverTellsWhatTheWindowShows()
    {
        auto *button = qobject_cast<ZDrovTabFileListButton *>(entry("RightAppMarketBtn"));
        QVERIFY(button);
        emit button->hover();
        // The first hover happened on the start page and reports "homepage"; with this tab added,
        // the second reports "other".
        m_window->addTab("Help");
        emit button->hover();
        const QList<QVariantMap> hovers = test::postedEvents("toprightentrance_dbp");
        QVERIFY(hovers.size() >= 2);
        // Counted from the end, since the log may hold hovers from before this test: the last but
        // one is the hover on the start page.
        QCOMPARE(hovers.at(hovers.size() - 2).value("from").toString(), QString("homepage"));
        QCOMPARE(
            hovers.last(),
            (QVariantMap{
                {"action", "hover"}, {"app", "pc"}, {"from", "other"}, {"comp", "public"}, {"page", "component"}}));
    }

    void sendToDeviceAttachesToTheCrossDeviceButton()
    {
        QWidget *crossTerminal = entry("CrossTerminalBtn");
        EVENTUALLY(globalRect(crossTerminal).isValid());
        m_bar->showSendMyDevicePanel("drovtab_menu", "f-17", "Report.pdf", "/r/Report.pdf", "2048");
        const auto sent = sendCalls();
        // init has emptied the list of calls, so exactly one means that the request was sent once
        // and not repeated.
        QCOMPARE(sent.size(), 1);
        const QRect anchor = globalRect(crossTerminal);
        // All values are strings, the numbers too, and the position is the button's rectangle in
        // screen coordinates. Comparing whole maps means that a missing or additional key fails as
        // well as a wrong value.
        const std::map<std::string, std::string> expected{{"src", "drovtab_menu"},
                                                          {"fileId", "f-17"},
                                                          {"fileName", "Report.pdf"},
                                                          {"filePath", "/r/Report.pdf"},
                                                          {"fileSize", "2048"},
                                                          {"posX", std::to_string(anchor.x())},
                                                          {"posY", std::to_string(anchor.y())},
                                                          {"posWidth", std::to_string(anchor.width())},
                                                          {"posHeight", std::to_string(anchor.height())}};
        QCOMPARE(sent.first(), expected);
    }
};

// The sandbox and the screen exist before EntriesApplication is constructed, so its settings go to
// the test's own folders and its windows to the test's own screen.
DROV_APP_TEST_MAIN(ClassicEntriesTest, EntriesApplication)
#include "tst_classicentries.moc"
