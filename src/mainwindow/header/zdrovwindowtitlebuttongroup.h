#pragma once

#include <QWidget>

class QAbstractButton;

/// The caption buttons at the right end of a header bar.
class ZDrovWindowTitleButtonGroup : public QWidget
{
    Q_OBJECT

public:
    explicit ZDrovWindowTitleButtonGroup(QWidget *parent);

    /// What the window's shadow takes on next to the close button.
    virtual QColor closeButtonBackgroundColor() const { return {}; }
    virtual void setStandaloneButtonsEnabled(bool) {}
    virtual QLayout *buttonLayout() const { return nullptr; }
    QAbstractButton *restoreMaxButton() const;

signals:
    void minBtnClicked();
    void restoreMaxBtnClicked();
    void closeBtnClicked();
    void topBtnClicked();
    void mergeBtnClicked();
    void moreMenuBtnClicked();
    void refreshBtnClicked();
    void closeBtnStateChanged();

protected:
    /// Makes a button whose click emits \a signal.
    template <class Button>
    Button *createButton(void (ZDrovWindowTitleButtonGroup::*signal)())
    {
        auto *button = new Button(this);
        connect(button, &Button::clicked, this, signal);
        return button;
    }
};
