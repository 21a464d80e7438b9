#include "testactions.h"

#include "app/zdrovapplication.h"
#include "dozovov/core/callbyname.h"
#include "mainwindow/window/eventtracing.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpage.h"
#include "simulatedclick.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"

namespace {

ZDrovMainWindow *currentWindow()
{
    return drovApp ? drovApp->currentDrovMainWindow() : nullptr;
}

ZDrovTabBar *currentTabBar()
{
    return currentWindow() ? currentWindow()->tabBar() : nullptr;
}

ZDrovTab *visibleTab(const ZDrovTabBar *bar, const QString &index)
{
    return bar->visibleTabAt(int(index.toUInt()));
}

bool newTab(const QStringList &)
{
    ZDrovTabBar *bar = currentTabBar();
    if (bar)
        bar->newTab({}, nullptr);
    return bar;
}

bool closeTab(const QStringList &arguments)
{
    const ZDrovTabBar *bar = currentTabBar();
    if (!bar)
        return false;
    if (ZDrovTab *tab = arguments.isEmpty() ? bar->currentTab() : visibleTab(bar, arguments.first()))
        tab->tryClose();
    return true;
}

bool changeTab(const QStringList &arguments)
{
    const ZDrovTabBar *bar = currentTabBar();
    const ZDrovTab *tab = bar && arguments.size() == 1 ? visibleTab(bar, arguments.first()) : nullptr;
    if (tab)
        postSimulatedClick(tab->mapToGlobal(tab->rect().center()) * tab->devicePixelRatioF());
    return tab;
}

bool callCurrentPage(const char *method, const QStringList &arguments)
{
    const ZDrovTab *tab = currentTabBar() ? currentTabBar()->currentTab() : nullptr;
    ZDrovPage *page = tab && tab->subPage() ? tab->subPage()->page() : nullptr;
    if (!page || arguments.size() != 1)
        return false;
    const int type = ZDrovPage::convertWidgetType(arguments.first());
    return dozovov::callByName(page, method, Qt::QueuedConnection, Q_ARG(int, type));
}

bool changeNewDocTab(const QStringList &arguments)
{
    return callCurrentPage("setTabType", arguments);
}

bool newDoc(const QStringList &arguments)
{
    return callCurrentPage("testNewDocument", arguments);
}

bool createFiles(const QStringList &names, ZDrovPage::WidgetType type)
{
    ZDrovMainWindow *window = currentWindow();
    if (window)
        window->notifyNewFiles(names, type, ZDrovPage::ActivateLast, {}, false);
    return window;
}

bool newFile(const QStringList &arguments)
{
    return !arguments.isEmpty() && createFiles(arguments, ZDrovPage::invalidWidgetType);
}

bool newFileByType(const QStringList &arguments)
{
    return !arguments.isEmpty() && createFiles({QString()}, ZDrovPage::convertWidgetType(arguments.first()));
}

bool openFile(const QStringList &arguments)
{
    ZDrovMainWindow *window = currentWindow();
    if (!window || arguments.isEmpty())
        return false;
    window->notifyOpenFiles(arguments, ZDrovPage::ActivateLast, nullptr, {}, true, ZDrovMainWindow::OpenMode::None);
    return true;
}

bool closeApp(const QStringList &)
{
    if (!drovApp)
        return false;
    // A listener times the close from here.
    EventTracing::writeMilestone(EventTracing::Milestone::TestRunnerStep);
    if (ZDrovMainWindow *window = currentWindow())
        window->onCloseBtnClicked();
    return true;
}

bool quitApp(const QStringList &)
{
    QCoreApplication::quit();
    return drovApp;
}

} // namespace

TestActionFunction findTestAction(const QString &name)
{
    static const QHash<QString, TestActionFunction> actions = {
        {"newtab", newTab},
        {"closetab", closeTab},
        {"changetab", changeTab},
        {"changenewdoctab", changeNewDocTab},
        {"newdoc", newDoc},
        {"newfile", newFile},
        {"newfilebytype", newFileByType},
        {"openfile", openFile},
        {"closeapp", closeApp},
        {"quitapp", quitApp},
    };
    return actions.value(name);
}
