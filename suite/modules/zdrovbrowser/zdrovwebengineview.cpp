#include "zdrovwebengineview.h"

#include "app/zdrovapplication.h"
#include "dockpanel/script/izjslocalhandler.h"
#include "dockpanel/script/zdrovjsapiclient.h"
#include "dozovov/core/spokenname.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/script/izaljscore.h"
#include "dozovov/script/ztrustedorigin.h"
#include "dozovov/theme/zlitestyle.h"
#include "zdrovbridgeobject.h"
#include "zdrovrequestinterceptor.h"
#include "zdrovschemehandler.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QResizeEvent>
#include <QSGRendererInterface>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlScheme>
#include <QWebEngineView>

#include <algorithm>

namespace {

constexpr char LogTag[] = "ZDrovWebEngineView";
constexpr char BridgeName[] = "drovBridge";
// The engine's bounds on a page's zoom.
constexpr double LeastZoom = 0.25;
constexpr double MostZoom = 5.0;
// The size of a hidden view's render widget: the least that keeps its pictures.
constexpr QSize HiddenSize(1, 1);
// A render widget shown again paints by then at the latest, whatever its scene holds: a page all of its background
// colour looks the same drawn or not, and the engine draws any other well before on a loaded machine.
constexpr int MaxHoldMs = 1000;
// How far a page's own clock may round the age of its document.
constexpr double ClockSlackMs = 1;
// A held widget's picture is looked at in every so many pixels across and down.
constexpr int SampleStep = 4;
// The script-core objects that a page with them gets.
const char *const CoreObjects[] = {"Application", "WebDockPanelBase"};

QString resourceText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QWebEngineScript script(const QString &name, const QString &source, quint32 world)
{
    QWebEngineScript script;
    script.setName(name);
    script.setSourceCode(source);
    script.setWorldId(world);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setRunsOnSubFrames(false);
    return script;
}

// The shell's answers to a page's script dialogs; none in a program without the shell's script client.
IZJSLocalHandler *localHandler()
{
    ZCoreJsApiClient *client = drovApp ? drovApp->GetJsApiClient() : nullptr;
    return client ? client->GetLocalHandler() : nullptr;
}

// Whether the engine would hand a navigation to \a url to the desktop, as it does with a scheme that it does not load
// itself, and the desktop is not to have it: only a mail address goes there, through the suite's opener. Anything else
// would run whatever program the desktop names for its scheme, at a click on a link of any page.
bool isRefusedForTheDesktop(const QUrl &url)
{
    static const QStringList engineSchemes{"http", "https",       "file",       "data",        "blob", "about",
                                           "qrc",  "view-source", "chrome",     "devtools",    "ws",   "wss",
                                           "ftp",  "filesystem",  "javascript", "chrome-error"};
    const QString scheme = url.scheme().toLower();
    if (engineSchemes.contains(scheme) || !QWebEngineUrlScheme::schemeByName(scheme.toLatin1()).name().isEmpty())
        return false;
    return scheme != QLatin1String("mailto");
}

// A page that asks for a new window gets its address opened by the owner of the view; its script dialogs are the
// shell's.
class ZDrovWebEnginePage : public QWebEnginePage
{
public:
    ZDrovWebEnginePage(QWebEngineProfile *profile, ZDrovWebEngineView *view)
        : QWebEnginePage(profile, view)
        , m_view(view)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        if (isRefusedForTheDesktop(url)) {
            ZxLoggerLite::writeWarning(LogTag, QString("refused a page's link of scheme \"%1\", which would go to "
                                                       "the desktop")
                                                   .arg(url.scheme().left(32)));
            return false;
        }
        if (isMainFrame && ZDrovRequestInterceptor::awaitsService(url, !m_view->endsWaitForService(url))) {
            m_view->awaitService(url);
            return false;
        }
        return ZDrovRequestInterceptor::acceptNavigation(this, url, isMainFrame, type == NavigationTypeRedirect);
    }

    QWebEnginePage *createWindow(WebWindowType) override
    {
        // The engine fills the new page with the address; the owner opens it where it wants and this page ends.
        auto *popup = new QWebEnginePage(profile(), this);
        connect(popup, &QWebEnginePage::urlChanged, this, [this, popup](const QUrl &url) {
            if (url.isEmpty())
                return;
            emit m_view->newViewRequested(url);
            popup->deleteLater();
        });
        return popup;
    }

