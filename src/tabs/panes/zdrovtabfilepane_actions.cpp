// What the file pane does when it is clicked, and the two rows that it fills by itself: the recommendation link and the
// backup state of a security-controlled document.
#include "zdrovtabfilepane.h"

#include "app/zdrovapplication.h"
#include "backup/zdrovsecuritydocstatemgr.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/stats/zdrovappinfocollectmgr.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/core/urlutils.h"
#include "dozovov/remote/zxconfighelper.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/widgets/zliteclickablelabel.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/paths.h"
#include "pages/model/zdrovpage.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/panes/applylabelcolors.h"
#include "tabs/panes/zdrovdocstandaloneinfopane.h"
#include "tabs/panes/zdrovdoctabstatuspane.h"
#include "tabs/panes/zdrovtipgroup.h"
#include "tabs/tab/zdrovtab.h"
#include "util/account/cloudfolders.h"
#include "util/system/zrtlitelaunch.h"
#include "zdrovtabfilepane_p.h"
#include "zrt/product.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"
#include "zrt/zprocess.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QUrl>

namespace {

// Exclusive bound: isRecommendValid() accepts versions below it, so version 1 passes and version 2
// is refused.
constexpr int RecommendMaxVersion = 2;
// zdrovtabfilepane_state.cpp has its own constant of this name and value, which spaceFullTexts()
// hands out as the tip type. The two must change together, or a click on the space-full hint would
// fall through to the file history.
constexpr int TipSpaceFull = 3;

// The ways in which the network diagnosis can start, tried in this order.
constexpr int DiagnosisModes[] = {2, 3, 1};

// The setting holds Base64 text of a JSON object, which readRecommendConfig() decodes.
const QString RecommendKey = QStringLiteral("LumoRecommend");
// Holds the linkTag of the recommendation clicked last, not a yes or no. A recommendation with a
// new tag therefore shows again.
const QString RecommendClickedKey = QStringLiteral("LumoRecommendCk");
const QString NewsScheme = QStringLiteral("ardonewscenter://");
const QString CloudServiceScheme = QStringLiteral("duzevad://");

ZDrovCloudSvrProxy *cloudService()
{
    // Null while there is no application object, so callers test the result before they use it.
    return drovApp ? drovApp->cloudService() : nullptr;
}

QString currentUserId()
{
    ZLumoIpcLoginCache login;
    if (ZDrovCloudSvrProxy *cloud = cloudService())
        cloud->getUserLoginInfo(&login);
    return login.userID;
}

// Statistics are optional: without an application object or a collector the event is dropped and
// the caller's action goes on.
void postEvent(const QString &name, const ZDcFields &fields)
{
    if (ZCoreApplication *app = ZCoreApplication::instance())
        if (ZDcInfoC *stats = app->getDcInfo())
            stats->postGeneralEvent(name, fields);
}

} // namespace

// The stand-alone window's pane points the file pane at its header bar's document each time it shows, so there the
// target is the file pane's own document.
ZDrovArdoSubPage *ZDrovTabFilePane::targetSubPage() const
{
    if (qobject_cast<ZDrovDocStandaloneInfoPane *>(parentWidget()))
        return m_subPage;
    // Under a tab the target is what the tab holds now, read afresh for each click. The cast gives
    // null when the tab's page is of another kind, so callers must be ready for no target.
    if (auto *tabPane = qobject_cast<ZDrovDocTabStatusPane *>(parentWidget())) {
        ZDrovTab *tab = tabPane->tab();
        return tab ? qobject_cast<ZDrovArdoSubPage *>(tab->subPage()) : nullptr;
    }
    return nullptr;
}

// Brings the target to the front before a command runs on it. It goes through the same two hosts,
// in the same order, as targetSubPage(), so both must be changed together.
void ZDrovTabFilePane::activateTarget()
{
    if (qobject_cast<ZDrovDocStandaloneInfoPane *>(parentWidget())) {
        // The stand-alone window's document is activated only if it says that it needs it; a tab
        // is activated without asking.
        if (m_subPage && m_subPage->needActive())
            m_subPage->activate(QString(), true);
        return;
    }
    if (auto *tabPane = qobject_cast<ZDrovDocTabStatusPane *>(parentWidget()))
        if (ZDrovTab *tab = tabPane->tab())
            tab->activate();
}

