/*
 * Keeps the latest reported state of each document in one map, held as a dynamic property of this
 * object. A report from the process host is stored first and signalled by key afterwards, so a
 * directly connected slot that calls get() finds the new state.
 */
#include "zdrovsecuritydocstatemgr.h"

#include "app/zdrovapplication.h"
#include "os/paths.h"
#include "resourcemanagement/host/zdrovprocesshost.h"

namespace {
constexpr char StatesProperty[] = "secdocBackupState";
}

ZDrovSecurityDocStateMgr::ZDrovSecurityDocStateMgr(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<QMap<QString, QString>>("QMap<QString, QString>");
    connect(drovApp->processHost(), &ZDrovProcessHost::notifySecdocBackupState, this,
            &ZDrovSecurityDocStateMgr::onNotifySecdocBackupState);
}

QVariantMap ZDrovSecurityDocStateMgr::get() const
{
    // Until something is set, the property is invalid and this gives an empty map.
    return property(StatesProperty).toMap();
}

void ZDrovSecurityDocStateMgr::set(const QVariantMap &states)
{
    setProperty(StatesProperty, states);
}

void ZDrovSecurityDocStateMgr::onNotifySecdocBackupState(const QString &path, const QVariantMap &state)
{
    // Paths keep their case; the readers look a document up by the same key.
    const QString key = os::pathKey(path);
    // An empty state removes the document's entry instead of storing an empty map.
    QVariantMap states = get();
    if (state.isEmpty())
        states.remove(key);
    else
        states.insert(key, state);
    set(states);
    emit notifySecdocBackupState(key);
}
