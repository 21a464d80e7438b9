#pragma once

#include "dozovov/widgets/zlitebutton.h"
#include "tabs/tab/zdrovcompressmorphsupport.h"

class ZDrovStyleTab;
class ZDrovTabDelegateCloseButton;
class ZOpacityMorphHelp;

/// An entry button of the tab bars that looks like a tab: an icon, a title and a close button that shows on hover.
/// It counts in the settings, under its name, how often it was shown.
class ZDrovFixedTabButton : public ZLiteButton, public ZDrovCompressMorphSupport
{
    Q_OBJECT

public:
    ZDrovFixedTabButton(const QString &name, QWidget *parent, SizeType sizeType);

    void setIconName(const QString &name);
    /// A null pixmap is ignored.
    void setIconPixmap(const QPixmap &pixmap);
    void setCloseButtonDisplayable(bool displayable);
    /// A collapsed button shows its icon only.
    void setCollapsed(bool collapsed);
    bool isCollapsed() const { return m_collapsed; }
    void setTotalShowCount(int count);
    void updateCloseButtonGeometry();

    /// The page type that the style draws it as, or -1.
    virtual int tabType() const { return -1; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void tabHoverChanged(bool hovered);
    void tabCheckChanged(bool checked);
    /// The close button was clicked, and the button is about to delete itself.
    void tabClose();

protected:
    using ZLiteButton::initStyleOption;
    virtual void initStyleOption(ZDrovStyleTab *option) const;

    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

    void updateForMorphing(const QStringList &names) override;
    void morphEndEvent(const QString &name, bool forward) override;

private slots:
    void onCloseBtnClicked();
    void updateWidget() { update(); }

private:
    void setPressed(bool pressed);
    QString settingsKey(const QString &key) const;
    QRect fatCloseButtonRect() const;
    QRect flatCloseButtonRect() const;
    /// The width of the text in the button's font, measured once for each text and font.
    int textWidth() const;

    const QString m_name;
    const QMargins m_extendMargins;
    ZOpacityMorphHelp *const m_opacityMorph;
    ZDrovTabDelegateCloseButton *const m_closeButton;
    bool m_pressed = false;
    bool m_collapsed = false;
    mutable QString m_measuredText;
    mutable QFont m_measuredFont;
    mutable int m_measuredWidth = -1;
};
