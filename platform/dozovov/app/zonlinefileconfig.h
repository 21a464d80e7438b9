#pragma once

#include "zonlinefileconfigmgr.h"

#include <QList>
#include <QUrl>

/// The online-file configuration of the deployment's switches. Each of these groups is keyed by the suffix:
/// "OnlineFileTypes" names the page type that shows it, "OnlineFileBrowserUrl" the address template of a browser page,
/// "OnlineFilePageArgument" the page-argument template of another page, and "OnlineFileFullUrl" whether that argument
/// is handed over as a full address. The browser addresses and the arguments that are addresses are trusted origins.
class ZOnlineFileConfig : public ZOnlineFileConfigMgr
{
public:
    /// The process's configuration, made on first use.
    static ZOnlineFileConfig *instance();
    /// The templates that are addresses, whose origins pages of the suite have.
    static QList<QUrl> templateAddresses();

    bool isOnlineFileType(const QString &suffix) const override;
    bool isFullUrlType(const QString &suffix) const override;
    QString browserUrlTemplate(const QString &suffix) const override;
    QString pageArgumentTemplate(const QString &suffix) const override;
    QString pageTypeName(const QString &suffix) const override;

private:
    ZOnlineFileConfig() = default;
};
