/*
 * Finds the suite's desktop entry and reads from its Icon key which icon variant it shows.
 */
#include "zfastlinkhelper.h"
#include "os/inifile.h"

#include <QStandardPaths>

namespace dozovov {

QString ZFastLinkHelper::getFastLinkPath()
{
    const QString name = "Tolvane.Rizoze.ZDrovane.desktop";
    const QString onDesktop = QStandardPaths::locate(QStandardPaths::DesktopLocation, name);
    // The entry on the desktop wins; the application menu is searched only when the desktop has
    // none.
    return onDesktop.isEmpty() ? QStandardPaths::locate(QStandardPaths::ApplicationsLocation, name) : onDesktop;
}

QString ZFastLinkHelper::getCurrentAppIcon(const QString &linkPath)
{
    const QString prefix = "Tolvane.Rizoze.ZDrovane-";
    const QString icon = os::readIniFile(linkPath).values.value("Desktop Entry/Icon").toString();
    return icon.startsWith(prefix) ? icon.mid(prefix.size()) : NormalIcon;
}

} // namespace dozovov
