#include "spokenname.h"

#include "dozovov/theme/zliteui.h"

#include <QWidget>

namespace dozovov {

void setSpokenName(QWidget *widget, const QString &name)
{
    if (!widget)
        return;
    widget->setProperty(ZLiteUi::Prop_TabFocusText, name);
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

void setSpokenRole(QWidget *widget, QAccessible::Role role)
{
    if (widget)
        widget->setProperty(ZLiteUi::Prop_CustomAccessibleRole, int(role));
}

} // namespace dozovov