    void javaScriptAlert(const QUrl &origin, const QString &message) override
    {
        if (IZJSLocalHandler *handler = localHandler())
            handler->onJsDialog(context(), message, IZJSLocalHandler::Alert, QString());
        else
            QWebEnginePage::javaScriptAlert(origin, message);
    }

    bool javaScriptConfirm(const QUrl &origin, const QString &message) override
    {
        if (IZJSLocalHandler *handler = localHandler())
            return handler->onJsDialog(context(), message, IZJSLocalHandler::Confirm, QString());
        return QWebEnginePage::javaScriptConfirm(origin, message);
    }

private:
    JSContextEnv context() const
    {
        JSContextEnv context;
        context.browserId = m_view->browserId();
        return context;
    }

    ZDrovWebEngineView *m_view;
};

// Whether the engine's render widget draws its scene in software, as under the launcher, into a picture of its own
// that the window paints from. Drawn with OpenGL it is left as it is.
bool rendersInSoftware(QWidget *renderWidget)
{
    auto *quick = qobject_cast<QQuickWidget *>(renderWidget);
    QSGRendererInterface *renderer = quick ? quick->quickWindow()->rendererInterface() : nullptr;
    return renderer && renderer->graphicsApi() == QSGRendererInterface::Software;
}

} // namespace

ZDrovWebEngineView::ZDrovWebEngineView(QWidget *parent, QWebEngineProfile *profile, ZxWebViewCefJsApiFlag flag)
    : ZxWebViewContainer(parent)
    , m_view(new QWebEngineView(this))
    , m_bridge(new ZDrovBridgeObject(this))
    , m_channel(new QWebChannel(this))
{
    setJsApiFlag(flag);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    // The keyboard given to the view goes to the page.
    setFocusProxy(m_view);

    auto *page = new ZDrovWebEnginePage(profile, this);
    // The engine draws a page at the toolkit's scale, which the suite leaves at 1 and scales itself: the page is
    // zoomed to the suite's scale, as every widget around it is, and keeps that zoom as it goes to other sites.
    page->setZoomFactor(qBound(LeastZoom, ZLiteStyle::dpi(), MostZoom));
    m_view->setPage(page);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this, &ZDrovWebEngineView::showPageMenu);
    m_channel->registerObject(BridgeName, m_bridge);
    page->setWebChannel(m_channel, QWebEngineScript::ApplicationWorld);
    installScripts();

    connect(m_bridge, &ZDrovBridgeObject::posted, this, &ZDrovWebEngineView::onPosted);
    connect(page, &QWebEnginePage::urlChanged, this, &ZxWebViewContainer::urlChanged);
    connect(page, &QWebEnginePage::titleChanged, this, &ZxWebViewContainer::titleChanged);
    connect(page, &QWebEnginePage::titleChanged, this, [this] { nameRenderWidget(m_view->focusProxy()); });
    connect(page, &QWebEnginePage::iconChanged, this, [this] { emit iconsChanged(icons()); });
    connect(page, &QWebEnginePage::loadStarted, this, &ZDrovWebEngineView::onLoadStarted);
    connect(page, &QWebEnginePage::loadFinished, this, &ZDrovWebEngineView::onLoadFinished);
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                ZxLoggerLite::writeWarning(
                    LogTag, QString("the render process ended: status %1, code %2").arg(int(status)).arg(exitCode));
                emit renderProcessTerminated(int(status), exitCode);
            });
    m_clock.start();
    m_loadTimer.setSingleShot(true);
    m_loadTimer.setInterval(DefaultLoadTimeoutMs);
    connect(&m_loadTimer, &QTimer::timeout, this, &ZDrovWebEngineView::onLoadTimedOut);

    m_holdTimer.setSingleShot(true);
    m_holdTimer.setInterval(MaxHoldMs);
    connect(&m_holdTimer, &QTimer::timeout, this, &ZDrovWebEngineView::releasePicture);
    // The engine makes its render widget anew for each render process; each is watched as it comes.
    m_view->installEventFilter(this);
    for (QWidget *child : m_view->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        child->installEventFilter(this);
}

