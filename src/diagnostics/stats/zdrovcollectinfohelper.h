#pragma once

#include <QStringList>

/// Works out how this process was launched.
class ZDrovCollectInfoHelper
{
public:
    /// The numbers are reported.
    enum OpenType : int {
        Undetermined = -1,
        Launcher = 0,
        Automation = 1,
        ExplorerWithFiles = 2,
        OtherWithFiles = 3,
        ExplorerWithoutFiles = 4,
        OtherWithoutFiles = 5,
        ShellExtension = 0x11110000,
        DesktopShortcut = 0x11110001,
        StartMenuShortcut = 0x11110002,
    };

    /// Whether a cloud file was opened through the virtual cloud disk.
    enum VIRTUAL_TYPE : int { NotVirtual = 0, VirtualDisk = 1 };

    struct ProcessInfo
    {
        OpenType openType = Undetermined;
        QString parentProcessName = QStringLiteral("ardo");
        /// The entry point, and a finer one.
        QString from = QStringLiteral("other");
        QString source;
        QString method = QStringLiteral("icon");
        QString trigger = QStringLiteral("straight_click");
        // Of a launch through an office-protocol link
        QString protocolActionType;
        QString protocolFileUrl;
        QString protocolFileHost;
    };

    static ProcessInfo getProcessInfo();
    /// The same for any launch. \a parentName is empty when the parent is unknown.
    static ProcessInfo describeLaunch(const QStringList &arguments, const QString &parentName, bool opensFiles);
};
