#pragma once

#include <QMetaType>

#include <map>
#include <string>

namespace ardo::lumo {

/// A named call to the cloud-service process.
struct LumoIpcArg
{
    std::string nameSpace;
    std::string method;
    std::map<std::string, std::string> argMap;
};

struct LumoIpcResult
{
    /// 0 on success.
    qint32 state = 0;
    std::map<std::string, std::string> resultMap;
};

} // namespace ardo::lumo

Q_DECLARE_METATYPE(ardo::lumo::LumoIpcArg)
Q_DECLARE_METATYPE(ardo::lumo::LumoIpcResult)
