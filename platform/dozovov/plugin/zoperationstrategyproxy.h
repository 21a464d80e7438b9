#pragma once

#include <QObject>

/// The way to the operation-strategy plug-in of the editions that have one. Its requests are known by number.
class ZOperationStrategyProxy
{
public:
    virtual ~ZOperationStrategyProxy() = default;

    /// Whether the plug-in served the request.
    virtual bool Invoke(int message, QGenericReturnArgument result, QGenericArgument first = {},
                        QGenericArgument second = {}) = 0;
};
