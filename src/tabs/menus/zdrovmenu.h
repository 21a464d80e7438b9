#pragma once

#include "dozovov/widgets/zlitemenu.h"

/// The base of every pop-up menu of the shell.
class ZDrovMenu : public ZLiteMenu
{
    Q_OBJECT

public:
    explicit ZDrovMenu(QWidget *parent = nullptr, DropShadowType shadow = ThemedShadow);

    /// Appends the items that this kind of menu has whoever fills it.
    void loadDefaults() { doLoadDefaults(); }

protected:
    virtual void doLoadDefaults() {}
};
