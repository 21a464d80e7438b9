#pragma once

#include "dozovov/app/zdevicedependent.h"
#include "style/metrics/zdrovstyle.h"

#include <QAbstractButton>
#include <QPointer>

class ZDrovMainWindow;

/// A caption button of a main window, drawn by the shell's style.
class ZDrovWindowTitleButton : public QAbstractButton, public ZDeviceDependent
{
    Q_OBJECT

public:
    QSize sizeHint() const override;
    void resetDeviceDependentResources() override;

signals:
    /// The button may look different now.
    void stateChanged();

protected:
    ZDrovWindowTitleButton(QWidget *parent, const char *spyName, ZDrovStyle::ZSizeMetric sizeMetric,
                           QStyle::ControlElement element);

    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    /// A pressed button keeps its pressed look when the pointer leaves it.
    void mouseMoveEvent(QMouseEvent *) override {}

    virtual void initStyleOption(ZDrovStyleOptionWindowTitleButton *option) const;
    /// \a name stands for the icon's normal, hover, pressed and disabled forms.
    void setIconName(const QString &name);
    ZDrovMainWindow *mainWindow() const;
    bool isWindowMaximized() const;
    static bool isTouchInput();

private:
    const QPointer<ZDrovMainWindow> m_mainWindow;
    const ZDrovStyle::ZSizeMetric m_sizeMetric;
    const QStyle::ControlElement m_element;
    QString m_iconNames;
    QIcon m_icon;
};

class ZDrovCloseButton : public ZDrovWindowTitleButton
{
    Q_OBJECT

public:
    explicit ZDrovCloseButton(QWidget *parent);
};

class ZDrovMinButton : public ZDrovWindowTitleButton
{
    Q_OBJECT

public:
    explicit ZDrovMinButton(QWidget *parent);
};

/// Offers to maximise the window, or to restore it while it is maximised.
class ZDrovRestoreMaxButton : public ZDrovWindowTitleButton
{
    Q_OBJECT

public:
    explicit ZDrovRestoreMaxButton(QWidget *parent);

    void resetDeviceDependentResources() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void followWindowState();
};
