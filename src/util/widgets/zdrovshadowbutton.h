#pragma once

#include <QAbstractButton>
#include <QStyle>

class ZDrovStyleOptionShadowButton;

// A button that the shell's style draws inside a soft shadow. The shadow's margin takes no clicks.
class ZDrovShadowButton : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr auto StyleElement = QStyle::ControlElement(QStyle::CE_CustomBase + 0x0800000A);

    explicit ZDrovShadowButton(QWidget *parent = nullptr);

    void setShadowThickness(int thickness);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

    virtual void initStyleOption(ZDrovStyleOptionShadowButton *option) const;

private:
    int m_shadowThickness = 0;
    bool m_hovered = false;
};
