#pragma once

#include <QStringList>

// What the product is called, which edition this is and how it runs.
namespace zrt {

enum ComponentType {
    ComponentWriter = 0,
    ComponentSpreadsheet = 1,
    ComponentPresentation = 2,
    ComponentPdf = 3,
    ComponentShell = 4,
    ComponentOfd = 5,
};

QString organization();
QString productName();
// The version in the settings' path, "6.0"; info::version() is that of the build.
QString productVersion();
QString appName();

// The component that the application name stands for; the shell for any other name.
ComponentType componentType();
// "ardo", "calq", "slyd", "pdf", "ardooffice" or "ofd"; empty for any other number.
QString componentTypeName(int type);

// Whether the process runs under a leak detector.
bool isVldTurnedOn();

namespace product {

// A registry key that overrides a function switch: Software/<company>/<product>/<subKeys...>.
struct ZRTRegInfo
{
    QString company;
    QString product;
    QStringList subKeys;
};

// A function switch is set in the switch files like a named one, but has a default of its own.
// A value of its name in the record's key comes first.
bool getFuncSwitchState(const QString &name, bool defaultValue, const ZRTRegInfo &info = {});
bool getFuncRegSwitchState(const QString &name, bool defaultValue, const ZRTRegInfo &info);

// Each component runs in windows of its own. The mode is fixed at its first use unless read again.
bool isIndependentMode(bool readAgain = false);
// The shell lives in the document's process and has no frame of its own.
bool isDrovShelllessMode(bool readAgain = false);
// Either of the two.
bool isIndependentModeEx();

bool isClassicUI();
bool isAppStore();
bool isDeveloperChannel();
bool isDisableGlobalInfocollect();
bool isEnableMultiLang();
bool isMacAutoTest();
// Whether the cloud drive is mounted as a folder of the file system.
bool isWin10ArdoDriveModeOn();

// The display text of a brand key such as "BrandArdoOffice".
QString brandLogoString(const QString &key);
QString getArdoDriveDisplayName();
QString zalName();
QString distribNumber();
// A configured address by name; empty when there is none, and for one on this machine that the user's running cloud
// service does not hold now (see zrt/origins.h). A caller that can wait for a service that is coming up asks again
// once it is there.
QString serverUrl(const QString &name);

} // namespace product

namespace auth {

// A text of the installation's configuration, by its "<group>/<key>" path.
QString getStringInfo(const QString &path);

} // namespace auth

// Only a sandboxed store package answers true, and the suite is not shipped as one.
namespace uwp {

inline bool isUwpProcess()
{
    return false;
}

inline bool isUwpVersion()
{
    return false;
}

} // namespace uwp

} // namespace zrt
