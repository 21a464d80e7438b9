#pragma once

#include <QString>
#include <QVariant>

#include <functional>

// The configuration centre: keyed values that outlast the run and are shared by the suite's
// processes. A value comes back with the type that it was stored with. Every write reaches the
// disk before it returns, so the flushing operations differ from the plain ones only in their
// completion. May be used from any thread.
namespace zrt::zcc {

// With a user id, the value belongs to that account; without one, to everybody.
struct ReadOptions
{
    QString userId;
};

struct WriteOptions
{
    QString userId;
};

// Runs on the calling thread before the write returns; context is the map given with the write.
using Completion = std::function<void(bool ok, const QString &key, const QVariant &value, const QVariantMap &context)>;

QVariant value(const QString &key, const QVariant &defaultValue = {}, const ReadOptions &options = {});
QVariant flushRead(const QString &key, const QVariant &defaultValue = {}, const ReadOptions &options = {});

bool setValue(const QString &key, const QVariant &value, const WriteOptions &options = {});
bool flushWrite(const QString &key, const QVariant &value, const Completion &completion = {},
                const QVariantMap &context = {}, const WriteOptions &options = {});
bool flushRemove(const QString &key, const Completion &completion = {}, const QVariantMap &context = {},
                 const WriteOptions &options = {});

// Key prefixes; each ends in "/".
QString commonPerfix();
QString pluginPerfix();
QString ardoCloudPerfix();

// The values below one key prefix.
class ZCCBaseSettings
{
public:
    explicit ZCCBaseSettings(const QString &prefix);

    QVariant value(const QString &key, const QVariant &defaultValue = {}) const;
    bool setValue(const QString &key, const QVariant &value);

private:
    QString m_prefix;
};

class ZCCCommonSettings : public ZCCBaseSettings
{
public:
    ZCCCommonSettings();
};

} // namespace zrt::zcc

using zrt::zcc::ZCCCommonSettings;
