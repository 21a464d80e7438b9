#include "zdrovtabbarimpl.h"

#include "app/zdrovapplication.h"
#include "diagnostics/stats/zdrovcloudcollectinfomgr.h"
#include "dozovov/plugin/zappcontext.h"
#include "dozovov/plugin/zpluginmanager.h"
#include "dozovov/widgets/zlitebutton.h"
#include "innerhlayout.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "plugins/apps/zdrovapprunner.h"
#include "style/metrics/zdrovstyle.h"
#include "tabbar/common/feedbackentry.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/subtabbar/zdrovsubtabbar.h"
#include "tabs/buttons/zdrovfixedtabbutton.h"
#include "tabs/buttons/zdrovplexatabbuttonbase.h"
#include "tabs/buttons/zdrovplexatabbuttonctrl.h"
#include "tabs/buttons/zdrovtempleteshoptabbutton.h"
#include "tabs/tab/zdrovtab.h"
#include "zrt/i18n.h"
#include "zrt/info.h"
#include "zrt/zcmc.h"

#include <QDateTime>
#include <QUrlQuery>

namespace {

using Bar = ZDrovTabBarImpl;

constexpr char TabLaunchEvent[] = "zdrovane_tab_launch";
constexpr char WhatsNewAppId[] = "zwebwhatsnew";
constexpr char WhatsNewSourceProperty[] = "whatsNewPageSrc";
constexpr char ButtonTypeProperty[] = "button_type";
constexpr char BoxGuideButtonType[] = "boxguide";
constexpr char BoxGuideTypeProperty[] = "boxguide_type";
constexpr char OfflineBoxGuide[] = "offline_box";
/// Set on a what's-new button while the click that the bar asked it to repeat is on its way.
constexpr char RepeatedClickProperty[] = "whatsnew_repeatedClick";
constexpr char TemplateLibSource[] = "templateLib_fixed_tab";

bool isOstrelEdition()
{
    static const bool ostrel = zrt::zcmc::boolValue("CommercialCategory", "isOstrelVersion");
    return ostrel;
}

void postTabLaunch(const QHash<QString, QString> &fields)
{
    if (ZDrovCloudCollectInfoMgr *stats = drovApp ? drovApp->getCloudCollectInfoMgr() : nullptr)
        stats->sendStartPageCollectInfo(TabLaunchEvent, fields);
}

/// Makes a page of \a type current in \a area and starts it; null when none was made.
ZDrovPage *openPage(ZDrovCentralArea *area, ZDrovPage::WidgetType type)
{
    ZDrovPage *page = area ? area->addPage(type, {}, {}) : nullptr;
    if (page) {
        area->setCurrentPage(page);
        page->newDocument({}, {}, ZDrovPage::ActivateLast, nullptr, {});
    }
    return page;
}

void openBrowserPage(ZDrovCentralArea *area, const QString &url)
{
    area->addBrowserPage(url, true, ZDrovPage::pageBrowser, nullptr, {}, {});
}

/// Takes \a button out of the row and the entries, and deletes it once its events are done.
void dropFromRow(QWidget *button, QBoxLayout *row, QList<QPointer<QWidget>> &entries)
{
    button->hide();
    if (row) {
        row->removeWidget(button);
        entries.removeAll(button);
    }
    button->deleteLater();
}

} // namespace

void ZDrovTabBarImpl::initTempleteShopTab()
{
    auto *button = new ZDrovTempleteShopTabButton(this);
    button->setText(tr("TempleteShop"));
    connect(button, &QAbstractButton::clicked, this, &Bar::onTempleteShopBtnClicked);
    addToFixedRow(button);
    m_templeteShopTabBtn = button;
}

