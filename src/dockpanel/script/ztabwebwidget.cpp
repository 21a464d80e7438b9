#include "ztabwebwidget.h"

#include "app/zdrovapplication.h"
#include "zdrovjsapiclient.h"

namespace {

ITabBrowserManager *tabBrowserManager()
{
    return drovApp ? drovApp->getTabBrowserManager() : nullptr;
}

} // namespace

ZTabWebWidget::ZTabWebWidget(const QString &viewId)
    : ZJsApiWebWidget(viewId, nullptr, {}, QString())
{
}

// The page belongs to its main window's page stack.
ZTabWebWidget::~ZTabWebWidget() = default;

void ZTabWebWidget::create(const QVariantMap &params)
{
    if (ITabBrowserManager *manager = tabBrowserManager())
        m_page = manager->CreateBrowser(this);
    ZJsApiWebWidget::create(params);
}

void ZTabWebWidget::setVisible(bool visible)
{
    ITabBrowserManager *manager = tabBrowserManager();
    if (manager && m_page) {
        if (visible) {
            manager->ShowBrowser(m_page);
            manager->ActivateBrowser(m_page);
        } else {
            manager->HideBrowser(m_page);
        }
    }
    ZJsApiWebWidget::setVisible(visible);
}

void ZTabWebWidget::onClose()
{
    const QPointer<QWidget> page(m_page);
    ZJsApiWebWidget::onClose();
    if (page)
        page->close();
}
