#include "docpages/subpage/zdrovardosubpage.h"

#include "util/unimplemented.h"

bool ZDrovArdoSubPage::isHistoryVersion() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovArdoSubPage::isHistoryVersionFile() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovArdoSubPage::isSecretFolderFile(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovArdoSubPage::isRoamingFile(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovArdoSubPage::isShareRecvFile(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovArdoSubPage::isUnvisibleFileInArdoDrive(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return false;
}

QString ZDrovArdoSubPage::ensualReadingModeTitle(const QString &title)
{
    DROV_UNIMPLEMENTED();
    return title;
}

void ZDrovArdoSubPage::ensurePreCloudFileTitle(QString &) const
{
    DROV_UNIMPLEMENTED();
}

QString ZDrovArdoSubPage::ensureArdoPrintTempFileTitle(const QString &title) const
{
    DROV_UNIMPLEMENTED();
    return title;
}

void ZDrovArdoSubPage::clearCloudFileReadingModeTag(const QString &)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovArdoSubPage::getWorkAreaRecoverItem(ZDrovWorkAreaRecoverItem *)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovArdoSubPage::onGetCloudFileInfo(bool, const QString &, const ardo::lumo::GetCloudFileInfoResult &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::onReloadCloudFile(qint64, qint64)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::onAccountChanged()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovArdoSubPage::_isCloudFileByCloudInfo() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovArdoSubPage::onQueryDocInfoReply(const TextMap &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::clearLastReord()
{
    DROV_UNIMPLEMENTED();
}

QString ZDrovArdoSubPage::getCurDocPath() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovArdoSubPage::handlePageIdxInfo()
{
    DROV_UNIMPLEMENTED();
}
