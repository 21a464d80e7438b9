/*
 * Holds one web view, made on first need, and lays a notice over it or in its place while a page
 * loads, waits or has failed. ensureView() makes the view and wires its signals to those of the
 * base class, finishSetup() starts the first load, and each load then runs from loadStarted to
 * onLoadFinished(). The notice is a small state machine in m_notice: showNotice() enters a state,
 * hideNotice() returns to None, and the load's signals choose between them. Profile and handler
 * choices are read as the view is made, so they have to be set before that.
 */
#include "zdrovwebbrowserwidget.h"

#include "app/zdrovapplication.h"
#include "dockpanel/script/zdrovcommonjsapi.h"
#include "dozovov/theme/zdrawhelper.h"
#include "loadaddress.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/browser/browserpageaddress.h"
#include "webengine.h"
#include "zdrovrequestinterceptor.h"
#include "zdrovwebbrowserbusy.h"
#include "zdrovwebengineview.h"

#include <QLabel>
#include <QNetworkCookie>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

// A load that shows its page this soon needs no sign that it is loading.
constexpr int LoadingSignDelayMs = 400;

} // namespace

ZDrovWebBrowserWidget::ZDrovWebBrowserWidget(QWidget *parent, ZDrovBrowserType::BrowserType type, const QString &appId,
                                             ZxWebViewCefJsApiFlag flag)
    : ZDrovBrowserWidgetBase(parent)
    , m_type(type)
    , m_appId(appId)
    , m_flag(flag)
    , m_loadingDelay(new QTimer(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Each started load restarts the one timer, so a sign can come only from the latest load.
    m_loadingDelay->setSingleShot(true);
    m_loadingDelay->setInterval(LoadingSignDelayMs);
    connect(m_loadingDelay, &QTimer::timeout, this, &ZDrovWebBrowserWidget::showLoading);
}

// Makes the view once; later calls return it and ignore the given one. A given view goes before
// one offered through creatingWebView, and without either the widget makes its own in the profile
// named by setPluginProfile().
ZDrovWebEngineView *ZDrovWebBrowserWidget::ensureView(ZDrovWebEngineView *given)
{
    if (m_view)
        return m_view;
    // The signal carries the address of a local variable, so a receiver has to fill it in before
    // emit returns, which a queued connection cannot do. An offered container of another class
    // fails the cast and is not used.
    ZxWebViewContainer *offered = nullptr;
    emit creatingWebView(&offered);
    m_view = given ? given : qobject_cast<ZDrovWebEngineView *>(offered);
    if (m_view)
        m_view->setParent(this);
    else
        m_view = new ZDrovWebEngineView(this, zdrovbrowser::profile(m_pluginProfile), m_flag);
    layout()->addWidget(m_view);
    if (m_loadTimeout > 0)
        m_view->setLoadTimeout(m_loadTimeout);

    connect(m_view, &ZxWebViewContainer::titleChanged, this, &ZDrovBrowserWidgetBase::titleChanged);
    connect(m_view, &ZDrovWebEngineView::iconsChanged, this, &ZDrovBrowserWidgetBase::faviconChange);
    // The timeout is in milliseconds and the division drops the rest: 30000 is told as 30 seconds,
    // 1500 as 1.
    connect(m_view, &ZDrovWebEngineView::loadTimedOut, this, [this](const QUrl &url) {
        if (m_showsLoadState)
            showNotice(Notice::Failed, tr("The page did not load within %1 seconds.").arg(m_view->loadTimeout() / 1000),
                       url);
    });
    // The notice of the load before goes first, so that a failure does not stand over the new page
    // and onLoadFinished() finds the state None.
    connect(m_view, &ZxWebViewContainer::loadStarted, this, [this] {
        hideNotice();
        if (m_showsLoadState)
            m_loadingDelay->start();
        // The frame lives on the stack, so receivers may use it only while the signal runs.
        ZxWebViewFrame frame(m_view->url(), true);
        emit loadStart(&frame);
        emit loadStarted();
    });
    // A document made before the delay ends stops the timer, so a quick load never shows the sign;
    // one made later takes the sign down. Failed and Waiting notices stay.
    connect(m_view, &ZDrovWebEngineView::documentCreated, this, [this] {
        m_loadingDelay->stop();
        if (m_notice == Notice::Loading)
            hideNotice();
    });
    connect(m_view, &ZDrovWebEngineView::drawn, this, [this] {
        if (m_notice == Notice::Loading)
            hideNotice();
    });
    connect(m_view, &ZxWebViewContainer::loadFinished, this, &ZDrovWebBrowserWidget::onLoadFinished);
    connect(m_view, &ZxWebViewContainer::renderProcessTerminated, this, [this] {
        emit sigRenderProcessTermiated();
        emit cefProcessAbort();
    });
    // The engine's request for a new window becomes a browser tab of the suite. Receivers of
    // beforePopup hear of it before the tab is added.
    connect(m_view, &ZDrovWebEngineView::newViewRequested, this, [this](const QUrl &url) {
        ZxWebViewClickedContext context;
        context.url = url;
        context.openerUrl = m_view->url();
        context.newWindow = true;
        emit beforePopup(context);
        addPage(url);
    });
    // The handler object is attached before the view is announced, so that receivers of
    // webviewCreated find it already in place.
    attachHandlerObject();
    emit webviewCreated(m_view);
    emit viewReady();
    return m_view;
}

// Clears the loading sign, then asks whether a failed load was refused by the request interceptor.
// A notice that is still up, such as that of a timeout, is kept, as its words already tell why the
// load ended.
void ZDrovWebBrowserWidget::onLoadFinished(bool ok)
{
    m_loadingDelay->stop();
    if (m_notice == Notice::Loading)
        hideNotice();
    // The engine's own page for a load refused here would blame an extension.
    if (!ok && m_showsLoadState && m_notice == Notice::None) {
        QWebEnginePage *page = m_view->engineView()->page();
        // Refusals are kept by address, and after a redirect the requested address and the view's
        // may differ, so both are tried. Each answer is handed out once, so the text has to be
        // used here.
        const QUrl asked = page->requestedUrl().isEmpty() ? m_view->url() : page->requestedUrl();
        QString refusal = ZDrovRequestInterceptor::refusedPageLoad(page, asked);
        if (refusal.isEmpty() && m_view->url() != asked)
            refusal = ZDrovRequestInterceptor::refusedPageLoad(page, m_view->url());
        // Without a refusal, the failure is left to what the view itself shows.
        if (!refusal.isEmpty())
            showNotice(Notice::Failed, refusal, asked);
    }
    emit loadFinished(ok);
    emit loadUrlFinished();
}

// A load whose view shows something already, its page or the one before it, needs no words over that; the words stand
// over a view that still draws, which they leave as soon as it has drawn something.
void ZDrovWebBrowserWidget::showLoading()
{
    if (!m_view || m_view->hasDrawn())
        return;
    showNotice(Notice::Loading, tr("Loading the page..."));
    // This has to follow showNotice(), which turns the watching off for every notice.
    m_view->watchDrawing(true);
}

void ZDrovWebBrowserWidget::showWaiting(const QString &text)
{
    // The view is made first, so that showNotice() can hide it and hideNotice() has one to bring
    // back.
    ensureView();
    showNotice(Notice::Waiting, text);
}

// A blank view says nothing: a load that has shown nothing yet, a stopped load whose later answer is not taken, and a
// refused one each say so in its place, and Retry asks again.
void ZDrovWebBrowserWidget::showNotice(Notice notice, const QString &text, const QUrl &retryUrl)
{
    // The panel is built at the first notice and then reused. It stays out of the layout so that
    // it can lie over the view, which is why its geometry is set by hand, here and in
    // resizeEvent().
    if (!m_noticePanel) {
        m_noticePanel = new QWidget(this);
        m_noticePanel->setObjectName(QStringLiteral("ZDrovWebBrowserNotice"));
        // It stands where the page would, over whatever its owner paints there, in the skin's colours.
        m_noticePanel->setProperty(ZDrawHelper::ObjectThemeClassName, m_noticePanel->objectName());
        m_noticePanel->setAutoFillBackground(true);
        ZDrawHelper::setWidgetPaletteFromTheme(m_noticePanel);
        auto *column = new QVBoxLayout(m_noticePanel);
        m_noticeText = new QLabel(m_noticePanel);
        // The text may hold addresses, which plain format keeps from being read as markup.
        m_noticeText->setTextFormat(Qt::PlainText);
        m_noticeText->setAlignment(Qt::AlignCenter);
        m_noticeText->setWordWrap(true);
        m_noticeBusy = new ZDrovWebBrowserBusy(m_noticePanel);
        m_noticeRetry = new QPushButton(tr("Retry"), m_noticePanel);
        connect(m_noticeRetry, &QPushButton::clicked, this, [this] {
            const QUrl url = m_retryUrl;
            hideNotice();
            if (m_view)
                m_view->load(url);
        });
        column->addStretch();
        column->addWidget(m_noticeText);
        column->addWidget(m_noticeBusy, 0, Qt::AlignHCenter);
        column->addWidget(m_noticeRetry, 0, Qt::AlignHCenter);
        column->addStretch();
    }
    m_notice = notice;
    m_retryUrl = retryUrl;
    m_noticeText->setText(text);
    m_noticeBusy->setVisible(notice == Notice::Loading || notice == Notice::Waiting);
    m_noticeRetry->setVisible(notice == Notice::Failed);
    // The words of a load stand over the view, which goes on drawing under them; the others take its place.
    if (m_view) {
        m_view->watchDrawing(false);
        // For Failed and Waiting the view is hidden, and hideNotice() shows it again.
        m_view->setVisible(notice == Notice::Loading);
    }
    m_noticePanel->setGeometry(rect());
    m_noticePanel->raise();
    m_noticePanel->show();
}

void ZDrovWebBrowserWidget::hideNotice()
{
    // The state is reset before the early return, because the load's handlers test m_notice and
    // not the panel.
    m_notice = Notice::None;
    if (m_view)
        m_view->watchDrawing(false);
    if (!m_noticePanel || !m_noticePanel->isVisible())
        return;
    m_noticePanel->hide();
    if (m_view)
        m_view->show();
}

void ZDrovWebBrowserWidget::resizeEvent(QResizeEvent *event)
{
    ZDrovBrowserWidgetBase::resizeEvent(event);
    if (m_noticePanel)
        m_noticePanel->setGeometry(rect());
}

void ZDrovWebBrowserWidget::attachHandlerObject()
{
    // An owner may give the page a handler object of its own; the others get the common one.
    QObject *offered = nullptr;
    emit creatingApi(m_view, &offered);
    auto *object = qobject_cast<ZxWebViewAsynJSObject *>(offered);
    // With neither an offered object of the right class nor the flag, the view is given null and
    // the page has no handler object.
    if (!object && (m_flag & ZxJsApiHandlerObject))
        object = new ZDrovCommonJSAPI(m_view);
    m_view->setJsObject(object);
}

void ZDrovWebBrowserWidget::setPluginProfile(const QString &pluginName)
{
    m_pluginProfile = pluginName;
}

// Kept for a view that is made later, which gets it only when it is above zero; a view that exists
// gets the value at once.
void ZDrovWebBrowserWidget::setLoadTimeout(int milliseconds)
{
    m_loadTimeout = milliseconds;
    if (m_view)
        m_view->setLoadTimeout(milliseconds);
}

void ZDrovWebBrowserWidget::beginSetup(bool) {}

// Makes the view, announces the browser and then loads the start address. The properties are read
// after browserCreated, so a receiver can still set them; an unset enableStartupUrl is an invalid
// variant and counts as enabled.
void ZDrovWebBrowserWidget::finishSetup(bool start)
{
    ensureView();
    emit browserCreated();
    const QString startupUrl = property("startupUrl").toString();
    const QVariant enabled = property("enableStartupUrl");
    if (start && !startupUrl.isEmpty() && (!enabled.isValid() || enabled.toBool()))
        m_view->load(zdrovbrowser::loadableAddress(startupUrl));
}

// Written in full: it is stored and handed on, and only that form opens the same page again wherever it goes.
QString ZDrovWebBrowserWidget::currentUrl() const
{
    return m_view ? storedAddress(m_view->url()) : QString();
}

void ZDrovWebBrowserWidget::reload()
{
    if (m_view)
        m_view->reload();
}

QList<QIcon> ZDrovWebBrowserWidget::favicons() const
{
    return m_view ? m_view->icons() : QList<QIcon>();
}

QIcon ZDrovWebBrowserWidget::loadingIcon() const
{
    return {};
}

QString ZDrovWebBrowserWidget::newPageUrl() const
{
    return property("newPageUrl").toString();
}

bool ZDrovWebBrowserWidget::isFastLinkEnabled() const
{
    return false;
}

QObject *ZDrovWebBrowserWidget::scriptObject() const
{
    // Only an object with the page script's signals; the page connects them by name.
    QObject *object = m_view ? m_view->jsObject() : nullptr;
    // The lookup gives -1 when the object has no such signal, and the caller then gets null.
    return object && object->metaObject()->indexOfSignal("sig_reload()") >= 0 ? object : nullptr;
}

// Opens the address in the window that holds this widget, or else in the application's current
// one; null when there is no window or it has no central area.
ZDrovPage *ZDrovWebBrowserWidget::addPage(const QUrl &url)
{
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    if (!window && drovApp)
        window = drovApp->currentDrovMainWindow();
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    return area ? area->addBrowserPage(storedAddress(url), true, ZDrovPluginWidget::pageBrowser) : nullptr;
}

ZxWebViewContainer *ZDrovWebBrowserWidget::webViewContainer() const
{
    return m_view;
}

void ZDrovWebBrowserWidget::setBrowserFlag(int flag, bool on)
{
    if (on)
        m_flags.insert(flag);
    else
        m_flags.remove(flag);
}

bool ZDrovWebBrowserWidget::queryClose()
{
    return true;
}

void ZDrovWebBrowserWidget::acceptClose()
{
    if (m_view)
        m_view->stop();
}

bool ZDrovWebBrowserWidget::isReusable() const
{
    return false;
}

void ZDrovWebBrowserWidget::handleWindowDestroying()
{
    emit windowDestroying();
}

void ZDrovWebBrowserWidget::subPageActivated() {}

int ZDrovWebBrowserWidget::browserType() const
{
    return m_type;
}

void ZDrovWebBrowserWidget::setCookie(const QString &url, const QNetworkCookie &cookie, const CookieCallback &callback)
{
    // The cookie goes to the profile and not to the view, so it can be set before a view exists.
    // The callback runs after this method has returned, and not at all if the widget is destroyed
    // first.
    zdrovbrowser::profile(m_pluginProfile)->cookieStore()->setCookie(cookie, QUrl(url));
    // The store reports no completion: the cookie counts as set once it is queued.
    if (callback)
        QTimer::singleShot(0, this, [callback] { callback(true); });
}

void ZDrovWebBrowserWidget::setSessionCookie(const QString &url, const QString &name, const QByteArray &value,
                                             const QString &domain, const QString &path)
{
    // No expiry date is set, which is what makes it a session cookie.
    QNetworkCookie cookie(name.toUtf8(), value);
    cookie.setDomain(domain);
    cookie.setPath(path);
    setCookie(url, cookie, {});
}

QString ZDrovWebBrowserWidget::appId() const
{
    return m_appId;
}

// The engine has no flash player.
void ZDrovWebBrowserWidget::activatePepflashPlayer() {}

void ZDrovWebBrowserWidget::setPageMode(bool pageMode)
{
    m_pageMode = pageMode;
}

void ZDrovWebBrowserWidget::onMenuItemTriggered(const QString &action)
{
    // Only the common handler object takes menu actions; with an owner's object of another class,
    // or without a view, the action is dropped.
    if (auto *common = qobject_cast<ZDrovCommonJSAPI *>(m_view ? m_view->jsObject() : nullptr))
        common->onMenuItemActionTriggered(action);
}

void ZDrovWebBrowserWidget::notifyTabPanelEvent(const QString &event)
{
    if (auto *common = qobject_cast<ZDrovCommonJSAPI *>(m_view ? m_view->jsObject() : nullptr))
        common->onNotifyTabPanelEvent(event);
}
