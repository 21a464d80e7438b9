#include "zdrovclientsvrproxy.h"

#include "app/zdrovapplication.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "dozovov/app/zappmgr.h"
#include "dozovov/core/jsonhelper.h"
#include "dozovov/plugin/zappcontext.h"
#include "dozovov/theme/zlitestyle.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "plugins/create/zdrovnewhelper.h"

#include <QCursor>
#include <QGuiApplication>
#include <QJsonObject>
#include <QScreen>

#include <cmath>

namespace {

// The COM-style answers of runAppWithMode.
constexpr long AbortResult = long(0x80004004);
constexpr long OkResult = 0;
constexpr long FalseResult = 1;

// What runAppWithMode's "openAppModel" asks for.
enum class OpenAppMode { NewWindow = 0, CurrentWindow = 1 };

constexpr int DefaultAppWidth = 830;
constexpr int DefaultAppHeight = 640;

constexpr char PlexaType[] = "plexa";

ZDrovMainWindow *relativeWindow(const QObject *object)
{
    return object ? ZDrovApplication::findRelativeDrovMainWindow(object) : nullptr;
}

ZDrovMainWindow *relativeOrCurrentWindow(const QObject *object)
{
    ZDrovMainWindow *window = relativeWindow(object);
    return window || !drovApp ? window : drovApp->currentDrovMainWindow();
}

void newEmptyDocument(ZDrovPage *page, const QVariantMap &options = {})
{
    page->newDocument({}, {}, ZDrovPage::ActivateLast, nullptr, options);
}

// Sizes a new app window to what the screen under the cursor can hold, centred on it if asked.
void placeAppWindow(QWidget *window, int width, int height, bool centre)
{
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen) {
        window->resize(ZLiteStyle::dpiScaledSize(width, height));
        return;
    }
    const QRect area = screen->geometry();
    window->resize(qMin(area.width(), int(std::floor(ZLiteStyle::dpiScaled(width)))),
                   qMin(area.height(), int(std::floor(ZLiteStyle::dpiScaled(height)))));
    if (centre) {
        window->move(area.left() + (area.width() - window->width()) / 2,
                     area.top() + (area.height() - window->height()) / 2);
    }
}

} // namespace

ZDrovClientSvrProxy::ZDrovClientSvrProxy(QObject *parent)
    : ZClientSvrProxy(parent)
{
}

void ZDrovClientSvrProxy::mainWindowRestoreMaximized(QWidget *widget)
{
    if (ZDrovMainWindow *window = relativeWindow(widget))
        window->onRestoreMaxBtnClicked();
}

void ZDrovClientSvrProxy::mainWindowClosed(QWidget *widget)
{
    // A module's close button stands for the shell's window, which it only minimizes.
    mainWindowMinimized(widget);
}

void ZDrovClientSvrProxy::mainWindowMinimized(QWidget *widget)
{
    if (ZDrovMainWindow *window = relativeWindow(widget))
        window->onMinBtnClicked();
}

void ZDrovClientSvrProxy::addBrowserPage(QWidget *widget, const QString &url, bool flag, const QVariantMap &params)
{
    ZDrovMainWindow *window = relativeOrCurrentWindow(widget);
    if (ZDrovCentralArea *area = window ? window->centralArea() : nullptr)
        area->addBrowserPage(url, flag, ZDrovPluginWidget::pageBrowser, nullptr, params, {});
}

void ZDrovClientSvrProxy::dragContainerWindow(QWidget *widget, const QPoint &delta)
{
    if (!widget)
        return;
    // A window that belongs to another one moves with it.
    const QByteArray flagName = subOwnedWindowFlagPropName().toLatin1();
    QWidget *window = widget;
    while (window && !(window->isWindow() && !window->property(flagName.constData()).toBool()))
        window = window->parentWidget();
    if (!window)
        return;

    if (!window->isMaximized()) {
        window->move(window->pos() + delta);
        return;
    }
    const int cursorX = QCursor::pos().x();
    const int maximizedWidth = window->width();
    // The window manager applies the restore later; the normal geometry is known now.
    const QRect restored = window->normalGeometry();
    window->showNormal();
    const int halfWidth = restored.width() / 2;
    int x = cursorX - halfWidth;
    if (cursorX < halfWidth)
        x = 0;
    else if (maximizedWidth - cursorX < halfWidth)
        x = maximizedWidth - restored.width();
    window->move(x, 0);
}

void ZDrovClientSvrProxy::forwardWebWidgetMouseEvent(QWidget *widget, QEvent::Type type, const QPoint &pos)
{
    if (!widget || !drovApp)
        return;
    ZDrovMainWindow *window = relativeWindow(widget);
    ZDrovDockPanelUtility *docks = window ? window->getDockPanelUtility() : nullptr;
    if (docks && docks->hasPanelWithWebView(widget))
        docks->processDockWebPanelMouseEvent(widget, type, pos);
}

