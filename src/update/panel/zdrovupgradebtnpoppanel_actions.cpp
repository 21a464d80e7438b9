#include "zdrovupgradebtnpoppanel.h"

#include "app/zdrovapplication.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/widgets/zlitebutton.h"
#include "dozovov/widgets/zliteprogressbar.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "update/frontend/zdrovardoupdateproxy.h"
#include "update/frontend/zupdatereminders.h"
#include "update/helper/processstart.h"
#include "util/settings/log.h"
#include "util/widgets/remindertip.h"
#include "zrt/dirs.h"
#include "zrt/info.h"
#include "zrt/product.h"
#include "zrt/settings.h"
#include "zrt/zprocess.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStackedWidget>

#include <utility>

namespace {

constexpr char LogContext[] = "ZDrovUpgradeBtnPopPanel";
constexpr int WhatsNewWidgetType = 10;

// The updater's status words and the page that each shows.
struct StatusPage
{
    const char *status;
    UpgradePageType page;
};
constexpr StatusPage StatusPages[] = {
    {"finishedinstall", UpgradePageSuccess},
    {"startdownload", UpgradePageDownloading},
    {"startinstall", UpgradePageUpdating},
    {"updateerror", UpgradePageFailed},
};

ZDrovArdoUpdateProxy *proxy()
{
    return ZDrovArdoUpdateProxy::instance();
}

bool isOptimized()
{
    ZDrovArdoUpdateProxy *updates = proxy();
    return updates && updates->isUpgradeOptimize();
}

// The updater's progress comes as window messages and its status through the registry, which the shell may read
// first; a progress notice that arrives after the page that tells the end is stale.
bool tellsTheEnd(UpgradePageType page)
{
    return page == UpgradePageSuccess || page == UpgradePageFailed || page == UpgradePagePreUpdateSuccess;
}

void log(const QString &text)
{
    writeLogInfo(text, QLatin1String(LogContext));
}

void postEvent(const QString &name, const ZDcFields &fields)
{
    ZCoreApplication *application = zcoreApp;
    if (ZDcInfoC *info = application ? application->getDcInfo() : nullptr)
        info->postGeneralEvent(name, fields, ZDcProbability::All);
}

void closeAllMainWindows()
{
    ZDrovApplication *application = drovApp;
    if (!application)
        return;
    QList<QPointer<ZDrovMainWindow>> windows;
    for (ZDrovMainWindow *window : application->mainWindows())
        windows.append(window);
    for (const QPointer<ZDrovMainWindow> &window : qAsConst(windows)) {
        if (window)
            window->onCloseBtnClicked();
    }
}

} // namespace

QString ZDrovUpgradeBtnPopPanel::sourceTag(bool preUpdate) const
{
    const QString tag = m_source == UpgradePopNavigation ? QStringLiteral("navigation") : QStringLiteral("zdrovnotice");
    return preUpdate ? tag + QStringLiteral("_preupd") : tag;
}

void ZDrovUpgradeBtnPopPanel::onDownloadProgressChanged(int percent)
{
    if (tellsTheEnd(m_currentPage))
        return;
    if (m_currentPage != UpgradePageDownloading)
        switchPage(UpgradePageDownloading, {});
    if (m_downloadProgress)
        m_downloadProgress->setValue(percent / 2);
}

void ZDrovUpgradeBtnPopPanel::onInstallProgressChanged(int percent)
{
    ZDrovArdoUpdateProxy *updates = proxy();
    // A pre-downloaded package installs without the panel.
    if ((updates && updates->getUpdateInfo().preupgrade == QLatin1String("pre")) || tellsTheEnd(m_currentPage))
        return;
    if (m_currentPage != UpgradePageUpdating)
        switchPage(UpgradePageUpdating, {});
    if (m_installProgress)
        m_installProgress->setValue(percent / 2 + 50);
}

