#pragma once

#include "dozovov/widgets/zlitebutton.h"

/// The button that marks a temporary login in the header bar; the pointer entering it asks for its menu.
class ZDrovTempLoginWidget : public ZLiteButton
{
    Q_OBJECT

public:
    explicit ZDrovTempLoginWidget(QWidget *parent = nullptr);

    void setShortText(bool shortText);
    QSize sizeHint() const override;

signals:
    void sig_showMenu();

protected:
    void enterEvent(QEvent *event) override;

private:
    bool m_shortText = false;
};
