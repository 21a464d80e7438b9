#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

// A frameless window that lies over its target widget's window and dims it with its mask colour. A delayed show
// waits a moment first, so that a mask for a short wait never flashes up.
class ZLiteMaskWidget : public QWidget
{
    Q_OBJECT

public:
    ZLiteMaskWidget(QWidget *target, int showDelayMs);

    void setMaskColor(const QColor &color) { m_maskColor = color; }
    QColor maskColor() const { return m_maskColor; }

    void setDelayShow(bool delay) { m_delayShow = delay; }
    bool isDelayShow() const { return m_delayShow; }

    void showMask();
    void hideMask();
    // Shown, or about to show after its delay.
    bool isMaskShowing() const { return isVisible() || m_showTimer.isActive(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showNow();

    QColor m_maskColor = QColor(0, 0, 0, 128);
    bool m_delayShow = false;
    QTimer m_showTimer;
};
