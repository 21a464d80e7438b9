/*
 * Stands between a page's entry and the app it starts: it finds the app object by id, loads it
 * when needed, hands over the entry's properties and runs it. The app's load signals are passed on
 * as this object's own, which drive the load widget, and the widget's cancel and retry signals
 * come back here. An id has to be set before a trigger can reach an app. When the app is not
 * available, a page opened from the "url" property can take its place.
 */
#include "zproxypugin.h"

#include "app/zdrovapplication.h"
#include "dozovov/app/zappmgr.h"
#include "dozovov/app/zappobj.h"
#include "dozovov/plugin/zappcontext.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "util/system/registrypath.h"
#include "zdrovpluginloadwidget.h"
#include "zdrovpluginloadwidget_ostrel.h"
#include "zrt/zcmc.h"

namespace {

constexpr char EntranceProperty[] = "entrance";
constexpr char TrueText[] = "true";
// The run context's mode of an app picked from an entry.
constexpr int EntryRunMode = 3;
constexpr char Photo2PdfApp[] = "photo2pdf";

// The PDF apps that take the entry's action in their run context instead of properties on their instance.
bool takesActionOnly(const QString &appId)
{
    return appId == "zpdf2wordv2" || appId == "zdoctranslate" || appId == "zexportpdf";
}

} // namespace

ZProxyPugin::ZProxyPugin(QObject *parent)
    : QObject(parent)
{
}

ZProxyPugin::~ZProxyPugin() = default;

// Marks the app object when a trigger starts it; onAppLoadSuccess compares the mark before it runs
// the app.
QString ZProxyPugin::getEntrance()
{
    static const QString entrance = QStringLiteral("newdocs");
    return entrance;
}

void ZProxyPugin::setAppID(const QString &id)
{
    m_appId = id;
    ZAppMgr *manager = ZAppMgr::getInstance();
    if (manager->isLoaded()) {
        setupAppObj();
        return;
    }
    // Connected before init(), so that a finish reported from within that call is not missed. The
    // unique connection keeps a second setAppID during the wait from doubling the slot.
    connect(manager, &ZAppMgr::loadFinished, this, &ZProxyPugin::onAppMgrLoadFinished, Qt::UniqueConnection);
    manager->init();
}

QString ZProxyPugin::appID() const
{
    return m_appId;
}

void ZProxyPugin::setAppProperty(std::map<QString, QString> properties)
{
    m_properties = std::move(properties);
}

QString ZProxyPugin::property(const QString &key) const
{
    // An absent key gives a null string; hasProperty tells it from a key set to an empty value.
    const auto found = m_properties.find(key);
    return found == m_properties.end() ? QString() : found->second;
}

bool ZProxyPugin::hasProperty(const QString &key) const
{
    return m_properties.find(key) != m_properties.end();
}

bool ZProxyPugin::isReady() const
{
    return m_appObj && (m_appObj->isLoaded() || m_appObj->isRunnable());
}

void ZProxyPugin::setupAppObj()
{
    // After a change of id, the former app's signals must no longer reach the widget.
    if (m_appObj) {
        disconnect(m_appObj, &ZAppObj::loadSuccess, this, &ZProxyPugin::onAppLoadSuccess);
        disconnect(m_appObj, &ZAppObj::loadFailed, this, &ZProxyPugin::onAppLoadFailed);
        disconnect(m_appObj, &ZAppObj::loadProgress, this, &ZProxyPugin::onAppLoadProgress);
    }
    m_appObj = ZAppMgr::getInstance()->getApp(m_appId);
    if (!m_appObj)
        return;
    connect(m_appObj, &ZAppObj::loadSuccess, this, &ZProxyPugin::onAppLoadSuccess, Qt::UniqueConnection);
    connect(m_appObj, &ZAppObj::loadFailed, this, &ZProxyPugin::onAppLoadFailed, Qt::UniqueConnection);
    connect(m_appObj, &ZAppObj::loadProgress, this, &ZProxyPugin::onAppLoadProgress, Qt::UniqueConnection);
}

void ZProxyPugin::onAppMgrLoadFinished()
{
    setupAppObj();
}

void ZProxyPugin::onTrigger()
{
    if (!m_appObj || !m_appObj->isAvailable()) {
        if (hasProperty("url"))
            openUrl(getFullUrl(property("url")));
        else
            onAppLoadFailed();
        return;
    }
    // The load under way reports through the connected signals; a second one is not started.
    if (m_appObj->isLoading())
        return;
    m_appObj->setProperty(EntranceProperty, getEntrance());
    // A ready app runs at once on the first trigger, and on later ones only with
    // "enableMultipleTrigger". Otherwise a later trigger falls through to load(), and for a loaded
    // app the call below reports success without running it again.
    if (isReady() && (!m_triggered || property("enableMultipleTrigger") == TrueText)) {
        m_triggered = true;
        setAppObjPorperty();
        runApp();
        return;
    }
    m_appObj->load(0, 0);
    // Covers an app that is loaded by the time load() returns. Should its signal have arrived as
    // well, m_triggered keeps the app from running twice.
    if (m_appObj && m_appObj->isLoaded())
        onAppLoadSuccess();
}

