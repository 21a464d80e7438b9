#include "zdrovcloudsvrproxy_p.h"

#include "app/filedialog/filedialogrun.h"
#include "app/zdrovapplication.h"
#include "cloud/files/zdrovclouddocsprintmgr.h"
#include "dozovov/account/izdcsvrproxy.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/theme/zdrawhelper.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/browser/browserpageaddress.h"
#include "pages/model/zdrovpage.h"
#include "plugins/create/zdrovnewhelper.h"
#include "update/helper/openurlasync.h"
#include "util/system/zrtlitelaunch.h"
#include "zrt/product.h"
#include "zrt/zentrycontrol.h"

#include <QJsonObject>
#include <QLibrary>
#include <QUrl>

namespace {

// The component whose type name stands for the PDF application.
constexpr int PdfComponent = 3;

// The application whose template store a page type of the new-documents entry shows; empty for any other.
QString appNameFromTabType(int tabType)
{
    switch (tabType) {
    case ZDrovPluginWidget::pagePlexaArdo:
        return "ardo";
    case ZDrovPluginWidget::pagePlexaCalq:
        return "calq";
    case ZDrovPluginWidget::pagePlexaSlyd:
        return "slyd";
    case ZDrovPluginWidget::pagePlexaPdf:
        return zrt::componentTypeName(PdfComponent);
    default:
        return {};
    }
}

} // namespace

void ZDrovCloudSvrProxy::openNewDocsEntryFromJS(const QString &params)
{
    QString from;
    int tabType = -1;
    for (const QString &pair : params.split('&')) {
        const int equals = pair.indexOf('=');
        if (equals < 0)
            continue;
        const QString key = pair.left(equals);
        const QString value = pair.mid(equals + 1);
        if (key == QLatin1String("from")) {
            from = value;
        } else if (key == QLatin1String("tabType")) {
            bool ok = false;
            tabType = value.toInt(&ok, 10);
            if (!ok)
                tabType = -1;
        }
    }
    const QString appName = appNameFromTabType(tabType);
    if (!appName.isEmpty() && zrt::zentrycontrol::isEntryNeedHide("template/local/" + appName)) {
        ZDrovNewHelper::handleCreateBlankFile(appName, QString(), from, {});
        return;
    }
    ZDrovMainWindow *window = cloudproxy::currentMainWindow();
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    if (!area)
        return;
    // The page of that type reads the query itself.
    if (ZDrovPage *page = area->addPage(ZDrovPluginWidget::pageNewDocs, QString(), {}))
        page->openFiles({params}, {}, ZDrovPage::ActivateLast, nullptr, {}, true);
}

void ZDrovCloudSvrProxy::onSelectLocalFile()
{
    ZDrovMainWindow *window = cloudproxy::currentMainWindow();
    if (!window)
        return;
    const std::unique_ptr<ZCfdInputBoxBase> box = createInputBox();
    if (!box)
        return;
    ZCfdInputBoxBase::TextMap results;
    box->initialize({{"AllowMultiSel", "0"}, {"IsUseStandardQtFileDialog", "1"}}, &results);
    box->setDialogPalette(ZDrawHelper::getPaletteFromTheme("FileDialog"));
    box->setFlag(true);
    box->exec(window, true);
    const QString name = QString::fromUtf8(QByteArray::fromBase64(results.value("LocalBase64FileNames").toLatin1()));
    IZdcSvrProxy *documentCentre = drovApp ? drovApp->zdcService() : nullptr;
    if (cloudproxy::isV7CloudMode() && documentCentre)
        documentCentre->asyncCall("uploadNewVersion", QStringList{name}, nullptr, QString());
}

void ZDrovCloudSvrProxy::notifyOpenPrintFiles(QWidget *parent, const QString &filePath, const QString &fileId,
                                              const QString &otherFileId, std::function<void(const QJsonObject &)> done)
{
    // Whoever asks to print waits for an answer, also when the cloud module has not started yet.
    if (!m_cloudDocsPrintMgr) {
        if (done)
            done({{"result", false}, {"reason", "The cloud service is not ready"}});
        return;
    }
    // A copy on its way into print preview is not opened again, also when nobody waits for the answer: a second
    // open would replace the running print's mask and leave its requester the time-out of a print that went well.
    if (m_cloudDocsPrintMgr->isPrintFileBusy(filePath)) {
        if (done)
            done({{"result", false}, {"reason", "The document is in print preview"}});
        ZxLoggerLite::writeInfo("ZDrovane",
                                "ZDrovCloudDocsPrintMgr::notifyOpenPrintFilesThe document is in print preview");
        return;
    }
    m_cloudDocsPrintMgr->notifyOpenPrintFiles(parent, filePath, fileId, otherFileId, std::move(done));
}

void ZDrovCloudSvrProxy::openUrlInClient(const QString &url, bool newWindow)
{
    if (url.isEmpty() || !drovApp)
        return;
    if (newWindow)
        drovApp->createDrovMainWindow();
    ZDrovMainWindow *window = cloudproxy::currentMainWindow();
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    if (!area)
        return;
    const ZDrovPage *page = area->addBrowserPage(url, true, ZDrovPluginWidget::pageBrowser, nullptr, {}, QString());
    // The desktop gets only what the page would have loaded.
    if (const QUrl address = desktopAddress(QUrl(url, QUrl::StrictMode)); !page && !address.isEmpty())
        openUrlAsync(address);
    window->raise();
    window->activateWindow();
}

bool ZDrovCloudSvrProxy::safeOpenUrl(const QString &url)
{
    return openWebUrlSafely(url);
}

void ZDrovCloudSvrProxy::showFile(const QString &path)
{
    if (path.isEmpty())
        return;
    if (ZDrovMainWindow *window = cloudproxy::currentMainWindow())
        window->notifyOpenFiles({path}, ZDrovPage::ActivateLast, nullptr, {}, true, ZDrovMainWindow::OpenMode(0));
}

void ZDrovCloudSvrProxy::showLumoErrNotice(QWidget *parent, bool failed)
{
    using ShowNotice = void (*)(QWidget *, bool);
    if (!_initLumoDlg())
        return;
    static const auto show = reinterpret_cast<ShowNotice>(m_lumoDlgLibrary->resolve("ShowLumoErrNotice"));
    if (show)
        show(parent, failed);
}

void ZDrovCloudSvrProxy::showLumoErrNoticeWithSource(QWidget *parent, bool failed, const QString &source)
{
    using ShowNotice = void (*)(QWidget *, bool, const QString &);
    if (!_initLumoDlg())
        return;
    static const auto show = reinterpret_cast<ShowNotice>(m_lumoDlgLibrary->resolve("ShowLumoErrNoticeWithSource"));
    if (show)
        show(parent, failed, source);
}
