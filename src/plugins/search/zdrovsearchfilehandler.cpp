#include "zdrovsearchfilehandler.h"

#include "app/zdrovapplication.h"
#include "cloud/files/zdrovcloudfilesmgr.h"
#include "diagnostics/stats/zdrovopenfilesourceinfocollectmgr.h"
#include "dozovov/app/zappmgr.h"
#include "dozovov/core/edition.h"
#include "dozovov/core/jsonhelper.h"
#include "dozovov/core/zfilefilter.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/plugin/zpluginfilerouter.h"
#include "dozovov/remote/zdomainmgr.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/paths.h"
#include "pages/browser/browsermodule.h"
#include "pages/browser/zdrovbrowserpagebase.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpage.h"
#include "startup/core/zdrovstartup.h"
#include "update/helper/openurlasync.h"
#include "util/account/cloudfolders.h"
#include "util/remote/cloudmoduleswitches.h"
#include "zrt/product.h"
#include "zrt/zcmc.h"
#include "zrt/zprocess.h"

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <cstring>

namespace {

using WidgetType = ZDrovPluginWidget::WidgetType;

constexpr char LogTag[] = "ZDrovSearchFileHandler";
constexpr char SearchSource[] = "startpagesearch";
constexpr char NotFileIdMark[] = "-1";
constexpr char FileIdProperty[] = "File_ID";
constexpr char ProcessOnSource[] = "homepage_search_files";
// The characters that would end or change a value of a query.
constexpr char QueryReserved[] = "%&=#+";

ZDrovMainWindow *windowOf(QWidget *widget)
{
    return widget ? ZDrovApplication::findRelativeDrovMainWindow(widget) : nullptr;
}

ZDrovMainWindow *currentWindow()
{
    return drovApp ? drovApp->currentDrovMainWindow() : nullptr;
}

ZDrovCentralArea *centralAreaOf(ZDrovMainWindow *window)
{
    return window ? window->centralArea() : nullptr;
}

// Hands a text command to the start page of the widget's main window; silent when it has none.
void notifyStartPage(QWidget *widget, const QString &message)
{
    ZDrovCentralArea *area = centralAreaOf(windowOf(widget));
    ZDrovPage *startPage = area ? area->pageByType(ZDrovPage::pageStartPage) : nullptr;
    if (!startPage)
        return;
    area->setCurrentPage(startPage);
    startPage->notify(message);
}

void sendActionToStartPage(QWidget *widget, const QVariantMap &result, const QString &action)
{
    if (!widget || result.isEmpty())
        return;
    QJsonObject object = QJsonObject::fromVariantMap(result);
    object["action"] = action;
    notifyStartPage(widget, JsonHelper::convertQJsonToString(object));
}

// The cloud's address for online documents: the document centre's where this edition is served by it.
QString onlineDocsBase(ZDomainMgr *domains)
{
    return domains->getDomainUrl(dozovov::isSupported(dozovov::FeatureV7Cloud) ? "zdrive" : "nimbra_api_spec");
}

QByteArray searchOpenRecord()
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << QVariantMap{{"from", "pagelistsearch"}};
    return bytes;
}

QString encodeQueryValue(const QString &value)
{
    QString encoded;
    for (const QChar c : value) {
        if (c.unicode() < 0x80 && std::strchr(QueryReserved, char(c.unicode())))
            encoded += QStringLiteral("%%1").arg(int(c.unicode()), 2, 16, QChar('0')).toUpper();
        else
            encoded += c;
    }
    return encoded;
}

} // namespace

ZDrovSearchFileHandler::ZDrovSearchFileHandler(QObject *parent)
    : IZSearchFileHandler(parent)
{
}

void ZDrovSearchFileHandler::openLocalFile(QWidget *widget, const QString &filePath)
{
    const QFileInfo file(filePath);
    if (!file.exists())
        return;
    const QString suffix = file.suffix();
    const ZFileFilter *filter = ZFileFilter::instance();
    if (filter && !dozovov::ZPluginFileRouterCore::isPluginManagedExt(suffix) && !filter->isSupportExt(suffix)) {
        // The suite cannot open it itself: the desktop's handler may, if opening it runs no foreign code.
        if (zrt::zsafe::ZProcess::checkLocalFileSafe(filePath))
            openUrlAsync(QUrl::fromLocalFile(filePath));
        else
            ZxLoggerLite::writeInfo(LogTag, QString("%1, checkLocalFileSafe failed, filePath: %2")
                                                .arg("ZDrovSearchFileHandler::openLocalFile", filePath));
        return;
    }
    const QString nativePath = QDir::toNativeSeparators(filePath);
    ZDrovMainWindow *window = windowOf(widget);
    if (!window)
        return;
    const QVariantMap options{{os::pathKey(nativePath), searchOpenRecord()},
                              {ZDrovPage::notify_cmd_soucre, SearchSource}};
    window->notifyOpenFiles({nativePath}, ZDrovPage::ActivateLast, nullptr, options, true,
                            ZDrovStartup::OpenMode::None);
}