void ZDrovTabFilePane::hideHostingPane()
{
    // The file pane is a child of its host, so it disappears together with it.
    if (QWidget *pane = parentWidget())
        pane->hide();
}

void ZDrovTabFilePane::onShareFileClicked()
{
    // The share, option and upload handlers share this order: find the target, stop without one,
    // activate it, then give the command. Without a target nothing is activated and the pane stays
    // up.
    ZDrovArdoSubPage *target = targetSubPage();
    if (!target)
        return;
    activateTarget();
    target->docShareLink(QStringLiteral("filetagattribute_share"));
    hideHostingPane();
}

void ZDrovTabFilePane::onOptionClicked()
{
    ZDrovArdoSubPage *target = targetSubPage();
    if (!target)
        return;
    activateTarget();
    // The icon and the label can both lead here, so the action is read from whichever object sent
    // the signal. On a direct call there is no sender, and the action label stands in.
    const QObject *label = sender() ? sender() : m_actionLabel;
    switch (label->property("type").toInt()) {
    case ActionUpload:
        // Upload is the one action here that closes the pane, and it does so before the upload
        // begins. The others leave it up, so that the user can see the new state arrive.
        hideHostingPane();
        target->docUploadToCloud();
        break;
    case ActionCheckUpdate:
    case ActionView:
        target->docCloudRefresh();
        break;
    // setFileInfo() picks this action for a newer cloud version when the local copy is unmodified.
    // A modified copy gets ActionView, which goes to docCloudRefresh() instead of the reset.
    case ActionRefresh:
        target->docCloudReset();
        break;
    // ActionDisabled and ActionCheckUpdateDisabled, which setFileInfo() can choose, have no case
    // of their own and end here without a command.
    default:
        break;
    }
}

void ZDrovTabFilePane::onBigErrorTipButtonClicked()
{
    // The same number as EnterpriseUpgradeCode in zdrovtabfilepane_state.cpp, the failure for
    // which setFileInfo() shows the button. A missing code reads as 0, so a click after the record
    // has changed does nothing.
    if (m_fileInfo["uploadCode"].toInt() != 44)
        return;
    if (ZDrovArdoSubPage *target = targetSubPage())
        target->docSaveAs();
}

void ZDrovTabFilePane::onQueryDocInfoUpdated(const QMap<QString, QString> &info)
{
    // Each document's pane follows only its own document.
    if (sender() && sender() != m_subPage)
        return;
    // The key is spelled as the info map has it; correcting the spelling here alone would make the
    // value read as 0 and bring the actions back for such documents.
    const bool outward = info.value("isFileOutwatdDoc").toInt() == 1;
    const bool actions = !outward && filepane::canUploadToCloud();
    m_actionLabel->setVisible(actions);
    m_actionIcon->setVisible(actions);
    // The state map is looked up by os::pathKey() form, so the document's path is converted first.
    // A raw path could miss its entry and hide the row.
    if (m_subPage)
        updateSecureBackupState(os::pathKey(m_subPage->getDocPath()));
    // The stack's size hint is invalidated before the pane's own, and adjustSize() then works with
    // the new hints. The signal goes last, so that its receivers find the final size.
    m_pageStack->updateGeometry();
    updateGeometry();
    adjustSize();
    emit contentChanged();
}

void ZDrovTabFilePane::onNotifySecdocBackupState(const QString &path)
{
    // The path is compared with a pathKey() result and must arrive in that form. Notices about
    // other documents are ignored.
    if (m_subPage && os::pathKey(m_subPage->getDocPath()) == path)
        updateSecureBackupState(path);
}

