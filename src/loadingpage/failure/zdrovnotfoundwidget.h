#pragma once

#include <QWidget>

class ZDrovSubPage;

/// Tells that the file of a document to be recovered is gone.
class ZDrovNotFoundWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ZDrovNotFoundWidget(QWidget *parent);

    void ensureShown();
    void notifyClientFocusNavigate(int key);

signals:
    void subPageActivated(ZDrovSubPage *subPage);
};
