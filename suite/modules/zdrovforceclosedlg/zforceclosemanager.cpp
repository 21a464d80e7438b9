/*
 * Asks the user whether to force-close a hanging document, through a manager object kept as a
 * named property of the application. The C functions create, name and delete that manager. A
 * caller makes a dialog with createDlg() and then passes it to showDlg(), which reports the
 * showing and makes it block the whole application. Accepting the dialog only sends a statistic
 * here; nothing in this code ends the close.
 */
#include "zforceclosemanager.h"

#include "dozovov/widgets/zlitecontentdlg.h"
#include "pages/monitor/zdrovclosehandlermonitoritembase.h"
#include "pages/monitor/zdrovclosehandlermonitormanger.h"

#include <QCoreApplication>

#include <cstring>

namespace {

constexpr char ManagerName[] = "ZDrovForceCloseDlgManager";

ZDrovCloseInfoCol *statistics()
{
    return ZDrovCloseHandlerMonitorManger::instance()->getInfoCol();
}

class ForceCloseDialog : public ZLiteContentDlg
{
public:
    ForceCloseDialog(QWidget *parent, ZDrovCloseHandlerMonitorItemBase *item)
        : ZLiteContentDlg(parent, WarningIcon)
        , m_item(item)
    {
        setObjectName("forceCloseDialog");
        setAttribute(Qt::WA_DeleteOnClose);
        setTitle(ZForceCloseManager::tr("A document is not responding"));
        setContent(ZForceCloseManager::tr("You can wait for it and close the window later, or close the window now. "
                                          "Changes that have not been saved may be lost."));
        setButtonText(ConfirmButton, ZForceCloseManager::tr("Force Close"));
        setButtonText(CancelButton, ZForceCloseManager::tr("Wait"));
        // Wait is the default, so a stray Enter does not cost unsaved changes.
        setDefaultButton(CancelButton);
    }

    ZDrovCloseHandlerMonitorItemBase *item() const { return m_item; }

private:
    // Turns null if the item is destroyed while the dialog is open.
    const QPointer<ZDrovCloseHandlerMonitorItemBase> m_item;
};

} // namespace

QWidget *ZForceCloseManager::createDlg(QWidget *parent, ZDrovCloseHandlerMonitorItemBase *item)
{
    auto *dialog = new ForceCloseDialog(parent, item);
    connect(dialog, &QDialog::accepted, this, [] { statistics()->sendClickInfo("forceClose"); });
    return dialog;
}

void ZForceCloseManager::showDlg(QWidget *dialog)
{
    statistics()->sendShowInfo();
    dumpReport();
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
}

void ZForceCloseManager::close(QWidget *dialog)
{
    if (dialog->isVisible())
        dialog->close();
}

ZDrovCloseHandlerMonitorItemBase *ZForceCloseManager::getItem(QWidget *dialog) const
{
    // Gives null for a dialog of another kind; ForceCloseDialog has no Q_OBJECT, which rules out
    // qobject_cast.
    const auto *own = dynamic_cast<ForceCloseDialog *>(dialog);
    return own ? own->item() : nullptr;
}

void ZForceCloseManager::dumpReport()
{
    statistics()->clearSteps();
}

extern "C" void CreateManagerImpl()
{
    qApp->setProperty(ManagerName, QVariant::fromValue<QObject *>(new ZForceCloseManager(qApp)));
}

/// Copies the name and returns 0, or returns its length when the buffer cannot take it.
extern "C" int GetManagerName(char *buffer, int size)
{
    // The ending zero is neither counted nor copied: the name takes 25 bytes, and the caller must
    // end the string itself.
    constexpr int length = sizeof ManagerName - 1;
    if (!buffer || size < length)
        return length;
    std::memcpy(buffer, ManagerName, length);
    return 0;
}

extern "C" void DeleteManagerImpl()
{
    // Without a manager this deletes null, which does nothing.
    delete qApp->property(ManagerName).value<QObject *>();
    qApp->setProperty(ManagerName, {});
}