void ZDrovUpgradeBtnPopPanel::onDownloadSuccess()
{
    if (m_pageStack && !zrt::product::isAppStore()) {
        switchPage(UpgradePageSuccess, {320, 90});
        ZDrovArdoUpdateProxy *updates = proxy();
        if (updates)
            updates->setPreUpdateFlag(false);
        if (updates && updates->isUpgradeOptimize()) {
            updates->checkAndNotifyPopPanelAutoShow();
            return;
        }
        hideLater(UpgradePageSuccess);
    }
    if (ZDrovArdoUpdateProxy *updates = proxy())
        updates->checkAndNotifyPopPanelAutoShow();
}

void ZDrovUpgradeBtnPopPanel::onDownloadError()
{
    setCurrentUpgradePage(UpgradePageFailed);
    if (ZDrovArdoUpdateProxy *updates = proxy())
        updates->checkAndNotifyPopPanelAutoShow();
}

UpgradePageType ZDrovUpgradeBtnPopPanel::pageForStatus(const QString &status, bool *known) const
{
    // An installer that ends short of its last step has failed; a page that already tells the end stays.
    if (status == QLatin1String("FinishedUpdate") && m_currentPage != UpgradePageFailed
        && m_currentPage != UpgradePageSuccess && m_currentPage != UpgradePagePreUpdateSuccess && m_installProgress
        && m_installProgress->value() != 100) {
        *known = true;
        return UpgradePageFailed;
    }
    const QString word = status.toLower();
    for (const StatusPage &entry : StatusPages) {
        if (word == QLatin1String(entry.status)) {
            *known = true;
            return entry.page;
        }
    }
    *known = false;
    return m_currentPage;
}

void ZDrovUpgradeBtnPopPanel::onArdoUpdateStatusChanged(const QString &status, const QString &detail)
{
    ZDrovArdoUpdateProxy *updates = proxy();
    if (!updates || !updates->isUpgradeOptimize())
        return;
    // An updater is at work already, which this request joins: its progress and its end are this panel's.
    if (status.compare(QLatin1String("UpdateError"), Qt::CaseInsensitive) == 0
        && detail == QLatin1String("PatchRunning")) {
        if (m_currentPage != UpgradePageDownloading && m_currentPage != UpgradePageUpdating)
            switchPage(UpgradePageDownloading, {});
        return;
    }
    // A run that found nothing to install, as a feed that offers nothing newer, has not failed: its offer is gone,
    // and the panel with it.
    if (status == QLatin1String("FinishedUpdate") && !updates->getUpdateAnswerFromReg().isEmpty()
        && !tellsTheEnd(m_currentPage)) {
        hidePopup();
        return;
    }
    bool known = false;
    const UpgradePageType page = pageForStatus(status, &known);
    if (!known)
        return;
    m_currentPage = page;
    if (page == UpgradePageFailed) {
        ++m_failuresReported;
        updates->setUpdateErrorDetail(detail);
    }
    setCurrentUpgradePage(page);
    if ((page == UpgradePageSuccess || page == UpgradePageFailed) && updates->isUpgradeButtonAllowToShow())
        updates->checkAndNotifyPopPanelAutoShow();
}

void ZDrovUpgradeBtnPopPanel::onArdoPreUpdateStatusChanged(int installState)
{
    const UpgradePageType page = installState != 0 ? UpgradePageFailed : UpgradePagePreUpdateSuccess;
    m_currentPage = page;
    setCurrentUpgradePage(page);
}

UpgradeWay ZDrovUpgradeBtnPopPanel::handleUpdate()
{
    log(QStringLiteral("ZDrovUpgradeBtnPopPanel::handleUpdate"));
    ZDrovArdoUpdateProxy *updates = proxy();
    if (!updates)
        return UpgradeWay::NoNewVersion;
    const QString newVersion = updates->getNewArdoVersionFromReg();
    if (newVersion.isEmpty() || newVersion == zrt::info::version())
        return UpgradeWay::NoNewVersion;
    if (updates->getPreUpdateVersion() == newVersion)
        return handlePreUpdate(newVersion);
    updates->checkUpdateStatus(sourceTag(false));
    log(QStringLiteral("manual update, newVersion=%1").arg(newVersion));
    return UpgradeWay::ManualUpdate;
}