void ZProxyPugin::onAppLoadSuccess()
{
    // Sent before the app runs, so a connected load widget closes first.
    emit loadSuccess(m_appId);
    if (isReady() && !m_triggered && m_appObj->property(EntranceProperty).toString() == getEntrance()) {
        m_triggered = true;
        setAppObjPorperty();
        runApp();
    }
}

void ZProxyPugin::onAppLoadFailed()
{
    // The address stands in for the app only when a page for it opened.
    if (hasProperty("url") && openUrl(getFullUrl(property("url"))))
        emit loadSuccess(m_appId);
    else
        emit loadFailed();
}

void ZProxyPugin::onAppLoadProgress(double progress)
{
    emit loadProgress(progress);
}

void ZProxyPugin::onAppLoadAgain()
{
    if (!m_appObj || !m_appObj->isAvailable()) {
        onAppLoadFailed();
        return;
    }
    if (!m_appObj->isLoaded() && !m_appObj->isRunnable())
        m_appObj->load(0, 0);
}

void ZProxyPugin::onAppLoadCancel()
{
    // The widget also sends a cancel when its failed face is closed; with no load going on, that
    // does nothing.
    if (m_appObj && m_appObj->isLoading())
        m_appObj->cancelLoad();
}

void ZProxyPugin::setAppObjPorperty()
{
    // runApp puts m_action in the context, so an action left from an earlier run must not stay.
    // This method therefore has to come before runApp.
    m_action.clear();
    if (takesActionOnly(m_appId)) {
        if (hasProperty("action"))
            m_action = property("action");
        return;
    }
    QObject *instance = m_appObj ? m_appObj->instanceObject() : nullptr;
    if (!instance || m_properties.empty())
        return;
    // The Latin-1 copy lives until the end of the statement, long enough for the pointer into it.
    for (const auto &[key, value] : m_properties)
        instance->setProperty(key.toLatin1().constData(), QVariant(value));
}

void ZProxyPugin::runApp()
{
    // Sent even when "doNotLaunchAfterLoad" then stops the launch.
    emit sigAppAboutToRun();
    if (property("doNotLaunchAfterLoad") == TrueText || !m_appObj)
        return;
    ZAppContext context;
    context.appId = m_appId;
    context.entrance = EntryRunMode;
    context.source = zrt::zcmc::support("PdfProxyPluginRunApp") ? "pdf_newpdf" : "pdf_co_newpdf";
    context.mainWindow = drovApp ? drovApp->currentDrovMainWindow() : nullptr;
    context.switches.insert("action", m_action);
    if (m_appId == Photo2PdfApp && zrt::zcmc::value("Photo2PdfPlugin", "version") == "ostrel" && hasProperty("file"))
        context.switches.insert("file", property("file"));
    m_appObj->run(context);
}

QString ZProxyPugin::getFullUrl(const QString &url)
{
    // Both parts are appended with "&", so the address must already have a query: "page?id=1"
    // becomes "page?id=1&chan=...&ver=...".
    return url + "&chan=" + readDistributionSource() + "&ver=" + readInstalledVersion();
}

// True only if a page was really added; onAppLoadFailed reports success or failure by it.
bool ZProxyPugin::openUrl(const QString &url)
{
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    if (!area || !zrt::zcmc::support("PluginDownloadFailOpenUrl"))
        return false;
    return area->addBrowserPage(url, true, ZDrovPluginWidget::pageBrowser, nullptr, {}, {}) != nullptr;
}

QWidget *ZProxyPugin::requestWidget(QWidget *parent, QString source, QString)
{
    // No widget is needed where a page is to open in place of the app; callers must expect null.
    if ((!m_appObj || !m_appObj->isAvailable()) && hasProperty("url"))
        return nullptr;

    QWidget *widget = nullptr;
    if (zrt::zcmc::support("DrovPluginLoadWidgetCustomize"))
        widget = new ZDrovPluginLoadWidget_ostrel(parent);
    else
        widget = new ZDrovPluginLoadWidget(parent, source);
    // The caller makes all the connections itself in this case.
    if (property("customConnections") == TrueText)
        return widget;

    // Both kinds of widget are wired by signature; only the domestic one asks for feedback this way.
    connect(this, SIGNAL(loadSuccess(QString)), widget, SLOT(onLoadSuccess()));
    connect(this, SIGNAL(loadFailed()), widget, SLOT(onLoadFailed()));
    connect(this, SIGNAL(loadProgress(double)), widget, SLOT(onLoadProgress(double)));
    connect(widget, SIGNAL(onCancelLoad()), this, SLOT(onAppLoadCancel()));
    connect(widget, SIGNAL(onLoadAgain()), this, SLOT(onAppLoadAgain()));
    // Signal names are matched by case, so the other widget's "feedback()" is not found here, and
    // a connection that would fail at run time is not tried.
    if (widget->metaObject()->indexOfSignal("feedBack()") >= 0)
        connect(widget, SIGNAL(feedBack()), this, SIGNAL(feedBack()));
    return widget;
}
