#pragma once

#include "dozovov/web/zjsapiwebwidget.h"
#include "zdrovexport.h"

#include <QPointer>

/// A script web widget that lives in a tab: it moves into a script-API browser page of the current main window, and
/// showing, hiding and closing it show, hide and close that page's tab.
class ZDROV_EXPORT ZTabWebWidget : public ZJsApiWebWidget
{
    Q_OBJECT

public:
    explicit ZTabWebWidget(const QString &viewId);
    ~ZTabWebWidget() override;

    void create(const QVariantMap &params) override;
    void setVisible(bool visible) override;
    /// The page that holds the widget; null before `create` and once it has gone.
    QWidget *page() const { return m_page; }

public slots:
    void onClose() override;

private:
    QPointer<QWidget> m_page;
};
