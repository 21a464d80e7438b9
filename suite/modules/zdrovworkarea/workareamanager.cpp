#include "workareamanager.h"

#include "app/zdrovapplication.h"
#include "backup/zdrovbackupmanager.h"
#include "backup/zdrovmainwinclosehandlerinproxy.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "pages/model/zdrovstartpageproxysubpage.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "restoring.h"
#include "tabbar/common/tablistmenu.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"

WorkAreaManager::WorkAreaManager(QObject *parent)
    : QObject(parent)
{
    // One action of the user's raises many signals.
    m_saveTimer.setSingleShot(true);
    connect(&m_saveTimer, &QTimer::timeout, this, [this] { m_store.save(m_tabs.fileText(m_windows)); });

    // These change what documents record of themselves, and the documents tell nobody.
    if (const ZDrovProcessHost *host = drovApp ? drovApp->processHost() : nullptr)
        connect(host, &ZDrovProcessHost::notifyDocCoopStatusChanged, this, &WorkAreaManager::saveAll);
    if (const zacctoutsdk::ZAccountSdkProxy *accounts = drovApp ? drovApp->getAccountSDK() : nullptr)
        connect(accounts, &zacctoutsdk::ZAccountSdkProxy::currentAccountChanged, this, &WorkAreaManager::saveAll);
}

void WorkAreaManager::notifyMainWindowAdd(ZDrovMainWindow *window)
{
    follow(window);
    if (std::exchange(m_started, true))
        return;
    // Not at once: the window may still be in the making, and restoring adds further ones.
    QTimer::singleShot(0, this, [this, first = QPointer(window)] { notifyMainWindowRecover(first); });
}

bool WorkAreaManager::notifyMainWindowRecover(ZDrovMainWindow *window)
{
    // Taken in any case, or they would come back after some later crash.
    const QVector<WindowRecord> leftovers = m_store.takeLeftovers();
    if (!drovApp->getBackupMgr()->hasCrash()) {
        saveAll();
        return false;
    }
    // A cloud document's copy is its account's: it comes back only once the service has said who is signed in, which
    // it has not at this point, and only for that account. One of an account that is signed out or another one's stays
    // in its folder, and its backup on the list, for a start of its own account. One whose link the launch has opened
    // comes back at once in place of the link's tab, before a download can take the place of its copy.
    const RestoreWanted local = [](const ZDrovWorkAreaRecoverItem &item) {
        return cloudCopyOwner(item.path).isEmpty() || isAskedForByLink(item);
    };
    QPointer<ZDrovMainWindow> first(window);
    QVector<RestoredWindow> windows;
    bool passedOver = false;
    bool restored = restoreWindows(leftovers, first, local, windows, &passedOver);
    restored = restoreUnshownBackups(window, local, &passedOver) || restored;
    saveAll();
    if (passedOver)
        restoreCloudCopiesLater(leftovers, first, windows, window);
    return restored;
}

void WorkAreaManager::restoreCloudCopiesLater(const QVector<WindowRecord> &leftovers, QPointer<ZDrovMainWindow> first,
                                              QVector<RestoredWindow> windows, QPointer<ZDrovMainWindow> window)
{
    ZCloudSvrProxy *service = drovApp->cloudService();
    if (!service)
        return;
    // A lasting login whose service did not outlive the crash signs in again first.
    if (!service->checkLumoRunning())
        service->checkLumoAutoLogin();
    service->whenLumoReady(this, [this, service, leftovers, first, windows, window](bool) mutable {
        ZLumoIpcLoginCache login;
        service->getUserLoginInfo(&login);
        if (!login.isLogined || login.userID.isEmpty())
            return;
        const RestoreWanted own = [account = login.userID](const ZDrovWorkAreaRecoverItem &item) {
            return cloudCopyOwner(item.path) == account;
        };
        bool passedOver = false;
        restoreWindows(leftovers, first, own, windows, &passedOver);
        if (ZDrovMainWindow *target = window ? window.data() : drovApp->currentDrovMainWindow())
            restoreUnshownBackups(target, own, &passedOver);
        saveAll();
    });
}

void WorkAreaManager::notifyOnMainWindowAboutToClose(ZDrovMainWindow *window)
{
    m_windows.removeAll(window);
    saveWindow(window);
}

void WorkAreaManager::follow(ZDrovMainWindow *window)
{
    if (!window || isFollowed(window))
        return;
    m_windows << window;

    // A tab that comes or goes, moves or is locked changes the places of others. A tab switch changes only the window's
    // current tab; the tab that comes to the front is taken again too, as it may have changed unseen.
    const ZDrovSubPages *subPages = window->centralArea()->subPages();
    const auto saveThisWindow = [this, window = QPointer(window)] { saveWindow(window); };
    connect(subPages, &ZDrovSubPages::subPageAdded, this, &WorkAreaManager::followSubPage);
    connect(subPages, &ZDrovSubPages::subPageAdded, this, saveThisWindow);
    connect(subPages, &ZDrovSubPages::subPageRemoved, this, saveThisWindow);
    connect(subPages, &ZDrovSubPages::subPageActivated, this, &WorkAreaManager::saveTab);
    connect(subPages, &ZDrovSubPages::subPageTitleChanged, this, &WorkAreaManager::saveTab);
    if (const ZDrovTabBar *bar = window->tabBar()) {
        connect(bar, &ZDrovTabBar::tabAddFinished, this, saveThisWindow);
        connect(bar, &ZDrovTabBar::tabMoveFinished, this, saveThisWindow);
        connect(bar, &ZDrovTabBar::tabLockChanged, this, saveThisWindow);
    }
    m_tabs.forget(window);
    for (ZDrovSubPage *subPage : subPages->subPageList())
        followSubPage(subPage);
}

