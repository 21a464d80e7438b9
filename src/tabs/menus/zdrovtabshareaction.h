#pragma once

#include "dozovov/widgets/zlitesplitmenuaction.h"

/// The share item of a tab menu: a main button, and an arrow that leads to the ways of sharing.
class ZDrovTabShareAction : public ZLiteSplitMenuAction
{
    Q_OBJECT

public:
    /// Without \a withSubMenu the caller supplies the arrow and its menu.
    ZDrovTabShareAction(QWidget *menu, bool withSubMenu);
};
