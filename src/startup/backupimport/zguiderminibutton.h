#pragma once

#include "dozovov/widgets/zlitethemesupports.h"

#include <QAbstractButton>

/// The one button in the title bar of the backup guide: it minimises the guide, or closes it once the work is done. It
/// acts on its click, Space or Enter, and a screen reader hears it as a push button that it can press.
class ZGuiderMiniButton : public QAbstractButton, public ZLiteThemeSupports
{
    Q_OBJECT

public:
    enum Look { MinimiseLook, CloseLook };

    explicit ZGuiderMiniButton(QWidget *parent = nullptr);

    Look look() const { return m_look; }
    void setLook(Look look);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyName();

    Look m_look = MinimiseLook;
};
