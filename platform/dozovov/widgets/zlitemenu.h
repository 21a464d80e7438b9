#pragma once

#include "zlitethemesupports.h"

#include <QMenu>

// A menu that the style draws from the theme, with rounded corners where the desktop can show them.
class ZLiteMenu : public QMenu, public ZLiteThemeSupports
{
    Q_OBJECT

public:
    enum DropShadowType {
        NoShadow = 0,
        SystemShadow = 1,
        ThemedShadow = 2,
    };

    explicit ZLiteMenu(QWidget *parent = nullptr, DropShadowType shadow = ThemedShadow);

    void applyMenuItemTheme(const QString &themeClass);

    using QMenu::exec;
    using QMenu::popup;
    // Where the menu does not fit below `position`, it opens above `keepClear` instead of covering it, as far from its
    // top as it would have stood from its bottom.
    void popup(const QPoint &position, const QRect &keepClear);
    QAction *exec(const QPoint &position, const QRect &keepClear);

protected:
    bool event(QEvent *event) override;

    // Prepares the menu's window; runs once, before it is first shown.
    virtual void polishStylize();

private:
    QPoint clearOf(const QPoint &position, const QRect &keepClear);

    DropShadowType m_shadow;
};
