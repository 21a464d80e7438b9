#pragma once

#include "zlitethemesupports.h"

#include <QDialog>

#include <optional>

class QFrame;
class QVBoxLayout;

// A frameless dialog: a rounded, themed frame that holds the content, with a shadow around it.
class ZLiteDialog : public QDialog, public ZLiteThemeSupports
{
    Q_OBJECT

public:
    explicit ZLiteDialog(QWidget *parent = nullptr);

    QFrame *getFrame() const { return m_frame; }
    // In device pixels. The frame grows beyond this size when its content needs more.
    void setFrameSize(const QSize &size);
    // Whether the dialog can be dragged by its top part.
    void setTitleHitTest(bool on);

    int borderRadius() const;
    // The room around the frame; none where windows cannot be translucent.
    virtual QMargins shadowMargins() const;
    // Takes up a change of shadowMargins().
    void resetContentsMargins();

    void setVisible(bool visible) override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

    QVBoxLayout *mainLayout() const { return m_mainLayout; }
    void fitToContent();

private:
    QFrame *m_frame;
    QVBoxLayout *m_mainLayout;
    QSize m_frameSize;
    bool m_translucent;
    bool m_titleHitTest = false;
    std::optional<QPoint> m_dragOffset;
};
