/*
 * Asks for a promotion tab once the startup pop-up is finished, shows it as a button in the fixed
 * layout and reports what becomes of it. `ensurePromotionButton()` takes the configuration map and
 * stores the address and id as properties on the button, where the click and close handlers read
 * them back. A click hides the button, opens the address in a browser page and watches the tab of
 * that page. Steps taken on the button go to the statistics; click, close and the closing of the
 * opened tab also leave the bar through `promotionTabClicked`.
 */
#include "tabbar/core/zdrovtabbar2024_p.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/plugin/zoperationstrategyproxy.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpage.h"
#include "pages/model/zdrovsubpages.h"
#include "tabbar/common/promotiontabconfig.h"
#include "tabbar/layout/zdrovtabslayout.h"
#include "tabs/buttons/zdrovfixedtabbutton.h"
#include "tabs/tab/zdrovtab.h"
#include "util/shelllog.h"

#include <QPixmap>

namespace {

/// Asks the operation-strategy plug-in whether a promotion tab is to be shown; it answers through `callback`.
constexpr int PromotionTabRequestMessage = 2562;
constexpr char ButtonName[] = "fake_tab";
constexpr char DefaultIconName[] = "StartPageFatTab";

using Config = PromotionTabConfig;

QString flagText(bool flag)
{
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

/// A configured icon is the only icon: one that does not load leaves the button without any.
void setPromotionIcon(ZDrovFixedTabButton *button, const QVariantMap &config)
{
    // The flag decides, not the data: icon data that comes with the flag off is ignored and the
    // default icon is used.
    if (!config.value("use_custom_icon", false).toBool()) {
        button->setIconName(DefaultIconName);
        return;
    }
    const QString data = config.value("icon_base64data").toString();
    if (data.isEmpty())
        return;
    QPixmap pixmap;
    pixmap.loadFromData(QByteArray::fromBase64(data.toUtf8()));
    button->setIconPixmap(pixmap);
}

} // namespace

// Returns false when the configuration is incomplete or there is no fixed layout. True means that
// a button was made, even if automatic activation has already hidden it again.
bool ZDrovTabBar2024Private::ensurePromotionButton(const QVariantMap &params)
{
    ZPerfScope perf("ZDrovTabBar2024Private::ensurePromotionButton");
    const Config config = Config::fromMap(params);
    DROV_LOG_INFO(QString("url: %1.").arg(config.url));
    DROV_LOG_INFO(QString("tabId: %1.").arg(config.id));
    DROV_LOG_INFO(QString("titleText: %1.").arg(config.title));
    DROV_LOG_INFO(QString("isAutoActivate: %1.").arg(flagText(config.autoActive)));
    if (!config.isComplete())
        return false;

    postCollectTabLaunchEvent(Config::StatisticsType, config.id, "show");
    if (!fixedTabsLayout)
        return false;

    auto *button = new ZDrovFixedTabButton(ButtonName, q, ZLiteButton::LargeSize);
    button->setProperty(Config::UrlProperty, config.url);
    button->setProperty(Config::IdProperty, config.id);
    button->setText(config.title);
    button->setMaximumWidth(Config::maximumWidth(q));
    setPromotionIcon(button, params);
    // Capturing the raw pointer works because the button is itself the sender: the connection ends
    // when the button is destroyed, so the lambda cannot run with a dead one.
    connect(button, &QAbstractButton::clicked, this, [this, button] { onPromotionButtonClicked(button); });
    connect(button, &ZDrovFixedTabButton::tabClose, this, [this, button] { onPromotionButtonClosed(button); });
    insertWidget(1, button, FixedLayout);
    // This has to come before the automatic click below, whose handler hides the button; a later
    // `show()` would bring it back.
    button->show();

    const ZDrovSubPage *current = currentTab ? currentTab->subPage() : nullptr;
    if (config.autoActive && current && current->pageType() == ZDrovPluginWidget::pageStartPage) {
        // `click()` runs the handler at once, so the property must be set first. The handler then
        // reports "activate"; without the property it would report "click".
        button->setProperty(Config::AutoActivateProperty, true);
        button->click();
    }
    return true;
}

void ZDrovTabBar2024Private::onPromotionButtonClicked(QWidget *button)
{
    ZDrovMainWindow *window = button && drovApp ? mainWindow() : nullptr;
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    // Nothing has been changed up to this point, so without a central area the button stays in
    // place and can be clicked again.
    if (!area)
        return;

    const bool autoActivate = button->property(Config::AutoActivateProperty).toBool();
    const QString url = button->property(Config::UrlProperty).toString();
    const QString id = button->property(Config::IdProperty).toString();
    DROV_LOG_INFO(QString("url: %1.").arg(url));
    DROV_LOG_INFO(QString("tabId: %1.").arg(id));
    DROV_LOG_INFO(QString("isAutoActivate: %1.").arg(flagText(autoActivate)));
    // Hiding leaves the object alive, which matters while its own `clicked` signal is still being
    // handled.
    button->hide();

    const ZDrovPage *page = area->addBrowserPage(url, true, ZDrovPluginWidget::pageBrowser, nullptr, {}, {});
    // The page may be missing or have no sub pages. The opened tab is then not watched, but the
    // click is still reported below.
    const ZDrovSubPage *opened = page && page->subPages() ? page->subPages()->currentSubPage() : nullptr;
    if (opened) {
        if (ZDrovTab *tab = findTabIf([opened](ZDrovTab *tab) { return tab->subPage() == opened; }))
            watchPromotionTab(tab, id);
    }
    emit q->promotionTabClicked(Config::clickRecord(id));
    postCollectTabLaunchEvent(Config::StatisticsType, id, autoActivate ? "activate" : "click");
}

void ZDrovTabBar2024Private::onPromotionButtonClosed(QWidget *button)
{
    if (!button)
        return;
    const QString id = button->property(Config::IdProperty).toString();
    DROV_LOG_INFO(QString("tabId: %1.").arg(id));
    postCollectTabLaunchEvent(Config::StatisticsType, id, "close");
    emit q->promotionTabClicked(Config::closeRecord(id));
}

void ZDrovTabBar2024Private::onShowStartupPopWinFinish(ZDrovMainWindow *)
{
    ZOperationStrategyProxy *strategy = drovApp ? drovApp->operationStrategyProxy() : nullptr;
    if (!strategy)
        return;
    // The bar travels as a `QPointer`, so whoever receives the request can tell when the bar has
    // been destroyed before an answer is ready.
    const QVariantMap request{
        {"host", QVariant::fromValue(QPointer<ZDrovTabBar2024>(q))},
        {"from", "tabbar"},
        {"callback", "createPromotionTab"},
    };
    // `QArgument` holds only a pointer to the data, so `request` must stay alive until the call
    // returns.
    strategy->Invoke(PromotionTabRequestMessage, {}, QArgument<QVariantMap>("const QVariantMap&", request));
}

void ZDrovTabBar2024Private::watchPromotionTab(ZDrovTab *tab, const QString &id)
{
    // The id is copied into the lambda, so the report does not depend on the promotion button. The
    // connection ends with the tab or with this object, whichever goes first.
    connect(tab, &ZDrovTab::tabTryClose, this,
            [this, id] { emit q->promotionTabClicked(Config::openedTabCloseRecord(id)); });
}
