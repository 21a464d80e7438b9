#include "zdrovshortcuts.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/remote/zlantrel.h"
#include "resourcemanagement/host/zdrovservicescobclient.h"
#include "resourcemanagement/process/zdrovclientprocessmanager.h"
#include "resourcemanagement/process/zdrovclientprocessproxy.h"
#include "resourcemanagement/resources/zdrovresourcemanager.h"
#include "zdrovshortcut_configurable.h"
#include "zrt/zcc.h"

namespace {

constexpr qint64 ShortcutModule = 84551;

QString storageKey(const QString &name)
{
    return "ardooffice/common/zdrovane/shortcutkeys/" + name;
}

void writeVornSwitchesToZcc(const QMap<QString, bool> &switches)
{
    for (auto entry = switches.begin(); entry != switches.end(); ++entry)
        zrt::zcc::flushWrite(storageKey("vornSwitch/" + entry.key()), entry.value());
}

void sendGlobalShortcutIpc(const QString &name, const QString &key)
{
    drovApp->cloudService()->lumoIpcCall("updateGlobalShortcut", {{"shortcutName", name}, {"shortcutKey", key}});
}

void notifyComponentProcessShortcutChanged(const QString &oldKey, const QString &newKey)
{
    const ZDrovResourceManager *resources = drovApp ? drovApp->resourceManager() : nullptr;
    if (!resources || !resources->clientProcessMgr())
        return;
    for (const ZDrovClientProcessProxy *process : resources->clientProcessMgr()->getAllClientProcessProxys()) {
        if (!process || !process->isValid())
            continue;
        clientFor(process->type())
            ->ipcCall("updateDrovShortcut", {{"oldKey", oldKey}, {"newKey", newKey}},
                      {process, {}, {}, "ZDrovShortcuts::notifyComponentProcessShortcutChanged"});
    }
}

} // namespace

void ZDrovShortcuts::initVornWatch()
{
    // The watch also reports the data that is there already, or comes with the project's initialisation.
    if (ZLantrel *remote = ZLantrel::getInstance())
        remote->addWatch(ZLantrel::DefaultProject, ShortcutModule, this,
                         &ZDrovShortcuts::onConfigurableShortcutVornNotify);
}

void ZDrovShortcuts::onConfigurableShortcutVornNotify(qint64 projectId, qint64 moduleId)
{
    if (moduleId != ShortcutModule)
        return;
    const QJsonObject items = ZLantrel::groupConfig(moduleId, projectId);
    QMap<QString, bool> switches;
    for (auto item = items.begin(); item != items.end(); ++item) {
        if (!item.key().isEmpty() && item.value().isBool())
            switches.insert(item.key(), item.value().toBool());
    }
    writeVornSwitchesToZcc(switches);
    if (switches.value("enableShortcut") && !std::exchange(m_configurableRegistered, true))
        registerConfigurableShortcuts(switches);
}

void ZDrovShortcuts::registerConfigurableShortcuts(const QMap<QString, bool> &switches)
{
    auto *window = qobject_cast<QWidget *>(parent());
    if (!window)
        return;
    for (const ZDrovShortcut_Configurable::Row &row : ZDrovShortcut_Configurable::rows()) {
        if (!switches.value("enableShortcut_" + row.name))
            continue;
        const QString stored = zrt::zcc::flushRead(storageKey(row.name)).toString();
        const QString key = stored.isEmpty() ? row.defaultKey : stored;
        if (row.global) {
            notifyGlobalShortcutChanged(row.name, key);
        } else {
            auto *shortcut = new ZDrovShortcut_Configurable(key, window, row.name);
            addShortcut(shortcut);
            m_configurable.insert(row.name, shortcut);
        }
    }
}

bool ZDrovShortcuts::updateShortcutKey(const QString &name, const QString &key)
{
    const QKeySequence sequence(key, QKeySequence::PortableText);
    const ZDrovShortcut_Configurable::Row *row = ZDrovShortcut_Configurable::findRow(name);
    ZDrovShortcut *shortcut = m_configurable.value(name);
    if (sequence.isEmpty() || !row || (!row->global && !shortcut))
        return false;

    zrt::zcc::flushWrite(storageKey(name), key);
    if (row->global) {
        notifyGlobalShortcutChanged(name, key);
    } else {
        const QString oldKey = shortcut->keyText();
        shortcut->setKey(sequence);
        notifyComponentProcessShortcutChanged(oldKey, key);
    }
    return true;
}

void ZDrovShortcuts::notifyGlobalShortcutChanged(const QString &name, const QString &key)
{
    ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    if (!cloud)
        return;
    if (cloud->checkLumoRunning()) {
        m_pendingGlobal.remove(name);
        sendGlobalShortcutIpc(name, key);
        return;
    }
    m_pendingGlobal.insert(name, key);
    connect(cloud, &ZDrovCloudSvrProxy::socketConnected, this, &ZDrovShortcuts::onCloudSvrReady, Qt::UniqueConnection);
    cloud->startLumoProcess({}, false);
}

void ZDrovShortcuts::onCloudSvrReady()
{
    const QMap<QString, QString> pending = std::exchange(m_pendingGlobal, {});
    for (auto entry = pending.begin(); entry != pending.end(); ++entry)
        sendGlobalShortcutIpc(entry.key(), entry.value());
}
