/*
 * Controls the regular update pop-up: when it may open by itself, how it opens at an anchor widget
 * and what is reported about it. The automatic path runs through checkPopupConditions and ends in
 * a signal, not in a direct call to open the panel. showUpdatePopupPanel takes the anchor, diverts
 * a major update to its own page and leaves the rest to popupPanel. The panel's current page is
 * the state that these methods share: it decides what a click or a hover does and which fields the
 * statistics carry. An automatic call in the normal state stores PopTime, which starts the next
 * waiting period.
 */
#include "zdrovardoupdatebase.h"

#include "zdrovardoupdateproxy.h"
#include "zupdatereminders.h"

#include "app/zdrovapplication.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/stats/zdcinfoc.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "update/panel/zdrovupgradebtnpoppanel.h"
#include "util/settings/log.h"
#include "zrt/product.h"
#include "zrt/settings.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QPointer>

#include <memory>

// The suite's tips manager and window-state coordinator, which would arbitrate between the shell's pop-ups, are not
// part of this installation: every pop-up that would ask them shows at once.

namespace {

constexpr char PopGroup[] = "updateinfo/Pop/";
constexpr int DefaultPopInterval = 7;
constexpr char PopupWindowId[] = "ardooffice_zdrovane_upgradeBtnPopPanel";

QString popPath(const char *name)
{
    return QLatin1String(PopGroup) + QLatin1String(name);
}

ZDcInfoC *dcInfo()
{
    ZCoreApplication *application = zcoreApp;
    return application ? application->getDcInfo() : nullptr;
}

// Drops the event silently when there is no application object or it has no statistics object.
void postEvent(const QString &name, const ZDcFields &fields)
{
    if (ZDcInfoC *info = dcInfo())
        info->postGeneralEvent(name, fields, ZDcProbability::All);
}

// The pages that tell how an update ended.
bool tellsTheEnd(UpgradePageType page)
{
    return page == UpgradePageSuccess || page == UpgradePageFailed;
}

} // namespace

// Takes an int, not the page type, because postArdoUpgradeNoticeSignEvent passes 0 when it has no
// panel. Both success pages share one word, so code that tests for "success" covers the pre-update
// too. Pages not listed give an empty string.
QString ZDrovArdoUpdateBase::statusWordOfPage(int page)
{
    switch (page) {
    case UpgradePageMain:
        return QStringLiteral("before");
    case UpgradePageSuccess:
    case UpgradePagePreUpdateSuccess:
        return QStringLiteral("success");
    case UpgradePageFailed:
        return QStringLiteral("fail");
    case UpgradePageDownloading:
        return QStringLiteral("download");
    case UpgradePageUpdating:
        return QStringLiteral("install");
    default:
        return {};
    }
}

bool ZDrovArdoUpdateBase::isPositionHome()
{
    return isCurrentDrovStartPage(nullptr);
}

// More than a test: it may open the major update panel and may store a default PopMode. The checks
// run in order and the first that fails gives the reason, so the major update comes before the
// mode and the interval.
ZDrovArdoUpdateBase::PopupConditionResult ZDrovArdoUpdateBase::checkPopupConditions()
{
    PopupConditionResult result;
    result.now = QDateTime::currentDateTime();
    if (checkAndShowMajorUpdatePanel()) {
        result.reason = QStringLiteral("Major update panel shown instead");
        return result;
    }

    zrt::ZCommonSettings settings;
    // A missing mode becomes "auto" only with the optimised upgrade. Without it the mode stays
    // missing, reads as an empty string and fails the next check. A mode that is already stored is
    // left as it is.
    if (isUpgradeOptimize() && !settings.contains(popPath("PopMode")))
        settings.setValue(popPath("PopMode"), QStringLiteral("auto"));
    if (settings.value(popPath("PopMode")).toString() != QLatin1String("auto")) {
        result.reason = QStringLiteral("Pop mode is not auto");
        return result;
    }

    const qint64 popTime = settings.value(popPath("PopTime"), 0).toLongLong();
    result.days = int(QDateTime::fromSecsSinceEpoch(popTime).daysTo(result.now));
    bool intervalValid = false;
    int interval = settings.value(popPath("PopInterval")).toInt(&intervalValid);
    if (!intervalValid)
        interval = DefaultPopInterval;
    // With an interval of 7 and a last showing on the 1st, the 7th gives 6 days and is refused,
    // while the 8th gives 7 and passes. A missing PopTime counts from the epoch and so passes a
    // usual interval. A pending pre-update skips the wait.
    if (result.days < interval && !checkHasPreUpdate()) {
        result.reason = QStringLiteral("Time interval not met, days: %1, required: %2").arg(result.days).arg(interval);
        return result;
    }
    result.ok = true;
    result.reason = QStringLiteral("All conditions met");
    return result;
}