void ZDrovClientSvrProxy::addPlexaPage(QWidget *widget, const QString &action, const QString &param)
{
    ZDrovMainWindow *window = relativeWindow(widget);
    if (!window) {
        emit sig_addPlexaPage(action, param);
        return;
    }
    ZDrovCentralArea *area = window->centralArea();
    ZDrovPage *page = area ? area->addPage(ZDrovPluginWidget::pagePlexa, {}, {}) : nullptr;
    if (!page)
        return;
    area->setCurrentPage(page);
    newEmptyDocument(page);
    QMetaObject::invokeMethod(page, "commonPlexaPageShowDetail", Qt::QueuedConnection, Q_ARG(QString, action),
                              Q_ARG(QString, param));
}

void ZDrovClientSvrProxy::createDocumentFromType(QWidget *widget, const QString &type, const QString &param,
                                                 bool newPage, const QVariantMap &params)
{
    if (!drovApp)
        return;
    const bool plexa = type.compare(PlexaType, Qt::CaseInsensitive) == 0;
    ZDrovMainWindow *window = relativeWindow(widget);
    if (!window) {
        if (plexa)
            emit sig_addPlexaPage("homepage", param);
        return;
    }
    if (newPage) {
        ZDrovCentralArea *area = window->centralArea();
        ZDrovPage *page = area ? area->addPage(ZDrovPluginWidget::pageNewDocs, {}, {}) : nullptr;
        if (!page)
            return;
        QVariantMap options{{ZDrovPage::notify_cmd_soucre, param}, {"appName", type}};
        for (auto item = params.begin(); item != params.end(); ++item)
            options.insert(item.key(), item.value());
        newEmptyDocument(page, options);
        return;
    }
    if (plexa) {
        const QString action = params.value("action", "homepage").toString();
        const QString entrance = params.value("entrance", "clouds_rightemnu").toString();
        addPlexaPage(widget, action, JsonHelper::convertQJsonToString(QJsonObject{{"client_entrance", entrance}}));
        return;
    }
    ZDrovNewHelper::createBlankFile(type, param, false, {});
}

bool ZDrovClientSvrProxy::launchDocument(QWidget *widget, const QString &path)
{
    ZDrovMainWindow *window = drovApp ? relativeOrCurrentWindow(widget) : nullptr;
    if (!window)
        return false;
    window->notifyOpenFiles({path}, ZDrovPage::ActivateLast, nullptr, {}, true, ZDrovMainWindow::OpenMode(0));
    return true;
}

long ZDrovClientSvrProxy::runAppWithMode(QObject *object, const QVariantMap &args)
{
    if (!args.contains("openAppModel"))
        return AbortResult;
    const QString name = args.value("pluginName").toString();
    const QString src = args.value("src").toString();
    bool isNumber = false;
    int mode = args.value("openAppModel").toInt(&isNumber);
    if (!isNumber)
        mode = int(OpenAppMode::CurrentWindow);

    ZAppMgr *manager = ZAppMgr::getInstance();
    ZAppRunner *runner = manager ? manager->getAppRunner() : nullptr;
    ZDrovMainWindow *relative = drovApp && !name.isEmpty() && runner ? relativeWindow(object) : nullptr;
    if (!relative)
        return AbortResult;

    const auto context = std::make_shared<ZAppContext>();
    const QString entrance = args.value("entrance").toString();
    context->entrance = entrance.isEmpty() ? 0 : entrance.toInt();

    ZDrovMainWindow *newWindow = nullptr;
    switch (OpenAppMode(mode)) {
    case OpenAppMode::NewWindow: {
        const int width = args.value("width", DefaultAppWidth).toInt();
        const int height = args.value("height", DefaultAppHeight).toInt();
        const bool centre = args.value("bCenteral", true).toBool();
        newWindow = relative->findOrCreateMainWindow(ZDrovMainWindow::HeaderBarType(1), true);
        if (!newWindow)
            return AbortResult;
        if (drovApp->isDrovShelllessMode())
            newWindow->ensureClientPage(QCoreApplication::applicationName());
        context->mainWindow = newWindow;
        context->entrance = 0;
        placeAppWindow(newWindow, width, height, centre);
        break;
    }
    case OpenAppMode::CurrentWindow:
        context->mainWindow = relative;
        break;
    default:
        return AbortResult;
    }

    context->source = src;
    context->appId = name;
    context->commandLine = args.value("cmdLine").toString();
    context->switches = args.value("args").toMap();
    const bool ran = runner->runApp(name, context, nullptr, 0);
    if (!ran && newWindow) {
        newWindow->setWindowState(Qt::WindowMinimized);
        newWindow->close();
    }
    return ran ? OkResult : FalseResult;
}

void ZDrovClientSvrProxy::openUserCenterPage(const QString &url, const QString &source, bool newWindow)
{
    if (!drovApp)
        return;
    if (newWindow)
        drovApp->createDrovMainWindow();
    ZDrovMainWindow *window = drovApp->currentDrovMainWindow();
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    if (!area)
        return;
    ZDrovPage *page = area->pageByType(ZDrovPluginWidget::pageUserCenter);
    if (!page) {
        page = area->addPage(ZDrovPluginWidget::pageUserCenter, {}, {});
        if (!page)
            return;
        newEmptyDocument(page);
    }
    page->onSettingWidget();
    area->setCurrentPage(page);
    QMetaObject::invokeMethod(page, "redirectUrl", Qt::DirectConnection, Q_ARG(QString, url),
                              Q_ARG(QString, "source=" + source));
}
