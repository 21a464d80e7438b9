#include "dozovov/app/zthreadtiming.h"
#include "dozovov/theme/zdrawhelper.h"
#include "mainwindow/taskbar/taskbaricons.h"
#include "mainwindow/taskbar/zdrovtaskbarregister.h"
#include "mainwindow/taskbar/zdrovx11taskbar.h"
#include "os/x11/windows.h"
#include "pages/model/zdrovstartpageproxysubpage.h"
#include "support/eventually.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"
#include "tabs/tab/zdrovtab.h"
#include "util/settings/zdrovsettings.h"
#include "zrt/product.h"

namespace {

QImage picture(const QIcon &icon)
{
    return icon.pixmap(48).toImage();
}

QString appId(const test::TabbedWindow &window)
{
    return window->property(ZDrovX11Taskbar::AppIdProperty).toString();
}

} // namespace

class TestTaskbarRegister : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ZDrovSettings().setValue("Application Settings/taskbar_thumb_tabchange_integration_mode", true);
        drovApp->getThreadTiming()->notifyThreadTiming();
    }

    void laterWindowsGetIdsOfTheirOwnButShareTheClass()
    {
        const test::TabbedWindow first;
        first.addTab("a");
        QCOMPARE(appId(first), QString());
        first.addTab("b");
        BECOMES(appId(first), "Tolvane.Rizoze." + drovApp->getAppUserModelID());

        const test::TabbedWindow second;
        second.addTab("c");
        QVERIFY(appId(second).startsWith("Tolvane.Rizoze.ArdoOffice."));
        QCOMPARE(os::windowClass(second->winId()).name, os::windowClass(first->winId()).name);
        QVERIFY(!ZDrovTaskbarRegister::isMultiTaskbarMode());
    }

    void titleFollowsTheCurrentTab()
    {
        const test::TabbedWindow window;
        const auto title = [&] { return os::windowTitle(window->winId()); };
        const QString suite = zrt::product::brandLogoString("BrandArdoOffice");
        BECOMES(title(), suite);
        ZDrovSubPage *plan = window.addTab("Plan");
        BECOMES(title(), "Plan - " + suite);
        // The start tab bears the suite's name, which the title gives once.
        ZDrovSubPage *start = window->centralArea()->startPageProxySubPage();
        QCOMPARE(start->getTab()->titleText(), suite);
        start->activate({}, true);
        BECOMES(title(), suite);
        ZDrovSubPage *notes = window.addTab("Notes");
        plan->setWindowTitle("Budget");
        BECOMES(title(), "Notes - " + suite);
        notes->close();
        BECOMES(title(), "Budget - " + suite);
        plan->close();
        BECOMES(title(), suite);
    }

    void iconCarriesTheBadgeOfTheCurrentPage()
    {
        const test::TabbedWindow window;
        const QImage plain = picture(QApplication::windowIcon());
        QVERIFY(!plain.isNull());
        ZDrovSubPage *help = window.addTab("Help");
        QCOMPARE(picture(window->windowIcon()), plain);

        window.addTab("Sheet", ZDrovPage::pageCalq);
        EVENTUALLY(picture(window->windowIcon()) != plain);
        const QImage sheet = picture(window->windowIcon());
        window.addTab("Talk", ZDrovPage::pageSlyd);
        EVENTUALLY(picture(window->windowIcon()) != sheet);
        help->activate();
        BECOMES(picture(window->windowIcon()), plain);
    }

    void everyApplicationHasAnIcon()
    {
        using AppType = ZDrovStartup::IndependentAppType;
        QCOMPARE(independentWindowIconPath(AppType::Spreadsheet, "BlackGold2"), ":/icons/calq_format_blackgold.ico");
        for (int type = 0; type <= int(AppType::MindMap); ++type) {
            for (const char *choice : {"", "blackgold"}) {
                QVERIFY(!ZDrawHelper::loadIcoIcon(applicationIconPath(AppType(type), choice)).isNull());
                QVERIFY(!ZDrawHelper::loadIcoIcon(independentWindowIconPath(AppType(type), choice)).isNull());
            }
        }
    }
};

DROV_APP_TEST_MAIN(TestTaskbarRegister, test::ShellApplication)
#include "tst_taskbarregister.moc"
