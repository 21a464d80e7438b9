#include "dozovov/plugin/zpluginmanager.h"
#include "support/eventually.h"
#include "support/recorded.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/core/zdrovtabbar2024_p.h"
#include "util/widgets/zdrovtabfilelistbutton.h"

namespace {

using Bar = ZDrovTabBar2024;
using Private = ZDrovTabBar2024Private;

} // namespace

// The 2024 bar's app-market button, in an installation without the app market's module.
class TestAppMarketButton : public QObject
{
    Q_OBJECT

    Private *d() const { return Private::get(m_bar); }

    // A panel as the app market's module gives one, watched by the bar.
    QWidget *openPanel() const
    {
        auto *panel = new QWidget(m_button, Qt::Popup);
        panel->resize(200, 100);
        panel->show();
        // Installed after the panel is shown, so the bar gets the panel's later events, its
        // closing among them, but not its first showing.
        panel->installEventFilter(m_bar);
        d()->entries.appMarketPanel = panel;
        return panel;
    }

    // Owns the window that the two pointers below lead into. They are valid only from init() to
    // cleanup().
    std::optional<test::TabbedWindow> m_window;
    Bar *m_bar = nullptr;
    ZDrovTabFileListButton *m_button = nullptr;

private slots:
    void initTestCase()
    {
        // Set before init() builds the first window, so that every bar here is made with the
        // switch on.
        test::setSwitches({{"StartpageAppMarket", true}});
        QTRY_VERIFY(ZPluginManager::getInstance()->isLoadFinished());
    }

    void init()
    {
        m_bar = qobject_cast<Bar *>(m_window.emplace()->tabBar());
        QVERIFY(m_bar);
        m_window->addTab("Start", ZDrovPage::pageStartPage);
        m_button = qobject_cast<ZDrovTabFileListButton *>(d()->entries.appMarketButton);
        QVERIFY(m_button);
        EVENTUALLY(m_button->isVisible());
    }

    void cleanup() { m_window.reset(); }

    void buttonStandsLastWithItsLook()
    {
        QCOMPARE(m_button->objectName(), "RightAppMarketBtn");
        QCOMPARE(m_button->toolTip(), "App Market");
        QVERIFY(!m_button->icon().isNull());
        const QLayout *commercial = d()->subLayout(Bar::CommercialLayout);
        QCOMPARE(d()->widgetAt(commercial->count() - 1, Bar::CommercialLayout), m_button);
    }

    void clickAsksForThePanelUntilOneIsOpen()
    {
        // Without the app market's module no panel comes, and each click asks again.
        const auto asked = [] { return test::logText().count("popupAppMarketPanel, m_appMarketPanelImpl is nullptr"); };
        // The log keeps earlier messages, so only the growth since this count says anything.
        const int before = asked();
        QTest::mouseClick(m_button, Qt::LeftButton);
        QTest::mouseClick(m_button, Qt::LeftButton);
        QCOMPARE(asked(), before + 2);
        QVERIFY(!d()->entries.appMarketPanel);

        // The press on the button closes an open panel, and its click then leaves it closed.
        QPointer<QWidget> panel = openPanel();
        // The pointer's place decides what closing means, and the system may move it with a delay,
        // hence the wait before the panel is closed.
        QCursor::setPos(globalRect(m_button).center());
        EVENTUALLY(globalRect(m_button).contains(QCursor::pos()));
        panel->close();
        // Closed with the pointer over the button, the panel is still remembered. The click that
        // follows clears it instead of asking, so the count stays at two more than before.
        QCOMPARE(d()->entries.appMarketPanel, panel);
        emit m_button->clicked();
        QVERIFY(!d()->entries.appMarketPanel);
        QCOMPARE(asked(), before + 2);

        // Closed elsewhere, the panel is forgotten, and the next click asks for it again.
        panel = openPanel();
        // Away from the button, closing alone clears the entry, and the next click makes the third
        // request.
        QCursor::setPos(globalRect(m_button).bottomRight() + QPoint(300, 300));
        EVENTUALLY(!globalRect(m_button).contains(QCursor::pos()));
        panel->close();
        QVERIFY(!d()->entries.appMarketPanel);
        emit m_button->clicked();
        QCOMPARE(asked(), before + 3);
        delete panel;
    }

    void hoverTellsWhatTheWindowShows()
    {
        emit m_button->hover();
        m_window->addTab("Help");
        emit m_button->hover();
        const QList<QVariantMap> hovers = test::postedEvents("toprightentrance_dbp");
        QVERIFY(hovers.size() >= 2);
        const QVariantMap start{
            {"action", "hover"}, {"app", "pc"}, {"from", "homepage"}, {"comp", "public"}, {"page", "component"}};
        // Earlier tests may have posted hovers as well, so the two made here are read from the end
        // of the list: the last but one with the start page showing, the last after "Help" was
        // added.
        QCOMPARE(hovers.at(hovers.size() - 2), start);
        QCOMPARE(hovers.last().value("from"), "other");
    }
};

DROV_APP_TEST_MAIN(TestAppMarketButton, test::ShellApplication)
#include "tst_appmarketbutton.moc"