// Fills or hides the backup row from the application's state map, which is fetched anew on each
// call. The path must be in os::pathKey() form.
void ZDrovTabFilePane::updateSecureBackupState(const QString &path)
{
    // Without the application object or its state manager an empty map is used, which leads to the
    // hidden row below.
    const QVariantMap states =
        drovApp && drovApp->securityDocStateMgr() ? drovApp->securityDocStateMgr()->get() : QVariantMap();
    if (!states.contains(path)) {
        m_backupStateIcon->hide();
        m_backupStateMsgGroup->hide();
        return;
    }
    const QVariantMap entry = states.value(path).toMap();
    // Both texts come from the document process, and the lines show rich text.
    const QString state = entry.value("state").toString().toHtmlEscaped();
    const QString errorMessage = entry.value("errorMessage").toString().toHtmlEscaped();
    // Lines from an earlier notice would otherwise stay and the new ones would follow them.
    m_backupStateMsgGroup->clear();
    // The error message decides: an entry that has a state but no error hides the row, just as a
    // missing entry does.
    if (errorMessage.isEmpty()) {
        m_backupStateIcon->hide();
        m_backupStateMsgGroup->hide();
        return;
    }
    m_backupStateIcon->show();
    m_backupStateMsgGroup->show();
    m_backupStateIcon->setPixmap(filepane::themedPixmap("cloud_error_zd", this, m_iconSize));
    m_backupStateMsgGroup->addTip(state, 0, 0, QString(), 0, QString(), 0, QString());
    m_backupStateMsgGroup->addTip(errorMessage, 0, 1, QString(), 0, QString(), 0, QString());
    m_backupStateMsgGroup->setFirstLabelColor(m_errorColor);
    m_backupStateMsgGroup->setLabelColor(m_errorColor);
}

void ZDrovTabFilePane::onFileDirPathClicked()
{
    // The flag is cleared where the path line reads "Not saved" or "Not opened", since there is no
    // folder to go to.
    if (!m_bPathClickable || !m_subPage)
        return;
    // For a backup file the place of interest is what it recovers, not the path of the backup
    // itself. openInCloudDisk() makes the same choice.
    const QString path = m_subPage->isBackupFile() ? m_subPage->getRecoverFileId() : m_subPage->getDocPath();
    const QString nativePath = QDir::toNativeSeparators(path);

    // A cloud document that is not roaming has its place in the cloud, so the service is asked for
    // it. This branch always returns and never opens a folder on this computer.
    if (!m_bLocal && m_fileInfo["isRoaming"].toInt() != 1) {
        const QString groupId = m_fileInfo["groupId"];
        const QString fileId = m_fileInfo["fileId"];
        ZDrovCloudSvrProxy *cloud = cloudService();
        if (cloud && !groupId.isEmpty() && !fileId.isEmpty()) {
            ardo::lumo::GetCloudFileInfoArg query;
            query.groudId = groupId.toStdString();
            query.fileId = fileId.toStdString();
            // The answer comes back later, to the method named by this string. Renaming
            // onGetCloudFileInfo() without changing the string would lose it, and the compiler
            // would not notice.
            cloud->asynCallEx(QStringLiteral("getCloudFileInfo"), QVariant::fromValue(query), this,
                              QStringLiteral("onGetCloudFileInfo"));
        }
        // A pane under a tab closes after the click; the stand-alone window's pane stays.
        if (qobject_cast<ZDrovDocTabStatusPane *>(parentWidget())
            && !qobject_cast<ZDrovDocStandaloneInfoPane *>(parentWidget()))
            hideHostingPane();
        return;
    }
    // The start page is offered the command first. The system's file manager opens with the native
    // form of the path only if no start page took it.
    if (!locateInStartPage(QStringLiteral("locateLocalFile&%1").arg(path)))
        zrt::zsafe::exploreTo(nativePath, true);
}

