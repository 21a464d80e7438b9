#include "zdrovfastlink.h"

#include "app/zdrovapplication.h"
#include "diagnostics/stats/statisticscipherkey.h"
#include "mainwindow/header/zdrovstandalonewindowheaderbar.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/x11/windows.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpage.h"
#include "pages/model/zdrovsubpages.h"
#include "pages/plugin/zdrovpluginwidget.h"
#include "util/system/zdrovcmdline.h"
#include "util/system/zrtlitecrypto.h"

#include <QMetaObject>
#include <QPointer>
#include <QUrl>

namespace ZDrovFastLink {

namespace {

constexpr char PageTypeSwitch[] = "pagetype";
constexpr char UrlSwitch[] = "url";
constexpr char IdentityPrefix[] = "Tolvane.Rizoze.";

// The address travels in a command line, so the Base64 characters that a command-line parser would read are swapped.
QByteArray toCommandLineBase64(QByteArray base64)
{
    return base64.replace('=', '#').replace('/', '*');
}

QByteArray fromCommandLineBase64(QByteArray text)
{
    return text.replace('#', '=').replace('*', '/');
}

QString appIdOf(const QString &address)
{
    QUrl url(address);
    url.setQuery(QString());
    return shortHash(url.toString());
}

// Runs on a later pass of the event loop, once the page has made its sub page.
void queueStandaloneStep(ZDrovPage *page, const QString &appId)
{
    QMetaObject::invokeMethod(
        drovApp, [guarded = QPointer<ZDrovPage>(page), appId] { standAloneAppPageWindow(guarded.data(), appId); },
        Qt::QueuedConnection);
}

} // namespace

QString urlCipherKey()
{
    static const QString Key = statisticsCipherKey();
    return Key;
}

QString encryptUrl(const QString &url)
{
    if (url.isEmpty())
        return {};
    const QByteArray enciphered = zrtlite::crypto::aesEncryptBuffer(urlCipherKey().toUtf8(), url.toUtf8());
    if (enciphered.isEmpty())
        return {};
    return QString::fromLatin1(toCommandLineBase64(enciphered.toBase64()));
}

QString decryptUrl(const QString &encrypted)
{
    if (encrypted.isEmpty())
        return {};
    const QByteArray bytes = QByteArray::fromBase64(fromCommandLineBase64(encrypted.toUtf8()));
    const std::optional<QByteArray> plain = zrtlite::crypto::aesDecryptBuffer(urlCipherKey().toUtf8(), bytes);
    return plain ? QString::fromUtf8(*plain) : QString();
}

void openAppPage(const QString &value)
{
    if (value.isEmpty())
        return;
    ZDrovCmdLine command;
    command.parse(value, true);
    if (!command.hasSwitch(PageTypeSwitch))
        return;
    const ZDrovPluginWidget::WidgetType type = ZDrovPluginWidget::convertWidgetType(command.value(PageTypeSwitch));
    if (type == ZDrovPluginWidget::invalidWidgetType || !drovApp)
        return;
    ZDrovMainWindow *window = drovApp->currentDrovMainWindow();
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    if (!area)
        return;

    if (ZDrovPage::isSingletonPage(type) && !ZDrovPage::isDocumentPage(type)) {
        ZDrovPage *page = area->addPage(type, QString(), QVariantMap());
        if (!page)
            return;
        page->newDocument(QString(), {}, ZDrovPage::ActivateLast, nullptr, {});
        queueStandaloneStep(page, QString());
    } else if (type == ZDrovPluginWidget::pageBrowser && command.hasSwitch(UrlSwitch)
               && !command.value(UrlSwitch).isEmpty()) {
        const QString address = decryptUrl(command.value(UrlSwitch));
        const QString appId = appIdOf(address);
        ZDrovPage *page = area->addBrowserPage(address, true, ZDrovPluginWidget::pageBrowser, nullptr, {}, QString());
        queueStandaloneStep(page, appId);
    }
}

void standAloneAppPageWindow(ZDrovPage *page, const QString &appId)
{
    if (!page || !drovApp || !page->subPages())
        return;
    ZDrovSubPage *subPage = page->subPages()->currentSubPage();
    if (!subPage)
        return;
    const ZDrovPluginWidget::WidgetType type = subPage->pageType();
    if (!ZDrovPage::isSingletonPage(type) && appId.isEmpty())
        return;
    QString identity = QLatin1String(IdentityPrefix) + ZDrovPluginWidget::convertWidgetType(type);
    if (!appId.isEmpty())
        identity += u'.' + appId;
    if (ZDrovStandaloneWindowHeaderbar::isSupportStandaloneWindow(subPage)) {
        const QPointer<ZDrovSubPage> moved = subPage;
        ZDrovStandaloneWindowHeaderbar::standAloneWindow(subPage, identity);
        // The desktop matches the window to the shortcut's entry by its class.
        ZDrovMainWindow *own = moved ? ZDrovApplication::findRelativeDrovMainWindow(moved) : nullptr;
        if (own && own->property("fastLinkAppUserModelId").toString() == identity && own->windowHandle())
            os::setWindowClass(own->winId(), {identity, identity});
    }
    if (ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(page))
        window->showMaximized();
}

} // namespace ZDrovFastLink
