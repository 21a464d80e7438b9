#include "zdrovardosubpage.h"

#include "util/unimplemented.h"

ZDrovArdoSubPage::ZDrovArdoSubPage(ZDrovSubPages *list, qint64 id)
    : ZDrovSubPage(list)
    , m_id(id)
{
    DROV_UNIMPLEMENTED();
}

int ZDrovArdoSubPage::documentID() const
{
    DROV_UNIMPLEMENTED();
    return 0;
}

QString ZDrovArdoSubPage::getDocPath() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovArdoSubPage::getRecoverFileId() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QVariantMap ZDrovArdoSubPage::getFileInfoMap() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QMap<QString, QString> ZDrovArdoSubPage::getClouldFileInfo() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

ZBackupCenterHelper::BKFileInfo_tag ZDrovArdoSubPage::getBackupFileInfo() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

bool ZDrovArdoSubPage::isDirty() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovArdoSubPage::isLoading() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovArdoSubPage::isLoadingStopClose() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovArdoSubPage::isCrash() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovArdoSubPage::isBackupFile() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovArdoSubPage::isOleDoc() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovArdoSubPage::isChartDataSource() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovArdoSubPage::isCooperated() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovArdoSubPage::isCloudFileOnReadingMode() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovArdoSubPage::isExportingPdf() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovArdoSubPage::isEncryted() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovArdoSubPage::isSecurityDoc() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovArdoSubPage::isSecrecyDoc() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovArdoSubPage::isSeccontrolDoc() const
{
    DROV_UNIMPLEMENTED();
    return false;
}