UpgradeWay ZDrovUpgradeBtnPopPanel::handlePreUpdate(const QString &preVersion)
{
    log(QStringLiteral("ZDrovUpgradeBtnPopPanel::handlePreUpdate"));
    ZDrovArdoUpdateProxy *updates = proxy();
    if (!updates)
        return UpgradeWay::PreUpdateFailed;
    // The proxy's start checks the package as an update request of its own does.
    return updates->startPreUpdate(preVersion, sourceTag(true));
}

void ZDrovUpgradeBtnPopPanel::onRestartBtnWithReportEventFlag(bool reportEvent)
{
    log(QStringLiteral("click main page restart button"));
    if (!isOptimized())
        saveAutoUpdateChoice();
    const int failuresBefore = m_failuresReported;
    const UpgradeWay way = m_restartRequested ? UpgradeWay::NoNewVersion : handleUpdate();
    // An updater that cannot start reports so at once: its failed page stays.
    const bool failedAtOnce = m_failuresReported != failuresBefore;
    switch (way) {
    case UpgradeWay::PreUpdate:
        m_restartRequested = true;
        emit signalUpdateIcon(UpdateStatusStarted);
        closeAllMainWindows();
        break;
    case UpgradeWay::PreUpdateFailed:
        if (ZDrovArdoUpdateProxy *updates = proxy())
            updates->checkUpdateStatus(sourceTag(false));
        log(QStringLiteral("pre update failed, switch manual update"));
        break;
    case UpgradeWay::ManualUpdate:
    case UpgradeWay::NoNewVersion:
        if (isOptimized() && way == UpgradeWay::ManualUpdate) {
            if (reportEvent)
                postClickEvent(QStringLiteral("pri_button"));
            // The panel stays, and shows the download that the user asked for as it goes on.
            if (!failedAtOnce) {
                m_heldByHover = false;
                switchPage(UpgradePageDownloading, {});
            }
            return;
        }
        if (isOptimized())
            closeAllMainWindows();
        break;
    }
    postPopEvent(QStringLiteral("upd"));
}

void ZDrovUpgradeBtnPopPanel::onRestartBtn()
{
    onRestartBtnWithReportEventFlag(true);
    if (proxy())
        ZDrovArdoUpdateBase::doReportUpdateEntryInfo(QStringLiteral("zdrovane_notice_regular_update"),
                                                     QStringLiteral("click"));
}

void ZDrovUpgradeBtnPopPanel::onNextOpenAutoUpdate()
{
    postClickEvent(QStringLiteral("sec_button"));
    onRestartBtnWithReportEventFlag(false);
    ZDrovArdoUpdateBase::saveCacheStatusInfoValue(QStringLiteral("autoupdate_next_open"), true);
    emit signalArdoUpdateHideCard(QStringLiteral("autoupdate_next_open"));
    if (proxy())
        ZDrovArdoUpdateBase::doReportUpdateEntryInfo(QStringLiteral("zdrovane_notice_regular_update_background"),
                                                     QStringLiteral("click"));
}

