#pragma once

#include "zdrovsubpage.h"

/// Holds a tab for a page that is expensive to build. Its first activation builds the page, whose sub page takes the
/// tab over; the placeholder then deletes itself.
class ZDrovProxySubPage : public ZDrovSubPage
{
    Q_OBJECT

public:
    using ZDrovSubPage::ZDrovSubPage;

    bool activate(const QString &param = QString(), bool force = true) override;
    ZDrovPluginWidget::WidgetType pageType() const override { return m_proxyPageType; }

    void setProxyPageType(ZDrovPluginWidget::WidgetType type) { m_proxyPageType = type; }
    /// While off, an activation builds nothing.
    void setEnablePolish(bool enable) { m_enablePolish = enable; }

protected:
    virtual void ensurePolished(const QString &param);

private:
    bool m_polished = false;
    bool m_enablePolish = true;
    ZDrovPluginWidget::WidgetType m_proxyPageType = ZDrovPluginWidget::pageStartPage;
};
