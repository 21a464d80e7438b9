#include "zplexafakebtntabmenu.h"

#include "dozovov/theme/zliteui.h"
#include "zplexaclosetipswidget.h"

namespace {
// The widget library's role of a row that reads as a check item.
constexpr int CheckRowRole = 12;
} // namespace

ZPlexaFakeBtnTabMenu::ZPlexaFakeBtnTabMenu(QWidget *parent)
    : ZStoreFakeBtnTabMenu(parent,
                           {"plexaTabMenu_close", "plexaTabMenu_closeForever", "plexaTabMenu_closeForeverTipsWidget"})
{
}

ZStoreCloseTipsWidget *ZPlexaFakeBtnTabMenu::createCloseTipsRow()
{
    auto *row = new ZPlexaCloseTipsWidget(this);
    row->setProperty(ZLiteUi::Prop_CustomAccessibleRole, CheckRowRole);
    return row;
}
