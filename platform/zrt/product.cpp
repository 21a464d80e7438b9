/*
 * Answers what the product is called, which component the process is and how it is set to run. The
 * component mode comes from the settings and is cached, while function switches are looked up at
 * each call, first in a registry record and then in the switch files. The edition flags, brand
 * texts and server addresses come from zcmc.
 */
#include "product.h"

#include "zrt/origins.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"

#include <QCoreApplication>
#include <QUrl>

#include <atomic>

namespace zrt {
namespace {

// In the order of ComponentType.
const QStringList &componentNames()
{
    // A name's position is its enum value, so a name added here needs the same place in
    // ComponentType.
    static const QStringList names{"ardo", "calq", "slyd", "pdf", "ardooffice", "ofd"};
    return names;
}

class RecordSettings : public ZBaseSettings
{
public:
    // Company "A", product "B" and sub-key "C" give the root Software/A/B/C in the user scope.
    explicit RecordSettings(const product::ZRTRegInfo &info)
        : ZBaseSettings(QSettings::UserScope,
                        (QStringList{"Software", info.company, info.product} + info.subKeys).join('/'))
    {
    }
};

enum class ComponentMode { Unread, Fused, Independent, Shellless };

// Reading again replaces the cached mode for all callers, so isIndependentMode(true) also renews
// what isDrovShelllessMode() answers.
ComponentMode componentMode(bool readAgain)
{
    static std::atomic<ComponentMode> mode{ComponentMode::Unread};
    if (readAgain || mode == ComponentMode::Unread) {
        // An unset or unknown text gives Fused, which also ends the Unread state, so the setting
        // is not read at every call.
        const QString text = settings::queryString("6.0/ardooffice/Application Settings/AppComponentMode");
        if (text == QLatin1String("drov_independ"))
            mode = ComponentMode::Independent;
        else if (text == QLatin1String("drov_shellless"))
            mode = ComponentMode::Shellless;
        else
            mode = ComponentMode::Fused;
    }
    return mode;
}

} // namespace

QString organization()
{
    return QStringLiteral("Tolvane");
}

QString productName()
{
    return QStringLiteral("Rizoze");
}

QString productVersion()
{
    return QStringLiteral("6.0");
}

QString appName()
{
    return QCoreApplication::applicationName();
}

ComponentType componentType()
{
    // "Calq" is lowered to "calq", found at index 1 and so gives ComponentSpreadsheet; an unlisted
    // name gives -1 and thus the shell.
    const int index = componentNames().indexOf(appName().toLower());
    return index < 0 ? ComponentShell : ComponentType(index);
}

QString componentTypeName(int type)
{
    // value() accepts a number outside the list, negative ones included.
    return componentNames().value(type);
}

bool isVldTurnedOn()
{
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
}

namespace product {

bool getFuncSwitchState(const QString &name, bool defaultValue, const ZRTRegInfo &info)
{
    if (!info.company.isEmpty() && !info.product.isEmpty()) {
        const QVariant stored = RecordSettings(info).value(name);
        // A stored false is valid too, so the record can turn off a switch that the files or the
        // default turn on.
        if (stored.isValid())
            return stored.toBool();
    }
    const QVariant configured = configs::getValue("Support/" + name);
    return configured.isNull() ? defaultValue : configured.toBool();
}

bool getFuncRegSwitchState(const QString &name, bool defaultValue, const ZRTRegInfo &info)
{
    return getFuncSwitchState(name, defaultValue, info);
}

bool isIndependentMode(bool readAgain)
{
    return componentMode(readAgain) == ComponentMode::Independent;
}

bool isDrovShelllessMode(bool readAgain)
{
    return componentMode(readAgain) == ComponentMode::Shellless;
}

bool isIndependentModeEx()
{
    // Neither call reads the setting again, so the answer is that of the cached mode.
    return isIndependentMode() || isDrovShelllessMode();
}

bool isClassicUI()
{
    return zcmc::support("ClassicUI");
}

bool isAppStore()
{
    return zcmc::support("AppStore");
}

bool isDeveloperChannel()
{
    return zcmc::support("DeveloperChannel");
}

bool isDisableGlobalInfocollect()
{
    return zcmc::support("DisableGlobalInfocollect");
}

bool isEnableMultiLang()
{
    return zcmc::support("MultiLanguage");
}

bool isMacAutoTest()
{
    return zcmc::support("AutoTest");
}

bool isWin10ArdoDriveModeOn()
{
    return zcmc::support("ArdoDriveMode");
}

QString brandLogoString(const QString &key)
{
    return zcmc::value(key, "value");
}

QString getArdoDriveDisplayName()
{
    return brandLogoString("BrandArdoDrive");
}

QString zalName()
{
    return brandLogoString("BrandArdoOffice");
}

QString distribNumber()
{
    return zcmc::value("DistribNumber", "value");
}

QString serverUrl(const QString &name)
{
    // The cloud service records where its pages are while the shell runs, and moves them when it starts again. One
    // killed without its quit leaves them behind, and whoever listens at its port then is nobody whom the suite may
    // send the user to.
    zcmc::follow();
    const QString address = zcmc::value("Servers", name);
    return origins::isHeld(QUrl(address)) ? address : QString();
}

} // namespace product

QString auth::getStringInfo(const QString &path)
{
    return configs::getValue(path).toString();
}

} // namespace zrt
