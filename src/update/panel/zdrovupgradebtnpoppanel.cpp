#include "zdrovupgradebtnpoppanel.h"

#include "mainwindow/zdrovmainwindow.h"
#include "util/unimplemented.h"

#include <QEvent>
#include <QHideEvent>
#include <QMouseEvent>

ZDrovUpgradeBtnPopPanel::ZDrovUpgradeBtnPopPanel(QWidget *parent, UpgradePopSource source, Qt::WindowFlags flags)
    : ZLitePopupWidget(parent, flags)
    , m_source(source)
{
    DROV_UNIMPLEMENTED();
}

ZDrovUpgradeBtnPopPanel::~ZDrovUpgradeBtnPopPanel() = default;

void ZDrovUpgradeBtnPopPanel::setCurrentUpgradePage(UpgradePageType)
{
    DROV_UNIMPLEMENTED();
}

UpgradePageType ZDrovUpgradeBtnPopPanel::currentUpgradePage() const
{
    return m_currentPage;
}

void ZDrovUpgradeBtnPopPanel::setSource(UpgradePopSource source)
{
    m_source = source;
}

void ZDrovUpgradeBtnPopPanel::popup(QWidget *)
{
    DROV_UNIMPLEMENTED();
}

UpgradeWay ZDrovUpgradeBtnPopPanel::handleUpdate()
{
    DROV_UNIMPLEMENTED();
    return UpgradeWay::NoNewVersion;
}

UpgradeWay ZDrovUpgradeBtnPopPanel::handlePreUpdate(const QString &)
{
    DROV_UNIMPLEMENTED();
    return UpgradeWay::PreUpdateFailed;
}

void ZDrovUpgradeBtnPopPanel::onDownloadProgressChanged(int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovUpgradeBtnPopPanel::onInstallProgressChanged(int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovUpgradeBtnPopPanel::onDownloadSuccess()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovUpgradeBtnPopPanel::onDownloadError()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovUpgradeBtnPopPanel::onArdoUpdateStatusChanged(const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovUpgradeBtnPopPanel::onArdoPreUpdateStatusChanged(int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovUpgradeBtnPopPanel::onCheckBoxStateChanged(int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovUpgradeBtnPopPanel::onClickWhatNews()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovUpgradeBtnPopPanel::onCloseWidget()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovUpgradeBtnPopPanel::onRestartBtn()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovUpgradeBtnPopPanel::onRetryBtn()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovUpgradeBtnPopPanel::onNextOpenAutoUpdate()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovUpgradeBtnPopPanel::onRestartByUpdate()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovUpgradeBtnPopPanel::init()
{
    DROV_UNIMPLEMENTED();
}

QPoint ZDrovUpgradeBtnPopPanel::platePosition(const QRect &anchorRect, const QSize &plateSize)
{
    DROV_UNIMPLEMENTED();
    return ZLitePopupWidget::platePosition(anchorRect, plateSize);
}

void ZDrovUpgradeBtnPopPanel::hideEvent(QHideEvent *event)
{
    DROV_UNIMPLEMENTED();
    ZLitePopupWidget::hideEvent(event);
}

void ZDrovUpgradeBtnPopPanel::leaveEvent(QEvent *event)
{
    DROV_UNIMPLEMENTED();
    ZLitePopupWidget::leaveEvent(event);
}

void ZDrovUpgradeBtnPopPanel::mouseMoveEvent(QMouseEvent *event)
{
    DROV_UNIMPLEMENTED();
    ZLitePopupWidget::mouseMoveEvent(event);
}

void ZDrovUpgradeBtnPopPanel::onRestartBtnWithReportEventFlag(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovUpgradeBtnPopPanel::saveAutoUpdateChoice()
{
    DROV_UNIMPLEMENTED();
}