void ZDrovUpgradeBtnPopPanel::onRestartByUpdate()
{
    hidePopup();
    ZDrovArdoUpdateProxy *updates = proxy();
    if (!updates)
        return;
    ZDrovArdoUpdateBase::saveCacheStatusInfoValue(QStringLiteral("source"), QStringLiteral("notice_pop"));
    // The next process reports how the update went from the version that it leaves, also where no remote
    // configuration ever stored it.
    const ZUpdateInfo record = updates->getUpdateInfo();
    if (!record.version_before.isEmpty()) {
        ZDrovArdoUpdateBase::saveCacheStatusInfoValue(QStringLiteral("version_before"), record.version_before);
        ZDrovArdoUpdateBase::saveCacheStatusInfoValue(QStringLiteral("preupgrade"), record.preupgrade);
    }
    ZDrovArdoUpdateBase::setIsRestoreAutoRecoverPageToReg();
    saveAutoUpdateChoice();
    if (!updates->checkHasPreUpdate()) {
        updates->broadcastUpgradeSuccessToRestartArdoNotice();
        updates->closeAndRestartCurrentArdoProcess(true);
    } else {
        onRestartBtnWithReportEventFlag(false);
    }
    postClickEvent(QStringLiteral("pri_button"));
}

void ZDrovUpgradeBtnPopPanel::onRetryBtn()
{
    log(QStringLiteral("click failed page retry button"));
    postClickEvent(QStringLiteral("retry"));
    if (ZDrovArdoUpdateProxy *updates = proxy()) {
        const int failuresBefore = m_failuresReported;
        updates->checkUpdateStatus(sourceTag(false));
        // An updater that cannot start reports so at once: its failed page stays.
        if (m_failuresReported != failuresBefore)
            return;
    }
    if (m_pageStack) {
        switchPage(UpgradePageDownloading, {});
        postPopEvent(QStringLiteral("retry"));
    }
}

void ZDrovUpgradeBtnPopPanel::saveAutoUpdateChoice()
{
    if (updatereminders::areDisabled() || !m_bCheckAutoUpdate)
        return;
    zrt::ZCommonSettings settings;
    const QString previous = settings.value(QStringLiteral("updateinfo/UpdateMode")).toString();
    settings.setValue(QStringLiteral("updateinfo/UpdateMode"), QStringLiteral("auto"));
    if (previous != QLatin1String("auto"))
        settings.setValue(QStringLiteral("updateinfo/UpdateModeSource"), QStringLiteral("upgradebtnpoppanel"));
    if (isOptimized())
        postClickEvent(QStringLiteral("checkbox"));
    postPopEvent(QStringLiteral("auto"));
}

void ZDrovUpgradeBtnPopPanel::onCheckBoxStateChanged(int state)
{
    if (state == Qt::Checked)
        m_bCheckAutoUpdate = true;
    else if (state == Qt::Unchecked)
        m_bCheckAutoUpdate = false;
    log(QStringLiteral("m_bCheckAutoUpdate is %1").arg(m_bCheckAutoUpdate ? 1 : 0));
}

void ZDrovUpgradeBtnPopPanel::onClickWhatNews()
{
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    if (!window && drovApp)
        window = drovApp->currentDrovMainWindow();
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    if (!area)
        return;
    ZDrovPage *page = area->addPage(ZDrovCentralArea::WidgetType(WhatsNewWidgetType), {}, {});
    if (!page)
        return;
    area->setCurrentPage(page);
    page->newDocument({}, {}, ZDrovPage::ActivateLast, nullptr, {});
    log(QStringLiteral("open WhatNews page"));
}

void ZDrovUpgradeBtnPopPanel::onCloseWidget()
{
    m_closedByUser = true;
    hidePopup();
    postPopEvent(QStringLiteral("close"));
    log(QStringLiteral("close widget"));
    postClickEvent(QStringLiteral("close"));
}

void ZDrovUpgradeBtnPopPanel::showEvent(QShowEvent *event)
{
    // The panel takes no focus, so that the window that it drops from stays active and its deactivation hides the
    // panel. That window holds the keys for it instead, also where a document's window has the keyboard, and Escape
    // reaches the panel through it.
    qApp->installEventFilter(this);
    ZLitePopupWidget::showEvent(event);
    holdKeyboard();
}

