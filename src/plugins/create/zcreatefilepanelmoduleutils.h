#pragma once

#include <QVariant>

#include <functional>

class QWidget;

/// The entry points of the create-file panel module. Each is null when the module cannot be loaded.
namespace ZCreateFilePanelModuleUtils {

using SetCreatePanelAiInfo = void (*)(const QString &aiInfo);
using PrepareCreatePanelWithAI = void (*)();
using CreateFilePanel =
    std::function<QWidget *(bool companyAccount, const QString &entrance, QWidget *parent, const QVariantMap &params)>;
using CreateNewMenuWidget = std::function<QWidget *(bool companyAccount, const QString &entrance, QWidget *parent)>;
using CreateAndOpenOnlineDocsByAppName =
    std::function<bool(const QString &, const QString &, const QString &, const QString &)>;

CreateFilePanel getCreateFilePanel();
CreateNewMenuWidget getCreateNewMenuWidget();
CreateAndOpenOnlineDocsByAppName getCreateAndOpenOnlineDocsByAppName();
SetCreatePanelAiInfo getSetCreatePanelAiInfo();
PrepareCreatePanelWithAI getPrepareCreatePanelWithAI();

} // namespace ZCreateFilePanelModuleUtils
