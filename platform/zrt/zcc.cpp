/*
 * Keeps keyed values in the registry's user hive, in one store shared by everybody or in one of a
 * single account. The functions hold no state: each opens its store anew from the user id in its
 * options, and the flushing writes then run the completion. The settings classes put their prefix
 * before the key and pass no options, so they work on the shared store.
 */
#include "zcc.h"

#include "os/registry.h"

namespace zrt::zcc {
namespace {

// An empty id gives "ConfigCenter/shared" and the id "a/b" gives "ConfigCenter/users/a%2Fb"; the
// "users/" level keeps an account whose id is "shared" apart from the common values.
os::Registry storeOf(const QString &userId)
{
    // Encoded, so that no id can address another account's key.
    const QString owner = userId.isEmpty() ? QStringLiteral("shared") : "users/" + userId.toUtf8().toPercentEncoding();
    return os::Registry(os::Hive::User, os::Registry::productKey("ConfigCenter/" + owner),
                        os::Registry::Fallback::ToMachine);
}

} // namespace

QVariant value(const QString &key, const QVariant &defaultValue, const ReadOptions &options)
{
    return storeOf(options.userId).value(key, defaultValue);
}

QVariant flushRead(const QString &key, const QVariant &defaultValue, const ReadOptions &options)
{
    return value(key, defaultValue, options);
}

bool setValue(const QString &key, const QVariant &value, const WriteOptions &options)
{
    return !key.isEmpty() && storeOf(options.userId).setValue(key, value);
}

bool flushWrite(const QString &key, const QVariant &value, const Completion &completion, const QVariantMap &context,
                const WriteOptions &options)
{
    const bool ok = setValue(key, value, options);
    // Runs after a failure too, an empty key included, with the value that was asked for.
    if (completion)
        completion(ok, key, value, context);
    return ok;
}

bool flushRemove(const QString &key, const Completion &completion, const QVariantMap &context,
                 const WriteOptions &options)
{
    // To the registry, the empty name means everything.
    const bool ok = !key.isEmpty() && storeOf(options.userId).remove(key);
    if (completion)
        completion(ok, key, {}, context);
    return ok;
}

QString commonPerfix()
{
    return QStringLiteral("ardooffice/common/");
}

QString pluginPerfix()
{
    return QStringLiteral("ardooffice/plugins/");
}

QString ardoCloudPerfix()
{
    return QStringLiteral("ardocloud/");
}

ZCCBaseSettings::ZCCBaseSettings(const QString &prefix)
    : m_prefix(prefix)
{
}

QVariant ZCCBaseSettings::value(const QString &key, const QVariant &defaultValue) const
{
    return zcc::value(m_prefix + key, defaultValue);
}

bool ZCCBaseSettings::setValue(const QString &key, const QVariant &value)
{
    return zcc::setValue(m_prefix + key, value);
}

ZCCCommonSettings::ZCCCommonSettings()
    : ZCCBaseSettings(commonPerfix())
{
}

} // namespace zrt::zcc