void ZDrovUpgradeBtnPopPanel::setTakesKeyboard(bool takes)
{
    m_takesKeyboard = takes;
    // Only the user's panel is a stop of Tab after its button; one that came by itself leaves Tab to the header.
    ZReminderTip::setReachedByTab(this, takes);
}

void ZDrovUpgradeBtnPopPanel::setGivesWay(bool givesWay)
{
    m_givesWay = givesWay;
}

void ZDrovUpgradeBtnPopPanel::setHeldByHover(bool held)
{
    m_heldByHover = held;
}

void ZDrovUpgradeBtnPopPanel::keepUp()
{
    m_heldByHover = false;
    m_givesWay = false;
    setTakesKeyboard(true);
    if (isVisible())
        holdKeyboard();
    takeKeysFromAnchor();
}

void ZDrovUpgradeBtnPopPanel::takeKeysFromAnchor()
{
    // Opened from the keys at its button, the panel takes them to its buttons, and gives them back as it goes. The
    // window keeps them meanwhile, and stays active.
    QWidget *button = anchor();
    QWidget *focused = QApplication::focusWidget();
    if (!m_takesKeyboard || !isVisible() || !button || !focused || !button->window()->isActiveWindow()
        || (focused != button && !button->isAncestorOf(focused)) || ZReminderTip::hasKeys(this))
        return;
    if (ZReminderTip::takeKeysFrom(this, focused)) {
        // Escape closes the panel as its close button does.
        qApp->removeEventFilter(this);
        qApp->installEventFilter(this);
    }
}

void ZDrovUpgradeBtnPopPanel::holdKeyboard()
{
    auto *window = qobject_cast<ZDrovMainWindow *>(anchor() ? anchor()->window() : nullptr);
    if (window == m_keyboardWindow && m_takesKeyboard == m_holdsAllKeys)
        return;
    returnKeyboard();
    if (window && window->isActiveWindow()) {
        m_keyboardWindow = window;
        m_holdsAllKeys = m_takesKeyboard;
        window->holdKeysFor(this,
                            m_holdsAllKeys ? ZDrovMainWindow::PopupKeys::All : ZDrovMainWindow::PopupKeys::Escape);
        // A click into the document, which the shell sees nothing of but the keyboard going there, closes the panel
        // as a click elsewhere in the window does.
        connect(window, &ZLiteMainWindow::heldKeysClickedAway, this, &ZDrovUpgradeBtnPopPanel::hidePopup);
        connect(window, &ZDrovMainWindow::keyHoldsEnding, this, &ZDrovUpgradeBtnPopPanel::returnKeyboard);
    }
}

void ZDrovUpgradeBtnPopPanel::returnKeyboard()
{
    // A document that had the keyboard gets it back.
    if (const QPointer<ZDrovMainWindow> window = std::exchange(m_keyboardWindow, nullptr)) {
        disconnect(window, &ZLiteMainWindow::heldKeysClickedAway, this, &ZDrovUpgradeBtnPopPanel::hidePopup);
        disconnect(window, &ZDrovMainWindow::keyHoldsEnding, this, &ZDrovUpgradeBtnPopPanel::returnKeyboard);
        window->releaseKeysOf(this);
    }
}

bool ZDrovUpgradeBtnPopPanel::eventFilter(QObject *watched, QEvent *event)
{
    // The panel goes with its button, as when the update goes on in the background, and lets the keys go with it.
    if (event->type() == QEvent::Hide && watched == anchor() && isVisible())
        hidePopup();
    // The press goes on to what it was aimed at. One on the upgrade button is the button's, which toggles the panel.
    // The panel's window takes only the presses on what it draws: one in the margin of its shadow, or where it is cut
    // to its plate, reaches the window beneath and is a press elsewhere.
    if (event->type() == QEvent::MouseButtonPress && m_givesWay && isVisible()) {
        const QPoint at = static_cast<QMouseEvent *>(event)->globalPos();
        const QWidget *button = anchor();
        const bool onButton = button && QRect(button->mapToGlobal(QPoint()), button->size()).contains(at);
        const bool onPanel =
            watched == windowHandle() || (watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == this);
        if (!onPanel && !onButton)
            hidePopup();
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape
        && watched->isWidgetType() && isVisible()) {
        const QWidget *window = static_cast<QWidget *>(watched)->window();
        const QWidget *anchorWindow = anchor() ? anchor()->window() : nullptr;
        if (window == this || (anchorWindow && window == anchorWindow)) {
            onCloseWidget();
            return true;
        }
    }
    return ZLitePopupWidget::eventFilter(watched, event);
}

