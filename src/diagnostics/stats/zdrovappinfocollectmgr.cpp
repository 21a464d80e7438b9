#include "zdrovappinfocollectmgr.h"

#include "app/zdrovapplication.h"
#include "dozovov/stats/zapplifeinfohelper.h"
#include "dozovov/stats/zdcinfocdetail.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/x11/windows.h"
#include "pagetypename.h"
#include "startup/core/zdrovstartup.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabbar/subtabbar/zdrovsubtabbar.h"
#include "tabs/tab/zdrovtab.h"
#include "util/settings/zdrovutils.h"
#include "zrt/settings.h"

#include <QDate>

namespace {

constexpr int MsPerSecond = 1000;
constexpr int EndEventWaitMs = 1000;
constexpr int ShowsPerReport = 10;

zrt::ZCommonSettings dailyRecord()
{
    zrt::ZCommonSettings settings;
    settings.beginGroup("infoRec");
    return settings;
}

// Adds to changes the day's new maximum of name, if value is one.
void recordDailyMax(const zrt::ZCommonSettings &record, const QString &name, int value, int &cachedMax,
                    QVariantMap &changes)
{
    if (value <= cachedMax)
        return;
    cachedMax = value;
    if (record.value(name, 0).toInt() < value)
        changes.insert(name, value);
}

// A dialog of a document process counts, through the main window that owns it.
bool isApplicationActive()
{
    for (const ZDrovMainWindow *window : drovApp->drovMainWindows()) {
        if (window && window->centralArea() && window->isActiveWindow())
            return true;
    }
    return os::windowProcessId(os::ownerWindow(os::activeWindow())) == QCoreApplication::applicationPid();
}

bool isBeingRecovered(const ZDrovTab *tab)
{
    const ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(tab);
    return window && window->tabBar() && window->tabBar()->isRecoveringFixedTabs();
}

void postTabLockedEvent(const ZDrovTab *tab, bool locked)
{
    dozovov::postEvent("zdrovane_tab_locked",
                       {{"pagetype", pageTypeName(tab->subPage())}, {"locktype", locked ? "locked" : "unlock"}});
}

} // namespace

ZDrovAppInfoCollectMgr::ZDrovAppInfoCollectMgr(QObject *parent)
    : QObject(parent)
{
    m_lifeTime.start();
    m_interval.start();
    if (drovApp)
        connect(drovApp, &ZDrovApplication::mainWindowAdded, this, &ZDrovAppInfoCollectMgr::onMainWindowAdded);
}

void ZDrovAppInfoCollectMgr::onMainWindowAdded(ZDrovMainWindow *window)
{
    using Self = ZDrovAppInfoCollectMgr;
    m_maxWindowCount = qMax(m_maxWindowCount, drovApp->drovMainWindows().size());
    if (!window)
        return;

    if (const ZDrovSubPages *subPages = window->centralArea() ? window->centralArea()->subPages() : nullptr) {
        connect(subPages, &ZDrovSubPages::subPageAdded, this, &Self::onSubPageAdd, Qt::UniqueConnection);
        connect(subPages, &ZDrovSubPages::subPageActivated, this, &Self::onSubPageActive, Qt::UniqueConnection);
    }
    if (const ZDrovTabBar *bar = window->tabBar()) {
        // The bar may make a sub page's tab only later.
        connect(bar, &ZDrovTabBar::tabAddFinished, this, &Self::updateTabMaxRecords, Qt::UniqueConnection);
        connect(bar, &ZDrovTabBar::tabDragBegin, this, &Self::onTabDragBegin, Qt::UniqueConnection);
        connect(bar, &ZDrovTabBar::tabLockChanged, this, &Self::onTabLockChanged, Qt::UniqueConnection);
        connect(bar, &ZDrovTabBar::tabMoveFinished, this, &Self::onTabMoveFinished, Qt::UniqueConnection);
    }
}

void ZDrovAppInfoCollectMgr::onSubPageActive(ZDrovSubPage *subPage)
{
    if (subPage)
        switchCurrentType(subPage->pageType());
}

void ZDrovAppInfoCollectMgr::updateCurrentPageType(ZDrovMainWindow *window)
{
    const ZDrovCentralArea *area = drovApp && window && isApplicationActive() ? window->centralArea() : nullptr;
    const ZDrovPage *page = area ? area->currentPage() : nullptr;
    switchCurrentType(page ? int(page->type()) : NoType);
}

void ZDrovAppInfoCollectMgr::switchCurrentType(int type)
{
    if (type == m_currentType)
        return;
    accumulateActiveTime();
    m_currentType = type;
    m_interval.start();
}

void ZDrovAppInfoCollectMgr::accumulateActiveTime()
{
    if (m_currentType == NoType)
        return;
    const qint64 seconds = m_interval.elapsed() / MsPerSecond;
    for (ActiveTime &time : m_activeTimes) {
        if (time.type == m_currentType) {
            time.seconds += seconds;
            return;
        }
    }
    m_activeTimes.append({m_currentType, seconds});
}

void ZDrovAppInfoCollectMgr::closeActiveTiming()
{
    if (m_activeTimes.isEmpty())
        accumulateActiveTime();
}

QString ZDrovAppInfoCollectMgr::activeTimeText() const
{
    QStringList entries;
    for (const auto &[type, seconds] : m_activeTimes)
        entries << ZDrovPage::convertWidgetType(ZDrovPage::WidgetType(type)) + '|' + QString::number(seconds);
    return entries.join(';');
}

void ZDrovAppInfoCollectMgr::onSubPageAdd(ZDrovSubPage *)
{
    ++m_subPageAddCount;
    updateTabMaxRecords();
}

