#pragma once

#include <QWidget>

class ZDrovArdoPage;

/// The newer-style page for a crashed document process.
class ZExceptionCrashWidgetAdapter : public QWidget
{
    Q_OBJECT

public:
    explicit ZExceptionCrashWidgetAdapter(ZDrovArdoPage *page, QWidget *parent = nullptr);

    void fillProperties(bool newCrash);
    void focusExceptionWidget(int direction);
};
