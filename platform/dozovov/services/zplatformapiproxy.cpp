#include "zplatformapiproxy.h"

namespace {
constexpr char ShellProductId[] = "1000010";
constexpr char ShellProductName[] = "Ardo2019";
} // namespace

QStringList ZPlatformAPIProxy::productInfo(int kind) const
{
    if (kind == ShellProduct)
        return {ShellProductId, ShellProductName};
    return {};
}

ZPlatformAPIProxy *getPlatformAPIProxy()
{
    static ZPlatformAPIProxy proxy;
    return &proxy;
}
