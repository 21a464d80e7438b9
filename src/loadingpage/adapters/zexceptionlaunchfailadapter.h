#pragma once

#include <QWidget>

class ZDrovArdoPage;

/// The newer-style page for a document process that did not start.
class ZExceptionLaunchFailAdapter : public QWidget
{
    Q_OBJECT

public:
    explicit ZExceptionLaunchFailAdapter(ZDrovArdoPage *page, QWidget *parent = nullptr);

    void fillProperties();
    void focusExceptionWidget(int direction);
};