void ZDrovTabBarImpl::onDrovPlexaTabButtonCreated()
{
    if (!m_fixedBtnLayout || !m_plexaTabBtnCtrl || m_plexaTabBtn)
        return;
    auto *button = qobject_cast<ZDrovPlexaTabButtonBase *>(m_plexaTabBtnCtrl->tabButton());
    if (!button)
        return;
    m_plexaTabBtn = button;
    button->setVisible(true);
    connect(button, &QAbstractButton::clicked, this, &Bar::onPlexaBtnClicked);
    connect(button, &ZDrovPlexaTabButtonBase::tabHoverChanged, this, &Bar::onPlexaBtnHoverChanged);
    m_fixedBtnLayout->insertWidget(qMin(firstFreeFixedRowPosition(), m_fixedBtnLayout->count()), button, 0);
    m_entryWidgets.append(button);
    m_fixedBtnLayout->update();
}

void ZDrovTabBarImpl::onDrovCoworkTabButtonCreated()
{
    if (!m_fixedBtnLayout || !m_coworkTabBtnCtrl || m_coworkTabBtn)
        return;
    auto *button = qobject_cast<ZDrovPlexaTabButtonBase *>(m_coworkTabBtnCtrl->tabButton());
    if (!button)
        return;
    m_coworkTabBtn = button;
    button->setVisible(true);
    connect(button, &QAbstractButton::clicked, this, &Bar::onCoworkBtnClicked);
    connect(button, &ZDrovPlexaTabButtonBase::tabHoverChanged, this, &Bar::onPlexaBtnHoverChanged);
    // It stands right of the template store's button.
    const int position = firstFreeFixedRowPosition() + (m_plexaTabBtn && m_plexaTabBtn->isVisible() ? 1 : 0);
    m_fixedBtnLayout->insertWidget(qMin(position, m_fixedBtnLayout->count()), button, 0);
    m_entryWidgets.append(button);
    m_fixedBtnLayout->update();
}

void ZDrovTabBarImpl::onDrovPlexaTabButtonRemoved()
{
    if (!m_plexaTabBtn)
        return;
    dropFromRow(m_plexaTabBtn, m_fixedBtnLayout, m_entryWidgets);
    m_plexaTabBtn = nullptr;
}

void ZDrovTabBarImpl::onDrovCoworkTabButtonRemoved()
{
    if (!m_coworkTabBtn)
        return;
    dropFromRow(m_coworkTabBtn, m_fixedBtnLayout, m_entryWidgets);
    m_coworkTabBtn = nullptr;
}

void ZDrovTabBarImpl::onPlexaBtnClicked(bool)
{
    if (m_plexaTabBtnCtrl)
        m_plexaTabBtnCtrl->onButtonClicked();
}

void ZDrovTabBarImpl::onCoworkBtnClicked(bool)
{
    if (m_coworkTabBtnCtrl)
        m_coworkTabBtnCtrl->onButtonClicked();
}

void ZDrovTabBarImpl::onPlexaBtnHoverChanged(bool hovered)
{
    if (style()->styleHint(ZDrovStyle::SH_DrovTabHoverOuterCorners, nullptr, this) != 0) {
        if (!hovered) {
            raiseTab(currentTab());
            return;
        }
        auto *button = qobject_cast<QWidget *>(sender());
        if (button && (button == m_plexaTabBtn || button == m_coworkTabBtn) && button->parentWidget() == this
            && button->isVisible() && button->isEnabled())
            button->raise();
    } else if (m_fixedTabBar && m_fixedTabBar->count() > 0) {
        m_fixedTabBar->tabAt(0)->update();
    }
}

void ZDrovTabBarImpl::onCompanyTabCtrlInsertButton(QWidget *widget, int offset)
{
    auto *button = qobject_cast<ZLiteButton *>(widget);
    if (!button || !m_fixedBtnLayout)
        return;
    button->setParent(this);
    button->installEventFilter(this);
    int position = firstFreeFixedRowPosition();
    if (const int index = m_eduWorkBenchTab ? m_fixedBtnLayout->indexOf(m_eduWorkBenchTab) : -1; index >= 0)
        position = index + 1;
    else if (const int index = m_plexaTabBtn ? m_fixedBtnLayout->indexOf(m_plexaTabBtn) : -1; index >= 0)
        position = index + 1;
    m_fixedBtnLayout->insertWidget(qBound(0, position + offset, m_fixedBtnLayout->count()), button, 0);
    m_entryWidgets.append(button);
    m_fixedBtnLayout->update();
}

