#pragma once

#include "windowid.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QWidget;
class QWindow;

namespace os {

/// Shows a top-level widget of this process inside a window of another, and takes the keyboard when it is clicked.
class EmbeddedWindow : public QObject
{
    Q_OBJECT

public:
    /// Belongs to the widget.
    explicit EmbeddedWindow(QWidget *widget);
    ~EmbeddedWindow() override;

    /// Moves the widget into the host, fits it and shows it. False when the host is gone.
    bool attach(WindowId host);
    /// Leaves the widget hidden outside any host.
    void detach();
    WindowId host() const;

    /// Gives the widget the size of its host.
    void fit();
    /// Takes the keyboard if the host's top-level window has it: an inactive host is not disturbed. True also when the
    /// widget has it already.
    bool takeFocus();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void releaseHost();

    QWidget *m_widget;
    QPointer<QWindow> m_window;
    std::unique_ptr<QWindow> m_host;
};

} // namespace os
