/*
 * Publishes one object under a fixed instance name and answers calls on it by opening, raising or
 * refreshing a single modeless skin dialog. The main window set beforehand becomes the dialog's
 * parent, and decides whether an open dialog can be kept. Both are held by QPointer, so a closed
 * dialog or a destroyed window reads as null.
 */
#include "zskincenter.h"

#include "app/zdrovapplication.h"
#include "dozovov/plugin/zpluginmanager.h"
#include "mainwindow/window/zdrovaero.h"
#include "style/skin/zdrovskin.h"
#include "style/skin/zdrovskincenterproxy.h"
#include "util/settings/zdrovsettings.h"
#include "zskincenterdlg.h"

namespace {

// Runs once the application object exists, so qApp can own what is published.
void publishSkinCenter()
{
    ZPluginManager::registerPluginInstanceObject(ZDrovSkinCenterProxy::InstanceName, new ZSkinCenter(qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(publishSkinCenter)

void ZSkinCenter::showSkinCenter(const QString &, const QString &)
{
    if (!isDlgVisibleTo(m_mainWindow)) {
        if (m_dialog)
            m_dialog->close();
        // close() only schedules the old dialog's deletion; by then the pointer follows the new
        // one.
        m_dialog = new ZSkinCenterDlg(drovApp->drovSkin(), m_mainWindow);
        m_dialog->setAttribute(Qt::WA_DeleteOnClose);
        m_dialog->show();
    }
    raiseSkinCenterWindow();
}

void ZSkinCenter::raiseSkinCenterWindow()
{
    if (isDlgVisible()) {
        m_dialog->raise();
        m_dialog->activateWindow();
    }
}

bool ZSkinCenter::isDlgVisible() const
{
    return m_dialog && m_dialog->isVisible();
}

bool ZSkinCenter::isDlgVisibleTo(QWidget *window) const
{
    return isDlgVisible() && m_dialog->parentWidget() == window;
}

void ZSkinCenter::reloadContent()
{
    if (m_dialog)
        m_dialog->markCurrentChoice();
}

QVariantMap ZSkinCenter::getDrovTidyModeStatus() const
{
    // Both settings read as false until something has stored them.
    const ZDrovPluginSettings settings;
    return {{"isHideText", settings.value("zstartpage/styleMode/hideTextMode").toBool()},
            {"isCompactLayoutMode", settings.value("zstartpage/styleMode/listCompactLayoutMode").toBool()},
            {"isGaussianBlurEffectMode", drovApp->aero() && drovApp->aero()->isGaussianBlurEffectEnabled()}};
}

void ZSkinCenter::informTidyModeSettingChange(const QString &)
{
    reloadContent();
}

void ZSkinCenter::checkAppIcon()
{
    drovApp->drovSkin()->getSkinCenterProxy()->notifyApplyAppIconFinished(ZDrovSkinCenterProxy::getLastAppIcon());
}
