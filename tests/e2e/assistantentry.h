#pragma once

#include "support/remoteconfig.h"

#include <QJsonObject>
#include <QString>

namespace test {

/// The AI assistant's entry of a tab bar, which a signed-in account is offered, and the panel that it opens.
inline const QString AssistantEntry = QStringLiteral("ombrelPanel");
inline const QString AssistantPanel = QStringLiteral("ZServiceDockPanel");

/// The switches that offer the assistant's entry to a signed-in account, shown at first.
inline QJsonObject assistantSwitches()
{
    return {{"Account", true},
            {"AccountSDK", true},
            {"OmbrelDockEntrance", true},
            {"OmbrelDockEntryVisible", QJsonObject{{"support", true}, {"defaultVisible", true}}}};
}

/// The remote configuration of the assistant's entry that the 2024 bar asks for: shown, and supported.
inline void writeAssistantConfiguration()
{
    constexpr qint64 AssistantProject = 128;
    constexpr qint64 AssistantModule = 65657;
    writeRemoteGroup(AssistantModule, {{"isVisible", true}, {"isSupport", true}}, AssistantProject);
}

} // namespace test
