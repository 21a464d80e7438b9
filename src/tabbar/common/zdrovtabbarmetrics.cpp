/*
 * Decides for the tab bars which entries are offered and with what icon, text, cursor and size.
 * The answers come from feature switches read through support(), in places joined with stored
 * settings, start-up info, a panel proxy or whether a plugin page can be made. The helpers at the
 * top hold the longer conditions, and iconName() picks the name that icon() then overrides or
 * loads. Apart from the constant list in cursor() no answer is kept here, so a caller has to ask
 * again after a switch, a setting or the message state has changed.
 */
#include "zdrovtabbarmetrics.h"

#include "app/zdrovapplication.h"
#include "cloud/messages/zmessagecenterproxy.h"
#include "dockpanel/panels/zcoworkdockpanelproxy.h"
#include "dockpanel/utility/dockpanelconfig.h"
#include "dozovov/core/edition.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "pages/plugin/zdrovpluginwidgetfactory.h"
#include "plugins/apps/zdrovappmarketpanelproxy.h"
#include "plugins/panels/zdrovcrossterminalpanelproxy.h"
#include "startup/core/zdrovstartup.h"
#include "tabs/buttons/templateshop.h"
#include "util/settings/zdrovutils.h"
#include "zrt/i18n.h"
#include "zrt/product.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"

#include <QWidget>

using zrt::zcmc::support;

namespace {

bool hasOfficialDropdown()
{
    // The tests run from left to right, so drovApp is known to be set before its mode is asked
    // for. The last one limits the entry to the process whose application name is exactly "ardo".
    return support("OfficialViewEnable") && !support("OfficialComponent")
           && !zrt::product::getFuncSwitchState("OfficialDocumentEdition", false) && drovApp
           && drovApp->isDrovShelllessMode() && QCoreApplication::applicationName() == "ardo";
}

// With the button supported and newwhatsnewAutoShown unset, the outcome hangs on NewProcessGuide.
// Without that switch the entry is due at once; with it, only on a first install whose
// tasteNewPageShown is still unset. A key that was never written reads as false and so counts as
// not shown.
bool isWhatsNewDue()
{
    const zrt::ZCommonSettings settings;
    if (!support("StartPageTabBarWhatNewButton") || settings.value("newwhatsnewAutoShown").toBool())
        return false;
    return !support("NewProcessGuide")
           || (ZDrovStartup::isFirstInstall() && !settings.value("tasteNewPageShown").toBool());
}

bool allowsNewTabs()
{
    // Either the application or its start-up info may be null. The process then does not count as
    // a flow chart one, and ReadOnlyPreviewMode alone decides.
    const ZDrovStartup *startup = drovApp ? drovApp->startupInfo() : nullptr;
    const bool drawsFlowCharts =
        startup && startup->getIndependentAppType() == ZDrovStartup::IndependentAppType::FlowChart;
    return !support("ReadOnlyPreviewMode") && !(drawsFlowCharts && support("VisioReadOnly"));
}

bool hasTemplateLibrary()
{
    using zrt::zcmc::enable;
    // One of these three switches is enough to make the V7 cloud feature a requirement. With only
    // Account on and the feature unsupported, the result is false; with all three off, the feature
    // does not matter.
    const bool hasCloud = enable("CloudDocOnline") || enable("CloudDocs") || enable("Account");
    return support("TemplateLibFixedTab") && support("StartPage")
           && (dozovov::isSupported(dozovov::FeatureV7Cloud) || !hasCloud);
}

bool hasUnshownMessages()
{
    // Without a proxy there is nothing to report, and the message centre gets its plain bell.
    const ZMessagecenterProxy *messages = ZMessagecenterProxy::instance();
    return messages && messages->isMsgIconPointEnable() && messages->hasUnshownMsg();
}

QString configuredOr(const QString &configured, const QString &standard)
{
    // An empty configured text counts as not configured, so a blank value cannot leave an entry
    // without a label.
    return configured.isEmpty() ? standard : configured;
}

// Gives either a single name or several joined by semicolons, where the hover and down pictures
// follow the plain one. The string goes to the icon loader unsplit, so the order within it has to
// be kept.
QString iconName(ZDrovTabBarMetrics::Icon entry)
{
    using Icon = ZDrovTabBarMetrics::Icon;
    const bool customised = support("DrovCustomizedIconMetric");
    switch (entry) {
    case Icon::NewTab:
        return customised ? "ZDrovNewTabButton_pro;ZDrovNewTabButton_pro-hover;ZDrovNewTabButton_pro-down"
                          : "symbol_cross_zd";
    case Icon::CrossTerminal:
        return "CrossTerminalEmptyBtn;CrossTerminalEmptyBtn_hover;CrossTerminalEmptyBtn_down";
    case Icon::TabFileList:
        return customised ? "toggle_button_zd" : "TabListButton;TabListButton-hover;TabListButton-down";
    case Icon::EmptyTabFileList:
        return customised ? "toggle_button_zd"
                          : "TabListButton_empty;TabListButton_empty-hover;TabListButton_empty-down";
    case Icon::Mobile:
        return "equipment_cell_phone_zd;equipment_cell_phone_zd;equipment_cell_phone_zd";
    case Icon::AppMarket:
        return "AppMarketButton;AppMarketButton_hover;AppMarketButton_down";
    case Icon::Upgrade:
        return "update_normal_zd";
    case Icon::WebIMPanel:
        return "bubble_ruvo_zd";
    case Icon::MessageCenter:
        // Evaluated on each call: an icon that was loaded earlier does not gain or lose its red
        // point until it is asked for again.
        return hasUnshownMessages() ? "bell_redpoint_zd" : "bell_zd";
    case Icon::OmbrelPanel:
        return "ardo_ai";
    case Icon::Beta:
        return "beta";
    case Icon::CoworkPanel:
        return "cowork";
    case Icon::TemplateLibrary:
        return "private_template_library_normal";
    case Icon::EduWorkBench:
        return "nav_eduworkbench;";
    case Icon::GovAffairs:
        return "Tab_Govaffairs";
    case Icon::Curavel:
        return "curavel_colorful_zd";
    }
    // Reached only by a number cast to Icon that matches no enumerator. The switch has no default
    // label, which lets a compiler point out an enumerator that was added without a case.
    return {};
}

} // namespace

