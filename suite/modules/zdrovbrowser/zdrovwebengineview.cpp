#include "zdrovwebengineview.h"

#include "app/zdrovapplication.h"
#include "dockpanel/script/izjslocalhandler.h"
#include "dockpanel/script/zdrovjsapiclient.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/script/izaljscore.h"
#include "zdrovbridgeobject.h"
#include "zdrovrequestinterceptor.h"
#include "zdrovschemehandler.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

constexpr char LogTag[] = "ZDrovWebEngineView";
constexpr char BridgeName[] = "drovBridge";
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

    auto *page = new ZDrovWebEnginePage(profile, this);
    m_view->setPage(page);
    m_channel->registerObject(BridgeName, m_bridge);
    page->setWebChannel(m_channel, QWebEngineScript::ApplicationWorld);
    installScripts();

    connect(m_bridge, &ZDrovBridgeObject::posted, this, &ZDrovWebEngineView::onPosted);
    connect(page, &QWebEnginePage::urlChanged, this, &ZxWebViewContainer::urlChanged);
    connect(page, &QWebEnginePage::titleChanged, this, &ZxWebViewContainer::titleChanged);
    connect(page, &QWebEnginePage::iconChanged, this, [this] { emit iconsChanged(icons()); });
    connect(page, &QWebEnginePage::loadStarted, this, &ZDrovWebEngineView::onLoadStarted);
    connect(page, &QWebEnginePage::loadFinished, this, &ZDrovWebEngineView::onLoadFinished);
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                ZxLoggerLite::writeWarning(
                    LogTag, QString("the render process ended: status %1, code %2").arg(int(status)).arg(exitCode));
                emit renderProcessTerminated(int(status), exitCode);
            });
    m_loadTimer.setSingleShot(true);
    m_loadTimer.setInterval(DefaultLoadTimeoutMs);
    connect(&m_loadTimer, &QTimer::timeout, this, &ZDrovWebEngineView::onLoadTimedOut);
}

ZDrovWebEngineView::~ZDrovWebEngineView()
{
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
    m_view->page()->load(url);
}

void ZDrovWebEngineView::reload()
{
    m_view->page()->triggerAction(QWebEnginePage::Reload);
}

void ZDrovWebEngineView::stop()
{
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

void ZDrovWebEngineView::onPosted(const QString &text)
{
    // The isolated world greets the shell once its channel is up; a trusted page then learns its objects' properties.
    const QJsonObject hello = text.size() < 256 ? QJsonDocument::fromJson(text.toUtf8()).object() : QJsonObject();
    if (hello.value("hello").toBool()) {
        QJsonObject objects;
        if (jsApiFlag() & ZxJsApiCoreObjects)
            objects = dozovov::GetZALJSCore()->objectsForPage();
        sendToPage({{"objects", objects}});
        emit documentCreated();
        return;
    }
    receiveFromPage(text);
}

void ZDrovWebEngineView::onLoadStarted()
{
    m_loading = true;
    if (m_loadTimer.interval() > 0)
        m_loadTimer.start();
    emit loadStarted();
}

void ZDrovWebEngineView::onLoadFinished(bool ok)
{
    m_loadTimer.stop();
    if (!std::exchange(m_loading, false))
        return;
    emit loadFinished(ok);
}

void ZDrovWebEngineView::onLoadTimedOut()
{
    const QUrl asked = m_view->page()->requestedUrl().isEmpty() ? url() : m_view->page()->requestedUrl();
    ZxLoggerLite::writeWarning(LogTag, QString("the load of %1 timed out").arg(asked.toDisplayString()));
    // The engine's own end of the stopped load is no longer news.
    m_loading = false;
    stop();
    const QPointer<ZDrovWebEngineView> self(this);
    emit loadTimedOut(asked);
    if (self)
        emit loadFinished(false);
}
