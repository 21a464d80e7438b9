#pragma once

#include "dozovov/widgets/zliteclickablelabel.h"

/// A message line of a tip group. With the fixed colour, it keeps its palette's text colour whatever the pointer does.
/// Its click, its keys and a screen reader's press are the line's left-button click, which its group takes while the
/// line is clickable.
class ZLiteTipLabel : public ZLiteClickableLabel
{
    Q_OBJECT

public:
    explicit ZLiteTipLabel(QWidget *parent = nullptr);

    void setFixedColor(bool fixed) { m_bFixedColor = fixed; }
    bool isFixedColor() const { return m_bFixedColor; }

    bool canAccessiblePress() const override;

signals:
    void labelLeftButonClicked();
    void labellMouseHoverStateChanged(bool hovered);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    QColor currentTextColor(const QString &state, const QColor &defaultColor) const override;

private:
    bool m_bFixedColor = false;
};
