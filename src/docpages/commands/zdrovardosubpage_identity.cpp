// What a document is and where it lives, and the titles and records that follow from that.

#include "docpages/subpage/zdrovardosubpage.h"

#include "app/zdrovapplication.h"
#include "backup/zdrovworkarearecords.h"
#include "cloud/recent/zlastrecordmgr.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "docpages/tablook/tablookswitches.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/core/fileutils.h"
#include "os/paths.h"
#include "pageposition.h"
#include "tabbar/common/tabbarutil.h"
#include "util/account/cloudfolders.h"
#include "util/settings/zdrovutils.h"
#include "zbase/cloudclientnode.h"
#include "zrt/product.h"

#include <QFileInfo>
#include <QStandardPaths>

using Node = zod::CloudClientNodeType;
using zrt::product::getFuncSwitchState;

namespace {

/// Paths of the cloud's tree come with either separator, and their case does not matter.
bool isBelowNode(QString path, QString node)
{
    return path.replace('\\', '/').startsWith(node.replace('\\', '/'), Qt::CaseInsensitive);
}

/// Whether the path lies in that sub-folder of the user's local cloud folder.
bool isInUserCloudFolder(const QString &path, const QString &subFolder)
{
    const QString userFolder = currentCloudLogin().cacheRootPath;
    return !path.isEmpty() && !userFolder.isEmpty()
           && os::pathKey(path).startsWith(os::pathKey(userFolder + '/' + subFolder));
}

} // namespace

bool ZDrovArdoSubPage::_isCloudFileByCloudInfo() const
{
    return m_cloudFileInfo.value("fileId").toLongLong() > 0;
}

bool ZDrovArdoSubPage::isHistoryVersion() const
{
    return !m_cloudFileInfo.value("historyId").isEmpty();
}

bool ZDrovArdoSubPage::isHistoryVersionFile() const
{
    return m_fileInfoMap.value("permission").toString() == "read"
           && m_fileInfoMap.value("historyid").toString().toLongLong() > 0;
}

bool ZDrovArdoSubPage::isRoamingFile(const QString &path) const
{
    return isBelowNode(path, zod::logicalName(Node::Roaming));
}

bool ZDrovArdoSubPage::isShareRecvFile(const QString &path) const
{
    return isBelowNode(path, zod::logicalName(Node::Share) + zod::logicalName(Node::ShareReceived));
}

bool ZDrovArdoSubPage::isSecretFolderFile(const QString &path) const
{
    return isBelowNode(path, zod::joinLogicalNode({Node::CompanySpace, Node::SecretFolder}))
           || isBelowNode(path, zod::joinLogicalNode({Node::PersonalSpace, Node::SecretFolder}));
}

bool ZDrovArdoSubPage::isUnvisibleFileInArdoDrive(const QString &path) const
{
    return zrt::product::isWin10ArdoDriveModeOn() && (isShareRecvFile(path) || isRoamingFile(path));
}

void ZDrovArdoSubPage::onQueryDocInfoReply(const TextMap &reply)
{
    const auto isSet = [&reply](const char *key) { return reply.value(key).toInt() == 1; };

    static constexpr std::pair<const char *, DocPermission> permissions[] = {
        {"isSaveEnable", SaveEnabled},
        {"isSaveAsEnable", SaveAsEnabled},
        {"isSaveVisible", SaveVisible},
        {"isSaveAsVisible", SaveAsVisible},
    };
    for (const auto &[key, bit] : permissions)
        m_docPermissionFlags = isSet(key) ? m_docPermissionFlags | bit : m_docPermissionFlags & ~bit;

    m_bSecurityDoc = isSet("isFileSecurityDoc");
    m_bSecrecyDoc = isSet("isFileSecrecyDoc");
    m_bAuthenticated = isSet("isAuthenticateDoc");

    quint32 encryption = m_bSecurityDoc ? quint32(SecurityEncrypt) : 0;
    if (isSet("isFileHardwareEncrypt"))
        encryption |= HardwareEncrypt;
    if (isSet("isFilePasswordEncrypt"))
        encryption |= PasswordEncrypt;
    m_bEncrypted = encryption != 0;
    m_encryptType |= encryption;

    m_bSecControlDoc = isSet("isFileSeccontrolDoc");
    if (m_bSecControlDoc)
        m_secControlType = reply.value("secControlType").toULongLong();
    m_fileIcv = reply.value("fileIcv");

    emit docInfoUpdated(reply);
}

void ZDrovArdoSubPage::onAccountChanged()
{
    // A document that has not loaded yet, as one that the work area brought back or one whose file is still on its
    // way when the sign-in heard at the start comes, is known by this information alone until its window has come;
    // emptied, its cloud file's link would no longer find its tab, and would open a second one.
    if (!m_opened || m_id == 0)
        return;
    const zacctoutsdk::IAccount *account = currentAccount();
    if (account && account->isLogined())
        setCloudFileInfo({});
}

void ZDrovArdoSubPage::onReloadCloudFile(qint64 windowId, qint64 id)
{
    if (isOwnWindow(windowId, id))
        docCloudReset();
}

