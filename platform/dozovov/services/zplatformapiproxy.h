#pragma once

#include <QStringList>

/// What the suite's platform tells its modules about the products that it runs.
class ZPlatformAPIProxy
{
public:
    /// The product of the office shell, which the feedback pages know it by.
    static constexpr int ShellProduct = 1;

    /// The product's id and name, in that order; empty for a product that the platform does not know.
    QStringList productInfo(int kind) const;
};

/// The process's one proxy.
ZPlatformAPIProxy *getPlatformAPIProxy();
