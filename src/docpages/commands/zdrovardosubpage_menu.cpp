// The entries that a document adds to the context menu of its tab.

#include "docpages/subpage/zdrovardosubpage.h"

#include "app/zdrovapplication.h"
#include "cloud/files/zdrovcloudfilesstatusmgr.h"
#include "cloud/files/zdrovcopylinkmgr.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/accountsdk.h"
#include "dozovov/core/edition.h"
#include "dozovov/core/fileutils.h"
#include "dozovov/core/inputaids.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zliteui.h"
#include "os/paths.h"
#include "pages/model/zdrovpage.h"
#include "tabbar/common/tabbarutil.h"
#include "tabmenuswitches.h"
#include "tabs/menus/zdrovtabmenu.h"
#include "tabs/menus/zdrovtabshareaction.h"
#include "util/account/cloudfolders.h"
#include "util/remote/remotefeatures.h"
#include "util/settings/zdrovutils.h"
#include "zrt/i18n.h"
#include "zrt/product.h"
#include "zrt/zcmc.h"
#include "zrt/zentrycontrol.h"

#include <QFileInfo>

using zrt::zcmc::support;

namespace {

/// The names under which an entry is found by automation and customisation, and its icon.
struct Entry
{
    const char *objectName;
    const char *spyName;
    const char *idMso = nullptr;
    const char *icon = nullptr;
};

constexpr Entry saveEntry{"saveAction", "tabMenu_save", "TabMenuSave", "save_zd"};
constexpr Entry saveAsEntry{"saveAsAction", "tabMenu_saveAs", "TabMenuSaveAs"};
constexpr Entry saveToCloudEntry{"saveToCloudAction", "tabMenu_saveToCloud", "TabMenuSaveToCloud"};
constexpr Entry renameEntry{"tabmenu_rename2021", "tabMenu_renameAs"};
constexpr Entry shareEntry{"shareFileAction", "tabMenu_share", "TabMenuShare", "share_to_zd"};
constexpr Entry viewAndEditEntry{"viewAndEditAction", "tabMenu_viewAndEdit", nullptr, "people_double_zd"};
constexpr Entry sendFileEntry{"sendFileAction", "tabMenu_sendFile", nullptr, "doc_file_zd"};
constexpr Entry copyLinkEntry{"copylink", nullptr, "TabMenuCopyLink"};
constexpr Entry transferEntry{"transferToMyDevice", "tabMenu_transfer", nullptr, "equipment_zd"};
constexpr Entry locationEntry{"openFileFolderAction", "tabMenu_openFileFolder", "TabMenuOpenFileFolder"};
constexpr Entry cloudLocationEntry{"openFileCloudDiskAction", "tabMenu_openFileCloudDisk"};
constexpr Entry cloudHistoryEntry{"historyVersionAction", "tabMenu_historyVersion", nullptr, "cloud_file_history_zd"};
constexpr Entry localHistoryEntry{"history", "tabMenu_historyVersion", nullptr, "cloud_file_history_zd"};
constexpr Entry propertiesEntry{"propertyAction", "tabMenu_property"};

using Slot = void (ZDrovArdoSubPage::*)();

QAction *makeAction(QMenu *menu, const Entry &entry, const QString &text, ZDrovArdoSubPage *document, Slot slot,
                    Qt::ConnectionType connection = Qt::AutoConnection)
{
    auto *action = new QAction(text, menu);
    if (entry.icon)
        action->setIcon(ZDrawHelper::loadIcon(entry.icon, menu));
    action->setObjectName(entry.objectName);
    if (entry.spyName)
        action->setProperty(ZLiteUi::Prop_QtSpyName, entry.spyName);
    if (entry.idMso)
        action->setProperty("idMso", entry.idMso);
    QObject::connect(action, &QAction::triggered, document, slot, connection);
    return action;
}

/// An action that is disabled while only a preview of the document is loaded.
QAction *makeDocumentAction(QMenu *menu, const Entry &entry, const QString &text, ZDrovArdoSubPage *document, Slot slot,
                            bool enabled = true)
{
    QAction *action = makeAction(menu, entry, text, document, slot);
    action->setEnabled(enabled && !drovApp->isOpenPreview(document->pageType()));
    return action;
}

QAction *mergeSaveActions(QMenu *menu, QAction *save, QAction *saveAs)
{
    auto *group = new ZLiteSplitMenuAction(menu);
    group->setProperty(ZLiteUi::Prop_QtSpyName, "tabMenu_splitGroup_save");
    group->setLayoutMargins(ZLiteStyle::dpiScaledMargins(0, 0, 5, 0));
    group->setActionMargins(ZLiteStyle::dpiScaledMargins(10, 6, 10, 6));
    group->setEnableMainBtnMargin(false);
    group->addSplitActions(save, {saveAs});
    return group;
}

bool hasSuffix(const QString &path, const char *suffix)
{
    return path.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

bool isEbook(const ZDrovArdoSubPage *document)
{
    return hasSuffix(document->getDocPath(), ".epub") || hasSuffix(document->getDocPath(), ".mobi");
}

bool isOpg(const ZDrovArdoSubPage *document)
{
    return document->pageType() == ZDrovPage::pageMarrel
           && (hasSuffix(document->getDocPath(), ".opg")
               || (document->isBackupFile() && hasSuffix(document->getRecoverFileId(), ".opg")));
}

bool isReadOnlyPdf(const ZDrovArdoSubPage *document)
{
    return document->pageType() == ZDrovPage::pageMarrel && TabMenuSwitches::pdfReadOnly();
}

/// Empty for a page type that is none of the four editors.
QString componentName(ZDrovPage::WidgetType type)
{
    static const QMap<ZDrovPage::WidgetType, QString> names{{ZDrovPage::pageArdo, "ardo"},
                                                            {ZDrovPage::pageCalq, "calq"},
                                                            {ZDrovPage::pageSlyd, "slyd"},
                                                            {ZDrovPage::pageMarrel, "pdf"}};
    return names.value(type);
}

bool isEditorType(ZDrovPage::WidgetType type)
{
    return !componentName(type).isEmpty();
}

bool isV7Cloud()
{
    return dozovov::isSupported(dozovov::FeatureV7Cloud);
}

bool worksForCompany()
{
    const zacctoutsdk::IAccount *account = currentAccount();
    return account && (account->statusFlags() & zacctoutsdk::IAccount::CompanyAccount)
           && account->companyId().toULongLong() != 0;
}

/// As the statistics name it.
QString identityOf(const zacctoutsdk::IAccount &account)
{
    constexpr int companyOnly = zacctoutsdk::IAccount::CompanyAccount;
    constexpr int personalAndCompany = companyOnly | 0x1;
    if (!account.isLogined())
        return {};
    const int type = account.statusFlags();
    return type == companyOnly || (type == personalAndCompany && account.companyId() != "0") ? "company" : "person";
}

bool canOpenLocation(const ZDrovArdoSubPage *document, bool inCloud)
{
    if (!TabMenuSwitches::openLocation() || document->isHistoryVersionFile() || document->isNewCreate())
        return false;
    if (support("CommonTabBlockOpenFileLocation") && isV7Cloud())
        return false;
    const bool mustExist = !support("CommonTabOpenFileLocation")
                           && (!inCloud || document->getOpenDocMode() == ZDrovArdoSubPage::NewDocumentMode);
    return !mustExist || QFileInfo::exists(document->getDocPath());
}

bool canOpenCloudDiskLocation(const ZDrovArdoSubPage *document)
{
    const QString virtualPath = document->getClouldFileInfo().value("virtualPath");
    return TabMenuSwitches::cloudDiskLocation() && !isV7Cloud() && !document->isSecretFolderFile(virtualPath)
           && !document->isHistoryVersionFile() && !document->isUnvisibleFileInArdoDrive(virtualPath);
}

} // namespace

void ZDrovArdoSubPage::doAttachContextMenuActions(ZDrovMenu *menu)
{
    const bool downloading = !m_downloadInfo.isEmpty() && m_downloadInfo.value("fullpath").toString().isEmpty();
    if (!menu || !drovApp || downloading)
        return;

    // The answer comes too late for this menu, but serves the next.
    queryDocInfo();

    const bool inCloud = dozovov::checkIsCloudFile(effectivePath());
    // A tab whose document has not come, as one whose download failed or whose file had gone, has nothing to save,
    // share, link to or describe: those commands are the document process's, or need the file.
    bool failed = false;
    const bool hasDocument = unopenedStatus(&failed).isEmpty();
    if (hasDocument && !isReadOnlyPdf(this) && pageType() != ZDrovPage::pageOfd) {
        addSaveActions(menu);
        if (!inCloud)
            addSaveToCloudAction(menu);
    }
    ZDrovCloudSvrProxy *cloud = currentCloudService();
    if (checkIsSupportRename2021() && cloud && cloud->componentLabelPanel_supportRename())
        addRenameAction2021(menu);
    menu->addSeparator();

    if (hasDocument)
        addShareActions(menu);
    addLocationActions(menu, inCloud);
    menu->addSeparator();

    addRecommendedApps(menu);
    addHistoryAction(menu, inCloud);
    if (hasDocument && !isEbook(this) && !isHistoryVersionFile()) {
        if (isEditorType(pageType()) || pageType() == ZDrovPage::pageOfd)
            menu->addAction(makeDocumentAction(menu, propertiesEntry, tr("Properties"), this,
                                               &ZDrovArdoSubPage::on_action_docProperties));
        menu->addSeparator();
    }

    ZDrovSubPage::doAttachContextMenuActions(menu);
}

void ZDrovArdoSubPage::addSaveActions(ZDrovMenu *menu)
{
    if (zrt::zentrycontrol::isEntryNeedHide("cmd/SaveFile"))
        return;

    QList<QAction *> actions;
    if ((m_docPermissionFlags & SaveVisible) && !isEbook(this) && !isHistoryVersionFile()) {
        actions << makeDocumentAction(menu, saveEntry, tr("Save"), this, &ZDrovArdoSubPage::on_action_docSave,
                                      (m_docPermissionFlags & SaveEnabled) && !isOpg(this));
    }
    if (m_docPermissionFlags & SaveAsVisible) {
        actions << makeDocumentAction(menu, saveAsEntry, tr("Save As..."), this, &ZDrovArdoSubPage::on_action_docSaveAs,
                                      (m_docPermissionFlags & SaveAsEnabled) && !isOpg(this));
        actions.last()->setVisible(TabMenuSwitches::saveAs());
    }

    if (actions.size() == 2 && ZDrovUtils::tabMenuMergeSaveAndSaveAs())
        menu->addAction(mergeSaveActions(menu, actions.first(), actions.last()));
    else
        menu->addActions(actions);
}

void ZDrovArdoSubPage::addSaveToCloudAction(ZDrovMenu *menu)
{
    if (_isCloudFileByCloudInfo() || isHistoryVersionFile() || !TabMenuSwitches::saveToCloud())
        return;
    const QString text = isV7Cloud() || worksForCompany() ? tr("Save To Cloud") : tr("Save To ARDO Drive");
    menu->addAction(
        makeDocumentAction(menu, saveToCloudEntry, text, this, &ZDrovArdoSubPage::on_action_docSaveToCloud));
}

bool ZDrovArdoSubPage::checkIsSupportRename2021()
{
    const bool isOpen = m_id != 0 && !m_bLoading && !m_bShowLoadingWidget;
    const bool isSaved = !isNewCreate() && (m_strDocPath.contains('/') || m_strDocPath.contains('\\'));
    if (!TabMenuSwitches::rename() || !isOpen || !isSaved || !isEditorType(pageType()))
        return false;
    if (pageType() == ZDrovPage::pageCalq && windowTitle().endsWith(tr(" (Shared)")))
        return false;

    const ZDrovCloudFilesStatusMgr *states = drovApp ? drovApp->cloudFilesStatusMgr() : nullptr;
    const TextMap cloudState = states ? states->getItemData(os::pathKey(m_strDocPath)) : TextMap();
    if (cloudState.isEmpty())
        return !TabMenuSwitches::localRenameLimit();
    return !isShareRecvFile(cloudState.value("virtualPath")) && cloudState.value("noLand") != "1";
}

void ZDrovArdoSubPage::addRenameAction2021(ZDrovMenu *menu)
{
    const auto *tabMenu = qobject_cast<ZDrovTabMenu *>(menu);
    if (tabMenu && tabMenu->menuSource() == ZDrovTabMenu::FromCrossTerminalPanel)
        return;
    menu->addAction(makeDocumentAction(menu, renameEntry, tr("Rename"), this,
                                       &ZDrovArdoSubPage::on_action_docRename2021, !isOpg(this)));
}

void ZDrovArdoSubPage::addShareActions(ZDrovMenu *menu)
{
    if (isFeatureSupportedByConfig(RemoteGroup::Share, "EnableTabNewShare", true) && pageType() != ZDrovPage::pageOfd
        && !dozovov::isSupported(dozovov::FeatureEnterprise)) {
        addShareSendAction(menu);
        addCopyLinkAction(menu);
        return;
    }
    addShareFileAction(menu);
    addCopyLinkAction(menu);
    if (TabMenuSwitches::transfer() && !isReadOnlyPdf(this))
        menu->addAction(makeDocumentAction(menu, transferEntry, tr("transfer to my device"), this,
                                           &ZDrovArdoSubPage::on_action_docTransfer));
}

void ZDrovArdoSubPage::addShareFileAction(ZDrovMenu *menu)
{
    if (support("TabBarShare") && TabMenuSwitches::share())
        menu->addAction(
            makeDocumentAction(menu, shareEntry, tr("Share File"), this, &ZDrovArdoSubPage::on_action_docShare));
}

void ZDrovArdoSubPage::addShareSendAction(ZDrovMenu *menu)
{
    if (!TabMenuSwitches::share())
        return;

    auto *ways = new QMenu(menu);
    connect(ways, &QMenu::aboutToShow, this, &ZDrovArdoSubPage::sendShareSubMenuShowInfo);
    ways->addAction(makeAction(menu, viewAndEditEntry, tr("view/edit with others together"), this,
                               &ZDrovArdoSubPage::on_action_docViewAndEdit, Qt::QueuedConnection));
    const QString suffix = QFileInfo(m_strDocPath).suffix();
    const QString sendText = suffix.isEmpty() ? tr("send file") : QString("%1 (.%2)").arg(tr("send file"), suffix);
    ways->addAction(makeAction(menu, sendFileEntry, sendText, this, &ZDrovArdoSubPage::on_action_docSendFile));
    if (TabMenuSwitches::sendToDevice())
        ways->addAction(makeAction(menu, transferEntry, tr("transfer to my device"), this,
                                   &ZDrovArdoSubPage::on_action_docSendDevice));

    auto *arrow = new QAction(ZDrawHelper::loadIcon("arrow_right_small_ardo_zd"), {}, menu);
    arrow->setMenu(ways);
    arrow->setProperty(ZLiteUi::Prop_QtSpyName, "tabMenu_drovArdoSubPage_strokeRightArrow");
    // It shows no text: a screen reader names it by this, with or without the tooltip.
    arrow->setProperty(ZLiteUi::Prop_TabFocusText, tr("More share action"));
    if (dozovov::isAccessibilityKeyboardEnabled())
        arrow->setToolTip(tr("More share action"));

    const QString configuredText = lantrelGroupConfigString(RemoteGroup::Share, "ShareSendText", {});
    QAction *share = makeAction(menu, shareEntry, configuredText.isEmpty() ? tr("share send") : configuredText, this,
                                &ZDrovArdoSubPage::on_action_docShare);
    auto *group = new ZDrovTabShareAction(menu, false);
    group->addSplitActions(share, {arrow});
    menu->addAction(group);
}

void ZDrovArdoSubPage::sendShareSubMenuShowInfo()
{
    const zacctoutsdk::IAccount *account = currentAccount();
    if (!account)
        return;
    const QString isCloudFile = m_fileInfoMap.value("iscloudfile").toString();
    dozovov::postEvent("share_file_cooperater", {{"action", "show"},
                                                 {"entrance", "comp"},
                                                 {"position", "comp_filetag_submenu"},
                                                 {"groupid", m_cloudFileInfo.value("groupId")},
                                                 {"fileid", m_cloudFileInfo.value("fileId")},
                                                 {"filetype", QFileInfo(m_strDocPath).suffix()},
                                                 {"comp", componentName(pageType())},
                                                 {"identity", identityOf(*account)},
                                                 {"login_status", account->isLogined() ? "1" : "0"},
                                                 {"cloud_docs", isCloudFile.isEmpty() ? "0" : isCloudFile}});
}

void ZDrovArdoSubPage::addCopyLinkAction(ZDrovMenu *menu)
{
    static const QStringList withoutLink{"form", "ckt", "ardonote"};
    if (!TabMenuSwitches::copyLink() || withoutLink.contains(QFileInfo(m_strDocPath).suffix().toLower()))
        return;
    QAction *action =
        makeDocumentAction(menu, copyLinkEntry, tr("Copy Link"), this, &ZDrovArdoSubPage::on_action_copyLink);
    action->setVisible(isCopyLinkUnified() || _isCloudFileByCloudInfo());
    menu->addAction(action);
}

void ZDrovArdoSubPage::addLocationActions(ZDrovMenu *menu, bool inCloud)
{
    const bool isPdfBackup = hasSuffix(m_strDocPath, ".pdf") && ZBackupCenterHelper::isBackupFileName(m_strDocPath);
    const bool cloudOutOfReach = inCloud && (!zrt::zcmc::enable("CloudDocs") || zrt::uwp::isUwpProcess());
    if (m_strDocPath.isEmpty() || isPdfBackup || cloudOutOfReach)
        return;

    QList<QAction *> actions;
    if (canOpenLocation(this, inCloud))
        actions << makeAction(menu, locationEntry, tr("Open File Location"), this,
                              &ZDrovArdoSubPage::on_action_docOpenLocation);
    if (inCloud && canOpenCloudDiskLocation(this)) {
        const QString drive =
            zrt::i18n::internationalUi() ? tr("ARDO Cloud Drive") : zrt::product::getArdoDriveDisplayName();
        actions << makeDocumentAction(menu, cloudLocationEntry, tr("Open File %1 Location").arg(drive), this,
                                      &ZDrovArdoSubPage::on_action_docOpenCloudDiskLocation);
    }
    if (!actions.isEmpty())
        menu->addSeparator();
    menu->addActions(actions);
}

void ZDrovArdoSubPage::addRecommendedApps(ZDrovMenu *menu)
{
    auto *tabMenu = qobject_cast<ZDrovTabMenu *>(menu);
    if (!TabMenuSwitches::recommendedApps() || !tabMenu || !hostingPage() || m_openDocMode == AttachMode)
        return;
    connect(tabMenu, &ZDrovTabMenu::activateTabPage, this, &ZDrovArdoSubPage::on_action_activeTabPage);
    tabMenu->setDocPath(m_strDocPath);
    tabMenu->addTabCustomizedAction();
    tabMenu->addSeparator();
}

void ZDrovArdoSubPage::addHistoryAction(ZDrovMenu *menu, bool inCloud)
{
    const QString text = tr("history version");
    if (inCloud && !isHistoryVersionFile())
        menu->addAction(
            makeDocumentAction(menu, cloudHistoryEntry, text, this, &ZDrovArdoSubPage::on_action_history_version));
    else if (!inCloud && TabMenuSwitches::localHistory())
        menu->addAction(
            makeAction(menu, localHistoryEntry, text, this, &ZDrovArdoSubPage::on_action_local_file_history_version));
}