void ZDrovTabFilePane::onGetCloudFileInfo(bool ok, const QString &, const ardo::lumo::GetCloudFileInfoResult &result)
{
    // The call itself can fail, or it can succeed and carry a non-zero state. Both fall back to
    // the cloud disk view.
    if (!ok || result.state != 0) {
        openInCloudDisk();
        return;
    }
    const QString path = QString::fromStdString(result.path);
    const QString ids = QString::fromStdString(result.ids);
    const QString itemId = QString::fromStdString(result.itemInfo.id);
    // The path and the ids are required, while the item id may be empty: the command then simply
    // ends with an empty last field.
    if (path.isEmpty() || ids.isEmpty()) {
        openInCloudDisk();
        return;
    }
    // The path may hold "&", which separates the command's fields.
    const QString pathText = QString::fromLatin1(path.toUtf8().toBase64());
    // For the path "a&b" the Base64 text is "YSZi", giving "loadCloudFiles&YSZi&ids&item". The
    // arg() call with three strings fills the places in one pass, so a "%" sequence in one value
    // is not taken for a place.
    if (!locateInStartPage(QStringLiteral("loadCloudFiles&%1&%2&%3").arg(pathText, ids, itemId)))
        openInCloudDisk();
}

// Returns true only when a start page accepted the command; no document, window or central area
// counts as a refusal, so the caller can use its fallback.
bool ZDrovTabFilePane::locateInStartPage(const QString &command)
{
    if (!m_subPage)
        return false;
    // The window is found from the document, not from the focus, so the command reaches the window
    // that holds it.
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(m_subPage);
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    return area && area->handToStartPage(command);
}

void ZDrovTabFilePane::openInCloudDisk()
{
    ZDrovCloudSvrProxy *cloud = cloudService();
    if (!m_subPage || !cloud)
        return;
    const QString path = m_subPage->isBackupFile() ? m_subPage->getRecoverFileId() : m_subPage->getDocPath();
    cloud->openVirtualCloudDisk(currentUserId(), m_fileInfo["fileId"], path, QStringLiteral("ZDrovTabHover"), false);
}

void ZDrovTabFilePane::onTipMsgGroupClick(QObject *item)
{
    // qobject_cast compares meta objects, inherits() compares class names, and a match by either
    // is enough. Past this test item is known to be non-null, which the property read further down
    // relies on.
    auto *label = qobject_cast<ZLiteClickableLabel *>(item);
    if (!label && !(item && item->inherits("ZLiteClickableLabel")))
        return;
    // The target is looked up before the pane is hidden. The pane closes even when there is no
    // target, because the configured link below does not need one.
    ZDrovArdoSubPage *target = targetSubPage();
    hideHostingPane();
    if (target)
        activateTarget();

    // The configured link comes first: with a valid configuration and highlighted lines, the click
    // opens the page and returns, so a local document is not uploaded by the same click.
    // setLocalFile() turns the highlight on when it offers the cloud.
    if (m_tipsConfig && m_tipsConfig->isValid() && m_statusMsgGroup->m_bHoverHighlight) {
        ZDrovMainWindow *window = drovApp ? drovApp->currentDrovMainWindow() : nullptr;
        ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
        if (!area)
            return;
        const QString link = m_tipsConfig->linkText();
        area->addBrowserPage(link, true, ZDrovPluginWidget::pageBrowser, nullptr, {}, QString());
        if (!link.isEmpty())
            postEvent(QStringLiteral("cloud_tip_click"), {{"postion", "title_panel"},
                                                          {"type", "text"},
                                                          {"key", "DrovTips"},
                                                          {"version", "v1.0"},
                                                          {"app", appTypeName(m_pageType)}});
        return;
    }
    if (!target)
        return;
    if (m_bLocal) {
        target->docUploadToCloud();
        return;
    }
    // The property of the clicked line tells the space-full hint from the others. It leads to the
    // cloud disk for cleaning up, and the event is posted even if no cloud service was there to
    // open it.
    if (item->property("tipLabelTypeProp").toInt() == TipSpaceFull) {
        if (ZDrovCloudSvrProxy *cloud = cloudService())
            cloud->openVirtualCloudDisk(currentUserId(), QString(), QString(),
                                        QStringLiteral("ZDrovTabCleanCloudSpace"), false);
        postEvent(QStringLiteral("cloud_memberguide_spaceupgrade_click"),
                  {{"position", "doclabel"},
                   {"states", "spacefull"},
                   {"usertype", zrt::ZArdoCloudSettings().value("usertype", QString()).toString()},
                   {"component", appTypeName(m_pageType).toLower()},
                   {"operation", "cleanup"}});
        return;
    }
    // What remains is a cloud document whose clicked line has no special type, and that opens its
    // history.
    target->docShowCloudFileHistroy();
}

