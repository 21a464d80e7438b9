#pragma once

#include <QMap>
#include <QMetaType>
#include <QStringList>

// The records of the document centre's named calls that the shell makes.
namespace zdc {

struct ZdcIpcArg
{
    QString method;
    QStringList argList;
    QMap<QString, QString> argMap;
};

/// The answer to the question whether files still in use may be closed.
struct GetFileUsingDlgArg
{
    /// The button that the user pressed: "ForceCloseDocument" or "cancel".
    QString pushBtn;
    QMap<QString, QString> extraParam;
};

} // namespace zdc

Q_DECLARE_METATYPE(zdc::ZdcIpcArg)
Q_DECLARE_METATYPE(zdc::GetFileUsingDlgArg)
