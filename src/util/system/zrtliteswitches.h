#pragma once

#include <QStringList>

namespace zrtlite {

// True for "true" in any case and for "1".
bool parseSwitchText(const QString &text);

namespace product {

// Names a product's registry key.
struct ZRTRegInfo
{
    enum Scope { UserScope, MachineScope };

    Scope scope = UserScope;
    QString company;
    QString product;
    QStringList subKeys;
};

// A record without a company or a product stands for the key of the cloud client's switches.
QString registryKeyPath(const ZRTRegInfo &info);

// A switch is read once per process: the first answer stays, even when it was the default.
bool getFuncSwitchState(const QString &valueName, bool defaultValue, const ZRTRegInfo &info);

} // namespace product

namespace configcenter {

// Entry points of the configuration-centre library, which an edition may add; null without it.
QFunctionPointer entry(const char *name);
QFunctionPointer supportEntry(const char *primaryName, const char *fallbackName);

// Without the library every capability is supported.
bool support(const char *capability);

} // namespace configcenter

} // namespace zrtlite
