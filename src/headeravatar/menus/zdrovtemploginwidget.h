#pragma once

#include "dozovov/core/izaccessiblemenu.h"
#include "dozovov/core/izaccessiblepress.h"
#include "dozovov/widgets/zlitebutton.h"

/// The button that marks a temporary login in the header bar; the pointer entering it asks for its menu. Its click does
/// nothing: a screen reader is offered the menu alone.
class ZDrovTempLoginWidget : public ZLiteButton, public IZAccessiblePress, public IZAccessibleMenu
{
    Q_OBJECT

public:
    explicit ZDrovTempLoginWidget(QWidget *parent = nullptr);

    void setShortText(bool shortText);
    QSize sizeHint() const override;

    bool canAccessiblePress() const override { return false; }
    void accessiblePress() override {}
    void accessibleShowMenu() override { emit sig_showMenu(); }

signals:
    void sig_showMenu();

protected:
    void enterEvent(QEvent *event) override;
    // Down opens the menu, as Enter and Space do through the click.
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_shortText = false;
};