bool ZDrovTabBarMetrics::isEnabled(Entry entry) const
{
    switch (entry) {
    case Entry::TemplateShop:
        // The cheap language test comes first, so outside a Japanese interface neither the shop
        // setting nor the plugin factory is consulted.
        return zrt::i18n::uiLanguage() == "ja_JP" && isTempleteShopTabShow()
               && ZDrovPluginWidgetFactory::canMakePage(ZDrovPluginWidget::pageTempleteShop, "zdrovtempleteshop");
    case Entry::OfficialDropdown:
        return hasOfficialDropdown();
    case Entry::Beta:
        return support("BetaSetting");
    case Entry::WhatsNew:
        return isWhatsNewDue();
    case Entry::TabFileList:
        return support("TabFileListButton");
    case Entry::CrossTerminal:
        return support("CrossTerminalBtn");
    case Entry::Mobile:
        return support("InitMobileBtn");
    case Entry::AppMarket:
        // The proxy can be null, in which case the entry is off.
        return ZDrovAppMarketPanelProxy::instance() && ZDrovAppMarketPanelProxy::instance()->isAppMarketAvailable();
    case Entry::Upgrade:
        return support("StartPageUpgradeButton");
    case Entry::WebIMPanel:
        return isWebIMDockPanelEnabled();
    case Entry::NewTab:
        return allowsNewTabs();
    case Entry::Feedback:
        return support("CommonFeedback");
    case Entry::EduWorkBench:
        // Needs both the switch and the stored setting; while the setting has never been written
        // it reads as false, and the entry stays off.
        return support("AutoOpenEduWorkbench")
               && zrt::ZPluginsSettings().value("zeduworkbench/eduworkbenchtabshow").toBool();
    case Entry::GovAffairs:
        return support("ArdoGovAffairsEntry")
               && ZDrovPluginWidgetFactory::canMakePage(ZDrovPluginWidget::pageGovAffairs, "zdrovgovaffairs");
    case Entry::Curavel:
        return support("ArdoCuravelEntry")
               && ZDrovPluginWidgetFactory::canMakePage(ZDrovPluginWidget::pageCuravel, "zcuravel");
    case Entry::Unconditional:
        return true;
    case Entry::TemplateLibrary:
        return hasTemplateLibrary();
    case Entry::CoworkPanel:
        return isCoworkOutOfComponentMode();
    }
    // The numbering of Entry has gaps, so a number cast to it, such as 6 or 13, ends here and is
    // reported as disabled.
    return false;
}

// Starts from the name that iconName() gives and replaces it in two cases: a cross-terminal button
// that is marked as attached, and a customised government affairs logo.
QIcon ZDrovTabBarMetrics::icon(Icon entry, const QWidget *widget) const
{
    QString name = iconName(entry);
    if (entry == Icon::CrossTerminal) {
        const QString attached = propertyName(Property::CrossTerminalAttachState);
        // The attached state lives on the widget as a dynamic property, so without a widget it
        // cannot be told and the icon is null. For other entries a null widget is passed on to the
        // loader.
        if (!widget || attached.isEmpty())
            return {};
        // A property that was never set yields an invalid variant, which reads as false, and the
        // ordinary icon stays.
        if (widget->property(qPrintable(attached)).toBool())
            name = "equipment_follow_zd";
    } else if (entry == Icon::GovAffairs && support("CustomGovAffairsLogo")) {
        // The logo is loaded straight from its file and not by a theme name. If no path is found,
        // control falls through to the standard icon.
        if (const QString logo = zrt::i18n::getFilePath("resource/brandlogo/govaffairs_logo.svg"); !logo.isEmpty())
            return QIcon(logo);
    }
    return name.isEmpty() ? QIcon() : ZDrawHelper::loadIcon(name, widget);
}