void ZDrovTabBarImpl::onCompanyTabCtrlRemoveButton(QWidget *widget)
{
    auto *button = qobject_cast<ZLiteButton *>(widget);
    if (!button)
        return;
    button->removeEventFilter(this);
    dropFromRow(button, m_fixedBtnLayout, m_entryWidgets);
}

void ZDrovTabBarImpl::onFeedBackBtnClick()
{
    ZDrovMainWindow *window = drovApp ? mainWindow() : nullptr;
    if (!window || !parent())
        return;
    if (feedbackentry::showDialog(window) == feedbackentry::Dialog::Shown)
        return;
    const QString base = zrt::zcmc::value("FeedBackServer", "url");
    if (base.isEmpty() || !window->centralArea())
        return;
    openBrowserPage(window->centralArea(), feedbackentry::pageAddress(base, false));
}

void ZDrovTabBarImpl::onActivityLinkBtnClicked(bool)
{
    ZDrovCentralArea *area = mainWindow() ? mainWindow()->centralArea() : nullptr;
    if (!area)
        return;
    const QByteArray encoded = m_activityLinkBtn ? m_activityLinkBtn->property("activity_link").toByteArray() : "";
    const QString address = QString::fromUtf8(QByteArray::fromBase64(encoded));
    openBrowserPage(area, address);
    if (m_activityLinkBtn)
        m_activityLinkBtn->hide();
    postTabLaunch({{"type", "shortlink_click"}, {"url", address}});
}

void ZDrovTabBarImpl::onActiveWhatsNewPage()
{
    const QString source = property(WhatsNewSourceProperty).toString();
    setProperty(WhatsNewSourceProperty, QString());
    onWhatsNewClicked(true, source);
}

void ZDrovTabBarImpl::onAppFirstMainwindowShown(ZDrovMainWindow *)
{
    ShowWhatsNewWhenLaunch();
}

void ZDrovTabBarImpl::onWhatsNewClicked(bool checked, const QString &source)
{
    QWidget *button = m_whatsNewTabBtn;
    if (!button || !button->isVisible())
        return;
    if (isOstrelEdition() && button->property(ButtonTypeProperty).toString() != BoxGuideButtonType) {
        // The button's other receivers act on such a click. It is asked once to repeat it for them, and the
        // repeated click ends here.
        if (button->property(RepeatedClickProperty).toBool()) {
            button->setProperty(RepeatedClickProperty, false);
            return;
        }
        button->setProperty(RepeatedClickProperty, true);
        QMetaObject::invokeMethod(button, "clicked", Qt::QueuedConnection, Q_ARG(bool, checked));
        return;
    }

    ZPluginManager *plugins = ZPluginManager::getInstance();
    if (!plugins) {
        button->hide();
        return;
    }
    const auto waitFor = [&](void (ZPluginManager::*finished)()) {
        setProperty(WhatsNewSourceProperty, source);
        connect(plugins, finished, this, &Bar::onActiveWhatsNewPage, Qt::UniqueConnection);
    };
    if (!plugins->isLoadFinished())
        return waitFor(&ZPluginManager::loadFinished);
    if (!plugins->isRunnerLoadFinished())
        return waitFor(&ZPluginManager::runnerLoadFinished);

    const QVariantMap parameters{{"from", source}};
    if (isOstrelEdition()) {
        openBoxGuide(parameters);
    } else if (ZDrovAppRunner *runner = drovApp->drovAppRunner()) {
        const QString arguments = ZAppContext::switchMapToString(parameters);
        QMetaObject::invokeMethod(
            runner,
            [runner, source, arguments] { runner->on_processHost_drovRunApp(WhatsNewAppId, source, arguments); },
            Qt::QueuedConnection);
    }
    button->hide();
}

