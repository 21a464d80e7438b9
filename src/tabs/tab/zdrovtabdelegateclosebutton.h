#pragma once

#include "dozovov/widgets/zlitebutton.h"

/// The close button of a tab or a tab-like button; on a locked tab it shows the lock. It follows its parent's signals
/// tabCheckChanged(), tabLockChanged() and tabHoverChanged(), as far as the parent has them.
class ZDrovTabDelegateCloseButton : public ZLiteButton
{
    Q_OBJECT

public:
    ZDrovTabDelegateCloseButton(QWidget *parent, bool followHover);

    /// False keeps the button hidden, whatever else holds.
    void setDisplayable(bool displayable);
    bool dispalyable() const { return m_displayable; }

    void setVisible(bool visible) override;
    virtual void updateIcon();
    virtual void updateVisible();

signals:
    /// The request to close; a locked tab's button never makes it.
    void btnClicked(bool checked);

protected:
    bool isTabChecked() const { return m_tabChecked; }
    bool isTabLocked() const { return m_tabLocked; }
    bool isTabHovered() const { return m_tabHovered; }
    virtual void updateTriggerAble() {}

private slots:
    void onBtnClicked(bool checked);
    void onTabCheckChanged(bool checked);
    void onTabLockedChanged(bool locked);
    void onTabHoverChanged(bool hovered);

private:
    QString iconName() const;
    void updateFocusPolicy();

    bool m_displayable = true;
    bool m_tabChecked = false;
    bool m_tabLocked = false;
    bool m_tabHovered = false;
};
