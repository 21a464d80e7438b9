#include "zdrovlaunchaimgr.h"

#include "app/zdrovapplication.h"
#include "cloudopenlink.h"
#include "docpages/page/zdrovardopage.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/plugin/zlibraries.h"
#include "dozovov/remote/zdomainmgr.h"
#include "dozovov/stats/zdcinfoc.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/userfile.h"
#include "util/account/cloudloginreadiness.h"
#include "zdrovcloudfilesmgr.h"
#include "zrt/i18n.h"
#include "zrt/product.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <functional>

namespace {

using WidgetType = ZDrovPluginWidget::WidgetType;

constexpr char LogTag[] = "ZDrovLaunchAiMgr";
constexpr WidgetType WriterPage = WidgetType(3);
constexpr WidgetType PresentationPage = WidgetType(5);
constexpr int LoginReadyTimeoutMs = 8000;
constexpr int AfterLoginReadyDelayMs = 1000;

// Qt's network library comes with the module, so that only a process that fetches loads it.
constexpr char FetchModule[] = "zurlprobe";
using CreateFetcher = QObject *(QObject *parent);
using Fetch = void(QObject *fetcher, const QString &url, const QList<QPair<QByteArray, QByteArray>> &headers,
                   QObject *context, const std::function<void(bool ok, const QByteArray &body)> &done);

constexpr const char *ColdOpenPositions[] = {"preview_pane", "file_radar", "radar"};

bool isTouchpointOpenPosition(const QString &position)
{
    for (const char *cold : ColdOpenPositions) {
        if (position == QLatin1String(cold))
            return true;
    }
    return false;
}

struct AppPage
{
    const char *appName;
    WidgetType page;
};

constexpr AppPage AppPages[] = {
    {"ardo", WidgetType(3)}, {"calq", WidgetType(4)}, {"slyd", WidgetType(5)}, {"ofd", WidgetType(38)}};

WidgetType pageTypeOfAppName(const QString &appName)
{
    for (const AppPage &entry : AppPages) {
        if (appName.compare(QLatin1String(entry.appName), Qt::CaseInsensitive) == 0)
            return entry.page;
    }
    if (!appName.isEmpty() && appName.compare(zrt::componentTypeName(zrt::ComponentPdf), Qt::CaseInsensitive) == 0)
        return WidgetType(17);
    return WriterPage;
}

constexpr char PresentationTemplate[] = "templates/Slyd Default Object/drovane/newfile.pptx";

// A link that leads nowhere takes its name too: the new file would land where it leads.
bool isTaken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Copies the installed template to a new file of the user's. The template is read only where a file is, without
// waiting for a pipe in its place, and the copy is made only where nothing is, so that it goes through no link that
// has taken the name since; a copy that fails is not left behind.
bool copyTemplate(const QString &templatePath, const QString &target)
{
    const os::UserFileContents source = os::readUserFile(templatePath);
    if (source.state != os::UserFileState::Opened) {
        ZxLoggerLite::writeWarning(
            LogTag, QStringLiteral("no presentation template at %1: %2").arg(templatePath, source.unreadable));
        return false;
    }
    QFile copy(target);
    if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        ZxLoggerLite::writeWarning(LogTag, QStringLiteral("%1 cannot be made: %2").arg(target, copy.errorString()));
        return false;
    }
    const bool written = copy.write(source.bytes) == source.bytes.size() && copy.flush();
    copy.close();
    if (written && copy.error() == QFileDevice::NoError)
        return true;
    ZxLoggerLite::writeWarning(LogTag, QStringLiteral("%1 cannot be written: %2").arg(target, copy.errorString()));
    copy.remove();
    return false;
}

QString msecsNow()
{
    return QString::number(QDateTime::currentMSecsSinceEpoch());
}

void logInfo(const QString &text)
{
    ZxLoggerLite::writeInfo(LogTag, text);
}

} // namespace

ZDrovLaunchAiMgr::ZDrovLaunchAiMgr(QObject *parent)
    : QObject(parent)
{
}

void ZDrovLaunchAiMgr::notifyLaunchAiByCmdLine(const QStringList &links)
{
    const QString pdfName = zrt::componentTypeName(zrt::ComponentPdf);
    for (int i = 0; i < links.size(); ++i) {
        bool openLocalFile = false;
        const QVariantMap params = aiLaunchParamsFromLink(links[i], i == links.size() - 1, &openLocalFile);
        // A PDF link that opens no local file is a cloud document's.
        if (params.value("appName").toString() == pdfName && !openLocalFile) {
            if (ZDrovCloudFilesMgr *files = drovApp ? drovApp->cloudFilesMgr() : nullptr)
                files->notifyOpenCloudFilesByCmdLine({links[i]});
            continue;
        }
        cmdLaunchAi(params, openLocalFile, nullptr);
    }
}

