/*
 * Supplies the texts, item names and check row that the shared store menu needs, and leaves the
 * building of the items and the handling of clicks to that base class.
 */
#include "zplexafakebtntabmenu.h"

#include "dozovov/theme/zliteui.h"
#include "zplexaclosetipswidget.h"

namespace {
// The widget library's role of a row that reads as a check item.
constexpr int CheckRowRole = 12;
} // namespace

ZPlexaFakeBtnTabMenu::ZPlexaFakeBtnTabMenu(QWidget *parent)
    : ZStoreFakeBtnTabMenu(parent,
                           {tr("close"),
                            tr("No longer the default display (the plexa mall updates the template, picture "
                               "and other materials from time to time)"),
                            "plexaTabMenu_close", "plexaTabMenu_closeForever", "plexaTabMenu_closeForeverTipsWidget"})
{
}

// The base class calls this while it adds its items and sets the row's name, width and text
// afterwards, so only the accessible role is set here.
ZStoreCloseTipsWidget *ZPlexaFakeBtnTabMenu::createCloseTipsRow()
{
    auto *row = new ZPlexaCloseTipsWidget(this);
    row->setProperty(ZLiteUi::Prop_CustomAccessibleRole, CheckRowRole);
    return row;
}
