#pragma once

#include <QWidget>

class ZDrovNotFoundFileCenterWidget;
class ZDrovSubPage;

/// Tells that the file of a document to be recovered is gone.
class ZDrovNotFoundWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ZDrovNotFoundWidget(QWidget *parent);

    void ensureShown();
    void notifyClientFocusNavigate(int key);

    QSize minimumSizeHint() const override { return {0, 0}; }

signals:
    void subPageActivated(ZDrovSubPage *subPage);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _initPage();

    ZDrovNotFoundFileCenterWidget *m_centerWidget = nullptr;
};