void ZDrovTabFilePane::uploadNow()
{
    ZDrovArdoSubPage *target = targetSubPage();
    if (!target)
        return;
    activateTarget();
    target->docCloudUploadRightNow();
}

void ZDrovTabFilePane::onTipMsgGroupOtherClick(QObject *item)
{
    if (!item)
        return;
    // The name tells the two kinds of link apart. "Sync now" is added with the name "SyncLabel"
    // and starts an upload, another name does nothing, and "Details and diagnosis" is added
    // without a name and goes on to the diagnosis.
    if (!item->objectName().isEmpty()) {
        if (item->objectName() == QLatin1String("SyncLabel"))
            uploadNow();
        return;
    }
    ZDrovCloudSvrProxy *cloud = cloudService();
    if (!cloud)
        return;
    // The title is passed as Base64 of its UTF-8 bytes, so translated characters travel as plain
    // ASCII.
    const QString title = QString::fromLatin1(tr("ARDO Diagnositic").toUtf8().toBase64());
    // The first mode that starts ends the method; the later ones are tried only after a refusal.
    // If all three refuse, nothing is shown.
    for (const int mode : DiagnosisModes) {
        int code = 0;
        if (cloud->startDiagnosis(mode, QStringLiteral("skerrit_filePaneNetDetect"), code, title))
            return;
    }
}

ZDrovTabFilePane::RecommendConfig ZDrovTabFilePane::readRecommendConfig()
{
    // Read once per process, because the variable is static. A setting changed while the program
    // runs takes effect after the next start, though the text is parsed on each call.
    static const QString text = zrt::ZArdoCloudSettings().value(RecommendKey, QString()).toString();
    RecommendConfig config;
    if (text.isEmpty())
        return config;
    // Text that does not decode to a JSON object yields the default configuration, so callers
    // judge the result with isRecommendValid() rather than by an error.
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromBase64(text.toUtf8()));
    if (!document.isObject())
        return config;
    const QJsonObject json = document.object();
    // A missing or wrongly typed value keeps the default that the structure already has.
    config.version = json.value("version").toInt(config.version);
    config.linkText = json.value("link_text").toString();
    config.linkUrl = json.value("link_url").toString();
    config.linkInner = json.value("link_inner").toBool(config.linkInner);
    config.normalColor = json.value("normal_color").toString();
    config.hoverColor = json.value("hover_color").toString();
    // Only the normal colour is required. With normal "#333333" and no hover colour, hovering also
    // gives "#333333", and the active colour falls back in the same way.
    if (config.hoverColor.isEmpty())
        config.hoverColor = config.normalColor;
    config.activeColor = json.value("active_color").toString();
    if (config.activeColor.isEmpty())
        config.activeColor = config.normalColor;
    config.linkUnderline = json.value("link_underline").toBool(false);
    config.justLogin = json.value("just_login").toBool(false);
    // Going through QVariant accepts the seconds both as a JSON number and as digits in a string.
    // Zero or a missing value leaves expireTime at its default.
    const qint64 expiry = json.value("expire_time").toVariant().toLongLong();
    if (expiry != 0)
        config.expireTime = QDateTime::fromSecsSinceEpoch(expiry, Qt::UTC);
    config.linkTag = json.value("link_tag").toString();
    return config;
}

bool ZDrovTabFilePane::isRecommendValid(const RecommendConfig &config)
{
    // Every condition must hold, including a valid expiry time, so a link without an end date
    // never shows. The expiry moment itself still counts as valid, and the comparison is between
    // instants, so UTC against local time does no harm.
    return config.version < RecommendMaxVersion && !config.linkTag.isEmpty() && !config.linkText.isEmpty()
           && !config.linkUrl.isEmpty() && !config.normalColor.isEmpty() && config.expireTime.isValid()
           && QDateTime::currentDateTime() <= config.expireTime;
}

