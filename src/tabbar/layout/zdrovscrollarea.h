#pragma once

#include <QScrollArea>

class QPropertyAnimation;

/// The flexible area of the tab bar. It asks for the size of its content, can shrink to two narrow tabs, and glides by
/// half a page for each notch of the wheel.
class ZDrovScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    ZDrovScrollArea(QWidget *parent, bool horizontal);

    /// Negative steps lead towards the start.
    void scrollBySteps(int steps);
    /// Scrolls \a item into view, ending a glide that would carry it off again.
    void reveal(QWidget *item);
    bool hasVisibleItem() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    QScrollBar *mainScrollBar() const;
    void ensureScrollAnimation();

    const bool m_horizontal;
    QPropertyAnimation *m_scrollAnimation = nullptr;
    /// What a touch pad or a fine wheel has turned since the last step.
    int m_partialNotch = 0;
};
