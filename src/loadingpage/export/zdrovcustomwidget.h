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

    /// Once, before ensureLayout().
    void setCenterWidget(ZDrovCustomCenterWidgetBase *widget);
    void ensureLayout();

signals:
    void subPageActivated(ZDrovSubPage *subPage);

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    /// Shows the state of a file that is still being produced again.
    void onSubPageActivated(ZDrovSubPage *subPage);

private:
    ZDrovCustomCenterWidgetBase *m_centerWidget = nullptr;
};