void ZDrovArdoUpdateBase::checkAndTriggerUpgradeAutoPopup()
{
    if (updatereminders::areDisabled())
        return;
    if (m_autoPopupTried)
        return;
    // Set before the button and the conditions are looked at, so a later call returns early even
    // if this one showed nothing. The return for disabled reminders comes earlier and does not use
    // up the try.
    m_autoPopupTried = true;
    if (!m_upgradeButtonAllowToShow)
        return;
    writeLogInfo(QStringLiteral("ZDrovArdoUpdateBase::checkAndTriggerUpgradeAutoPopup"),
                 QStringLiteral("ZDrovArdoUpdateBase"));
    const PopupConditionResult conditions = checkPopupConditions();
    writeLogInfo(conditions.reason, QStringLiteral("ZDrovArdoUpdateBase::checkAndTriggerUpgradeAutoPopup"));
    if (!conditions.ok)
        return;
    notifyPopPanelAutoShow();
}

// Does not look at m_autoPopupTried, so each callback checks the conditions afresh. Both arguments
// are ignored.
void ZDrovArdoUpdateBase::callbackUpgradeOptimizePopPanel(const QString &, const QString &)
{
    const QString context = QStringLiteral("ZDrovArdoUpdateBase::callbackUpgradeOptimizePopPanel");
    writeLogInfo(QStringLiteral("callbackUpgradeOptimizePopPanel: Received callback"), context);
    const PopupConditionResult conditions = checkPopupConditions();
    if (!conditions.ok) {
        writeLogInfo(
            QStringLiteral("callbackUpgradeOptimizePopPanel: Conditions not met, reason: %1").arg(conditions.reason),
            context);
        return;
    }
    notifyPopPanelAutoShow();
}

// Only sends the signal, since opening the panel needs an anchor widget that is not known here. A
// missing panel, or one that is already open, gives no signal.
void ZDrovArdoUpdateBase::notifyPopPanelAutoShow()
{
    if (m_upgradeButtonAllowToShow && m_popPanel && m_popPanel->isHidden())
        emit signalShowRightTitleBarUpgradePopup();
}

void ZDrovArdoUpdateBase::checkAndNotifyPopPanelAutoShow()
{
    if (!m_upgradeButtonAllowToShow || !m_popPanel)
        return;
    m_popPanel->setProperty("FuncWindowId", QLatin1String(PopupWindowId));
    notifyPopPanelAutoShow();
}

void ZDrovArdoUpdateBase::callbackUpdateStatusPopPanel()
{
    if (!m_upgradeButtonAllowToShow || !m_popPanel)
        return;
    const UpgradePageType page = m_popPanel->currentUpgradePage();
    // Only the two pages that end an update bring up a hidden panel here; a change to a progress
    // page stays quiet.
    if ((page == UpgradePageSuccess || page == UpgradePageFailed) && m_popPanel->isHidden())
        emit signalShowRightTitleBarUpgradePopup();
}