ZDrovWebEngineView::~ZDrovWebEngineView()
{
    m_view->removeEventFilter(this);
    for (QWidget *child : m_view->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        child->removeEventFilter(this);
    disconnect(m_heldRenders);
    disconnect(m_watchedRenders);
    // The page goes before the channel and the bridge that it holds.
    delete m_view;
}

void ZDrovWebEngineView::installScripts()
{
    // The shim gets the objects' names and the names of their properties, which are the shell's own; their values
    // come once the page is found trusted, and nothing of a page ever goes into a script.
    QJsonObject objects;
    if (jsApiFlag() & ZxJsApiCoreObjects) {
        const QJsonObject described = dozovov::GetZALJSCore()->objectsForPage();
        for (const char *name : CoreObjects) {
            QJsonArray properties;
            for (const QString &key : described.value(name).toObject().keys()) {
                if (!key.startsWith('$'))
                    properties.append(key);
            }
            objects.insert(name, properties);
        }
    }
    const QString shim = resourceText(":/zdrovbrowser/bridge-shim.js") + '('
                         + QString::fromUtf8(QJsonDocument(objects).toJson(QJsonDocument::Compact)) + ");";
    const QString world =
        resourceText(":/qtwebchannel/qwebchannel.js") + '\n' + resourceText(":/zdrovbrowser/bridge-world.js");
    QWebEngineScriptCollection &scripts = m_view->page()->scripts();
    scripts.insert(script("drov-bridge-world", world, QWebEngineScript::ApplicationWorld));
    scripts.insert(script("drov-bridge-shim", shim, QWebEngineScript::MainWorld));
}

QUrl ZDrovWebEngineView::url() const
{
    return m_view->page()->url();
}

QString ZDrovWebEngineView::title() const
{
    return m_view->page()->title();
}

void ZDrovWebEngineView::load(const QUrl &url)
{
    startLoad([this, url] { m_view->page()->load(url); });
}

void ZDrovWebEngineView::reload()
{
    startLoad([this] { m_view->page()->triggerAction(QWebEnginePage::Reload); });
}

// The engine reports no start of a load that begins while the last one still runs, and ends the two as one: the new
// load starts here then, with the words that it is loading and a time-out of its own.
void ZDrovWebEngineView::startLoad(const std::function<void()> &start)
{
    // A load of the owner's goes before one that waits for the service.
    m_awaited.clear();
    const bool running = m_loading;
    const quint64 starts = m_loadStarts;
    m_ownLoadBegan = msSinceMade();
    start();
    if (running && m_loading && starts == m_loadStarts)
        onLoadStarted();
}

void ZDrovWebEngineView::stop()
{
    m_awaited.clear();
    m_view->page()->triggerAction(QWebEnginePage::Stop);
}

void ZDrovWebEngineView::executeJavaScript(const QString &script)
{
    m_view->page()->runJavaScript(script, QWebEngineScript::MainWorld);
}

void ZDrovWebEngineView::addCustomScheme(const ZxWebViewScheme &scheme)
{
    QWebEngineProfile *profile = m_view->page()->profile();
    const QByteArray name = scheme.scheme.toLatin1();
    if (name.isEmpty() || !scheme.handler || profile->urlSchemeHandler(name))
        return;
    profile->installUrlSchemeHandler(name, new ZDrovSchemeHandler(scheme.handler, profile));
}

void ZDrovWebEngineView::disableScrollBar(bool disable)
{
    m_view->page()->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, !disable);
}

void ZDrovWebEngineView::setLoadTimeout(int milliseconds)
{
    m_loadTimer.setInterval(qMax(0, milliseconds));
}

QList<QIcon> ZDrovWebEngineView::icons() const
{
    const QIcon icon = m_view->page()->icon();
    return icon.isNull() ? QList<QIcon>() : QList<QIcon>{icon};
}

qint64 ZDrovWebEngineView::renderProcessPid() const
{
    return m_view->page()->renderProcessPid();
}

void ZDrovWebEngineView::deliverToPage(const QString &text)
{
    emit m_bridge->message(text);
}

