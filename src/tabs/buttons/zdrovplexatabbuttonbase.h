#pragma once

#include "dozovov/widgets/zlitebutton.h"
#include "tabs/tab/zdrovcompressmorphsupport.h"

#include <QMargins>

class ZDrovTabDelegateCloseButton;
class ZOpacityMorphHelp;

/// A button of the template store that looks like a tab: icon, title, and a close button on hover.
class ZDrovPlexaTabButtonBase : public ZLiteButton, public ZDrovCompressMorphSupport
{
    Q_OBJECT

public:
    explicit ZDrovPlexaTabButtonBase(QWidget *parent);
    ~ZDrovPlexaTabButtonBase() override;

    /// The click action; the controller runs it when the bar reports a click.
    virtual void handleClicked() {}
    virtual void init(const QString &text);

    bool isHovered() const;
    /// A collapsed button shows its icon only.
    bool isCollapsed() const;
    void setCollapsed(bool collapsed);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void updateForMorphing(const QStringList &names) override;

signals:
    void tabHoverChanged(bool hovered);
    void tabCheckChanged(bool checked);
    void tabButtonClosed();

public slots:
    virtual void popupMenu(const QPoint &globalPos);
    virtual void onCloseBtnClicked();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void updateCloseButtonGeometry();

    bool m_pressed = false;
    bool m_collapsed = false;
    /// A menu item closed the button; it goes once the menu has ended.
    bool m_closedByMenu = false;
    QMargins m_extendMargins;
    ZOpacityMorphHelp *m_opacityMorph = nullptr;
    ZDrovTabDelegateCloseButton *m_closeButton = nullptr;
    bool m_menuShown = false;
    QString m_text;
    /// Passed to the store's page; empty means "ardotab".
    QString m_entrance;
    bool m_hovered = false;
};
