/*
 * Supplies the favicon of a script-API browser tab and drives its rotating loading icon through a
 * morph helper. The rotation starts when the native page state turns to loading or when the page's
 * visible tab is about to join the tab bar. It stops when a load finishes, provided the default
 * icon is wanted, or when favicons arrive. That choice comes from the plug-in's running
 * parameters, read once the browser is created. initDelegate links all this and may run again when
 * the page receives its browser later.
 */
#include "zdrovjsapibrowserpagedelegate.h"

#include "app/zdrovapplication.h"
#include "dozovov/plugin/zplugin.h"
#include "dozovov/plugin/zpluginmanager.h"
#include "dozovov/script/izaljscore.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/web/zjsapiwebwidget.h"
#include "dozovov/web/zxwebviewcontainer.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovsubpage.h"
#include "style/metrics/zdrovstyleoptions.h"
#include "tabbar/core/zdrovtabbar2024.h"
#include "tabs/tab/zdrovtab.h"
#include "zdrovjsapibrowserpage.h"
#include "zdrovjsapipagetabiconmorphhelp.h"

namespace {

constexpr int IconSide = 16;
constexpr char NeedDefaultIconKey[] = "needDefaultIcon";
constexpr char RunningParamsKey[] = "RunningParams";

QSize iconTarget()
{
    return ZLiteStyle::dpiScaledSize(IconSide, IconSide);
}

// The running parameters of the plug-in whose script web widget shows the browser of that id.
bool pluginRunningParams(int browserId, QVariantMap &params)
{
    // Each step depends on the one before, and a null or an empty name anywhere leads to false
    // with params unchanged.
    IZALJSCore *core = dozovov::GetZALJSCore();
    ZxWebViewContainer *view = core ? core->browserById(browserId) : nullptr;
    ZJsApiWebWidget *owner = view ? view->owner() : nullptr;
    const QString name = owner ? owner->pluginName() : QString();
    ZPluginManager *plugins = name.isEmpty() ? nullptr : ZPluginManager::getInstance();
    ZPlugin *plugin = plugins ? plugins->getPlugin(name) : nullptr;
    if (!plugin)
        return false;
    // A plug-in without this key still counts as found and yields an empty map.
    params = plugin->runContext().value(RunningParamsKey).toMap();
    return true;
}

} // namespace

// The helper is a child of parent, not of this delegate, so it is deleted along with the parent.
ZDrovJsapiBrowserPageDelegate::ZDrovJsapiBrowserPageDelegate(QWidget *tab, QObject *parent)
    : ZDrovTabDelegate(tab, parent)
    , m_morphHelp(new ZDrovJsapiPageTabIconMorphHelp(parent, tab))
{
}

ZDrovJsapiBrowserPageDelegate::~ZDrovJsapiBrowserPageDelegate() = default;

void ZDrovJsapiBrowserPageDelegate::initDelegate(ZDrovJsapiBrowserPage *page)
{
    if (!page)
        return;
    // setBrowser calls this again for a browser that comes late; the unique connections below then
    // keep each slot from running twice per signal.
    m_page = page;
    connect(page, &ZDrovJsapiBrowserPage::sigFaviconLoadFinished, this,
            &ZDrovJsapiBrowserPageDelegate::onFaviconLoadFinished, Qt::UniqueConnection);
    // Works only once the page can be traced to a main window; otherwise, or with another kind of
    // tab bar, the start through onTabAboutToBeAdded is not linked.
    ZDrovMainWindow *window = drovApp ? ZDrovApplication::findRelativeDrovMainWindow(page) : nullptr;
    if (auto *tabBar = window ? qobject_cast<ZDrovTabBar2024 *>(window->tabBar()) : nullptr)
        connect(tabBar, &ZDrovTabBar2024::tabAboutToBeAdded, this, &ZDrovJsapiBrowserPageDelegate::onTabAboutToBeAdded,
                Qt::UniqueConnection);
    if (auto *browser = qobject_cast<ZJsApiWebWidget *>(page->getBrowser())) {
        connect(browser, &ZJsApiWebWidget::sigSetNativePageState, this,
                &ZDrovJsapiBrowserPageDelegate::onSetNativePageState, Qt::UniqueConnection);
        connect(browser, &ZJsApiWebWidget::sigBrowserCreated, this, &ZDrovJsapiBrowserPageDelegate::onBrowserCreated,
                Qt::UniqueConnection);
        connect(browser, &ZJsApiWebWidget::sigLoadFinished, this, &ZDrovJsapiBrowserPageDelegate::onLoadFinished,
                Qt::UniqueConnection);
    }
}