// A view that has been shown keeps three pictures of its render widget's size, also while it is hidden: the widget's
// picture of its scene, the engine's frame and the scene's texture of it. Hidden, the render widget is made as small
// as can be, and given its resize event at once, as a hidden widget gets none, so that the three go; the hidden page is
// not told. Shown again, the widget takes the view's size back before it shows, and keeps what the window showed there
// until the engine has drawn the page at that size, in place of an empty one.
bool ZDrovWebEngineView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view) {
        if (event->type() == QEvent::ChildAdded) {
            QObject *child = static_cast<QChildEvent *>(event)->child();
            if (child->isWidgetType()) {
                child->installEventFilter(this);
                nameRenderWidget(static_cast<QWidget *>(child));
            }
        }
        return false;
    }
    // A spontaneous hide or show is the window's, minimized or brought back, which leaves its widgets as they are.
    if (watched != m_view->focusProxy() || event->spontaneous())
        return false;
    auto *renderWidget = static_cast<QWidget *>(watched);
    if (event->type() == QEvent::Show && m_watchesDrawing && renderWidget != m_watched)
        watchRenderWidget();
    // A hidden widget's scene asks for a render, which it does not do, when the engine has a new frame: the one of the
    // small size, a moment after the shrinking. The scene takes it once the widget has handled the request.
    if (event->type() == QEvent::Timer && renderWidget == m_shrunk && !renderWidget->isVisible()) {
        QMetaObject::invokeMethod(this, &ZDrovWebEngineView::resyncShrunk, Qt::QueuedConnection);
    } else if (event->type() == QEvent::Hide) {
        releasePicture();
        // Once the widget has handled its hide, which stops the page's drawing.
        QMetaObject::invokeMethod(this, &ZDrovWebEngineView::shrinkHidden, Qt::QueuedConnection);
    } else if (event->type() == QEvent::Show && renderWidget == m_shrunk) {
        m_shrunk.clear();
        // A view resized while hidden has given its widget the new size already.
        if (renderWidget->size() == HiddenSize) {
            if (QLayout *layout = m_view->layout()) {
                layout->invalidate();
                layout->activate();
            }
            if (renderWidget->size() == HiddenSize)
                renderWidget->setGeometry(m_view->rect());
        }
        holdPicture(renderWidget);
    }
    return false;
}

void ZDrovWebEngineView::shrinkHidden()
{
    QWidget *renderWidget = m_view->focusProxy();
    if (!renderWidget || renderWidget->isVisible() || renderWidget->size() == HiddenSize
        || !rendersInSoftware(renderWidget))
        return;
    const QSize shown = renderWidget->size();
    m_shrunk = renderWidget;
    renderWidget->resize(HiddenSize);
    QResizeEvent resize(HiddenSize, shown);
    QCoreApplication::sendEvent(renderWidget, &resize);
    renderWidget->setAttribute(Qt::WA_PendingResizeEvent, false);
}

// The engine takes the small size a moment after the widget, and the scene keeps the engine's frame that it last took
// until it takes another, which a hidden widget does only as it is resized.
void ZDrovWebEngineView::resyncShrunk()
{
    QWidget *renderWidget = m_shrunk.data();
    if (!renderWidget || renderWidget->isVisible())
        return;
    QResizeEvent resize(HiddenSize, HiddenSize);
    QCoreApplication::sendEvent(renderWidget, &resize);
}

// While a widget does not paint, the window keeps what it showed in its place. The engine draws the page anew, as an
// empty one of the page's background colour first, so the widget paints once its scene holds another colour; a page
// all of its background colour shows at the hold's end.
void ZDrovWebEngineView::holdPicture(QWidget *renderWidget)
{
    auto *quick = qobject_cast<QQuickWidget *>(renderWidget);
    if (!quick || !rendersInSoftware(quick))
        return;
    releasePicture();
    m_held = quick;
    quick->setUpdatesEnabled(false);
    m_heldRenders = connect(quick->quickWindow(), &QQuickWindow::afterRendering, this, [this] {
        QMetaObject::invokeMethod(this, &ZDrovWebEngineView::releaseIfDrawn, Qt::QueuedConnection);
    });
    m_holdTimer.start();
}