void ZDrovSearchFileHandler::openProcessOnFile(QWidget *, const QVariantMap &result)
{
    const QString fileId = result.value("cloud_file_id").toString();
    const QString groupId = result.value("cloud_group_id").toString();
    if (fileId.isEmpty() || groupId.isEmpty())
        return;
    const QString fileName = result.value("file_name").toString();
    sendOpenOnlineFileSourceInfoCollect(fileName, SearchSource);
    runApp(processOnAppId(fileName), ProcessOnSource,
           {{"fileid", fileId}, {"groupid", groupId}, {"action", "openfile"}});
}

QString ZDrovSearchFileHandler::processOnAppId(const QString &fileName)
{
    return QFileInfo(fileName).suffix().compare("pom", Qt::CaseInsensitive) == 0 ? "editpom" : "editpof";
}

void ZDrovSearchFileHandler::openOnlineFile(QWidget *widget, const QVariantMap &result)
{
    const QString fileId = result.value("cloud_file_id").toString();
    if (fileId.isEmpty())
        return;
    ZDrovCentralArea *area = centralAreaOf(windowOf(widget));
    if (!area)
        return;
    area->addBrowserPage(QString("%1/edit/f/%2").arg(domainUrlForKey("note"), fileId), true, ZDrovPage::pageBrowser,
                         nullptr, {}, {});
}

void ZDrovSearchFileHandler::openCloudFile(const QVariantMap &result)
{
    const QString fileId = result.value("cloud_file_id").toString();
    const QString groupId = result.value("cloud_group_id").toString();
    const QString fileName = result.value("file_name").toString();
    if (fileId.isEmpty() || fileName.isEmpty())
        return;
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    bool opened = false;
    if (suffix == "ckt")
        opened = _openChuangKitFile(fileId, groupId, fileName);
    else if (suffix == "zw" || (suffix == "ardosc" && isScanFormatSupported()))
        opened = _openOnlineFile(fileId, fileName);
    else if (suffix == "otl" || suffix == "motl")
        opened = _openByCloudDocsPage(fileId, suffix, fileName);
    else if (suffix == "dbt" || suffix == "zsheet")
        opened = zrt::product::getFuncSwitchState("cloudDocsContainerUnified", true)
                     ? _openByCloudDocsPage(fileId, suffix, fileName)
                     : _openOnlineFile(fileId, fileName);
    if (opened)
        return;
    if (ZDrovCloudFilesMgr *files = drovApp ? drovApp->cloudFilesMgr() : nullptr)
        files->downloadAndOpen({{"fileid", fileId}, {"fileName", fileName}, {"csource", SearchSource}}, nullptr);
}

void ZDrovSearchFileHandler::openFolderInCloudDocFileList(QWidget *widget, const QVariantMap &result)
{
    if (!widget)
        return;
    const bool v7Cloud = zrt::zcmc::support("CloudSdk") && dozovov::isSupported(dozovov::FeatureV7Cloud);
    const QString message = cloudFolderMessage(result, v7Cloud);
    if (!message.isEmpty())
        notifyStartPage(widget, message);
}

QString ZDrovSearchFileHandler::cloudFolderMessage(const QVariantMap &result, bool v7Cloud)
{
    if (result.value("directJumpToCloudDocLocation").toBool()) {
        const QJsonObject jump{{"action", "jumpToCloudLocation"},
                               {"groupId", QJsonValue::fromVariant(result.value("groupId"))},
                               {"fileId", QJsonValue::fromVariant(result.value("fileId"))}};
        return QString::fromUtf8(QJsonDocument(jump).toJson(QJsonDocument::Compact));
    }
    if (v7Cloud) {
        const QString groupId = result.value("groupId").toString();
        if (groupId.isEmpty())
            return {};
        const QString fileId = result.value("fileId").toString();
        const QString parentId = result.value("parentFileId").toString();
        QStringList items{"loadCloudFiles", {}, {}, {}, "1", groupId};
        if (!fileId.isEmpty()) {
            items << fileId;
            if (!parentId.isEmpty())
                items << parentId;
        }
        return items.join('&');
    }
    const QString path = result.value("path").toString();
    const QString ids = result.value("ids").toString();
    if (path.isEmpty() || ids.isEmpty())
        return {};
    return QString("loadCloudFiles&%1&%2&%3")
        .arg(QString::fromLatin1(path.toUtf8().toBase64()), ids, result.value("id").toString());
}

