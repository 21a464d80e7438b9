#pragma once

#include "dozovov/widgets/zlitemaskwidget.h"
#include "tabs/tab/zdrovmorphsupport.h"

#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include <functional>

class ZDrovMainWindow;
class ZDrovToggleModeLoadingTip;

/// Covers a main window while a document switches into or out of the collaborative mode: a frozen picture of the
/// window under a dark layer that fades in, and a tip with a spinning ring. While it shows, the window takes no input
/// and its shortcuts are off. Its owner takes it down when the switch is done; otherwise it goes by itself after a
/// safety delay.
class ZDrovToggleModeLoadingMask : public ZLiteMaskWidget, private ZDrovMorphSupport
{
    Q_OBJECT

public:
    explicit ZDrovToggleModeLoadingMask(QWidget *parent);
    ~ZDrovToggleModeLoadingMask() override;

    /// Builds the picture of the window, then calls \a done; every way out calls it once.
    void prepare(std::function<void()> done);
    void updateTipText(int mode, const QString &text);
    QString tipText() const;
    /// Starts the safety delay, after which the mask hides itself.
    void delayedHide();
    void setDelayHideInterval(const int &milliseconds);
    /// The safety delay while it runs, else -1.
    int runningDelayHideInterval() const { return m_delayHideTimer.isActive() ? m_delayHideTimer.interval() : -1; }
    void hideLoadingMask(const QString &reason);

    const QPixmap &snapshot() const { return m_snapshot; }
    void setVisible(bool visible) override;

public slots:
    void onTimeoutDelayHide();

signals:
    void beforeHide(const QString &reason);
    void timeout();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void updateForMorphing(const QStringList &names) override;

private:
    ZDrovMainWindow *relativeMainWindow() const;
    /// The window with \a document, the picture of the current page's own window, painted in.
    QPixmap windowPicture(ZDrovMainWindow *window, const QImage &document) const;
    void lockWindow(ZDrovMainWindow *window);
    void unlockWindow(ZDrovMainWindow *window);
    void layOutTip();

    ZDrovToggleModeLoadingTip *m_tip;
    QPixmap m_snapshot;
    QPoint m_documentPosition;
    double m_overlayFactor = 0.0;
    /// -1: nothing to restore; 1: the shortcuts were on when the mask showed.
    int m_savedShortcutState = -1;
    /// The window that the mask has disabled, until it enables it again.
    QPointer<ZDrovMainWindow> m_lockedWindow;
    QTimer m_delayHideTimer;
};
