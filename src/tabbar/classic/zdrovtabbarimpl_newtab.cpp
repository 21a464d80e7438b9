/*
 * Creates the new-tab button and opens what its two parts offer: a new tab or the create panel
 * from the main part, a menu from the arrow. Panels and menus report showing and hiding to
 * onPanelWidgetVisible, which updates the button and sets m_createNewPanelClickable or
 * m_needShowMenuWidget. The next click reads its flag once and puts it back to true. A remotely
 * delivered style is stored in the settings, not applied to the existing button.
 */
#include "zdrovtabbarimpl.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/remote/zlantrel.h"
#include "dozovov/theme/zliteui.h"
#include "mainwindow/zdrovmainwindow.h"
#include "plugins/create/zcreatefilepanelmoduleutils.h"
#include "plugins/create/zdrovcreatefilepanelproxy.h"
#include "popupplacement.h"
#include "style/metrics/zdrovstyle.h"
#include "tabbar/common/newdocumentrequests.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/common/zdrovtabbarmetrics.h"
#include "tabs/buttons/zdrovnewtabbutton.h"
#include "util/settings/zdrovutils.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"
#include "zrt/zentrycontrol.h"

#include <QGuiApplication>
#include <QJsonObject>
#include <QScreen>

namespace {

constexpr char LogTag[] = "ZDrovTabBarImpl";
constexpr char Entrance[] = "drov_tabbar";
constexpr qint64 ButtonStyleModule = 27514;
constexpr char SplitStyleKey[] = "isNewTabBtnUsingSplittedStyle";

// Connects by signature because the popup is known only as a QWidget, so onPanelWidgetVisible has
// to remain a slot with exactly these parameters. The unique type allows for a popup that is
// handed out again.
void followVisibility(const QWidget *popup, const QObject *bar)
{
    QObject::connect(popup, SIGNAL(sigPanelWidgetVisible(bool, bool, QWidget *)), bar,
                     SLOT(onPanelWidgetVisible(bool, bool, QWidget *)), Qt::UniqueConnection);
}

} // namespace

void ZDrovTabBarImpl::createNewTabButton()
{
    ZPerfScope perf("ZDrovTabBarImpl:Constructor:NewTabButton");
    using Metrics = ZDrovTabBarMetrics;
    const Metrics metrics;
    const bool official = metrics.isEnabled(Metrics::Entry::OfficialDropdown);

    m_pNewTabBtn = new ZDrovNewTabButton(this, official);
    m_pNewTabBtn->setObjectName("drov_header_new_tab_button");
    m_pNewTabBtn->setSplittedStyle(ZDrovUtils::isNewTabBtnUsingSplittedStyle());
    // The minimum square is set only for the unsplit button, with the tab body height as its side.
    if (!m_pNewTabBtn->isSplittedStyle() && !zrt::zcmc::support("UseResourcePDFOnly")) {
        const int side = ZDrovStyle::pixelMetric(style(), ZDrovStyle::PM_DrovTabBodyHeight);
        // The icon fills the size that it is given, so only the button grows.
        m_pNewTabBtn->setMinimumSize(side, side);
    }
    // The official variant gets no caption here, only the tooltip.
    if (!official)
        m_pNewTabBtn->setText(metrics.text(Metrics::Text::NewTab));
    m_pNewTabBtn->setToolTip(metrics.text(Metrics::Text::NewTabToolTip));
    // The starting state is stored in a member, so it can still be told apart after the button's
    // visibility changes.
    m_newTabBtnHiddenAtStart = !metrics.isEnabled(Metrics::Entry::NewTab);
    if (m_newTabBtnHiddenAtStart)
        m_pNewTabBtn->hide();
    m_entryWidgets.append(m_pNewTabBtn);
    zrt::zentrycontrol::addWatch({"entry/newDoc", this, [this](bool hidden, const QString &id, const QString &reason) {
                                      onEntryControlUpdate(hidden, id, reason);
                                  }});

    using Button = ZDrovNewTabButton;
    // Both signals share this handler, which asks for the style at the moment of the click.
    const auto onClicked = [this] {
        if (m_pNewTabBtn->isSplittedStyle())
            popupCreateNewPanel("tab_addbutton");
        else
            onNewBtnClicked();
    };
    connect(m_pNewTabBtn, &Button::clicked, this, onClicked);
    connect(m_pNewTabBtn, &Button::newDocument, this, onClicked);
    connect(m_pNewTabBtn, &Button::arrowSymbolButtonClicked, this, &ZDrovTabBarImpl::onArrowSymbolButtonClicked);
    // The central area is looked up on each request, as it may be null when the signal arrives.
    connect(m_pNewTabBtn, &Button::newOfficialDocument, this, [this] {
        if (centralArea())
            requestOfficialDocument(centralArea());
    });
    connect(m_pNewTabBtn, &Button::newDocumentFromOfficialTemplate, this, [this] {
        if (centralArea())
            requestDocumentFromTemplate(centralArea());
    });

    ZPerfScope remotePerf("ZDrovTabBarImpl::initLantrel");
    if (ZLantrel *remote = ZLantrel::getInstance())
        remote->addWatch(ButtonStyleModule, this, &ZDrovTabBarImpl::updateNewTabBtnStyleSetting);
}