void ZDrovArdoSubPage::onGetCloudFileInfo(bool ok, const QString &, const ardo::lumo::GetCloudFileInfoResult &result)
{
    if (!ok || result.state != 0 || result.path.empty() || result.ids.empty()) {
        openVirtualCloudDisk();
        return;
    }
    const auto text = &QString::fromStdString;
    const ardo::lumo::CloudItem &item = result.itemInfo;
    const auto parent = item.extraParam.find("parentFileId");
    // Filled in one pass: a "%" in a text that the cloud sent must not be taken for a later placeholder.
    notifyStartPage(QString("loadCloudFiles&%1&%2&%3&%4&%5&%6&%7")
                        .arg(QString::fromLatin1(QByteArray::fromStdString(result.path).toBase64()), text(result.ids),
                             text(item.id), QString::number(1), text(item.groupId), text(item.fileId),
                             parent == item.extraParam.end() ? QString() : text(parent->second)));
}

QString ZDrovArdoSubPage::ensualReadingModeTitle(const QString &title)
{
    if (!isCloudDocReadingModeEnabled())
        return title;
    m_bReadingModeTitle = m_bCloudFileOnReadingMode;
    if (!m_bReadingModeTitle)
        return title;

    const QString cloudName = m_fileInfoMap.value("fileName").toString();
    QString name = title;
    if (title.isEmpty()) {
        const QFileInfo file(m_strDocPath);
        name = file.exists() ? file.fileName() : cloudName;
    } else if (title.compare(cloudName + tr(" (Read-only)"), Qt::CaseInsensitive) == 0) {
        name = cloudName;
    }
    return name.isEmpty() ? name : getReadingModePrefix() + name;
}

void ZDrovArdoSubPage::ensurePreCloudFileTitle(QString &title) const
{
    if (!title.isEmpty() && isInUserCloudFolder(m_strDocPath, "preview_temp"))
        title.prepend(tr("[preview]"));
}

QString ZDrovArdoSubPage::ensureArdoPrintTempFileTitle(const QString &title) const
{
    if (title.isEmpty() || !isInUserCloudFolder(m_strDocPath, "vodaVeviPrintTmp"))
        return title;
    const QString baseName = QFileInfo(m_strDocPath).completeBaseName();
    const int tag = baseName.lastIndexOf('_');
    return tag < 0 ? title : baseName.left(tag);
}

void ZDrovArdoSubPage::clearCloudFileReadingModeTag(const QString &path)
{
    ZDrovCloudSvrProxy *cloud = currentCloudService();
    if (!path.isEmpty() && cloud && getFuncSwitchState("CloudDocReadingModeUsingSharedMemory", true))
        cloud->zlumoDlg_funcCall("ClearReadingModeTag", {{"filePath", path}});
}

void ZDrovArdoSubPage::clearLastReord()
{
    if (m_id == 0 || !drovApp)
        return;
    if (ZLastRecordMgr *records = drovApp->getLastRecordMgr())
        records->clearRecord(QString::number(m_id));
}

QString ZDrovArdoSubPage::getCurDocPath() const
{
    if (!m_bBackupFile)
        return m_strDocPath;
    if (!m_recoverFileId.endsWith(".pdf", Qt::CaseInsensitive))
        return m_recoverFileId;

    // The PDF component works on a cached copy of the backup.
    const QString backup = QString(m_recoverFileId).replace("/Tolvane/razizo6/cache/PDF", "/Tolvane/razizo6");
    const QString original = ZBackupCenterHelper::getPdfOriginalFilePath(backup);
    return original.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) : original;
}

bool ZDrovArdoSubPage::getWorkAreaRecoverItem(ZDrovWorkAreaRecoverItem *item)
{
    if (m_recoverFileId.isEmpty())
        return true;

    ZDrovSubPage::getWorkAreaRecoverItem(item);
    item->path = m_recoverFileId;
    if (!dozovov::isNetWorkPath(item->path))
        item->size = QString::number(QFileInfo(item->path).size());

    QVariantMap &info = item->extraData;
    info["isNewCreate"] = isNewCreate();
    for (auto entry = m_cloudFileInfo.cbegin(); entry != m_cloudFileInfo.cend(); ++entry)
        info[entry.key()] = entry.value();
    info["isDirty"] = m_bDirty;
    info["isOleDocument"] = m_bOleDoc;
    if (isCloudDocReadingModeEnabled())
        info["isCloudFileOnReadingMode"] = m_bCloudFileOnReadingMode;
    if (m_fileInfoMap.contains("shareAndCooperation"))
        info["shareAndCooperation"] = m_fileInfoMap.value("shareAndCooperation").toBool() ? "1" : "0";
    const QString notLandFileId = m_fileInfoMap.value("notLandFileId").toString();
    if (ZDrovUtils::supportFileNotLand() && !notLandFileId.isEmpty())
        info["notLandFileId"] = notLandFileId;
    // A document opened to view comes back to view.
    if (const QString permission = m_fileInfoMap.value("permission").toString(); !permission.isEmpty())
        info["permission"] = permission;
    const QString fileId = m_fileInfoMap.value("fileId").toString();
    if (!fileId.isEmpty() && !info.contains("recoverFileId"))
        info["recoverFileId"] = fileId;
    if (m_coopMode == InCooperation)
        info["isInCoop"] = true;
    return true;
}

void ZDrovArdoSubPage::handlePageIdxInfo()
{
    if (m_id == 0 || !getFuncSwitchState("InheritCloudDocIndex", true))
        return;
    TextMap position = decodePagePosition(m_fileInfoMap.value("pageIdxInfo").toString());
    if (position.isEmpty())
        return;
    position.insert("windowId", QString::number(m_id));
    docMethodCall("gotoDocumentPagePosFromWeb", position, false);
}
