#pragma once

#include "zdrovexport.h"

#include <QString>
#include <QVariant>

#include <functional>

class QWidget;

/// The entry points of the optional create-file panel module, which the shell does not link. The module is sought
/// once per process and accepted only when its version record has the expected major version; each getter loads it
/// on demand and hands back its entry, empty when the module or the entry is missing.
class ZDROV_EXPORT ZCreateFilePanelModuleUtils
{
public:
    struct ModuleVersion
    {
        quint32 major = 0;
        quint32 minor = 0;
        quint32 patch = 0;
    };

    using SetCreatePanelAiInfo = void (*)(const QString &aiInfo);
    using PrepareCreatePanelWithAI = void (*)();
    using CreateFilePanel = std::function<QWidget *(bool companyAccount, const QString &entrance, QWidget *parent,
                                                    const QVariantMap &params)>;
    using CreateNewMenuWidget = std::function<QWidget *(bool companyAccount, const QString &entrance, QWidget *parent)>;
    using CreateAndOpenOnlineDocsByAppName =
        std::function<bool(const QString &, const QString &, const QString &, const QString &)>;
    using IsUsingCreatePanelToolStyle = std::function<bool()>;

    /// The accepted module's library, or empty; found on the first call and kept for the process.
    static QString modulePath();

    static CreateAndOpenOnlineDocsByAppName getCreateAndOpenOnlineDocsByAppName();
    static CreateFilePanel getCreateFilePanel();
    static CreateNewMenuWidget getCreateNewMenuWidget();
    static IsUsingCreatePanelToolStyle getIsUsingCreatePanelToolStyle();
    static PrepareCreatePanelWithAI getPrepareCreatePanelWithAI();
    static SetCreatePanelAiInfo getSetCreatePanelAiInfo();

    /// Three numbers separated by "." with empty parts dropped; any other count gives 0.0.0.
    static ModuleVersion parseVersion(const QString &text);
    /// The first line of a version file; 0.0.0 when it is missing or unreadable.
    static ModuleVersion readVersionFile(const QString &fileName);
    /// The library in \a dir when the module's version record has the expected major version, else empty.
    static QString checkModuleDir(const QString &dir);
};
