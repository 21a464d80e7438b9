#pragma once

#include "zlitethemesupports.h"
#include "zstyleoptionlitebutton.h"

#include <QAbstractButton>

class QVariantAnimation;

// The library's button: an icon, a text or both on the plate of its theme class. Without a class of
// its own it is flat until the pointer is over it.
class ZLiteButton : public QAbstractButton, public ZLiteThemeSupports
{
    Q_OBJECT

public:
    enum IconPosition {
        IconLeft = 0,
        IconRight = 1,
    };

    // Theme classes for buttons with a text.
    static constexpr char MajorThemeClass[] = "ZLiteButton_Text_Major";
    static constexpr char AssistThemeClass[] = "ZLiteButton_Text_Assist";

    explicit ZLiteButton(QWidget *parent = nullptr, SizeType sizeType = MediumSize);

    void setSpacing(int spacing);
    int spacing() const { return m_spacing; }
    void setIconPosition(IconPosition position);
    IconPosition iconPosition() const { return m_iconPosition; }
    // The corners that are rounded, as ZDrawHelper counts them.
    void setRoundFlags(int flags);
    int roundFlags() const { return m_roundFlags; }

    // Rounds the ends of the plate fully, into a pill or a circle, whatever radius the theme gives.
    void setCapsuleMode(bool on);
    bool isCapsuleMode() const { return m_capsule; }

    // Keeps the pressed look, for as long as the panel that the button opened is up.
    void setClickingStyle(bool on);
    bool hasClickingStyle() const { return m_clickingStyle; }

    void setFocusBorderEnabled(bool enabled);
    // Spins the icon, to show that something is under way.
    void setIconAutoRotatable(bool rotating);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The whole drawing of the button; the style's lite-button element ends here.
    void draw(QPainter *painter, const ZStyleOptionLiteButton &option) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // The toolkit's button takes only Space; one that has the keyboard takes Enter as well, as a dialog's buttons do.
    void keyPressEvent(QKeyEvent *event) override;

    virtual void initStyleOption(ZStyleOptionLiteButton *option) const;
    virtual void drawText(QPainter *painter, const QRect &rect, const ZStyleOptionLiteButton &option) const;
    void drawFocusBorder(QPainter *painter, const ZStyleOptionLiteButton &option) const;
    // A button may draw a mark with its icon.
    virtual void drawIcon(QPainter *painter, const QRect &rect, const ZStyleOptionLiteButton &option) const;

private:
    int plateRadius(const QRect &rect) const;

    SizeType m_sizeType;
    IconPosition m_iconPosition = IconLeft;
    int m_spacing;
    int m_roundFlags = ZDrawHelper::RoundAll;
    bool m_clickingStyle = false;
    bool m_capsule = false;
    bool m_focusBorderEnabled = true;
    QVariantAnimation *m_rotation = nullptr;
};
