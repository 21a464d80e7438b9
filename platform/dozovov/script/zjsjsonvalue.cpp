#include "zjsjsonvalue.h"

#include "zjsapiutil.h"

ZScriptResult ZJSJsonValue::getMember(const QString &name, ZSharedVariant &value)
{
    if (m_json.isObject()) {
        const QJsonObject object = m_json.toObject();
        const auto found = object.constFind(name);
        if (found == object.constEnd())
            return ZScriptResult::MemberNotFound;
        value = ZJSApiUtil::jsonValue(*found);
        return ZScriptResult::Ok;
    }
    bool isIndex = false;
    const int index = name.toInt(&isIndex);
    const QJsonArray array = m_json.toArray();
    if (!m_json.isArray() || !isIndex || index < 0 || index >= array.size())
        return ZScriptResult::MemberNotFound;
    value = ZJSApiUtil::jsonValue(array.at(index));
    return ZScriptResult::Ok;
}
