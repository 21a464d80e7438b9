#pragma once

#include "dozovov/widgets/zlitethemesupports.h"

#include <QPushButton>

namespace zd {

// A push button in one of the design's three looks. It paints itself, so a style sheet does not change it.
class ZDButton : public QPushButton, public ZLiteThemeSupports
{
    Q_OBJECT

public:
    enum ButtonType {
        Primary = 0,
        Secondary = 1,
        // No plate until the pointer is over it: a link, or a lone icon.
        Light = 2,
    };

    // 24, 28 and 32 design units high.
    enum ButtonSize {
        Small = 0,
        Medium = 1,
        Large = 2,
    };

    explicit ZDButton(QWidget *parent = nullptr);
    explicit ZDButton(const QString &text, QWidget *parent = nullptr);

    void setButtonType(ButtonType type);
    ButtonType buttonType() const { return m_type; }
    void setButtonSize(ButtonSize size);
    // Gives the text of a button that is not primary the colour of a link.
    void setHighlight(bool highlight);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSize contentSize() const;

    ButtonType m_type = Secondary;
    ButtonSize m_size = Medium;
    bool m_highlight = false;
};

using ZDAbstractButton = ZDButton;

} // namespace zd