void ZDrovUpgradeBtnPopPanel::hideEvent(QHideEvent *event)
{
    qApp->removeEventFilter(this);
    returnKeyboard();
    ZLitePopupWidget::hideEvent(event);
    postCloseEvent();
    m_closedByUser = false;
}

void ZDrovUpgradeBtnPopPanel::leaveEvent(QEvent *event)
{
    if ((m_currentPage == UpgradePageDownloading || m_currentPage == UpgradePageUpdating) && m_mouseMovedInside
        && m_heldByHover)
        hidePopup();
    m_mouseMovedInside = false;
    ZLitePopupWidget::leaveEvent(event);
}

void ZDrovUpgradeBtnPopPanel::mouseMoveEvent(QMouseEvent *event)
{
    m_mouseMovedInside = true;
    ZLitePopupWidget::mouseMoveEvent(event);
}

void ZDrovUpgradeBtnPopPanel::postPopEvent(const QString &operate) const
{
    postEvent(QStringLiteral("ardoupdate_notice_pop"), {{"operate", operate}, {"status", QStringLiteral("show")}});
}

void ZDrovUpgradeBtnPopPanel::postClickEvent(const QString &operate) const
{
    ZDrovArdoUpdateProxy *updates = proxy();
    ZDcFields fields{{"operate", operate}};
    const UpgradePageType page = m_currentPage;
    if (page == UpgradePageMain || page == UpgradePageSuccess || page == UpgradePagePreUpdateSuccess) {
        const ZUpgradeBtnPopContent content = m_contents.value(page);
        fields.insert("title", content.title);
        fields.insert("body", content.content);
        fields.insert("pri_button", content.rightButton);
        if (updates && updates->getPageLeftButtonShow(page))
            fields.insert(page == UpgradePageMain ? "sec_button" : "checkbox", content.leftButton);
    }
    fields.insert("status", ZDrovArdoUpdateBase::statusWordOfPage(page));
    if ((page == UpgradePageSuccess || page == UpgradePagePreUpdateSuccess) && updates)
        fields.insert("preupgrade", updates->getUpdateInfo().preupgrade);
    fields.insert("position", ZDrovArdoUpdateBase::isPositionHome() ? QStringLiteral("home") : QStringLiteral("comp"));
    fields.insert("pop_type", QStringLiteral("general"));
    fields.insert("direct_upgrade",
                  updates && updates->getUpgradeDirectlySwitchByLantrel() ? QStringLiteral("1") : QStringLiteral("0"));
    postEvent(QStringLiteral("ardoupdate_notice_pop_click"), fields);
}

void ZDrovUpgradeBtnPopPanel::postCloseEvent() const
{
    ZDcFields fields{{"close_type", m_closedByUser ? QStringLiteral("1") : QStringLiteral("0")},
                     {"pop_type", QStringLiteral("general")},
                     {"status", ZDrovArdoUpdateBase::statusWordOfPage(m_currentPage)}};
    if (m_currentPage == UpgradePageSuccess || m_currentPage == UpgradePagePreUpdateSuccess) {
        if (ZDrovArdoUpdateProxy *updates = proxy())
            fields.insert("preupgrade", updates->getUpdateInfo().preupgrade);
    }
    postEvent(QStringLiteral("ardoupdate_notice_pop_close"), fields);
}