void WorkAreaManager::followSubPage(ZDrovSubPage *subPage)
{
    saveTab(subPage);
    const auto *document = qobject_cast<ZDrovArdoSubPage *>(subPage);
    if (!document)
        return;
    // It is added again when it moves to another window.
    const auto saveOn = [&](auto signal) {
        connect(document, signal, this, &WorkAreaManager::saveSendingTab, Qt::UniqueConnection);
    };
    saveOn(&ZDrovArdoSubPage::docInfoUpdated);
    saveOn(&ZDrovArdoSubPage::dirtyChanged);
    saveOn(&ZDrovArdoSubPage::afterSave);
    saveOn(&ZDrovArdoSubPage::sigDocPathChanged);
    saveOn(&ZDrovArdoSubPage::sigFileLoadFinished);
    saveOn(&ZDrovArdoSubPage::sigCloudFileStateChanged);
    saveOn(&ZDrovArdoSubPage::sigCloudFileOnReadingModeChanged);
    connect(document, &QObject::destroyed, this, &WorkAreaManager::scheduleSave, Qt::UniqueConnection);
}

void WorkAreaManager::saveTab(const ZDrovSubPage *subPage)
{
    m_tabs.forget(subPage);
    scheduleSave();
}

void WorkAreaManager::saveSendingTab()
{
    saveTab(qobject_cast<ZDrovSubPage *>(sender()));
}

void WorkAreaManager::saveWindow(const ZDrovMainWindow *window)
{
    m_tabs.forget(window);
    scheduleSave();
}

void WorkAreaManager::saveAll()
{
    m_tabs.forgetAll();
    scheduleSave();
}

QVector<WindowRecord> WorkAreaManager::records() const
{
    QVector<WindowRecord> records;
    for (const ZDrovMainWindow *window : m_windows) {
        if (window)
            records << WindowRecord::of(window);
    }
    return records;
}

ZDrovWorkAreaData WorkAreaManager::getWorkAreaData(ZDrovMainWindow *window) const
{
    // The shell announces its first window only while that has no id.
    ZDrovWorkAreaData data;
    if (isFollowed(window))
        data.workAreaId = "default";
    return data;
}

ZDrovCloseHandler *WorkAreaManager::createMainWindowCloseHandler(ZDrovMainWindow *window)
{
    return new ZDrovMainWinCloseHandlerInProxy(window);
}

void WorkAreaManager::notifyNewDefaultWorkAreaWindow(bool)
{
    ZDrovMainWindow *window = drovApp->currentDrovMainWindow();
    if (!window)
        return drovApp->createDrovMainWindow();
    // A window that was prepared in the background has no page yet.
    const ZDrovCentralArea *area = window->centralArea();
    if (!area->currentPage() && area->startPageProxySubPage())
        area->startPageProxySubPage()->activate({}, true);
    window->showToFront();
}

QStringList WorkAreaManager::getAllRecoverFileList(int) const
{
    QStringList paths;
    for (const WindowRecord &window : records()) {
        for (const ZDrovWorkAreaRecoverItem &tab : window.tabs)
            paths << tab.path;
    }
    return paths;
}

int WorkAreaManager::getAllRecoverFileCount(int *count) const
{
    const int files = getAllRecoverFileList(0).size();
    if (count)
        *count = files;
    return files;
}

QObject *WorkAreaManager::notifyPopup(ZDrovMainWindow *window, const QRect &anchor)
{
    ZDrovTabBar *bar = window ? window->tabBar() : nullptr;
    if (!bar)
        return nullptr;
    // A list hides for a moment whenever a row is closed, so it lives until the next one comes.
    if (m_tabList) {
        m_tabList->hide();
        m_tabList->deleteLater();
    }

    QList<ZDrovTab *> tabs;
    for (int index = bar->count() - bar->flexibleTabCount(); index < bar->count(); ++index) {
        if (ZDrovTab *tab = bar->tabAt(index))
            tabs << tab;
    }
    auto *list = new TabListMenu(bar);
    list->setTabs(tabs, bar->currentTab());
    if (list->isEmpty()) {
        delete list;
        return nullptr;
    }
    // Above the button where there is no room below it, rather than over it.
    list->popup(anchor.bottomLeft(), anchor);
    m_tabList = list;
    return list;
}

void WorkAreaManager::notifyPopoff(ZDrovMainWindow *window)
{
    if (m_tabList && ZDrovApplication::findRelativeDrovMainWindow(m_tabList) == window)
        m_tabList->hide();
}