void ZDrovJsapiBrowserPageDelegate::onBrowserCreated(int browserId)
{
    if (browserId == -1)
        return;
    QVariantMap params;
    // When no plug-in is found, the earlier parameters stay in force.
    if (pluginRunningParams(browserId, params))
        m_runningParams = params;
}

QIcon ZDrovJsapiBrowserPageDelegate::getIcon(const QString &)
{
    const QList<QIcon> icons = m_page ? m_page->icons() : QList<QIcon>();
    if (icons.isEmpty())
        return {};
    QIcon chosen;
    if (chooseFaviconIcon(icons, chosen))
        return chosen;
    // Example for a 16 by 16 target: an icon with only 32 by 16 is not chosen above, as its height
    // does not exceed 16. pixmap() then gives 16 by 8, which is stretched to 16 by 16 without
    // keeping its proportions.
    const QSize target = iconTarget();
    return QIcon(icons.first()
                     .pixmap(target, QIcon::Normal, QIcon::Off)
                     .scaled(target, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

bool ZDrovJsapiBrowserPageDelegate::chooseFaviconIcon(const QList<QIcon> &icons, QIcon &out)
{
    if (icons.isEmpty())
        return false;
    const QSize target = iconTarget();
    const QList<QSize> sizes = icons.first().availableSizes(QIcon::Normal, QIcon::Off);
    // A default QSize is empty, which marks that nothing was chosen. For a target of 24 by 24, the
    // square sizes 16, 32 and 48 give 48, while an exact 24 would end the search at once.
    QSize best;
    for (const QSize &size : sizes) {
        if (size == target) {
            best = size;
            break;
        }
        if (size.width() > target.width() && size.height() > target.height() && size.width() > best.width()
            && size.height() > best.height())
            best = size;
    }
    if (best.isEmpty())
        return false;
    out = QIcon(icons.first().pixmap(best, QIcon::Normal, QIcon::Off));
    return true;
}

void ZDrovJsapiBrowserPageDelegate::paint(QPainter *painter, ZDrovStyleTab *option, QWidget *widget)
{
    ZDrovTabDelegate::paint(painter, option, widget);
    if (!m_morphHelp || !isMovieRunning())
        return;
    // paintLoadingIcon asks the style for the icon rectangle through this same option, so the
    // space must be reserved before that call.
    if (option && !option->reserveIconSpace)
        option->reserveIconSpace = true;
    m_morphHelp->paintLoadingIcon(painter, option, widget);
}

bool ZDrovJsapiBrowserPageDelegate::needDefaultIcon() const
{
    // A missing key counts as true, so a finished load stops the rotation unless the plug-in's
    // parameters say otherwise.
    return m_runningParams.value(NeedDefaultIconKey, true).toBool();
}

bool ZDrovJsapiBrowserPageDelegate::isMovieRunning() const
{
    return m_morphHelp && m_morphHelp->isLoadingMorphRunning();
}

void ZDrovJsapiBrowserPageDelegate::onSetNativePageState(ZCefViewWidget::ZCefViewNativePageState state)
{
    // Other states are ignored; they do not stop a running rotation.
    if (state == ZCefViewWidget::NativePageLoading)
        m_morphHelp->startLoadingMorph();
}

void ZDrovJsapiBrowserPageDelegate::onTabAboutToBeAdded(ZDrovTab *tab)
{
    if (!tab || !tab->isVisible() || !m_page)
        return;
    ZDrovSubPage *subPage = tab->subPage();
    // The signal reports tabs of the whole bar, so the tab must prove to be the one that shows
    // this very page.
    if (subPage && subPage->pageType() == ZDrovPluginWidget::pageJsapiBrowser && subPage->page() == m_page)
        m_morphHelp->startLoadingMorph();
}

void ZDrovJsapiBrowserPageDelegate::stopLoading()
{
    // Stopped before the signal, so that listeners no longer find the rotation running.
    m_morphHelp->stopLoadingMorph();
    emit iconChanged();
}

void ZDrovJsapiBrowserPageDelegate::onLoadFinished(bool)
{
    // The load result is not looked at, so a failed load ends the rotation too. If no default icon
    // is wanted, it goes on until favicons arrive.
    if (needDefaultIcon())
        stopLoading();
}

void ZDrovJsapiBrowserPageDelegate::onFaviconLoadFinished()
{
    // With no rotation running there is nothing to announce: the page has already refreshed the
    // icon of its sub-page itself.
    if (isMovieRunning())
        stopLoading();
}
