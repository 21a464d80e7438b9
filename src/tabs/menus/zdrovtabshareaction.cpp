#include "zdrovtabshareaction.h"

#include "dozovov/theme/zlitestyle.h"
#include "util/unimplemented.h"

ZDrovTabShareAction::ZDrovTabShareAction(QWidget *menu, bool)
    : ZLiteSplitMenuAction(menu)
{
    DROV_UNIMPLEMENTED();
    setEnableSubMenuHoverShow(true);
    setLayoutMargins(ZLiteStyle::dpiScaledMargins(0, 0, 5, 0));
    setActionMargins(ZLiteStyle::dpiScaledMargins(10, 6, 10, 6));
    setEnableMainBtnMargin(false);
}
