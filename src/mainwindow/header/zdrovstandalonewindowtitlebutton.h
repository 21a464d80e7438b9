#pragma once

#include "zdrovwindowtitlebutton.h"

/// A caption button that only the header bar of a standalone window has.
class ZDrovStandAloneWindowTitleButton : public ZDrovWindowTitleButton
{
    Q_OBJECT

protected:
    ZDrovStandAloneWindowTitleButton(QWidget *parent, const char *spyName);

    bool event(QEvent *event) override;
    void initStyleOption(ZDrovStyleOptionWindowTitleButton *option) const override;
};

/// Shows the document's information pane while it is hovered or has the keyboard focus.
class ZDrovInfoStandAloneWindowButton : public ZDrovStandAloneWindowTitleButton
{
    Q_OBJECT

public:
    explicit ZDrovInfoStandAloneWindowButton(QWidget *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override { QAbstractButton::mouseMoveEvent(event); }

private:
    void popupPane(bool byKeyboard);
};

class ZDrovRefreshStandAloneWindowButton : public ZDrovStandAloneWindowTitleButton
{
    Q_OBJECT

public:
    explicit ZDrovRefreshStandAloneWindowButton(QWidget *parent);
};

class ZDrovMoreMenuStandAloneWindowButton : public ZDrovStandAloneWindowTitleButton
{
    Q_OBJECT

public:
    explicit ZDrovMoreMenuStandAloneWindowButton(QWidget *parent);
};

/// Keeps the window on top of the others.
class ZDrovTopStandAloneWindowButton : public ZDrovStandAloneWindowTitleButton
{
    Q_OBJECT

public:
    explicit ZDrovTopStandAloneWindowButton(QWidget *parent);

    void setTopOn();
    void setTopOff();
};

/// Merges the window back into a tabbed one.
class ZDrovMergeStandAloneWindowButton : public ZDrovStandAloneWindowTitleButton
{
    Q_OBJECT

public:
    explicit ZDrovMergeStandAloneWindowButton(QWidget *parent);

protected:
    void mouseMoveEvent(QMouseEvent *event) override { QAbstractButton::mouseMoveEvent(event); }
};
