#pragma once

#include <QIcon>
#include <QWidget>

/// A web view, which the browser module implements.
class ZDrovBrowserWidgetBase : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    virtual void reload() = 0;
    virtual QList<QIcon> favicons() const = 0;

signals:
    void loadFinished(bool ok);
};