void ZDrovArdoUpdateBase::showUpdatePopupPanel(QWidget *target, UpgradePopSource source, bool byClick)
{
    if (updatereminders::areDisabled())
        return;
    const QString context = QStringLiteral("ZDrovArdoUpdateBase::showUpdatePopupPanel");
    writeLogInfo(context, QStringLiteral("ZDrovArdoUpdateBase"));
    // Only the normal state is diverted to the major page. In any other state the regular panel
    // opens, so that a running or finished update keeps its progress and result pages. The
    // configuration is read again on each call, because isMajorUpdate is evaluated first.
    if (isMajorUpdate() && m_upgradeStatus == UpdateStatusNormal) {
        writeLogInfo(QStringLiteral("%1 : major update").arg(context), context);
        showMajorUpdatePanel(byClick);
        return;
    }
    popupPanel(target, source, byClick);
    // A click leaves PopTime alone, so opening the panel by hand does not postpone the next
    // automatic showing.
    if (!byClick && m_upgradeStatus == UpdateStatusNormal)
        zrt::ZCommonSettings().setValue(popPath("PopTime"), QDateTime::currentSecsSinceEpoch());
}

void ZDrovArdoUpdateBase::popupPanel(QWidget *target, UpgradePopSource source, bool byClick)
{
    const QString context = QStringLiteral("ZDrovArdoUpdateBase::popupPanel");
    writeLogInfo(context, QStringLiteral("ZDrovArdoUpdateBase"));
    if (!target) {
        writeLogError(QStringLiteral("%1, targetWidget is nullptr").arg(context), context);
        return;
    }
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(target);
    // Nothing opens over an inactive window, not even for a click. A target that belongs to no
    // main window passes this test and the panel opens.
    if (window && !window->isActiveWindow()) {
        // How an update ended waits for the user's return to the window, where it shows.
        if (!byClick && m_popPanel && tellsTheEnd(m_popPanel->currentUpgradePage()))
            popWhenActive(window, target, source);
        return;
    }
    ensurePopPanelCreate();
    ZDrovUpgradeBtnPopPanel *panel = m_popPanel;
    if (!panel)
        return;
    if (byClick && panel->isVisible()) {
        // A click on the turning ring keeps the progress that its hover showed; any other click toggles the panel.
        const UpgradePageType page = panel->currentUpgradePage();
        if (panel->isHeldByHover() && (page == UpgradePageDownloading || page == UpgradePageUpdating))
            panel->keepUp();
        else
            panel->hidePopup();
        return;
    }
    // Removes a mark left by an earlier hover. With the mark still set, setUpdatePanelAutoShow
    // would hide this panel as soon as the hover ended.
    panel->setHeldByHover(false);
    // A refused package was told of once; the panel that the user opens again offers the update as it stands, which
    // fetches what the feed serves now.
    if (byClick && panel->currentUpgradePage() == UpgradePageFailed
        && ZDrovUpgradeBtnPopPanel::packageWasRefused(m_updateInfo.updateErrorDetail))
        panel->setCurrentUpgradePage(UpgradePageMain);
    // Moves the panel to the page for a pending pre-update, unless it is there already. This runs
    // after the reset of a refused package above, so with a pending pre-update this page wins over
    // the main page.
    if (isUpgradeOptimize() && checkHasPreUpdate() && panel->currentUpgradePage() != UpgradePagePreUpdateSuccess
        && panel->hasPageStack() && !zrt::product::isAppStore())
        panel->setCurrentUpgradePage(UpgradePagePreUpdateSuccess);

    panel->setPopupDirection(source == UpgradePopNavigation ? ZDrovUpgradeBtnPopPanel::RightOfAnchor
                                                            : ZDrovUpgradeBtnPopPanel::BelowAnchor);
    panel->setPopupAnimation(false, 0);
    // The arrow is left out in one case only: a click without the optimised upgrade.
    panel->setArrowVisible(isUpgradeOptimize() || !byClick);
    // Keyboard and giving way are opposites: a panel opened by a click takes the keyboard and does
    // not give way, while one that opens by itself gives way and leaves the keyboard alone.
    panel->setTakesKeyboard(byClick);
    panel->setGivesWay(!byClick);
    panel->popup(target);
    panel->setSource(source);

    postArdoUpgradeNoticeSignEvent(byClick ? QStringLiteral("click") : QStringLiteral("show"));
    postArdoUpgradeNoticePopShowEvent();
    // The entry event belongs to the offer of an update, so the progress and result pages do not
    // send it.
    if (panel->currentUpgradePage() == UpgradePageMain) {
        doReportUpdateEntryInfo(isSupportBackgroundUpdate()
                                    ? QStringLiteral("zdrovane_notice_regular_update_background")
                                    : QStringLiteral("zdrovane_notice_regular_update"),
                                QStringLiteral("show"));
    }
    if (window) {
        // Qt runs the filter installed last first, so taking the panel off and putting it on again
        // registers it once and places it ahead of filters added in the meantime.
        window->removeEventFilter(panel);
        window->installEventFilter(panel);
    }
}

