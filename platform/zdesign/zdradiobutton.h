/*
 * Adds an optional wrapping mode to the radio button; until it is turned on, the size hint and the
 * painting are the base class's.
 */
#pragma once

#include <QRadioButton>

namespace zd {

// A radio button whose text can take several lines.
class ZDRadioButton : public QRadioButton
{
    Q_OBJECT

public:
    using QRadioButton::QRadioButton;

    void setWordWrap(bool wrap);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    // Clicks count anywhere in the widget, including on the wrapped lines below the indicator.
    bool hitButton(const QPoint &position) const override { return rect().contains(position); }

private:
    int textIndent() const;
    int firstLineTop() const;

    bool m_wrap = false;
};

} // namespace zd
