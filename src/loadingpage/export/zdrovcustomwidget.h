#pragma once

#include <QWidget>

class ZDrovCustomCenterWidgetBase;
class ZDrovSubPage;

/// Fills a document page and shows one widget in its centre.
class ZDrovCustomWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ZDrovCustomWidget(QWidget *parent);

    void setCenterWidget(ZDrovCustomCenterWidgetBase *widget);
    void ensureLayout();

signals:
    void subPageActivated(ZDrovSubPage *subPage);
};
