#pragma once

class QString;

/// The entry points of the create-file panel module. Each is null when the module cannot be loaded.
namespace ZCreateFilePanelModuleUtils {

using SetCreatePanelAiInfo = void (*)(const QString &aiInfo);

SetCreatePanelAiInfo getSetCreatePanelAiInfo();

} // namespace ZCreateFilePanelModuleUtils
