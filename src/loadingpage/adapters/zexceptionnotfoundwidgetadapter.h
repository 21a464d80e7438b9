#pragma once

#include <QWidget>

class ZDrovArdoPage;
class ZDrovSubPage;

/// The newer-style page for a document whose file is gone.
class ZExceptionNotFoundWidgetAdapter : public QWidget
{
    Q_OBJECT

public:
    explicit ZExceptionNotFoundWidgetAdapter(ZDrovArdoPage *page, QWidget *parent = nullptr);

    void updateFromPage();
    void onSubPageActivated(ZDrovSubPage *subPage);
    void focusExceptionWidget(int direction);
};