void ZDrovLaunchAiMgr::cmdLaunchAi(const QVariantMap &params, bool openLocalFile, ZDrovMainWindow *window)
{
    _openWithArdo(pageTypeOfAppName(params.value("appName").toString()), params, openLocalFile, window);
}

void ZDrovLaunchAiMgr::_openWithArdo(WidgetType pageType, const QVariantMap &params, bool openLocalFile,
                                     ZDrovMainWindow *window)
{
    window = _getDrovMainWindow(window);
    if (!window)
        return;
    const QString aiFuncKey = params.value("ai_func_key").toString();
    const QString templateUrl = params.value("templateUrl").toString();
    const QString fileId = params.value("fileId").toString();
    const QString sid = params.value("sid").toString();
    const auto resolvesSharedLink = [&] {
        return templateUrl.isEmpty() && !fileId.isEmpty() && !sid.isEmpty() && pageType == WriterPage
               && ensureLoggedIn();
    };

    if (aiFuncKey.isEmpty()) {
        const QString savePath = params.value("savepath").toString();
        if (pageType == PresentationPage && !savePath.isEmpty() && !zrt::i18n::internationalUi())
            createPresentationBeside(savePath, params, window);
        else
            window->notifyNewFiles({QString()}, pageType, ZDrovPage::ActivateLast, params, false);
        return;
    }

    const QString openPosition = params.value("open_position").toString();
    const bool deepLink = params.value("isDeepLinkCall").toBool();
    if (deepLink && isTouchpointOpenPosition(openPosition)) {
        // The AI function waits for the login; the document opens at once without it.
        QVariantMap deferred = params;
        deferred.remove("ai_func_key");
        deferred.remove("isDeepLinkCall");
        logInfo(QString("TOUCHPOINT_COLD defer ai_func_key=%1 open_position=%2").arg(aiFuncKey, openPosition));
        if (openLocalFile) {
            window->notifyOpenFiles({deferred.value("localFilePath").toString()}, pageType, ZDrovPage::ActivateLast,
                                    deferred, true);
        } else if (resolvesSharedLink()) {
            _doLinksCloudFile(sid, fileId, params);
            return;
        } else {
            window->notifyNewFiles({templateUrl}, pageType, ZDrovPage::ActivateLast, deferred, false);
        }
        _scheduleTouchpointTriggerAi(window, pageType, params);
        return;
    }

    if (openLocalFile)
        window->notifyOpenFiles({params.value("localFilePath").toString()}, pageType, ZDrovPage::ActivateLast, params,
                                true);
    else if (deepLink && resolvesSharedLink())
        _doLinksCloudFile(sid, fileId, params);
    else
        window->notifyNewFiles({templateUrl}, pageType, ZDrovPage::ActivateLast, params, false);
}

void ZDrovLaunchAiMgr::_doLinksCloudFile(const QString &sid, const QString &fileId, const QVariantMap &params)
{
    // The link's own answer is not read: that it is open is enough.
    fetch(aiSharedLinkAddress(_getStrDomain("drive"), sid),
          [this, fileId, params](const QByteArray &) { _parseFileIdAndNewFiles(fileId, params); });
}

void ZDrovLaunchAiMgr::_parseFileIdAndNewFiles(const QString &fileId, const QVariantMap &params)
{
    fetch(aiDownloadInfoAddress(_getStrDomain("nimbra"), fileId), [params](const QByteArray &body) {
        const QString address = QJsonDocument::fromJson(body).object().value("download_url").toString();
        ZDrovMainWindow *window = drovApp ? drovApp->currentDrovMainWindow() : nullptr;
        if (address.isEmpty() || !window)
            return;
        QVariantMap withTemplate = params;
        withTemplate.insert("templateUrl", address);
        window->notifyNewFiles({address}, WriterPage, ZDrovPage::ActivateLast, withTemplate, false);
    });
}

void ZDrovLaunchAiMgr::fetch(const QString &url, const std::function<void(const QByteArray &body)> &done)
{
    // The service's pages answer only connections of this user, so the request needs no secret of the account; it
    // goes out only for a signed-in account.
    zacctoutsdk::ZAccountSdkProxy *sdk = drovApp ? drovApp->getAccountSDK() : nullptr;
    if (url.isEmpty() || !sdk || !sdk->getAccount())
        return;
    ZLibraries *libraries = ZLibraries::getInstance();
    if (!libraries->load(FetchModule))
        return;
    auto *create = libraries->resolve<CreateFetcher>(FetchModule, "createUrlFetcher");
    auto *get = libraries->resolve<Fetch>(FetchModule, "fetchUrl");
    if (!create || !get) {
        ZxLoggerLite::writeWarning(LogTag, QStringLiteral("%1 lacks its fetch").arg(FetchModule));
        return;
    }
    if (!m_network)
        m_network = create(this);
    get(m_network, url, {{"Content-Type", "application/json"}}, this, [done](bool ok, const QByteArray &body) {
        if (ok)
            done(body);
    });
}

