/*
 * Keeps a table of configuration items by name, filled from JSON text. The saved file and the
 * service's pushes go through the same slot, which parses the text, stores the named items and
 * then announces them. Until init() has run, lookups give empty items. The file's items are
 * announced during init(), so a listener that wants those signals connects before it.
 */
#include "zdrovonlinecfgmgrimpl.h"

#include "dozovov/account/izdcsvrproxy.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/core/callbyname.h"
#include "dozovov/core/jsonhelper.h"
#include "os/userfile.h"
#include "zrt/dirs.h"

#include <QFile>
#include <QJsonDocument>

namespace {

ZDrovOnlineCfgData readItem(const QJsonObject &object)
{
    ZDrovOnlineCfgData item;
    item.code = object["code"].toInt();
    item.detail = object["detail"].toString();
    item.msg = object["msg"].toString();
    // Anything but an object leaves the text empty. Qt keeps an object's keys sorted, so the same
    // data sent in another key order gives the same text and does not count as a change.
    if (const QJsonValue data = object["data"]; data.isObject())
        item.data = QString::fromUtf8(QJsonDocument(data.toObject()).toJson(QJsonDocument::Indented));
    return item;
}

} // namespace

ZDrovOnlineCfgMgrImpl::ZDrovOnlineCfgMgrImpl(QObject *parent)
    : ZDrovOnlineCfgMgr(parent)
{
}

void ZDrovOnlineCfgMgrImpl::init()
{
    QFile file;
    // The file is read before the service is connected, so pushed items replace the saved ones and
    // not the reverse.
    if (os::openUserFile(file, zrt::dirs::officeHome() + "/onlineCfg/online_cfg.json") == os::UserFileState::Opened)
        slotNotifyOnlineCfgUpdate(QString::fromUtf8(file.readAll()));

    ZCoreApplication *application = ZCoreApplication::instance();
    if (const IZdcSvrProxy *service = application ? application->zdcService() : nullptr) {
        dozovov::connectByName(service->eventObject(), SIGNAL(signalNotifyOnlineCfgUpdate(QString)), this,
                               SLOT(slotNotifyOnlineCfgUpdate(QString)), Qt::UniqueConnection);
    }
}

ZDrovOnlineCfgData ZDrovOnlineCfgMgrImpl::getOnlineCfg(const QString &name) const
{
    return m_items.value(name);
}

QObject *ZDrovOnlineCfgMgrImpl::asObject()
{
    return this;
}

void ZDrovOnlineCfgMgrImpl::slotNotifyOnlineCfgUpdate(const QString &json)
{
    const QJsonObject members = JsonHelper::convertStringToQJson(json);
    if (members.isEmpty())
        return;

    QStringList changedNames;
    // The names of the outer members are not used. From {"a": [{"cfg_name": "x", "cfg_data":
    // {"code": 1}}]} the item "x" with code 1 is stored.
    for (const QJsonValue &member : members) {
        if (!member.isArray())
            return;
        const QJsonArray elements = member.toArray();
        for (const QJsonValue &element : elements) {
            const QString name = element["cfg_name"].toString();
            if (!name.isEmpty() && store(name, readItem(element["cfg_data"].toObject())))
                changedNames << name;
        }
    }

    emit signalOnlineCfgUpdate();
    if (!changedNames.isEmpty())
        emit signalOnlineCfgUpdate(changedNames);
}

// Returns whether the item is new or differs from the stored one.
bool ZDrovOnlineCfgMgrImpl::store(const QString &name, const ZDrovOnlineCfgData &item)
{
    // The contains() test is needed for a new item that is empty: value() gives an equal empty
    // item for an unknown name.
    const bool changed = !m_items.contains(name) || m_items.value(name) != item;
    m_items.insert(name, item);
    return changed;
}
