#include "zdrovardosubpage.h"

#include "util/unimplemented.h"

ZDrovArdoSubPage::ZDrovArdoSubPage(ZDrovSubPages *list, qint64 id)
    : ZDrovSubPage(list)
    , m_id(id)
    , m_documentID(int(id >> 32))
    , m_pageType(ZDrovSubPage::pageType())
{
    DROV_UNIMPLEMENTED();
}

ZDrovArdoSubPage::~ZDrovArdoSubPage() = default;

void ZDrovArdoSubPage::copyProperties(const ZDrovArdoSubPage *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::setDocPath(const QString &, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::setOpenDocMode(OpenDocMode)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::setDownloadedFilePath(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::setDirty(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::setWindowTitle(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::setupFileStatus(QString, QString &, bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovArdoSubPage::splitTtileInfo(const QString &, QString &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovArdoSubPage::load()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::setLoading(bool, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::showLoadingWidget(bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovArdoSubPage::isOpenPreviewLoading() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovArdoSubPage::attachToExistSubpage(qint64, const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::setReloading(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::reloadDocument()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::showCrashWidget(bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovArdoSubPage::needActive()
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovArdoSubPage::needRecoverActive()
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovArdoSubPage::activate(const QString &, bool)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovArdoSubPage::close()
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovArdoSubPage::isLoadingStopClose() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovArdoSubPage::sendQueryArdoSubpageClose()
{
    DROV_UNIMPLEMENTED();
    return false;
}

QString ZDrovArdoSubPage::getComponentNameForCloseTimeout() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

bool ZDrovArdoSubPage::isMoveAble() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovArdoSubPage::queryDocInfo()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::setCloudFileInfo(const TextMap &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::setCoopMode(CooperationMode)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::setCloudFileOnReadingMode(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::runApp(const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovArdoSubPage::sendGetZdcMessage(const QString &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovArdoSubPage::on_this_load()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::queryCloseEvent(QEvent *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::doClose()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::onParentSubPagesChanged(ZDrovSubPages *, ZDrovSubPages *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::doMoveTo(ZDrovMainWindow *, int)
{
    DROV_UNIMPLEMENTED();
}

ZDrovTabDelegate *ZDrovArdoSubPage::createTabDelegate(QWidget *)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovArdoSubPage::makeShowLoadingArgs(QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::executeLoad(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::on_processHost_applicationDestroyed(int, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::on_processHost_subWindowDestroyed(int, qint64, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::on_processHost_cancelSubWindowDestroyed(qint64, qint64)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::on_processHost_subWindowActivated(qint64, qint64)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::on_processHost_subWindowVisible(qint64, qint64, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::on_processHost_subWindowTitleChanged(qint64, qint64, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::on_processHost_subWindowStateIconChanged(qint64, qint64, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::on_processHost_subWindowDocAfterSave(qint64, qint64, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::on_processHost_subWindowDocPathChanged(qint64, qint64, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::on_processHost_notFoundDocWhenRecover(qint64, int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::on_processHost_reloadDocument(qint64, qint64, int, const QString &, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::on_processHost_updateBackupFileId(qint64, qint64, const QString &, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::on_processHost_docInfoChanged(qint64, qint64, const QMap<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::on_processHost_subWindowInfoChanged(qint64, qint64, qint64, const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::On_ProcessHost_subWindowInOfficialViewChanged(qint64, qint64, int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::On_ProcessHost_subWindowInOfficialModeViewChanged(qint64, qint64, int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::on_processHost_subWindowRemovable(int, int, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::on_processHost_coopCancelOpenFile(int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::on_processHost_coopUpdateLoadingProcess(int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::on_processHost_docCoopStatusChanged(int, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::on_processHost_tabColor(qint64, qint64, int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::on_processHost_tabFontBold(qint64, qint64, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::on_processHost_notifyDocTurboEnabled(int, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::on_page_containedWindowAdded()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::on_page_containedWindowSetParentCompleted()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::on_cloudFileStateChanged(const QString &, const QMap<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::onLoadFile(int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::onLoadingFile(int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::onSubWindowRemoved(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::onOpenFilesFinishied()
{
    DROV_UNIMPLEMENTED();
}

ZDrovArdoPage *ZDrovArdoSubPage::ardoPage() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovArdoPage *ZDrovArdoSubPage::hostingPage() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

bool ZDrovArdoSubPage::isOwnWindow(qint64, qint64) const
{
    DROV_UNIMPLEMENTED();
    return false;
}

QString ZDrovArdoSubPage::getReadingModePrefix() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovArdoSubPage::updateWindowTitle()
{
    DROV_UNIMPLEMENTED();
}
