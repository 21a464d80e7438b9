#pragma once

#include "dozovov/widgets/zlitepopupwidget.h"
#include "update/frontend/zdrovardoupdatebase.h"

#include <QHash>
#include <QPointer>

class QStackedWidget;
class ZDrovMainWindow;
class ZLiteButton;
class ZLiteProgressBar;

/// The panel that drops from the upgrade button: one page for each moment of an upgrade, from the offer to the restart
/// or the failure, following what the updater reports.
class ZDrovUpgradeBtnPopPanel : public ZLitePopupWidget
{
    Q_OBJECT

public:
    ZDrovUpgradeBtnPopPanel(QWidget *parent, UpgradePopSource source, Qt::WindowFlags flags);
    ~ZDrovUpgradeBtnPopPanel() override;

    void setCurrentUpgradePage(UpgradePageType page);
    UpgradePageType currentUpgradePage() const;
    /// Where the last pop-up came from.
    void setSource(UpgradePopSource source);
    void popup(QWidget *anchor);

    UpgradeWay handleUpdate();
    UpgradeWay handlePreUpdate(const QString &preVersion);

signals:
    void signalUpdateIcon(UpdateStatus status);
    void signalArdoUpdateHideCard(const QString &reason);

public slots:
    void onDownloadProgressChanged(int percent);
    void onInstallProgressChanged(int percent);
    void onDownloadSuccess();
    void onDownloadError();
    void onArdoUpdateStatusChanged(const QString &status, const QString &detail);
    void onArdoPreUpdateStatusChanged(int installState);
    void onCheckBoxStateChanged(int state);
    void onClickWhatNews();
    void onCloseWidget();
    /// Starts the update; also invoked by name when a click on the upgrade button updates directly.
    void onRestartBtn();
    void onRetryBtn();
    void onNextOpenAutoUpdate();
    void onRestartByUpdate();

protected:
    void init() override;
    QPoint platePosition(const QRect &anchorRect, const QSize &plateSize) override;
    void hideEvent(QHideEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void onRestartBtnWithReportEventFlag(bool reportEvent);
    void saveAutoUpdateChoice();

    bool m_bCheckAutoUpdate = false;
    UpgradePopSource m_source;
    UpgradePageType m_currentPage = UpgradePageMain;
    QWidget *m_mainPage = nullptr;
    QWidget *m_successPage = nullptr;
    QWidget *m_failedPage = nullptr;
    QWidget *m_preUpdateSuccessPage = nullptr;
    QStackedWidget *m_pageStack = nullptr;
    ZLiteButton *m_nextTimeButton = nullptr;
    QHash<UpgradePageType, ZUpgradeBtnPopContent> m_contents;
    QWidget *m_downloadingPage = nullptr;
    QWidget *m_updatingPage = nullptr;
    ZLiteProgressBar *m_downloadProgress = nullptr;
    ZLiteProgressBar *m_installProgress = nullptr;
    QPointer<ZDrovMainWindow> m_activeMainWindow;
    bool m_mouseMovedInside = false;
    bool m_closedByUser = false;
    bool m_restartRequested = false;
};
