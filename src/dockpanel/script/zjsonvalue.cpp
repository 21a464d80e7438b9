#include "zjsonvalue.h"

#include "dozovov/script/zjsapiutil.h"

#include <cmath>

namespace {

ZJSVariant textValue(const QString &text)
{
    // A text ends at its first NUL, as a page's strings do.
    const QString kept = text.left(text.indexOf(QChar(0)) < 0 ? text.size() : text.indexOf(QChar(0)));
    return ZJSApiUtil::stringValue(kept);
}

bool isEmptyOrNull(const ZJSVariant &value)
{
    return value.kind() == ZSharedVariant::Empty || value.kind() == ZSharedVariant::Null;
}

} // namespace

std::shared_ptr<ZJSONValue> ZJSONValue::create()
{
    return std::shared_ptr<ZJSONValue>(new ZJSONValue);
}

int ZJSONValue::getCount() const
{
    return m_keyIndex.size();
}

void ZJSONValue::getItems(int maxCount, std::vector<ZJSVariant> &keys, std::vector<ZJSVariant> &values) const
{
    int written = 0;
    for (auto key = m_keyIndex.cbegin(); key != m_keyIndex.cend() && written < maxCount; ++key, ++written) {
        if (keys.size() <= size_t(written))
            keys.resize(written + 1);
        if (values.size() <= size_t(written))
            values.resize(written + 1);
        keys[written] = textValue(key.key());
        values[written] = m_items[key.value()];
    }
}

void ZJSONValue::clear()
{
    m_keyIndex.clear();
    m_items.clear();
}

void ZJSONValue::getKeys(QStringList &keys) const
{
    keys += m_keyIndex.keys();
}

bool ZJSONValue::hasKey(const QString &key) const
{
    return m_keyIndex.contains(key);
}

ZScriptResult ZJSONValue::getValue(const QString &key, ZJSVariant &value) const
{
    const auto found = m_keyIndex.constFind(key);
    if (found == m_keyIndex.constEnd()) {
        value.clear();
        return ZScriptResult::TypeMismatch;
    }
    value = m_items[found.value()];
    return ZScriptResult::Ok;
}

ZScriptResult ZJSONValue::setValue(const QString &key, const ZJSVariant &value)
{
    const auto found = m_keyIndex.constFind(key);
    if (found != m_keyIndex.constEnd()) {
        m_items[found.value()] = value;
        return ZScriptResult::Ok;
    }
    ZJSVariant keyItem;
    keyItem.assign(key.utf16() ? reinterpret_cast<const char16_t *>(key.utf16()) : u"", size_t(key.size()));
    m_items.push_back(keyItem);
    m_items.push_back(value);
    m_keyIndex.insert(key, int(m_items.size()) - 1);
    return ZScriptResult::Ok;
}

ZScriptResult ZJSONValue::setBool(const QString &key, bool value)
{
    return setValue(key, ZJSVariant(ZSharedVariant::Bool, value));
}

ZScriptResult ZJSONValue::setInt(const QString &key, qint32 value)
{
    return setValue(key, ZJSVariant(ZSharedVariant::Int, value));
}

ZScriptResult ZJSONValue::setInt64(const QString &key, qint64 value)
{
    return setValue(key, ZJSVariant(ZSharedVariant::Double, double(value)));
}

ZScriptResult ZJSONValue::setDouble(const QString &key, double value)
{
    return setValue(key, ZJSVariant(ZSharedVariant::Double, value));
}

ZScriptResult ZJSONValue::setString(const QString &key, const QString &text)
{
    return setValue(key, textValue(text));
}

std::optional<ZJSVariant> ZJSONValue::converted(const QString &key, quint16 kind) const
{
    ZJSVariant value;
    getValue(key, value);
    if (isEmptyOrNull(value))
        return std::nullopt;
    if (value.changeType(kind) != ZScriptResult::Ok)
        return ZJSVariant();
    return value;
}

bool ZJSONValue::getBool(const QString &key, bool defaultValue) const
{
    const std::optional<ZJSVariant> value = converted(key, ZSharedVariant::Bool);
    if (!value)
        return defaultValue;
    const bool *flag = value->payload<bool>();
    return flag && *flag;
}

qint32 ZJSONValue::getInt(const QString &key, qint32 defaultValue) const
{
    const std::optional<ZJSVariant> value = converted(key, ZSharedVariant::Int);
    if (!value)
        return defaultValue;
    const qint32 *number = value->payload<qint32>();
    return number ? *number : 0;
}

qint64 ZJSONValue::getInt64(const QString &key, qint64 defaultValue) const
{
    ZJSVariant stored;
    getValue(key, stored);
    if (isEmptyOrNull(stored))
        return defaultValue;
    // Digits are read whole, since a number would lose those beyond its precision.
    bool digits = false;
    const qint64 whole =
        stored.payload<ZSharedVariant::Text>() ? stored.text().value_or(QString()).trimmed().toLongLong(&digits) : 0;
    if (digits)
        return whole;
    const std::optional<ZJSVariant> value = converted(key, ZSharedVariant::Double);
    const double *number = value ? value->payload<double>() : nullptr;
    // Halves round to the even neighbour; what lies beyond the range does not convert.
    const double rounded = number ? std::nearbyint(*number) : 0;
    constexpr double Limit = 9223372036854775808.0;
    return rounded >= -Limit && rounded < Limit ? qint64(rounded) : 0;
}

double ZJSONValue::getDouble(const QString &key, double defaultValue) const
{
    const std::optional<ZJSVariant> value = converted(key, ZSharedVariant::Double);
    if (!value)
        return defaultValue;
    const double *number = value->payload<double>();
    return number ? *number : 0.0;
}

QString ZJSONValue::getString(const QString &key, const QString &defaultValue) const
{
    ZJSVariant value;
    getValue(key, value);
    if (isEmptyOrNull(value))
        return defaultValue;
    const std::optional<QString> text = value.text();
    if (!text)
        return QString();
    // A string ends at its first NUL, as a page reads it.
    const int end = text->indexOf(QChar(0));
    return end < 0 ? *text : text->left(end);
}

ZScriptResult ZJSONValue::getObject(const QString &key, std::shared_ptr<IJSONValue> &object) const
{
    ZJSVariant value;
    getValue(key, value);
    if (isEmptyOrNull(value))
        return ZScriptResult::TypeMismatch;
    std::shared_ptr<IJSONValue> found = value.query<IJSONValue>();
    if (!found)
        return ZScriptResult::TypeMismatch;
    object = std::move(found);
    return ZScriptResult::Ok;
}

ZScriptResult ZJSONValue::getMember(const QString &name, ZSharedVariant &value)
{
    return hasKey(name) ? getValue(name, value) : ZScriptResult::MemberNotFound;
}

QJsonObject ZJSONValue::toJson() const
{
    QJsonObject json;
    for (auto key = m_keyIndex.cbegin(); key != m_keyIndex.cend(); ++key) {
        const ZJSVariant &value = m_items[key.value()];
        if (const auto nested = value.query<ZJSONValue>())
            json.insert(key.key(), nested->toJson());
        else
            json.insert(key.key(), ZJSApiUtil::toJson(value));
    }
    return json;
}