bool ZDrovTabFilePane::updateRecommendLink(QString *shownTag)
{
    const RecommendConfig config = readRecommendConfig();
    bool show = false;
    if (isRecommendValid(config)) {
        ZDrovCloudSvrProxy *cloud = cloudService();
        // A configuration meant for logged-in users is held back without a login, and a missing
        // cloud service counts as not logged in.
        const bool blocked = config.justLogin && !(cloud && cloud->isLogined());
        const QString clicked = zrt::ZArdoCloudSettings().value(RecommendClickedKey, QString()).toString();
        if (!blocked && clicked != config.linkTag) {
            show = true;
            // Written only when the link qualifies; otherwise the caller's string keeps what it
            // had.
            if (shownTag)
                *shownTag = config.linkTag;
        }
    }
    if (!m_recommendWidget)
        return false;
    m_recommendWidget->setVisible(show);
    return show;
}

void ZDrovTabFilePane::onRecommendLabelClick()
{
    // Read and checked again, because the link may have expired since it was shown.
    const RecommendConfig config = readRecommendConfig();
    if (!isRecommendValid(config))
        return;
    const QString url = config.linkUrl;
    ZDrovMainWindow *window = m_subPage ? ZDrovApplication::findRelativeDrovMainWindow(m_subPage) : nullptr;
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;

    if (url.startsWith(QLatin1String("http://")) || url.startsWith(QLatin1String("https://"))) {
        const QString allowed = dozovov::getDomainFromUrl(domainUrlForKey(QStringLiteral("home")));
        const QUrl parsed(url);
        const QString domain = dozovov::getDomainFromUrl(url);
        // The empty test matters: if neither address yielded a domain, two empty strings would
        // compare equal and the page would open.
        if (parsed.isValid() && !domain.isEmpty() && domain == allowed) {
            if (config.linkInner) {
                // Returning here skips the end of the method, so the click is not recorded and the
                // link can be offered again.
                if (!area)
                    return;
                // The first tab's page is activated before the browser page is added; an absent
                // tab bar, tab or page just skips this step.
                if (ZDrovTabBar *bar = window->tabBar())
                    if (ZDrovTab *first = bar->tabAt(0))
                        if (ZDrovSubPage *subPage = first->subPage())
                            subPage->activate(QString(), true);
                area->addBrowserPage(url, true, ZDrovPluginWidget::pageBrowser, nullptr, {}, QString());
            } else {
                openWebUrlSafely(url);
            }
        }
    } else if (url.startsWith(CloudServiceScheme)) {
        if (ZDrovCloudSvrProxy *cloud = cloudService())
            cloud->startLumoProcess(url, false);
    } else if (url.startsWith(NewsScheme)) {
        if (!area)
            return;
        const QString rest = url.mid(NewsScheme.size());
        const auto newsType = ZDrovPluginWidget::pageUserCenter;
        // An existing page of this type is reused. A new one also needs newDocument() before it is
        // loaded, made current and notified.
        ZDrovPage *page = area->pageByType(newsType);
        if (!page) {
            page = area->addPage(newsType, QString(), {});
            if (page)
                page->newDocument(QString(), {}, ZDrovPage::ActivateLast, nullptr, {});
        }
        if (page) {
            page->load();
            area->setCurrentPage(page);
            page->notify(rest);
        }
    }

    // Without a host there is nothing to hide, and the click is not recorded either.
    if (!parentWidget())
        return;
    parentWidget()->hide();
    // From now on updateRecommendLink() finds this tag as the clicked one and keeps the link
    // hidden until a configuration with another tag comes.
    zrt::ZArdoCloudSettings().setValue(RecommendClickedKey, config.linkTag);
    if (m_subPage && window)
        if (ZDrovAppInfoCollectMgr *stats = drovApp ? drovApp->getAppInfoCollectMgr() : nullptr)
            stats->postFileTagTextLinkClick(QFileInfo(m_subPage->getDocPath()).suffix(), config.linkTag);
}