void ZDrovTabBarImpl::openBoxGuide(const QVariantMap &params)
{
    if (!m_whatsNewTabBtn)
        return;
    const QString kind = m_whatsNewTabBtn->property(BoxGuideTypeProperty).toString();
    if (kind.isEmpty())
        return;
    if (kind.compare(OfflineBoxGuide, Qt::CaseInsensitive) == 0) {
        if (ZPluginManager *plugins = ZPluginManager::getInstance())
            plugins->runPlugin(WhatsNewAppId, {{"RunningParams", params}});
    } else {
        ZDrovCentralArea *area = mainWindow() ? mainWindow()->centralArea() : nullptr;
        if (!area)
            return;
        QUrl url(zrt::zcmc::value("WhatsNewUrl", "OnlineBoxGuide"), QUrl::TolerantMode);
        QUrlQuery query(url);
        if (!query.hasQueryItem("client_version"))
            query.addQueryItem("client_version", zrt::info::version());
        if (!query.hasQueryItem("lang"))
            query.addQueryItem("lang", zrt::i18n::language(zrt::i18n::HyphenFormat));
        url.setQuery(query);
        openBrowserPage(area, url.toString());
    }
    if (drovApp && drovApp->getCloudCollectInfoMgr())
        postTabLaunch({{"type", kind + "_click"}});
}

void ZDrovTabBarImpl::onShowWhatsNewTab()
{
    if (!m_fixedBtnLayout)
        return;
    if (!m_whatsNewTabBtn)
        m_whatsNewTabBtn = new ZDrovFixedTabButton("whatsnew", this, ZLiteButton::LargeSize);
    auto *button = static_cast<QAbstractButton *>(m_whatsNewTabBtn.data());
    button->setText(tr("What's New"));
    connect(button, &QAbstractButton::clicked, this, &Bar::onWhatsnewBtnClicked_OSTREL, Qt::UniqueConnection);
    m_fixedBtnLayout->insertWidget(1, button);
    button->setObjectName("whatsnew_fake_tabbutton");
    if (!m_entryWidgets.contains(button))
        m_entryWidgets.append(button);
    button->show();
    ShowWhatsNewWhenLaunch();
    postTabLaunch({{"type", "whatsnew"}});
}

void ZDrovTabBarImpl::onWhatsnewBtnClicked_OSTREL(bool)
{
    ZDrovCentralArea *area = mainWindow() ? mainWindow()->centralArea() : nullptr;
    ZDrovPage *page = area ? area->addPage(ZDrovPage::pageWhatsNew, {}, {}) : nullptr;
    if (!page)
        return;
    page->setProperty("whatsnew_fromfaketab", true);
    area->setCurrentPage(page);
    page->newDocument({}, {}, ZDrovPage::ActivateLast, nullptr, {});
    if (m_whatsNewTabBtn)
        m_whatsNewTabBtn->hide();
    postTabLaunch({{"type", "whatsnew_click"}});
}

void ZDrovTabBarImpl::onTemplateLibBtnClicked(bool)
{
    const ZDrovMainWindow *window = drovApp ? drovApp->currentDrovMainWindow() : nullptr;
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    ZDrovPage *page = area ? area->addPage(ZDrovPage::pageNewDocs, {}, {}) : nullptr;
    if (!page)
        return;
    const QVariantMap parameters{{"appName", QCoreApplication::applicationName()},
                                 {"from", TemplateLibSource},
                                 {"fromTime", QString::number(QDateTime::currentMSecsSinceEpoch())}};
    page->notify(QString("from=%1;").arg(TemplateLibSource));
    page->newDocument({}, {}, ZDrovPage::ActivateLast, nullptr, parameters);
}

void ZDrovTabBarImpl::onTempleteShopBtnClicked(bool)
{
    openTempleteShopPage();
}

void ZDrovTabBarImpl::showTemplateMarketPage()
{
    openTempleteShopPage();
}

void ZDrovTabBarImpl::openTempleteShopPage()
{
    ZDrovCentralArea *area = mainWindow() ? mainWindow()->centralArea() : nullptr;
    if (!openPage(area, ZDrovPage::pageTempleteShop))
        return;
    if (m_templeteShopTabBtn)
        m_templeteShopTabBtn->deleteLater();
}