void ZDrovWebEngineView::releaseIfDrawn()
{
    if (m_held && hasDrawn())
        releasePicture();
}

bool ZDrovWebEngineView::hasDrawn() const
{
    auto *quick = qobject_cast<QQuickWidget *>(m_view->focusProxy());
    if (!quick || !rendersInSoftware(quick))
        return false;
    // The widget's picture of its scene, drawn smaller: a pixel in every few across and down, as they are.
    const QRgb empty = qPremultiply(m_view->page()->backgroundColor().rgba());
    QImage sample(quick->size().expandedTo(QSize(SampleStep, SampleStep)) / SampleStep,
                  QImage::Format_ARGB32_Premultiplied);
    sample.fill(empty);
    {
        QPainter painter(&sample);
        painter.scale(1.0 / SampleStep, 1.0 / SampleStep);
        quick->render(&painter, QPoint(), QRegion(), QWidget::RenderFlags());
    }
    for (int y = 0; y < sample.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(sample.constScanLine(y));
        if (std::any_of(line, line + sample.width(), [empty](QRgb pixel) { return pixel != empty; }))
            return true;
    }
    return false;
}

void ZDrovWebEngineView::watchDrawing(bool watch)
{
    m_watchesDrawing = watch;
    watchRenderWidget();
}

// The engine's render widget takes the keys given to the view before the page's first control does, and a screen
// reader says what it is: the page, by its title.
void ZDrovWebEngineView::nameRenderWidget(QWidget *renderWidget) const
{
    if (renderWidget && renderWidget->parent() == m_view)
        dozovov::setSpokenName(renderWidget, m_view->page()->title());
}

// The engine makes its render widget anew for each render process, and a page of another site may get one of its own
// as it comes, after the watch began: the widget that shows is the one watched.
void ZDrovWebEngineView::watchRenderWidget()
{
    disconnect(m_watchedRenders);
    auto *quick = qobject_cast<QQuickWidget *>(m_view->focusProxy());
    m_watched = quick;
    if (!m_watchesDrawing || !quick)
        return;
    m_watchedRenders = connect(quick->quickWindow(), &QQuickWindow::afterRendering, this, [this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!m_watchesDrawing || !hasDrawn())
                    return;
                watchDrawing(false);
                emit drawn();
            },
            Qt::QueuedConnection);
    });
}

void ZDrovWebEngineView::releasePicture()
{
    m_holdTimer.stop();
    disconnect(m_heldRenders);
    if (QQuickWidget *quick = m_held.data()) {
        m_held.clear();
        quick->setUpdatesEnabled(true);
    }
}

void ZDrovWebEngineView::onPosted(const QString &text)
{
    // The isolated world greets the shell once its channel is up; a trusted page then learns its objects' properties.
    const QJsonObject hello = text.size() < 1024 ? QJsonDocument::fromJson(text.toUtf8()).object() : QJsonObject();
    if (hello.value("hello").toBool()) {
        QJsonObject objects;
        if (jsApiFlag() & ZxJsApiCoreObjects)
            objects = dozovov::GetZALJSCore()->objectsForPage();
        sendToPage({{"objects", objects}});
        // The page before the load that the owner began last may greet the shell only after that load has begun,
        // when its script holds it: it is not the document of the load that runs. The greeting tells how long ago its
        // document's load began, which, counted back from when it comes here, is never before it began.
        const double age = hello.value("age").toDouble(-1);
        if (age < 0 || !m_ownLoadBegan || msSinceMade() - age > *m_ownLoadBegan - ClockSlackMs)
            emit documentCreated();
        return;
    }
    receiveFromPage(text);
}

double ZDrovWebEngineView::msSinceMade() const
{
    return m_clock.nsecsElapsed() / 1e6;
}

void ZDrovWebEngineView::onLoadStarted()
{
    m_loading = true;
    ++m_loadStarts;
    if (m_loadTimer.interval() > 0)
        m_loadTimer.start();
    emit loadStarted();
}

