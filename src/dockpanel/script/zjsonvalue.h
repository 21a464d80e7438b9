#pragma once

#include "dozovov/script/jsinterfaces.h"

#include <QJsonObject>
#include <QMap>
#include <QStringList>

#include <memory>
#include <vector>

/// An object of named values that script methods of the shell hand to pages as their results. Storing a key that
/// exists replaces its value in place; keys are listed in the order of their text, case-sensitive.
class ZJSONValue : public IJSONValue
{
public:
    static std::shared_ptr<ZJSONValue> create();

    int getCount() const;
    /// The first `maxCount` keys in key order and their values.
    void getItems(int maxCount, std::vector<ZJSVariant> &keys, std::vector<ZJSVariant> &values) const;
    void clear();
    /// Appends the keys in key order.
    void getKeys(QStringList &keys) const;
    bool hasKey(const QString &key) const;

    /// A missing key clears `value` and answers a mismatch.
    ZScriptResult getValue(const QString &key, ZJSVariant &value) const;
    ZScriptResult setValue(const QString &key, const ZJSVariant &value);
    ZScriptResult putValue(const QString &key, const ZJSVariant &value) { return setValue(key, value); }
    ZScriptResult setBool(const QString &key, bool value);
    ZScriptResult setInt(const QString &key, qint32 value);
    /// Pages have no 64-bit integers: the value is stored as a number.
    ZScriptResult setInt64(const QString &key, qint64 value);
    ZScriptResult setDouble(const QString &key, double value);
    /// The text up to its first NUL.
    ZScriptResult setString(const QString &key, const QString &text);

    /// The default for a missing, empty or null value; what fails to convert gives false, 0 or 0.0.
    bool getBool(const QString &key, bool defaultValue) const;
    qint32 getInt(const QString &key, qint32 defaultValue) const;
    qint64 getInt64(const QString &key, qint64 defaultValue) const;
    double getDouble(const QString &key, double defaultValue) const;
    /// The default for a missing, empty or null value; a null text for one that is no text.
    QString getString(const QString &key, const QString &defaultValue) const;
    /// The object stored under the key, when it is one.
    ZScriptResult getObject(const QString &key, std::shared_ptr<IJSONValue> &object) const;

    ZScriptResult getMember(const QString &name, ZSharedVariant &value) override;

    /// The object as a page receives it.
    QJsonObject toJson() const;

private:
    ZJSONValue() = default;
    std::optional<ZJSVariant> converted(const QString &key, quint16 kind) const;

    QMap<QString, int> m_keyIndex;
    // Two items per key, in the order of first insertion: the key as text, then its value.
    std::vector<ZJSVariant> m_items;
};