QString ZDrovTabBarMetrics::text(Text entry) const
{
    switch (entry) {
    case Text::NewTab:
        return tr("NewTab");
    case Text::NewTabToolTip:
        return ZDrovUtils::isNewTabBtnUsingSplittedStyle()
                   ? tr("Press and hold Ctrl+N to quickly create a new one")
                   : tr("New Tab\nSwiftly create a blank tab of the same type with Ctrl+N");
    case Text::BetaTitle:
        return tr("Ardo Beta Version");
    case Text::PlexaTab:
        return tr("PlexaTab");
    case Text::WhatsNew:
        return tr("New version introduction");
    case Text::EduWorkBench:
        return tr("EduWorkBench");
    case Text::GovAffairs:
        return configuredOr(support("CustomGovAffairsLogo") ? zrt::zcmc::value("CustomGovAffairsLogo", "value") : "",
                            tr("Ardo Government Affairs"));
    case Text::Curavel:
        return tr("Medical Space");
    case Text::TemplateShop:
        return tr("TempleteShop");
    case Text::CrossTerminal:
        // Without the proxy the two wordings cannot be told apart; the break then leads to the
        // empty text at the end.
        if (const auto *proxy = ZDrovCrossTerminalPanelProxy::instance())
            return proxy->isOpenTabManagerPanelEnabled() ? tr("Access the tab") : tr("work with Ardo");
        break;
    case Text::TabFileList:
        return tr("Tab List");
    case Text::BetaNotice:
        return tr("The current version is a beta version of Ardo Rizoze,which only supports use during the beta,"
                  "Please install the official version after the beta expires.");
    case Text::BetaWarning:
        // All three parts go into one arg() call, which replaces the markers in a single pass.
        // Chained calls would also replace a marker such as %2 that a translation happened to
        // contain.
        return QString(R"(<span>%1<em style="font-style:normal;color:#da520c;">%2</em>%3</span>)")
            .arg(tr("This version may have unstable programs."), tr("Please pay attention to data backup during use"),
                 tr("Please provide us with valuable comments."));
    case Text::Feedback:
        return tr("feedback");
    case Text::BetaFeedbackUrl:
        return zrt::zcmc::value("FeedBackServer", "url");
    case Text::Mobile:
        return tr("Mobile");
    case Text::MobileDownload:
        return tr("Scan the QR code to download Tolvane PDF for iOS\nRead PDF documents anytime anywhere");
    case Text::AppMarket:
        return tr("App Market");
    case Text::NewVersion:
        return tr("There is a new version of Ardo Rizoze. Check it out");
    case Text::TemplateLibrary:
        return tr("TemplateLib");
    case Text::Upgrade:
        return tr("upgrade");
    case Text::OmbrelPanel:
        // Unlike the government affairs text, this one is looked up without asking a switch first;
        // an empty translation falls back to the built-in name.
        return configuredOr(zrt::zcmc::value("OmbrelDockpanelTipsTranslation", "translation"), tr("Ardo AI"));
    case Text::CoworkPanel:
        return "Ardo Cowork";
    }
    return {};
}

QString ZDrovTabBarMetrics::propertyName(Property entry) const
{
    // icon() reads the state under this name, so code that sets the property has to use the same
    // one. Other values give an empty name.
    return entry == Property::CrossTerminalAttachState ? "__zdrov_tabbar_attached_to_new_cross_feature__" : "";
}

Qt::CursorShape ZDrovTabBarMetrics::cursor(int entry) const
{
    // These numbers are the caller's own and do not match Entry or Icon: 5 and 7 get the hand, 6
    // the arrow.
    static const QList<int> clickable{0, 1, 2, 3, 4, 5, 7, 8};
    return clickable.contains(entry) ? Qt::PointingHandCursor : Qt::ArrowCursor;
}

QSize ZDrovTabBarMetrics::iconSize(int entry) const
{
    constexpr QSize Small(16, 16);
    constexpr QSize Large(24, 24);
    // Built anew on each call because the size for 2 depends on a switch: 16 by 16 when it is on,
    // otherwise 24 by 24. No number stands in two rows, so the order of the rows does not matter;
    // one added twice would take the first match.
    const std::pair<QList<int>, QSize> sizes[] = {
        {{1, 5, 6, 7, 9, 11, 12, 13}, Small},
        {{2}, support("TabFileListButtonSmallSize") ? Small : Large},
        {{3}, {60, -1}},
        {{4, 14, 15, 16}, Large},
        {{8}, {18, 18}},
        {{17}, {28, 16}},
    };
    for (const auto &[entries, size] : sizes) {
        if (entries.contains(entry))
            return ZLiteStyle::dpiScaledSize(size);
    }
    // Numbers in no row, such as 0 and 10, get a default QSize, which is -1 by -1 and hence
    // invalid. It is returned without scaling.
    return {};
}
