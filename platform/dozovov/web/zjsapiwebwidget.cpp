/*
 * Hosts a web view that is requested through create and delivered by the maker through attachView.
 * Once the view is there, create loads the new address in it instead of asking again. Load reports
 * of the view become page states for the surrounding tab as well as a plain finished signal.
 */
#include "zjsapiwebwidget.h"

#include "zxwebviewcontainer.h"

#include <QVBoxLayout>

namespace {

constexpr char UrlKey[] = "url";

ZJsApiWebWidget::ViewMaker &viewMaker()
{
    static ZJsApiWebWidget::ViewMaker maker;
    return maker;
}

} // namespace

ZJsApiWebWidget::ZJsApiWebWidget(const QString &viewId, QWidget *parent, Qt::WindowFlags flags, const QString &name)
    : QWidget(parent, flags)
    , m_viewId(viewId)
{
    if (!name.isEmpty())
        setObjectName(name);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
}

ZJsApiWebWidget::~ZJsApiWebWidget() = default;

void ZJsApiWebWidget::setViewMaker(const ViewMaker &maker)
{
    viewMaker() = maker;
}

bool ZJsApiWebWidget::hasViewMaker()
{
    return bool(viewMaker());
}

void ZJsApiWebWidget::create(const QVariantMap &params)
{
    if (m_view) {
        m_params = params;
        m_view->load(QUrl::fromUserInput(params.value(UrlKey).toString()));
        return;
    }
    // Stored before the maker is called, so url() can already answer with the requested address
    // while the view is on its way.
    m_params = params;
    if (m_requested || !viewMaker())
        return;
    // Set ahead of the call, so that the maker is asked once even if create is entered again
    // before the view arrives.
    m_requested = true;
    viewMaker()(this, params);
}

QUrl ZJsApiWebWidget::url() const
{
    // A view that has no address yet falls through to the requested one, so callers don't see an
    // empty address in between.
    if (m_view && !m_view->url().isEmpty())
        return m_view->url();
    return QUrl::fromUserInput(m_params.value(UrlKey).toString());
}

ZxWebViewContainer *ZJsApiWebWidget::getWebView() const
{
    return m_view;
}

void ZJsApiWebWidget::attachView(QWidget *content, ZxWebViewContainer *view)
{
    // Ignores an incomplete answer and any further view while the first one lives.
    if (!content || !view || m_view)
        return;
    m_content = content;
    m_view = view;
    view->setOwner(this);
    content->setParent(this);
    layout()->addWidget(content);
    content->show();
    connect(view, &ZxWebViewContainer::loadStarted, this, &ZJsApiWebWidget::onViewLoadStarted);
    connect(view, &ZxWebViewContainer::loadFinished, this, &ZJsApiWebWidget::onViewLoadFinished);
    connect(view, &ZxWebViewContainer::renderProcessTerminated, this, &ZJsApiWebWidget::sigRenderProcessTermiated);
    emit sigBrowserCreated(view->browserId());
}

void ZJsApiWebWidget::onClose()
{
    // The view may not have come yet or may be gone already; the widget closes either way.
    if (m_view)
        m_view->stop();
    close();
}

void ZJsApiWebWidget::onViewLoadStarted()
{
    emit sigSetNativePageState(ZCefViewWidget::NativePageLoading);
}

void ZJsApiWebWidget::onViewLoadFinished(bool ok)
{
    // The page state goes out before sigLoadFinished, so a tab that follows both has its state up
    // to date when the load is reported.
    emit sigSetNativePageState(ok ? ZCefViewWidget::NativePageLoaded : ZCefViewWidget::NativePageLoadFailed);
    emit sigLoadFinished(ok);
}