// Keeps one wait at a time. While m_popWaitsForWindow is set, further requests are dropped, and
// the window, anchor and source of the first one are used.
void ZDrovArdoUpdateBase::popWhenActive(ZDrovMainWindow *window, QWidget *target, UpgradePopSource source)
{
    if (m_popWaitsForWindow)
        return;
    m_popWaitsForWindow = true;
    const QPointer<ZDrovMainWindow> waiting(window);
    const QPointer<QWidget> anchor(target);
    // The lambda must disconnect itself, but it is copied before connect returns the handle. The
    // shared pointer lets that copy see the handle that is assigned afterwards.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(qApp, &QGuiApplication::focusWindowChanged, this, [=] {
        // A window destroyed during the wait makes the guarded pointer null and falls through, so
        // the wait still ends and the flag is released for the next request.
        if (waiting && !waiting->isActiveWindow())
            return;
        disconnect(*connection);
        m_popWaitsForWindow = false;
        // Things may have changed during the wait, so all is checked again: the anchor may be gone
        // or hidden, the panel may already be open, or its page may no longer tell of an end.
        if (waiting && anchor && anchor->isVisible() && m_popPanel && m_popPanel->isHidden()
            && tellsTheEnd(m_popPanel->currentUpgradePage()))
            popupPanel(anchor, source, false);
    });
}

// Shows the progress while the pointer hovers and hides it afterwards; on pages other than
// downloading and updating it does nothing.
void ZDrovArdoUpdateBase::setUpdatePanelAutoShow(bool show, QWidget *anchor, UpgradePopSource source)
{
    ZDrovUpgradeBtnPopPanel *panel = m_popPanel;
    if (!panel)
        return;
    const UpgradePageType page = panel->currentUpgradePage();
    if (page != UpgradePageDownloading && page != UpgradePageUpdating)
        return;
    if (!show) {
        // Only a panel that the hover opened is hidden. popupPanel clears the mark, so a panel
        // opened there stays up when the pointer leaves.
        if (panel->isVisible() && panel->isHeldByHover())
            panel->hidePopup();
        return;
    }
    // An open panel is left untouched; marking it here would make a panel that the user had
    // clicked open vanish with the hover.
    if (!anchor || !panel->isHidden())
        return;
    panel->setHeldByHover(true);
    panel->setPopupDirection(source == UpgradePopNavigation ? ZDrovUpgradeBtnPopPanel::RightOfAnchor
                                                            : ZDrovUpgradeBtnPopPanel::BelowAnchor);
    panel->setTakesKeyboard(false);
    panel->setGivesWay(true);
    panel->popup(anchor);
    postArdoUpgradeNoticeSignEvent(QStringLiteral("hover"));
    postArdoUpgradeNoticePopShowEvent();
}

bool ZDrovArdoUpdateBase::isCurrentDrovStartPage(QWidget *widget)
{
    ZDrovApplication *application = drovApp;
    ZDrovMainWindow *current = application ? application->currentDrovMainWindow() : nullptr;
    if (!current)
        return false;
    // A null widget skips this comparison, which is how isPositionHome asks about the current main
    // window alone.
    if (widget && ZDrovApplication::findRelativeDrovMainWindow(widget) != current)
        return false;
    const ZDrovCentralArea *area = current->centralArea();
    const ZDrovPage *page = area ? area->currentPage() : nullptr;
    return page && page->type() == ZDrovPluginWidget::pageStartPage;
}