QString ZDrovLaunchAiMgr::_getStrDomain(const QString &key)
{
    ZDomainMgr *domains = drovApp ? drovApp->getDomainMgr() : nullptr;
    return domains ? domains->getDomainUrl(key) : QString();
}

ZDrovMainWindow *ZDrovLaunchAiMgr::_getDrovMainWindow(ZDrovMainWindow *window)
{
    if (window)
        return window;
    return drovApp ? drovApp->currentDrovMainWindow() : nullptr;
}

bool ZDrovLaunchAiMgr::ensureLoggedIn()
{
    zacctoutsdk::ZAccountSdkProxy *sdk = drovApp ? drovApp->getAccountSDK() : nullptr;
    const zacctoutsdk::IAccount *account = sdk ? sdk->getAccount() : nullptr;
    if (!account)
        return false;
    if (account->isLogined())
        return true;
    sdk->login({});
    return false;
}

void ZDrovLaunchAiMgr::_scheduleTouchpointTriggerAi(ZDrovMainWindow *window, WidgetType pageType,
                                                    const QVariantMap &params)
{
    if (!window)
        return;
    const QPointer<ZDrovMainWindow> guarded(window);
    const QString position = params.value("open_position").toString();
    const QString aiFuncKey = params.value("ai_func_key").toString();
    const auto trigger = [guarded, pageType, params, position, aiFuncKey] {
        if (!guarded)
            return;
        ZDrovArdoPage *page = nullptr;
        ZDrovCentralArea *area = guarded->centralArea();
        for (int i = 0; area && !page && i < area->pageCount(); ++i) {
            ZDrovPage *candidate = area->pageAt(i);
            if (candidate && candidate->type() == pageType)
                page = qobject_cast<ZDrovArdoPage *>(candidate);
        }
        if (!page && pageType == WriterPage)
            page = guarded->findArdoPage();
        if (!page) {
            logInfo(QString("TOUCHPOINT_COLD triggerAi skip (no page) t=%1 open_position=%2 ai_func_key=%3")
                        .arg(msecsNow(), position, aiFuncKey));
            return;
        }
        logInfo(QString("TOUCHPOINT_COLD triggerAi loginReady fire t=%1 open_position=%2 ai_func_key=%3")
                    .arg(msecsNow(), position, aiFuncKey));
        page->triggerAi(params);
    };
    const auto giveUp = [] {
        logInfo(QString("TOUCHPOINT_COLD triggerAi giveUp (not logged in) t=%1").arg(msecsNow()));
    };
    runWhenCloudLoginReady(this, trigger, giveUp, LoginReadyTimeoutMs, AfterLoginReadyDelayMs);
}

void ZDrovLaunchAiMgr::createPresentationBeside(const QString &savePath, const QVariantMap &params,
                                                ZDrovMainWindow *window)
{
    const QString folder = QFileInfo(savePath).path();
    const QString target = _getUniqueFilePath(folder, tr("new PPTX presentation.pptx"));
    if (target.isEmpty() || !copyTemplate(zrt::i18n::getFilePath(PresentationTemplate), target))
        return;
    window->notifyOpenFiles({target}, ZDrovPage::ActivateLast, nullptr, params, true, ZDrovStartup::OpenMode::None);
    _sendVasShellNewCreatePageInfo();
}

QString ZDrovLaunchAiMgr::_getUniqueFilePath(const QString &dir, const QString &fileName)
{
    if (!QFileInfo(dir).isDir())
        return {};
    const QString base = fileName.section('.', 0, 0);
    const QString suffix = fileName.section('.', -1);
    QString candidate = fileName;
    for (int counter = 2; isTaken(dir + '/' + candidate); ++counter)
        candidate = QString("%1 (%2).%3").arg(base).arg(counter).arg(suffix);
    return QDir::toNativeSeparators(dir + '/' + candidate);
}

void ZDrovLaunchAiMgr::_sendVasShellNewCreatePageInfo()
{
    if (ZDcInfoC *statistics = drovApp ? drovApp->getDcInfo() : nullptr)
        statistics->postGeneralEvent(
            "vas_systemmenu_click",
            {{"id", "VasShellNew_AIPPTX"}, {"time", QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss")}});
}
