/*
 * Creates the new tab button, puts it into the main layout behind the tabs, and turns its signals
 * and the new tab shortcut into actions. A button in the split style opens the create-file panel,
 * and otherwise a click requests a new tab. The remaining signals open the create-file menu or
 * request a document through the central area, and a request that fails is only logged. Pop-ups
 * are also tied to their anchors here, through registerPopupWidget().
 */
#include "tabbar/core/zdrovtabbar2024_p.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/input/zlitegesturesupport.h"
#include "style/metrics/zdrovstyle.h"
#include "tabbar/common/newdocumentrequests.h"
#include "tabbar/common/zdrovtabbarmetrics.h"
#include "tabs/buttons/zdrovnewtabbutton.h"
#include "util/settings/zdrovutils.h"
#include "util/shelllog.h"
#include "zrt/zcmc.h"

namespace {

using Metrics = ZDrovTabBarMetrics;
using Private = ZDrovTabBar2024Private;

constexpr char ButtonSource[] = "tab_addbutton";
constexpr char ShortcutSource[] = "ctrln_panel";

// The items of the main layout that follow the tabs.
constexpr int ButtonIndex = 1;
constexpr int SpacerIndex = 2;
constexpr int ShortestSpacer = 48;

// The scaled length is a minimum along the bar, in which direction the spacer may grow; across the
// bar it asks for nothing.
QSpacerItem *createSpacer(bool horizontal)
{
    const int length = ZLiteStyle::scaled(ShortestSpacer);
    return horizontal ? new QSpacerItem(length, 0, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum)
                      : new QSpacerItem(0, length, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding);
}

} // namespace

ZDrovNewTabButton *ZDrovTabBar2024::createNewTabButton(QWidget *parent)
{
    DROV_LOG_INFO(QString("parent: %1.").arg(toHexString(parent)));
    const Metrics &metrics = *d->metrics;
    const bool hasOfficialDropdown = metrics.isEnabled(Metrics::Entry::OfficialDropdown);
    DROV_LOG_INFO(QString("hasOfficialDropdown: %1.").arg(hasOfficialDropdown));

    auto *button = new ZDrovNewTabButton(parent, hasOfficialDropdown);
    button->setObjectName("drov_header_new_tab_button");
    button->setSplittedStyle(ZDrovUtils::isNewTabBtnUsingSplittedStyle());
    // The style has to be set before this check, as only a button that is not split gets the
    // larger icon area.
    if (!button->isSplittedStyle() && zrt::zcmc::support("PdfResizeDrovHeaderTabButton")) {
        const int side = ZDrovStyle::pixelMetric(button->style(), ZDrovStyle::PM_DrovTabBodyHeight);
        button->setIconSize({side, side});
    }
    if (!hasOfficialDropdown)
        button->setText(metrics.text(Metrics::Text::NewTab));
    button->setIcon(metrics.icon(Metrics::Icon::NewTab, button));
    button->setVisible(metrics.isEnabled(Metrics::Entry::NewTab));
    button->setToolTip(metrics.text(Metrics::Text::NewTabToolTip));

    using Button = ZDrovNewTabButton;
    // A plain click and the newDocument signal share one handler, which looks at the button's
    // style to decide what to do.
    connect(button, &Button::clicked, d.get(), &Private::onNewTabButtonClicked);
    connect(button, &Button::newDocument, d.get(), &Private::onNewTabButtonClicked);
    connect(button, &Button::newOfficialDocument, d.get(), &Private::onNewOfficialDocument);
    connect(button, &Button::newDocumentFromOfficialTemplate, d.get(), &Private::onNewDocumentFromTemplate);
    connect(button, &Button::arrowSymbolButtonClicked, d.get(), &Private::onArrowSymbolButtonClicked);
    return button;
}

void ZDrovTabBar2024Private::ensureNewTabButton()
{
    ZPerfScope perf("ZDrovTabBar2024Private::ensureNewTabButton");
    // Repeated calls are harmless: a button that exists is kept, and one that was destroyed is
    // created anew.
    if (newTabButton)
        return;
    // Has to come first, because the fixed indexes below count on the tabs being at index 0 of the
    // main layout.
    ensureTabsLayout();

    newTabButton = q->createNewTabButton(q);
    if (!newTabButton)
        return;
    // If a spacer is left from an earlier button, it has moved up to index 1; inserting here
    // pushes it back to 2, where the next check finds it.
    mainLayout->insertWidget(ButtonIndex, newTabButton);
    // The spacer outlives a button that is destroyed.
    if (QLayoutItem *next = mainLayout->itemAt(SpacerIndex); next && next->spacerItem())
        return;
    mainLayout->insertSpacerItem(SpacerIndex, createSpacer(isHorizontal()));
    // The stretch lets the spacer take spare length ahead of items whose stretch is 0.
    mainLayout->setStretch(SpacerIndex, 1);
}

void ZDrovTabBar2024Private::onNewTabButtonClicked()
{
    if (!newTabButton)
        return;
    if (newTabButton->isSplittedStyle())
        q->showCreateFilePanel(ButtonSource);
    else if (!drovApp)
        DROV_LOG_WARNING("No drovApp.");
    else if (!requestNewTab(q, zrt::zcmc::support("OnlyFocusOnPDF")))
        DROV_LOG_WARNING("No relative main window.");
}

void ZDrovTabBar2024Private::onArrowSymbolButtonClicked()
{
    q->showCreateFileMenu(ButtonSource);
}

void ZDrovTabBar2024Private::onShortCutNewTabTriggered()
{
    // The setting is checked first, so that outside the split style the shortcut does nothing and
    // a missing button is not logged as an error. The button's own style is checked as well,
    // because it was set at creation and the setting may have changed since.
    if (!ZDrovUtils::isNewTabBtnUsingSplittedStyle())
        return;
    if (!newTabButton)
        DROV_LOG_ERROR(QString("Unable to convert `newTabButton(%1)` to `ZDrovNewTabButton`.").arg("nullptr"));
    else if (newTabButton->isSplittedStyle())
        q->showCreateFilePanel(ShortcutSource);
}

void ZDrovTabBar2024Private::onNewDocumentFromTemplate()
{
    if (!q->centralArea())
        DROV_LOG_WARNING("No centralArea.");
    else if (!requestDocumentFromTemplate(q->centralArea()))
        DROV_LOG_ERROR("`ZDrovCentralArea::addPage(pageNewDocs)` returns an nullptr.");
}

void ZDrovTabBar2024Private::onNewOfficialDocument()
{
    if (!q->centralArea())
        DROV_LOG_WARNING("No centralArea.");
    else if (!requestOfficialDocument(q->centralArea()))
        DROV_LOG_ERROR("`ZDrovCentralArea::addPage(pageArdo)` returns an nullptr.");
}

void ZDrovTabBar2024Private::registerPopupWidget(QWidget *popup, QWidget *anchor)
{
    if (!popup || !anchor)
        return;
    // The filter, the gesture attribute and the connection are set up once per pop-up; connecting
    // again would call forgetObject once more for each registration. A pop-up that is registered
    // again only gets its new anchor.
    if (!popupAnchors.contains(popup)) {
        popup->installEventFilter(q);
        ZLiteGestureSupport::setGestureAttribute(popup, ZLiteGestureSupport::KeepPopupOnOutsideTouch);
        connect(popup, &QObject::destroyed, this, &Private::forgetObject);
    }
    popupAnchors.insert(popup, anchor);
}
