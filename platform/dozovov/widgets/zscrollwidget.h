#pragma once

#include <QWidget>

class QBoxLayout;
class ZScrollWidgetArrow;
class ZxGestureSink;

// Shows one widget through a frame. It asks for the size of that content, and where it gets less than the content's
// minimum, two arrows appear that scroll it.
class ZScrollWidget : public QWidget
{
    Q_OBJECT

public:
    // `margin` lies before the backward arrow. The widget takes `content` over.
    ZScrollWidget(Qt::Orientation orientation, bool scrollsByWheel, QWidget *parent, QWidget *content, int margin = 0);

    Qt::Orientation orientation() const { return m_orientation; }
    QWidget *contentWidget() const { return m_content; }
    QWidget *frame() const { return m_frame; }
    ZScrollWidgetArrow *prevArrowWidget() const { return m_prevArrow; }
    ZScrollWidgetArrow *nextArrowWidget() const { return m_nextArrow; }
    // Null unless the widget takes gestures.
    ZxGestureSink *gestureSink() const;

    // Where a layout of the subclass's own is to put the arrows.
    QPoint arrowWidgetOffset() const { return m_arrowOffset; }
    void setArrowWidgetOffset(const QPoint &offset);
    bool getArrorwVisibleState() const { return m_arrowsShown; }
    // While off, the arrows stay as they are, whatever the content does.
    void setEnableUpdateArrowVisible(bool enable) { m_updatesArrows = enable; }
    void checkArrowDisplay();

    // Where the content starts, seen from the start of the frame: 0 or less.
    int position() const { return m_position; }
    virtual void scrollTo(int position);
    void ensureWidgetVisible(QWidget *widget);

    // Follows a change of the content's size hints.
    void updateLayout();
    // Follows a change of the content's size.
    void updateFrameGeomtry();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void scrollStateChanged(bool arrowsShown);

protected:
    // The arrows and the frame go into `layout`.
    ZScrollWidget(Qt::Orientation orientation, bool scrollsByWheel, QWidget *parent, QWidget *content,
                  QBoxLayout *layout, int margin);

    // Gives the content the size that suits the frame.
    virtual void syncContentSize();

    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    int extent(const QSize &size) const { return m_orientation == Qt::Horizontal ? size.width() : size.height(); }
    // From left to right, or back again.
    QRect mirrored(const QRect &rect, const QWidget *within) const;
    void scrollBy(int distance) { scrollTo(m_position + distance); }

    const Qt::Orientation m_orientation;
    const bool m_scrollsByWheel;
    const int m_margin;
    ZScrollWidgetArrow *const m_prevArrow;
    QWidget *const m_frame;
    ZScrollWidgetArrow *const m_nextArrow;
    QWidget *const m_content;
    QPoint m_arrowOffset;
    int m_position = 0;
    bool m_arrowsShown = false;
    bool m_updatesArrows = true;
    bool m_checkingArrows = false;
};
