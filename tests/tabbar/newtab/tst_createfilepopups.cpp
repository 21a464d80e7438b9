/*
 * Opens the create-file panel and menu from a split "+" button and checks where they appear. For
 * each test init() builds a window with a start tab and finds the button; the test asks the bar
 * for a popup, waits until a new top-level window is visible and compares global rectangles with
 * the button's.
 */
#include "support/eventually.h"
#include "support/recorded.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/core/zdrovtabbar2024_p.h"
#include "tabs/buttons/zdrovnewtabbutton.h"

#include <QScreen>

namespace {

using Bar = ZDrovTabBar2024;
using Private = ZDrovTabBar2024Private;

// Takes the first visible top-level window that is not the given one, a main window or a tooltip;
// null while there is none, so callers can poll it.
QWidget *visiblePopup(const QWidget *besides)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget != besides && widget->isVisible() && widget->isWindow() && widget->windowType() != Qt::ToolTip
            && !qobject_cast<ZDrovMainWindow *>(widget))
            return widget;
    }
    return nullptr;
}

} // namespace

// The 2024 bar's create-file menu and panel from a split "+", with the create-file module installed.
class TestCreateFilePopups : public QObject
{
    Q_OBJECT

    Private *d() const { return Private::get(m_bar); }

    std::optional<test::TabbedWindow> m_window;
    Bar *m_bar = nullptr;
    ZDrovNewTabButton *m_plus = nullptr;

private slots:
    // Set before the first window is built, since init() expects the button to have the split
    // style from the start.
    void initTestCase() { test::setSwitches({{"PDFDrovNewTabBtnUsingSplittedStyle", true}}); }

    void init()
    {
        m_bar = qobject_cast<Bar *>(m_window.emplace()->tabBar());
        QVERIFY(m_bar);
        m_window->addTab("Start", ZDrovPage::pageStartPage);
        m_plus = qobject_cast<ZDrovNewTabButton *>(d()->newTabButton.data());
        QVERIFY(m_plus && m_plus->isSplittedStyle());
        EVENTUALLY(m_plus->isVisible());
    }

    void cleanup() { m_window.reset(); }

    void panelStandsBelowPlusWithinTheScreen()
    {
        m_bar->showCreateFilePanel("test");
        QWidget *panel = nullptr;
        EVENTUALLY((panel = visiblePopup(m_window->get())) != nullptr);
        const QRect plus = globalRect(m_plus);
        const QRect placed = globalRect(panel);
        // Directly below the button: lower than its bottom edge, but by less than 30 pixels. Both
        // numbers are printed on failure.
        QVERIFY2(placed.top() > plus.bottom() && placed.top() - plus.bottom() < 30,
                 qPrintable(QString("%1 %2").arg(placed.top()).arg(plus.bottom())));
        QVERIFY(m_plus->screen()->availableGeometry().contains(placed.topLeft()));
        QVERIFY(d()->popupPlacers.contains(panel));

        // A panel that goes leaves no placement behind, whatever became of its anchor.
        const QObject *address = panel;
        // From here on the address serves only as a key for the lookup and is not dereferenced.
        delete panel;
        QVERIFY(!d()->popupPlacers.contains(address));
    }

    void menuOpensBelowTheArrow()
    {
        m_bar->showCreateFileMenu("test");
        QWidget *menu = nullptr;
        EVENTUALLY((menu = visiblePopup(m_window->get())) != nullptr);
        QVERIFY(d()->createFileMenuJustShown);
        QVERIFY(globalRect(menu).top() > globalRect(m_plus).bottom());
        menu->close();
    }
};

DROV_APP_TEST_MAIN(TestCreateFilePopups, test::ShellApplication)
#include "tst_createfilepopups.moc"
