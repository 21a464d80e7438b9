#pragma once

#include <QString>

/// What the deployment's online-file configuration says about a suffix (lower-cased, without the dot): whether it
/// describes the suffix, which page shows it and with which address or page argument. An application that has such a
/// configuration offers it through `ZCoreApplication::onlineFileConfigMgr`.
class ZOnlineFileConfigMgr
{
public:
    virtual ~ZOnlineFileConfigMgr() = default;

    virtual bool isOnlineFileType(const QString &suffix) const = 0;
    /// The page argument is handed over as a full address.
    virtual bool isFullUrlType(const QString &suffix) const = 0;
    virtual QString browserUrlTemplate(const QString &suffix) const = 0;
    virtual QString pageArgumentTemplate(const QString &suffix) const = 0;
    /// The name of the page type that shows the suffix.
    virtual QString pageTypeName(const QString &suffix) const = 0;
};