void ZDrovSearchFileHandler::filePermissionSettings(QWidget *widget, const QVariantMap &result)
{
    sendActionToStartPage(widget, result, "showFilePermissionSettings");
}

void ZDrovSearchFileHandler::doFileAction(QWidget *widget, const QVariantMap &result)
{
    sendActionToStartPage(widget, result, "doFileAction");
}

bool ZDrovSearchFileHandler::_switchToPageByFileId(const QString &fileId)
{
    return switchToPageByFileId(fileId);
}

bool ZDrovSearchFileHandler::_openByCloudDocsPage(const QString &fileId, const QString &suffix, const QString &fileName)
{
    if (_switchToPageByFileId(fileId))
        return true;
    ZDomainMgr *domains = drovApp ? drovApp->getDomainMgr() : nullptr;
    ZDrovCentralArea *area = centralAreaOf(currentWindow());
    if (!domains || !area)
        return false;
    const QString path = QString("/p/%1").arg(fileId)
                         + QString("?pcEnter=joinonline&startTime=%1&from=zdrovsearchfile-openfile")
                               .arg(QDateTime::currentMSecsSinceEpoch());
    const QString address = onlineDocsBase(domains) + path;
    ZDrovPage *page = area->addPage(ZDrovPage::pageNimbraPreview, address, {});
    if (!page)
        return false;
    sendOpenOnlineFileSourceInfoCollect(fileName, SearchSource);

    QVariantMap request{{"url", address}, {"suffix", suffix}, {"fileId", fileId}};
    QGenericArgument none;
    if (drovBrowserModuleCallProxy("openFileWithNimbraDrive", Q_ARG(QVariantMap, request), none))
        return true;
    // Without the browser module's help the page is driven directly.
    if (!fileName.isEmpty())
        page->setProperty("fileName", fileName);
    page->notify("suffix:" + suffix);
    page->notify(address);
    page->notify(QString("setToolBar=%2").arg(0));
    area->setCurrentPage(page);
    page->newDocument({}, {}, ZDrovPage::ActivateLast, nullptr, {});
    if (fileId != NotFileIdMark)
        page->setProperty(FileIdProperty, fileId);
    return true;
}

bool ZDrovSearchFileHandler::_openOnlineFile(const QString &fileId, const QString &fileName)
{
    ZDomainMgr *domains = drovApp ? drovApp->getDomainMgr() : nullptr;
    if (!domains || fileId.isEmpty())
        return false;
    ZDrovCentralArea *area = centralAreaOf(currentWindow());
    if (!area)
        return false;
    sendOpenOnlineFileSourceInfoCollect(fileName, SearchSource);
    const QString address = onlineDocsBase(domains) + "/p/" + fileId + "?pcEnter=joinonline";
    area->addBrowserPage(address, true, ZDrovPage::pageBrowser, nullptr, {}, fileName);
    return true;
}

// The handler's own parents hold no main window, so a design file opens in the current one, as other cloud files do.
bool ZDrovSearchFileHandler::_openChuangKitFile(const QString &fileId, const QString &groupId, const QString &fileName)
{
    ZDrovCentralArea *area = centralAreaOf(currentWindow());
    if (!area)
        return false;
    sendOpenOnlineFileSourceInfoCollect(fileName, SearchSource);
    ZDrovPage *page = area->addPage(ZDrovPage::pageChuangKit, chuangKitCommand(fileId, groupId, fileName), {});
    if (!page || !page->newDocument({}, {}, ZDrovPage::ActivateLast, nullptr, {}))
        return false;
    area->setCurrentPage(page);
    return true;
}

QString ZDrovSearchFileHandler::chuangKitCommand(const QString &fileId, const QString &groupId, const QString &fileName)
{
    return QString("action=CloudFileOpen&from=StartPage&fileName=%1&fileId=%2&groupId=%3")
        .arg(encodeQueryValue(fileName), encodeQueryValue(fileId), encodeQueryValue(groupId));
}

void ZDrovSearchFileHandler::runApp(const QString &appId, const QString &source, const QVariantMap &arguments)
{
    if (appId.isEmpty())
        return;
    auto context = std::make_shared<ZAppContext>();
    context->entrance = 0;
    context->source = source;
    context->switches = arguments;
    ZAppMgr *manager = ZAppMgr::getInstance();
    if (ZAppRunner *runner = manager ? manager->getAppRunner() : nullptr)
        runner->runApp(appId, context, nullptr, 0);
}

void ZDrovSearchFileHandler::sendOpenOnlineFileSourceInfoCollect(const QString &fileName, const QString &sourceTag)
{
    if (ZDrovOpenFileSourceInfoCollectMgr *collector = drovApp ? drovApp->getOpenFileSourceInfoCollectMgr() : nullptr)
        collector->sendDocOpenSourceInfo(fileName, "online", {{"from", sourceTag}});
}
