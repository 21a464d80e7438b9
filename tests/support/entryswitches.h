#pragma once

#include <QJsonObject>

namespace test {

/// The switches of the tab bars' entry buttons, each on, but for the feedback server's address and the account kit's
/// switch, which a caller adds where it wants them.
inline QJsonObject entryButtonSwitches()
{
    return {
        {"PDFDrovNewTabBtnUsingSplittedStyle", true},
        {"CrossTerminalBtn", true},
        {"StartpageAppMarket", true},
        {"InitMobileBtn", true},
        {"BetaSetting", true},
        {"CommonFeedback", true},
        {"OmbrelDockEntryVisible", QJsonObject{{"support", true}, {"defaultVisible", true}}},
        {"OmbrelDockEntrance", true},
        {"SwitchWebIMDockPanel", true},
        {"TemplateLibFixedTab", true},
        {"TempleteShop", QJsonObject{{"value", 1}}},
        {"DrovPlexaTabButton", true},
        {"AutoOpenEduWorkbench", true},
        {"ArdoGovAffairsEntry", true},
        {"ArdoCuravelEntry", true},
        {"CompanyTabButton", QJsonObject{{"allowNonCompanyAccount", true}}},
        {"Account", true},
    };
}

} // namespace test
