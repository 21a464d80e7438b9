/*
 * Two flags are looked up in the configuration by key and kept here, an absent value counting as
 * on. The constructor fills them directly; later values come from a new read or as pushed JSON.
 * Both of these routes end in the two setters, which emit a signal only when the value differs
 * from the one held.
 */
#include "zmsgcenterviewswitch.h"

#include "dozovov/core/jsonhelper.h"
#include "dozovov/core/zxloggerlite.h"
#include "util/account/zdrovaccountutil.h"
#include "zrt/zcc.h"

namespace {

constexpr char LogTag[] = "ZMsgCenterViewSwitch";

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

/// Empty while nobody is signed in.
QString userViewConfigPath()
{
    const QString account = currentAccountIdString();
    if (account.isEmpty())
        return {};
    return zrt::zcc::pluginPerfix() + "zmessagecentersrv/msgcenter/" + account + "/viewconifg/viewList/";
}

} // namespace

ZMsgCenterViewSwitch::ZMsgCenterViewSwitch(QObject *parent, const QString &entryKey, const QString &entryPointKey)
    : QObject(parent)
    , m_entryKey(entryKey)
    , m_entryPointKey(entryPointKey)
{
    if (entryKey.isEmpty() || entryPointKey.isEmpty())
        log("ZMsgCenterViewSwitch::ZMsgCenterViewSwitch", "error: entry config key is empty!");
    // Assigned directly and not through the setters: nobody can have connected to the signals yet,
    // so the first state is had from the getters.
    m_entryEnable = zrt::zcc::value(configKey(m_entryKey), true).toBool();
    m_entryPointEnable = zrt::zcc::value(configKey(m_entryPointKey), true).toBool();
}

QString ZMsgCenterViewSwitch::configKey(const QString &entryKey) const
{
    return userViewConfigPath() + entryKey;
}

void ZMsgCenterViewSwitch::log(const char *method, const QString &message) const
{
    // The three texts go in with one arg() call, so a "%1" inside the message, as pushed JSON may
    // hold, stays as it is.
    ZxLoggerLite::writeInfo(LogTag, QString("%1-%2:%3").arg(m_entryKey, QLatin1String(method), message));
}

void ZMsgCenterViewSwitch::readUserMsgViewConfig()
{
    const bool icon = zrt::zcc::flushRead(configKey(m_entryKey), true).toBool();
    const bool point = zrt::zcc::flushRead(configKey(m_entryPointKey), true).toBool();
    log("ZMsgCenterViewSwitch::readUserMsgViewConfig",
        QString("icon enable %1, point enable %2").arg(flag(icon), flag(point)));
    setEntryEnable(icon);
    setEntryPointEnable(point);
}

void ZMsgCenterViewSwitch::reloadUserMsgViewConfig()
{
    // With no account the path is empty and the lookup would go to the bare entry keys, so the
    // present state is kept instead.
    if (!currentAccountIdString().isEmpty())
        readUserMsgViewConfig();
}

void ZMsgCenterViewSwitch::onMsgCenterSrvConnected()
{
    log("ZMsgCenterViewSwitch::onMsgCenterSrvConnected", "enter");
    readUserMsgViewConfig();
}

void ZMsgCenterViewSwitch::onMsgViewConfigChanged(const QJsonObject &config)
{
    log("ZMsgCenterViewSwitch::onMsgViewConfigChanged",
        QString("msg view config:%1").arg(JsonHelper::convertQJsonToString(config)));
    // A missing "viewList" gives an empty object, which turns both switches on. A value that is
    // not a JSON boolean also counts as on: false turns a switch off, 0 or "false" does not.
    const QJsonObject list = config.value("viewList").toObject();
    setEntryEnable(list.value(m_entryKey).toBool(true));
    setEntryPointEnable(list.value(m_entryPointKey).toBool(true));
}

void ZMsgCenterViewSwitch::setEntryEnable(bool enable)
{
    log("ZMsgCenterViewSwitch::setEntryEnable", QString("enable:%1").arg(flag(enable)));
    if (enable == m_entryEnable)
        return;
    log("ZMsgCenterViewSwitch::setEntryEnable", QString("mainframe icon switch change to %1").arg(flag(enable)));
    // Stored before the signal, so that a slot finds the new value in isEntryEnable() and a nested
    // call with the same value ends at the check above.
    m_entryEnable = enable;
    emit msgEntryEnableChanged(enable);
}

void ZMsgCenterViewSwitch::setEntryPointEnable(bool enable)
{
    log("ZMsgCenterViewSwitch::setEntryPointEnable", QString("enable:%1").arg(flag(enable)));
    if (enable == m_entryPointEnable)
        return;
    log("ZMsgCenterViewSwitch::setEntryPointEnable", QString("icon point switch change to %1").arg(flag(enable)));
    m_entryPointEnable = enable;
    emit msgEntryPointEnableChanged(enable);
}
