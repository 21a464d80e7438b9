/*
 * Declares a standalone window's button row and gives its owner typed access to the buttons, for
 * setting them up or showing and hiding them. The group is the Qt parent of the buttons and
 * deletes them, so callers must not.
 */
#pragma once

#include "zdrovstandalonewindowtitlebutton.h"
#include "zdrovwindowtitlebuttongroup.h"

/// The caption buttons of a standalone window: those of its document, then those of the window.
class ZWindowTitleStandAloneWindowButtonGroup : public ZDrovWindowTitleButtonGroup
{
    Q_OBJECT

public:
    explicit ZWindowTitleStandAloneWindowButtonGroup(QWidget *parent);

    ZDrovInfoStandAloneWindowButton *infoButton() const { return m_info; }
    ZDrovRefreshStandAloneWindowButton *refreshButton() const { return m_refresh; }
    ZDrovMoreMenuStandAloneWindowButton *moreButton() const { return m_more; }
    ZDrovTopStandAloneWindowButton *topButton() const { return m_top; }
    ZDrovMergeStandAloneWindowButton *mergeButton() const { return m_merge; }
    ZDrovMinButton *minButton() const { return m_minimize; }
    ZDrovCloseButton *closeButton() const { return m_close; }

    void setStandaloneButtonsEnabled(bool enable) override;

protected:
    // Receives the events of the refresh, more and information buttons.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateSeparatorVisibility();

    // Const pointers set in the initialiser list, in this order; they hold for the group's
    // lifetime.
    ZDrovInfoStandAloneWindowButton *const m_info;
    ZDrovRefreshStandAloneWindowButton *const m_refresh;
    ZDrovMoreMenuStandAloneWindowButton *const m_more;
    ZDrovTopStandAloneWindowButton *const m_top;
    ZDrovMergeStandAloneWindowButton *const m_merge;
    ZDrovMinButton *const m_minimize;
    // Has no getter here; restoreMaxButton() of the base class finds it.
    ZDrovRestoreMaxButton *const m_maximize;
    ZDrovCloseButton *const m_close;
    // Created in the constructor body, hence not const.
    QWidget *m_separator = nullptr;
};
