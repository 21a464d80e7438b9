#pragma once

#include "dozovov/core/izaccessiblepress.h"
#include "zlitelabel.h"

// A label that acts as a link: a click, Space or Enter, or a screen reader's press, which hears it as a link, click
// it. With a palette of its own, the Link colour is its hovered colour and the LinkVisited colour its pressed one.
class ZLiteClickableLabel : public ZLiteLabel, public IZAccessiblePress
{
    Q_OBJECT

public:
    // When the text is underlined, or bold.
    enum StyleMode {
        StyleNever = 0,
        StyleAlways = 1,
        StyleOnHover = 2,
    };

    explicit ZLiteClickableLabel(QWidget *parent = nullptr);
    explicit ZLiteClickableLabel(const QString &text, QWidget *parent = nullptr);

    void setUnderlineMode(StyleMode mode);
    void setBoldMode(StyleMode mode);
    // Whether the pointer becomes a hand over the label.
    void setHoverCursorMode(bool on);
    bool isHoverCursorMode() const { return m_hoverCursor; }
    // An inactive label does not change its look under the pointer.
    void setStateActive(bool active);

    void accessiblePress() override;

signals:
    void labelClicked();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    QColor currentTextColor(const QString &state, const QColor &defaultColor) const override;
    QStyle::State textState() const override;
    QFont currentFont() const override;

private:
    void restyle();

    StyleMode m_underline = StyleNever;
    StyleMode m_bold = StyleNever;
    bool m_hoverCursor = false;
    bool m_active = true;
    bool m_pressed = false;
};
