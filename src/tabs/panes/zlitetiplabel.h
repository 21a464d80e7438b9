#pragma once

#include "dozovov/widgets/zliteclickablelabel.h"

/// A message line of a tip group. With the fixed colour, it keeps its palette's text colour whatever the pointer does.
class ZLiteTipLabel : public ZLiteClickableLabel
{
    Q_OBJECT

public:
    explicit ZLiteTipLabel(QWidget *parent = nullptr);

    void setFixedColor(bool fixed) { m_bFixedColor = fixed; }
    bool isFixedColor() const { return m_bFixedColor; }

signals:
    void labelLeftButonClicked();
    void labellMouseHoverStateChanged(bool hovered);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    QColor currentTextColor(const QString &state, const QColor &defaultColor) const override;

private:
    bool m_bFixedColor = false;
};
