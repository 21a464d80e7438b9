#include "tracingsetup.h"

#include "diagnostics/trace/ztraceconfig.h"
#include "dozovov/remote/zlantrel.h"
#include "zrt/info.h"
#include "zrt/product.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace {

constexpr quint32 MaxAvailableThresholdMiB = 8192;
constexpr quint32 MaxTotalThresholdMiB = 262144;
constexpr int RatioDigits = 17;

bool recordApplied = false;
bool featureEnabled = false;

std::optional<double> parseSampleRatio(const QJsonValue &value)
{
    bool isNumber = value.isDouble();
    const double ratio = value.isString() ? value.toString().toDouble(&isNumber) : value.toDouble();
    return isNumber && ratio >= 0 && ratio <= 1 ? std::optional(ratio) : std::nullopt;
}

QString rateMember(double ratio)
{
    return R"("sample_rate":)" + QString::number(ratio, 'g', RatioDigits);
}

QString rulesMember(const QJsonArray &rules)
{
    QStringList objects;
    for (const QJsonValue &rule : rules) {
        QString name = rule["root_span_name"].toString();
        const std::optional<double> ratio = parseSampleRatio(rule["sample_rate"]);
        if (name.isEmpty() || !ratio)
            continue;
        name.replace('\\', R"(\\)").replace('"', R"(\")");
        objects << R"({"root_span_name":")" + name + R"(",)" + rateMember(*ratio) + '}';
    }
    return R"("sample_rules":[)" + objects.join(',') + ']';
}

QString channelNumber()
{
    static const QRegularExpression leadingZeros(R"((?<![^.])0+(?=[^.]))");
    return zrt::product::distribNumber().remove(leadingZeros);
}

void setTracingResourceAttributes()
{
    const std::pair<const char *, QString> attributes[] = {
        {"service.version", zrt::info::version()},
        {"os.type", zrt::info::platform()},
        {"os.name", zrt::info::osName()},
        {"os.version", zrt::info::osVersion()},
        {"host.arch", zrt::info::osArch()},
        {"ardo.build.id", zrt::info::buildId()},
        {"ardo.build.arch", zrt::info::buildCpuArch()},
        {"ardo.locale", zrt::info::osLocale()},
        {"ardo.channel", channelNumber()},
        {"scene.id", "zotel_client"},
    };
    for (const auto &[key, value] : attributes) {
        if (!value.isEmpty())
            traceSetResourceAttr(key, qUtf8Printable(value));
    }
}

void configureTracingClient(const QJsonObject &record)
{
    traceSetServiceName(qUtf8Printable(QCoreApplication::applicationName()));
    setTracingResourceAttributes();

    const QString publicKey = tracingRecordString(record, "rsa_public_key");
    const QString mappingTable = tracingRecordString(record, "base64_mapping_table");
    if (!publicKey.isEmpty() && !mappingTable.isEmpty())
        traceSetSecurityConfig(qUtf8Printable(publicKey), qUtf8Printable(mappingTable));

    const auto pass = [](void (*setter)(const char *), const QString &text) {
        if (!text.isEmpty())
            setter(qUtf8Printable(text));
    };
    pass(traceSetUploadUrl, tracingRecordString(record, "upload_url"));
    pass(traceSetCdnUrl, tracingRecordString(record, "cdn_url"));
    pass(traceSetSamplingConfig, buildTracingSamplingConfig(record));
}

} // namespace

void applyTracingRecord(const QJsonObject &record, bool clientMode)
{
    if (record.isEmpty() || std::exchange(recordApplied, true))
        return;

    if (!traceHasDisabledFile()) {
        featureEnabled = tracingRecordFeatureEnabled(record);
        traceSetMemoryThresholds(
            qint32(tracingRecordPositiveInt(record["min_avail_phys_mb"], MaxAvailableThresholdMiB)),
            qint32(tracingRecordPositiveInt(record["min_total_phys_mb"], MaxTotalThresholdMiB)));
    }

    if (featureEnabled) {
        configureTracingClient(record);
        traceWriteEnabledFile();
        if (clientMode)
            traceStartUploader();
    } else if (clientMode) {
        traceRemoveEnabledFile();
    }
}

QJsonObject readTracingRecord()
{
    return ZLantrel::groupConfig(TraceConfigGroup);
}

QString tracingRecordString(const QJsonObject &record, const QString &key)
{
    return record[key].toString();
}

bool tracingRecordFeatureEnabled(const QJsonObject &record)
{
    return record["feature_enabled"].toBool();
}

bool isTracingFeatureEnabled()
{
    return featureEnabled;
}

quint32 tracingRecordPositiveInt(const QJsonValue &value, quint32 upperBound)
{
    const double number = value.isString() ? double(value.toString().toLongLong()) : value.toDouble();
    const double whole = qFuzzyCompare(number, std::round(number)) ? std::round(number) : std::trunc(number);
    return whole > 0 && whole <= upperBound ? quint32(whole) : 0;
}

QString buildTracingSamplingConfig(const QJsonObject &record)
{
    QStringList members;
    if (const std::optional<double> ratio = parseSampleRatio(record["sample_rate"]))
        members << rateMember(*ratio);
    if (record["sample_rules"].isArray())
        members << rulesMember(record["sample_rules"].toArray());
    return members.isEmpty() ? QString() : '{' + members.join(',') + '}';
}