void ZDrovAppInfoCollectMgr::updateTabMaxRecords()
{
    if (!drovApp)
        return;
    int total = 0;
    int locked = 0;
    for (const ZDrovMainWindow *window : drovApp->drovMainWindows()) {
        const ZDrovTabBar *bar = window ? window->tabBar() : nullptr;
        for (int index = 0; bar && index < bar->count(); ++index) {
            if (const ZDrovTab *tab = bar->tabAt(index)) {
                ++total;
                locked += tab->isLock();
            }
        }
    }
    // The maxima that grow together are stored in one write.
    zrt::ZCommonSettings record = dailyRecord();
    QVariantMap changes;
    recordDailyMax(record, "tab_max", total, m_maxTabs, changes);
    recordDailyMax(record, "tab_lk_max", locked, m_maxLockedTabs, changes);
    recordDailyMax(record, "tab_ulk_max", total - locked, m_maxUnlockedTabs, changes);
    if (!changes.isEmpty())
        record.setValues(changes);
}

int ZDrovAppInfoCollectMgr::indexInSendingBar(const QWidget *widget) const
{
    auto *tab = qobject_cast<ZDrovTab *>(const_cast<QWidget *>(widget));
    if (!tab)
        return NoIndex;
    if (ZDrovUtils::isTabBar2024Enabled()) {
        const auto *bar = qobject_cast<ZDrovTabBar *>(sender());
        return bar ? bar->indexOf(tab) : NoIndex;
    }
    const auto *strip = qobject_cast<ZDrovSubTabBar *>(tab->parentWidget());
    return strip ? strip->tabs().indexOf(tab) : NoIndex;
}

void ZDrovAppInfoCollectMgr::onTabDragBegin(const QWidget *tab)
{
    if (m_dragIndex == NoIndex)
        m_dragIndex = indexInSendingBar(tab);
}

void ZDrovAppInfoCollectMgr::onTabMoveFinished(ZDrovTab *tab)
{
    const int index = indexInSendingBar(tab);
    if (index == NoIndex)
        return;
    const int from = std::exchange(m_dragIndex, NoIndex);
    if (from == NoIndex || from == index)
        return;
    dozovov::postEvent("zdrovane_tab_moved", {{"pagetype", pageTypeName(tab->subPage())}});
    ++m_moveCount;
}

void ZDrovAppInfoCollectMgr::onTabLockChanged(ZDrovTab *tab, bool locked)
{
    if (!drovApp || !tab)
        return;
    if (!locked || !isBeingRecovered(tab))
        postTabLockedEvent(tab, locked);
    if (locked)
        ++m_lockCount;
    updateTabMaxRecords();
}

void ZDrovAppInfoCollectMgr::sendAppSurviveInfo()
{
    if (!drovApp)
        return;
    ZDcFields fields = {{"totaltime", QString::number(m_lifeTime.elapsed() / MsPerSecond)},
                        {"activetime", activeTimeText()},
                        {"maxwndcount", QString::number(m_maxWindowCount)},
                        {"tabcount", QString::number(m_subPageAddCount)},
                        {"tabmovecount", QString::number(m_moveCount)},
                        {"tablockcount", QString::number(m_lockCount)}};
    if (const ZDrovStartup *startup = drovApp->startupInfo())
        fields.insert("multicomponent", startup->independentAppTypeDescriptionInfo());

    const QString appName = QCoreApplication::applicationName();
    ZAppLifeInfoHelper::sendEnd(appName);
    dozovov::postEvent("zdrovane_app_survive", fields);
    ZDcInfoC::instance()->postAppEndEvent(EndEventWaitMs);

    ZDcFields end;
    if (appName.toLower() == "ardooffice" && ZDcInfoCDetail::getInfoCollectAppSEDW(end, false, appName.toLower()))
        dozovov::postEvent("tob_public_active_end", end);
}

void ZDrovAppInfoCollectMgr::sendTabCoexistInfo()
{
    zrt::ZCommonSettings record = dailyRecord();
    const QDate day = record.value("dt").toDate();
    if (day == QDate::currentDate())
        return;
    // Maxima stored before the record had a day were taken today, in this run: they are today's, not a past day's.
    if (!day.isValid()) {
        record.setValue("dt", QDate::currentDate());
        return;
    }

    if (const int tabs = record.value("tab_max").toInt(); tabs > 0) {
        dozovov::postEvent("zdrovane_tab_coexist",
                           {{"maxtabscount", QString::number(tabs)},
                            {"lockedtabscount", QString::number(record.value("tab_lk_max").toInt())},
                            {"unlockedtabscount", QString::number(record.value("tab_ulk_max").toInt())},
                            {"behaviordate", day.toString("yyyy-MM-dd")}});
        record.remove({});
    }
    record.setValue("dt", QDate::currentDate());
}

void ZDrovAppInfoCollectMgr::postFileTagShow(const QString &type)
{
    if (ZDcInfoCDetail::randomHit(1, ShowsPerReport))
        dozovov::postEvent("filetagattribute_show", {{"type", type}});
}

void ZDrovAppInfoCollectMgr::postFileTagTextLinkShow(const QString &type, const QString &tag)
{
    if (ZDcInfoCDetail::randomHit(1, ShowsPerReport))
        dozovov::postEvent("filetagattribute_textlink_show", {{"type", type}, {"tag", tag}});
}

void ZDrovAppInfoCollectMgr::postFileTagTextLinkClick(const QString &type, const QString &tag)
{
    dozovov::postEvent("filetagattribute_textlink_click", {{"type", type}, {"tag", tag}});
}
