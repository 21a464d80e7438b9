#include "zdrovsearchutilhandler.h"

#include "app/zdrovapplication.h"
#include "cloud/files/clouddocsaddresses.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

constexpr char CloudDocsFrom[] = "zdrovsearchfile-openurl";

ZDrovMainWindow *windowFor(QWidget *widget)
{
    if (ZDrovMainWindow *window = widget ? ZDrovApplication::findRelativeDrovMainWindow(widget) : nullptr)
        return window;
    return drovApp ? drovApp->currentDrovMainWindow() : nullptr;
}

} // namespace

ZDrovSearchUtilHandler::ZDrovSearchUtilHandler(QObject *parent)
    : IZSearchUtilHandler(parent)
{
}

bool ZDrovSearchUtilHandler::isOpenableAddress(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    const QUrl url(trimmed, QUrl::TolerantMode);
    return url.isValid() && !url.scheme().isEmpty() && !url.host().isEmpty();
}

bool ZDrovSearchUtilHandler::openUrl(QWidget *widget, const QString &url)
{
    if (!isOpenableAddress(url))
        return false;
    ZDrovMainWindow *window = windowFor(widget);
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    if (!area)
        return false;
    // Where the cloud documents' page cannot be made, as when its module is not installed, the address opens as the web
    // page that the service serves there.
    if (isCloudDocsContainerUnified() && isCloudDocsHomeOrNewFileUrl(url)
        && area->addNimbraPage(appendCloudDocsUrlQuery(url, CloudDocsFrom), {}, true, nullptr))
        return true;
    area->addBrowserPage(url, true, ZDrovPage::pageBrowser, nullptr, {}, {});
    return true;
}

bool ZDrovSearchUtilHandler::handleArdoAiAction(QWidget *widget, const QString &action, const QVariantMap &params)
{
    ZDrovMainWindow *window = windowFor(widget);
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    ZDrovPage *startPage = area ? area->pageByType(ZDrovPage::pageStartPage) : nullptr;
    if (!startPage)
        return false;
    const QJsonObject message{{"action", action}, {"params", QJsonObject::fromVariantMap(params)}};
    area->setCurrentPage(startPage);
    startPage->notify(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
    return true;
}
