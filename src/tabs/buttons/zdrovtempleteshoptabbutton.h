#pragma once

#include "zdrovfaketabbutton.h"

/// The template store's entry for the Japanese interface, drawn like a tab, with a close button on hover and a
/// right-click menu that closes it or stops showing it by default.
class ZDrovTempleteShopTabButton : public ZDrovFakeTabButton
{
    Q_OBJECT

public:
    explicit ZDrovTempleteShopTabButton(QWidget *parent);
    ~ZDrovTempleteShopTabButton() override;

    void noLongerShowFromMenu() override;

    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onCloseBtnClicked();
    void popupMenu();
};