// The style is read once per process, so a new one shows from the next start.
void ZDrovTabBarImpl::updateNewTabBtnStyleSetting()
{
    // Whichever project brings the group, as the watch has it.
    const ZLantrel *remote = ZLantrel::getInstance();
    const ZLantrelDataPtr data = remote ? remote->getData(ButtonStyleModule) : nullptr;
    // Without the remote object, its data or the key, the value is undefined. It then fails
    // isBool, and the stored setting is left alone.
    const QJsonValue split = data ? data->items().value(SplitStyleKey) : QJsonValue();
    if (split.isBool() && split.toBool() != ZDrovUtils::isNewTabBtnUsingSplittedStyle())
        zrt::ZCommonSettings().setValue(SplitStyleKey, split.toBool());
}

void ZDrovTabBarImpl::onNewBtnClicked()
{
    requestNewTab(this, zrt::zcmc::support("PdfPupupNewPageAlone"));
}

// Every window's bar hears the request, which asks for one tab.
void ZDrovTabBarImpl::on_newDefaultTab()
{
    if (mainWindow() && mainWindow() == drovApp->currentDrovMainWindow())
        onNewBtnClicked();
}

void ZDrovTabBarImpl::onShortCutNewTabTrigger()
{
    // In the unsplit style the shortcut does nothing in this slot.
    if (ZDrovUtils::isNewTabBtnUsingSplittedStyle() && m_pNewTabBtn->isSplittedStyle())
        popupCreateNewPanel("ctrln_panel");
}

void ZDrovTabBarImpl::popupCreateNewPanel(const QString &source)
{
    // A false flag means that the press behind this click has just closed the panel. The request
    // is dropped once, and the exchange lets the next one through.
    if (!std::exchange(m_createNewPanelClickable, true))
        return;
    // The source is put on the button before the panel is made, so that it can already be read
    // during creation.
    if (ZDrovCreateFilePanelProxy::isUsingToolStyle())
        m_pNewTabBtn->setProperty(ZLiteUi::Prop_Source, source);
    const auto createPanel = ZCreateFilePanelModuleUtils::getCreateFilePanel();
    QWidget *panel =
        createPanel ? createPanel(isCompanyAccount(), Entrance, mainWindow(), {{"source", source}}) : nullptr;
    // The create function may be missing or may return no panel; either way nothing has been shown
    // or connected yet.
    if (!panel)
        return;
    // Connecting before showing lets the bar hear the first visibility signal as well.
    followVisibility(panel, this);
    showCreateNewPanel(panel, m_pNewTabBtn, globalRect(window()));
}

void ZDrovTabBarImpl::onArrowSymbolButtonClicked()
{
    const QString function = "ZDrovTabBarImpl::onArrowSymbolButtonClicked";
    // The arrow has a flag of its own, so closing the menu does not swallow a click on the main
    // part.
    if (!std::exchange(m_needShowMenuWidget, true)) {
        ZxLoggerLite::writeInfo(
            LogTag, QString("%1, m_needShowMenuWidget is false....NewFileHandleBase...return").arg(function));
        return;
    }
    const auto createMenu = ZCreateFilePanelModuleUtils::getCreateNewMenuWidget();
    QWidget *menu = createMenu ? createMenu(isCompanyAccount(), Entrance, mainWindow()) : nullptr;
    if (!menu)
        return;
    followVisibility(menu, this);

    const QRect button = globalRect(m_pNewTabBtn);
    // The available area is that of the screen at the menu's anchor point, which matters when the
    // window spans two screens.
    const QPoint position =
        newMenuPosition(button, {menu->width(), menu->sizeHint().height()}, availableGeometryAt(newMenuAnchor(button)));
    // Moving comes before showing, so the menu does not appear elsewhere first.
    menu->move(position);
    menu->show();
    ZxLoggerLite::writeInfo(
        LogTag,
        QString("%1, pos.x:%2, pos.y: %3....NewFileHandleBase").arg(function).arg(position.x()).arg(position.y()));
}

// Takes the visibility reports of both popups; mainPart tells the panel from the arrow's menu. On
// hiding, the matching click flag is worked out from whether the closing press also reaches that
// part of the button. The button state is then updated for showing and hiding alike.
void ZDrovTabBarImpl::onPanelWidgetVisible(bool visible, bool mainPart, QWidget *panel)
{
    // Popups that do not belong to this button are ignored, so they leave its flags and look
    // unchanged.
    if (!ZDrovCreateFilePanelProxy::checkPopupSourceRelation(panel, m_pNewTabBtn, nullptr))
        return;
    const QPoint origin = m_pNewTabBtn->mapToGlobal(QPoint());
    if (!visible && mainPart) {
        // A panel closed by a key leaves the button clickable even with the pointer over it,
        // because no click follows that would need swallowing. The part's rectangle is moved to
        // screen coordinates first: a part at (4, 0) with the button at (300, 10) is tested at
        // (304, 10).
        m_createNewPanelClickable = !passesOnHidingPress(panel, m_pNewTabBtn->buttonPartRect().translated(origin))
                                    || (panel && panel->property("hideByKeyPressed").toBool());
    } else if (!visible) {
        m_needShowMenuWidget = !passesOnHidingPress(panel, m_pNewTabBtn->arrowPartRect().translated(origin));
    }
    m_pNewTabBtn->updateButtonState(visible, mainPart);
}
