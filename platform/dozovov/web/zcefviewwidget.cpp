/*
 * Hosts a web view that an installed maker function supplies. A call to init passes the parameters
 * to the maker, which answers through attachView; from then on the widget forwards the view's load
 * and termination reports as its own signals. Drag areas that were added earlier are kept and
 * handed over at that point, if dragging is enabled.
 */
#include "zcefviewwidget.h"

#include "zxwebviewcontainer.h"

#include <QEvent>
#include <QVBoxLayout>

namespace {

ZCefViewWidget::ViewMaker &viewMaker()
{
    static ZCefViewWidget::ViewMaker maker;
    return maker;
}

} // namespace

ZCefViewWidget::ZCefViewWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
}

ZCefViewWidget::~ZCefViewWidget() = default;

void ZCefViewWidget::setViewMaker(const ViewMaker &maker)
{
    viewMaker() = maker;
}

bool ZCefViewWidget::hasViewMaker()
{
    return bool(viewMaker());
}

void ZCefViewWidget::init(const ZWebviewParams &params)
{
    if (m_requested)
        return;
    m_params = params;
    if (!viewMaker())
        return;
    // Set before the maker runs, so a nested or later init makes no second request. Without a
    // maker it stays false, and init can be called again once one is installed.
    m_requested = true;
    viewMaker()(this, params);
}

void ZCefViewWidget::addDragArea(const QRect &area)
{
    m_dragAreas.append(area);
    if (m_view && m_dragEnter)
        m_view->addDragArea(area);
}

void ZCefViewWidget::setCookie(const QString &url, const QNetworkCookie &cookie, const CookieCallback &callback) const
{
    if (m_view && m_cookieSetter)
        m_cookieSetter(url, cookie, callback);
}

void ZCefViewWidget::attachView(QWidget *content, ZxWebViewContainer *view, const CookieSetter &cookieSetter)
{
    // The first view stays. Since m_view is a QPointer, it turns null when that view is destroyed,
    // and another can then be attached.
    if (!content || !view || m_view)
        return;
    m_content = content;
    m_view = view;
    m_cookieSetter = cookieSetter;
    content->setParent(this);
    layout()->addWidget(content);
    content->show();
    if (m_dragEnter) {
        for (const QRect &area : qAsConst(m_dragAreas))
            view->addDragArea(area);
    }
    connect(view, &ZxWebViewContainer::loadFinished, this, &ZCefViewWidget::onViewLoadFinished);
    connect(view, &ZxWebViewContainer::renderProcessTerminated, this, &ZCefViewWidget::sigRenderProcessTermiated);
    // Comes last, so that receivers already find the view through getWebView and its reports
    // connected.
    emit sigBrowserCreated(view->browserId());
}

bool ZCefViewWidget::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        emit sigWindowActivateState(event->type() == QEvent::WindowActivate);
    return QWidget::event(event);
}

void ZCefViewWidget::onViewLoadFinished(bool ok)
{
    // A failed load gives two signals, the error first and then sigLoadFinished(false). The report
    // holds just a bool, so the frame id 0, the text and the code -1 are fixed values.
    if (!ok)
        emit sigLoadError(true, 0, m_view ? m_view->url().toString() : QString(), tr("The page did not load"), -1);
    emit sigLoadFinished(ok);
}
