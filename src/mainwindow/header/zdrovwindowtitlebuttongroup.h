#pragma once

#include <QWidget>

class QAbstractButton;

/// The caption buttons at the right end of a header bar.
class ZDrovWindowTitleButtonGroup : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    /// What the window's shadow takes on next to the close button.
    virtual QColor closeButtonBackgroundColor() const { return {}; }
    virtual void setStandaloneButtonsEnabled(bool) {}
    virtual QLayout *buttonLayout() const { return nullptr; }
    virtual QAbstractButton *restoreMaxButton() const { return nullptr; }

signals:
    void minBtnClicked();
    void restoreMaxBtnClicked();
    void closeBtnClicked();
    void topBtnClicked();
    void mergeBtnClicked();
    void moreMenuBtnClicked();
    void refreshBtnClicked();
    void closeBtnStateChanged();
};
