#include "zpagediscardmanager.h"

#include "app/zdrovapplication.h"
#include "dozovov/remote/zlantrel.h"
#include "mainwindow/zdrovmainwindow.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"
#include "util/settings/zdrovsettings.h"
#include "zdrovpage.h"
#include "zdrovsubpage.h"

namespace {

constexpr qint64 RemoteProject = 139;
constexpr qint64 RemoteGroup = 59668;
constexpr std::chrono::minutes DiscardInterval(5);

bool isAllowedLocally()
{
    ZDrovCommonSettings settings;
    settings.beginGroup("discardPage");
    return settings.value("enablePageDiscard", true).toBool();
}

} // namespace

ZPageDiscardManager::ZPageDiscardManager(QObject *parent)
    : QObject(parent)
{
    m_discardTimer.setInterval(DiscardInterval);
    connect(&m_discardTimer, &QTimer::timeout, this, &ZPageDiscardManager::onDiscardPages);
    if (ZLantrel *remote = ZLantrel::getInstance())
        remote->addWatch(RemoteProject, RemoteGroup, this, &ZPageDiscardManager::onZlantrelChange);
}

void ZPageDiscardManager::onZlantrelChange(qlonglong projectId, qlonglong)
{
    if (projectId != RemoteProject)
        return;
    const bool enabled = ZLantrel::groupConfig(RemoteGroup, RemoteProject)["isCloudPageDiscardEnable"].toBool();
    if (std::exchange(m_cloudPageDiscardEnabled, enabled) == enabled)
        return;
    if (!enabled)
        m_discardTimer.stop();
    else if (isAllowedLocally())
        m_discardTimer.start();
}

void ZPageDiscardManager::onDiscardPages()
{
    if (!drovApp)
        return;
    for (const ZDrovMainWindow *window : drovApp->drovMainWindows()) {
        const ZDrovTabBar *tabBar = window->tabBar();
        for (int i = 0; tabBar && i < tabBar->count(); ++i) {
            const ZDrovTab *tab = tabBar->tabAt(i);
            ZDrovPage *page = tab && !tab->isLock() && tab->subPage() ? tab->subPage()->page() : nullptr;
            if (page && page->canDiscard())
                page->discardPage();
        }
    }
}