// Each object on the way may be missing, and the answer is then no. An object without this
// property also gives no, since Qt returns an invalid variant, which converts to false.
bool ZDrovArdoUpdateBase::isLoggingIn()
{
    ZCoreApplication *application = zcoreApp;
    const zacctoutsdk::ZAccountSdkProxy *sdk = application ? application->getAccountSDK() : nullptr;
    const QObject *internal = sdk ? sdk->getInternealSdk() : nullptr;
    return internal && internal->property("loginDialogVisible").toBool();
}

void ZDrovArdoUpdateBase::postArdoUpgradeNoticeSignEvent(const QString &operate)
{
    // The status field comes from the panel's page, so the panel is created first. A caller that
    // never opened it, such as showMajorUpdatePanel, therefore causes its creation.
    ensurePopPanelCreate();
    if (!dcInfo())
        return;
    const int page = m_popPanel ? int(m_popPanel->currentUpgradePage()) : 0;
    const QString status = statusWordOfPage(page);
    ZDcFields fields{{"operate", operate}, {"status", status}};
    if (status == QLatin1String("success"))
        fields.insert("preupgrade", m_updateInfo.preupgrade);
    // Orange needs the optimised upgrade, the colour switch and enough days together. With a limit
    // of 3 days, day 2 is still green and day 3 turns orange.
    const bool orange =
        isUpgradeOptimize() && m_updateIconColorSwitch && getUpgradeBtnHasShowDays() >= m_updateIconColorDays;
    fields.insert("color", orange ? QStringLiteral("orange") : QStringLiteral("green"));
    if (page != UpgradePageMain && page != UpgradePagePreUpdateSuccess)
        fields.insert("direct_upgrade", m_btnStartUpdateDirectly ? QStringLiteral("1") : QStringLiteral("0"));
    postEvent(QStringLiteral("ardoupdate_notice_sign"), fields);
}

// Describes a panel that is already there; unlike the sign event it creates none and sends nothing
// without one.
void ZDrovArdoUpdateBase::postArdoUpgradeNoticePopShowEvent()
{
    if (!m_popPanel || !dcInfo())
        return;
    const UpgradePageType page = m_popPanel->currentUpgradePage();
    ZDcFields fields{{"status", statusWordOfPage(page)},
                     {"position", isPositionHome() ? QStringLiteral("home") : QStringLiteral("comp")},
                     {"pop_type", QStringLiteral("general")}};
    const ZUpgradeBtnPopContent content = m_popPanel->pageContent(page);
    switch (page) {
    case UpgradePageMain:
        fields.insert("title", content.title);
        fields.insert("body", content.content);
        fields.insert("pri_button", content.rightButton);
        if (getPageLeftButtonShow(page))
            fields.insert("sec_button", content.leftButton);
        break;
    case UpgradePageSuccess:
    case UpgradePagePreUpdateSuccess:
        fields.insert("preupgrade", m_updateInfo.preupgrade);
        fields.insert("title", content.title);
        fields.insert("body", content.content);
        fields.insert("pri_button", content.rightButton);
        // The left control is reported as a checkbox on the success pages but as a secondary
        // button on the main page, though its text comes from the same content field.
        if (getPageLeftButtonShow(page))
            fields.insert("checkbox", content.leftButton);
        break;
    case UpgradePageFailed:
        fields.insert("fail_cause",
                      QString::number(ZDrovUpgradeBtnPopPanel::errorDetailNumber(m_updateInfo.updateErrorDetail)));
        break;
    default:
        break;
    }
    if (page == UpgradePageSuccess || page == UpgradePageFailed || page == UpgradePageDownloading
        || page == UpgradePageUpdating)
        fields.insert("direct_upgrade", m_btnStartUpdateDirectly ? QStringLiteral("1") : QStringLiteral("0"));
    postEvent(QStringLiteral("ardoupdate_notice_pop_show"), fields);
}

void ZDrovArdoUpdateBase::doReportUpdateEntryInfo(const QString &source, const QString &operate)
{
    if (zcoreApp)
        ZDcInfoC::instance()->postGeneralEvent(QStringLiteral("ardoupdate_upd_entry"),
                                               {{"source", source}, {"operate", operate}}, ZDcProbability::All);
}