void ZDrovWebEngineView::awaitService(const QUrl &url)
{
    ZxLoggerLite::writeInfo(
        LogTag, QString("the load of %1 waits for the cloud service, which has not yet said where "
                        "its pages are")
                    .arg(url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment)));
    if (std::exchange(m_awaited, url).isEmpty())
        dozovov::whenServiceOriginsReported(this, [this] { loadAwaited(); });
    // The engine ends the navigation that it was asked for; the load that the user sees goes on.
    if (!m_loading)
        onLoadStarted();
}

void ZDrovWebEngineView::loadAwaited()
{
    const QUrl url = std::exchange(m_awaited, {});
    m_awaitedLoaded = url;
    if (!url.isEmpty())
        m_view->page()->load(url);
}

bool ZDrovWebEngineView::endsWaitForService(const QUrl &url)
{
    return !url.isEmpty() && std::exchange(m_awaitedLoaded, {}) == url;
}

void ZDrovWebEngineView::loadAfterServiceWait(const QUrl &url)
{
    m_awaitedLoaded = url;
    load(url);
}

void ZDrovWebEngineView::onLoadFinished(bool ok)
{
    // The end of the navigation that awaitService() held.
    if (!m_awaited.isEmpty())
        return;
    m_loadTimer.stop();
    if (!std::exchange(m_loading, false))
        return;
    emit loadFinished(ok);
}

void ZDrovWebEngineView::onLoadTimedOut()
{
    QUrl asked = m_view->page()->requestedUrl().isEmpty() ? url() : m_view->page()->requestedUrl();
    if (!m_awaited.isEmpty())
        asked = m_awaited;
    ZxLoggerLite::writeWarning(LogTag, QString("the load of %1 timed out").arg(asked.toDisplayString()));
    // The engine's own end of the stopped load is no longer news.
    m_loading = false;
    stop();
    const QPointer<ZDrovWebEngineView> self(this);
    emit loadTimedOut(asked);
    if (self)
        emit loadFinished(false);
}

// The engine's menu for a page, less the items that do nothing in a view of the suite: it takes no download, so
// nothing saves a page, a link or a picture, and the page of a page's source opens nowhere. Its items go into a menu of
// this widget's, each an item of its own that triggers the page's: the engine makes its menu as a child of its view,
// which assistive clients knew only as a panel without items, and an item that one menu shares with the next is known
// to them by the first menu, gone once it has closed.
void ZDrovWebEngineView::showPageMenu(const QPoint &position)
{
    static const QWebEnginePage::WebAction Unserved[] = {
        QWebEnginePage::SavePage,
        QWebEnginePage::ViewSource,
        QWebEnginePage::DownloadLinkToDisk,
        QWebEnginePage::DownloadImageToDisk,
        QWebEnginePage::DownloadMediaToDisk,
    };
    QList<QAction *> unserved;
    for (const QWebEnginePage::WebAction action : Unserved)
        unserved << m_view->page()->action(action);

    // The engine's menu may own some of its items, such as a misspelling's suggestions: it goes with the menu shown.
    QMenu *engines = m_view->page()->createStandardContextMenu();
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    connect(menu, &QObject::destroyed, engines, &QObject::deleteLater);
    // A separator goes only between two items.
    bool parted = true;
    for (QAction *action : engines->actions()) {
        if (unserved.contains(action) || (action->isSeparator() && parted))
            continue;
        parted = action->isSeparator();
        if (parted) {
            menu->addSeparator();
        } else if (action->menu()) {
            menu->addAction(action);
        } else {
            QAction *own = menu->addAction(action->icon(), action->text());
            own->setCheckable(action->isCheckable());
            // The page's item may change while the menu is open, as Back does when the page goes on to a new entry.
            const auto follow = [own, action] {
                own->setText(action->text());
                own->setEnabled(action->isEnabled());
                own->setChecked(action->isChecked());
            };
            follow();
            connect(action, &QAction::changed, own, follow);
            connect(own, &QAction::triggered, action, &QAction::trigger);
        }
    }
    const QList<QAction *> kept = menu->actions();
    if (!kept.isEmpty() && kept.constLast()->isSeparator())
        menu->removeAction(kept.constLast());
    if (menu->isEmpty()) {
        delete menu;
        return;
    }
    menu->popup(m_view->mapToGlobal(position));
}
