/*
 * Loads projects, their numbered groups and translations from a JSON file, hands the groups out as
 * shared snapshots, and tells watchers when one changes. A file system watcher leads to
 * onSourceChanged() and load(), which swaps the new data in under m_mutex and lets replaceGroups()
 * compare it with the old. Subscriptions wait until their project first appears in the file.
 * Callbacks are queued to their receivers, so none is called from inside the locked sections that
 * issue them.
 */
#include "zlantrel.h"

#include "jsonmemberorder.h"

#include "dozovov/core/applicationsingleton.h"
#include "dozovov/core/zxloggerlite.h"
#include "os/paths.h"
#include "os/userfile.h"
#include "zrt/i18n.h"
#include "zrt/zcc.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileSystemWatcher>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace {

QString sourceFolder()
{
    return os::dataDir() + "/lantrel";
}

/// The configurations of the group at \a place, with the order of their items as \a orders has them.
ZLantrelDataPtr dataOf(const QJsonValue &group, const QStringList &place, const QMap<QStringList, QStringList> &orders)
{
    QVector<QJsonObject> configs;
    QVector<QStringList> itemOrders;
    // A group is an array of configurations or a single one. The places have to match those of
    // jsonMemberOrder(): in {"5": {"7": [{...}, {...}]}} they are ("5", "7", "0") and ("5", "7",
    // "1"), without the array just ("5", "7").
    const bool several = group.isArray();
    int index = 0;
    for (const QJsonValue &config : several ? group.toArray() : QJsonArray{group}) {
        const QStringList configPlace = several ? place + QStringList{QString::number(index)} : place;
        // Counted before the check below, so that a skipped entry still uses up its position and
        // later ones find their own order.
        ++index;
        if (!config.isObject())
            continue;
        configs << config.toObject();
        itemOrders << orders.value(configPlace);
    }
    return std::make_shared<ZLantrelData>(configs, itemOrders);
}

// A text may hold anything, and keys ignore case, so its key is a digest.
QString translationKey(const QString &text, ZLantrel::ProjectType type)
{
    const QByteArray digest = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex();
    // The interface language is part of the key, so a translation cached in one language is not
    // found after a switch to another.
    return zrt::zcc::commonPerfix()
           + QStringLiteral("lantrel/i18n/%1/%2/%3").arg(zrt::i18n::uiLanguage(), QString::number(type), digest);
}

} // namespace

// One callback registered for a group, in one project or, with AnyProject, in whichever has it.
// Queued notices hold only a weak pointer, so taking the watch out of m_watches also cancels those
// still on their way.
struct ZLantrel::Watch : std::enable_shared_from_this<Watch>
{
    qint64 project = 0;
    qint64 group = 0;
    QPointer<QObject> receiver;
    ChangeCallback callback;

    void notifyIfWatching(const GroupId &id)
    {
        if (!receiver || group != id.second || (project != AnyProject && project != id.first))
            return;
        const auto deliver = [self = weak_from_this(), id] {
            // The watch may have been removed while the notice was queued.
            if (const auto watch = self.lock())
                watch->callback(id.first, id.second);
        };
        // Both callers hold m_mutex, so a direct call would enter the callback under the lock.
        // With the receiver as context the callback runs in its thread, and not at all once it is
        // destroyed.
        QMetaObject::invokeMethod(receiver, deliver, Qt::QueuedConnection);
    }
};

ZLantrel::ZLantrel()
    : m_watcher(new QFileSystemWatcher(this))
{
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &ZLantrel::onSourceChanged);
    // The folder's signal tells of files that come and go, this one of writes to the existing
    // file.
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &ZLantrel::onSourceChanged);
    // Nobody can be connected yet, so projectInited() of this first load reaches no one;
    // subscribeProjectInit() serves those who come later.
    onSourceChanged();
}

ZLantrel *ZLantrel::getInstance()
{
    return dozovov::applicationSingleton<ZLantrel>([] { return new ZLantrel; });
}

QString ZLantrel::sourcePath()
{
    return sourceFolder() + "/config.json";
}

void ZLantrel::onSourceChanged()
{
    // A watch ends when its file is replaced or its folder removed.
    // The folder names itself where it cannot be had, as when a link or a file stands in its place.
    if (m_watcher->directories().isEmpty() && os::makePrivateDir(sourceFolder()))
        m_watcher->addPath(sourceFolder());
    if (m_watcher->files().isEmpty() && QFile::exists(sourcePath()))
        m_watcher->addPath(sourcePath());
    load();
}

// A file that is missing, damaged or half written leaves the data as it is.
void ZLantrel::load()
{
    QFile file;
    QString unreadable;
    const os::UserFileState state = os::openUserFile(file, sourcePath(), &unreadable);
    if (state == os::UserFileState::Unreadable)
        ZxLoggerLite::writeWarning("ZLantrel",
                                   QStringLiteral("the configuration %1 cannot be read, and is left as it is: %2")
                                       .arg(sourcePath(), unreadable));
    if (state != os::UserFileState::Opened)
        return;
    const QByteArray text = file.readAll();
    const QJsonDocument document = QJsonDocument::fromJson(text);
    if (!document.isObject()) {
        ZxLoggerLite::writeWarning("ZLantrel", QStringLiteral("the configuration %1 cannot be used, and is left as it "
                                                              "is: it is not a JSON object")
                                                   .arg(sourcePath()));
        return;
    }

    const QJsonObject root = document.object();
    const QMap<QStringList, QStringList> orders = jsonMemberOrder(text);
    QMap<GroupId, ZLantrelDataPtr> groups;
    QList<qint64> newProjects;
    QMutexLocker locker(&m_mutex);
    for (const QString &projectName : root.keys()) {
        bool isNumber = false;
        const qint64 project = projectName.toLongLong(&isNumber);
        // Names that are not numbers, such as "translations", are no projects.
        if (!isNumber)
            continue;
        if (!m_projects.contains(project))
            newProjects << project;
        const QJsonObject members = root[projectName].toObject();
        for (const QString &groupName : members.keys()) {
            const qint64 group = groupName.toLongLong(&isNumber);
            if (isNumber)
                groups.insert({project, group}, dataOf(members[groupName], {projectName, groupName}, orders));
        }
    }
    // Projects are only added. One that disappears from the file still counts as initialised,
    // though its groups are gone after replaceGroups().
    m_projects += newProjects;
    m_translations = root["translations"].toObject();
    replaceGroups(groups);
    // completeSubscriptions() takes the mutex itself, and slots of the signal may call the
    // getters, so the lock ends here.
    locker.unlock();

    completeSubscriptions();
    for (const qint64 project : qAsConst(newProjects))
        emit projectInited(int(project), true);
}

// The caller holds m_mutex, which guards both the groups and the watches.
void ZLantrel::replaceGroups(const QMap<GroupId, ZLantrelDataPtr> &groups)
{
    const QMap<GroupId, ZLantrelDataPtr> previous = std::exchange(m_groups, groups);
    // The union serves only for its keys, so that a group that was removed is announced as well as
    // one that is new or changed.
    QMap<GroupId, ZLantrelDataPtr> all = previous;
    all.insert(groups);
    for (const GroupId &id : all.keys()) {
        const ZLantrelDataPtr before = previous.value(id);
        const ZLantrelDataPtr after = groups.value(id);
        // Equality of JSON objects ignores the order of members, so the names are compared too:
        // merely reordering items counts as a change.
        if (before && after && before->configs() == after->configs() && before->itemNames() == after->itemNames())
            continue;
        for (const auto &watch : m_watches)
            watch->notifyIfWatching(id);
    }
}

bool ZLantrel::hasInitFinished(qint64 project) const
{
    const QMutexLocker locker(&m_mutex);
    return m_projects.contains(project);
}

void ZLantrel::checkProjectInited(qint64 project, bool &initialised, bool &succeeded) const
{
    // There is no state of a failed initialisation: both flags are true once the project has been
    // loaded, and false before.
    initialised = succeeded = hasInitFinished(project);
}

void ZLantrel::subscribeProjectInit(qint64 project, QObject *receiver, InitCallback callback)
{
    {
        const QMutexLocker locker(&m_mutex);
        // The object itself stands in for a missing receiver, because completeSubscriptions()
        // drops a subscription whose receiver is null.
        m_subscriptions.append({project, receiver ? receiver : this, std::move(callback)});
    }
    // Outside the block above, since this call locks the mutex again. It answers at once for a
    // project that is already known.
    completeSubscriptions();
}

void ZLantrel::completeSubscriptions()
{
    const QMutexLocker locker(&m_mutex);
    // The exchange empties the list first, so appending below does not disturb the loop and no
    // callback is queued twice. With subscriptions for projects 3 and 4 and only 3 known, the
    // first is queued and forgotten, the second put back.
    for (const Subscription &subscription : std::exchange(m_subscriptions, {})) {
        if (!subscription.receiver)
            continue;
        if (m_projects.contains(subscription.project)) {
            const auto complete = [subscription] { subscription.callback(int(subscription.project), true); };
            QMetaObject::invokeMethod(subscription.receiver, complete, Qt::QueuedConnection);
        } else {
            m_subscriptions << subscription;
        }
    }
}

ZLantrelDataPtr ZLantrel::getData(qint64 project, qint64 group) const
{
    const QMutexLocker locker(&m_mutex);
    // Null for an unknown group. A reload puts new objects into the map instead of altering this
    // one, so the result stays usable after the lock is released.
    return m_groups.value({project, group});
}

ZLantrelDataPtr ZLantrel::getData(qint64 group) const
{
    const QMutexLocker locker(&m_mutex);
    // Projects are tried in the order in which they became known, and the first that has the group
    // wins.
    for (const qint64 project : m_projects) {
        if (ZLantrelDataPtr data = m_groups.value({project, group}))
            return data;
    }
    return nullptr;
}

QJsonObject ZLantrel::getMostApplicableGroupConfig(qint64 project, qint64 group) const
{
    const ZLantrelDataPtr data = getData(project, group);
    return data ? data->items() : QJsonObject();
}

QJsonObject ZLantrel::groupConfig(qint64 group, qint64 project)
{
    const ZLantrel *lantrel = getInstance();
    // Without an instance the answer is an empty object, as for an unknown group.
    return lantrel ? lantrel->getMostApplicableGroupConfig(project, group) : QJsonObject();
}

void ZLantrel::watch(qint64 project, qint64 group, QObject *receiver, ChangeCallback callback)
{
    // A second watch with the same project, group and receiver replaces the first. This comes
    // before the lock because removeWatch() takes it too.
    removeWatch(project, group, receiver);

    const auto watch = std::make_shared<Watch>();
    watch->project = project;
    watch->group = group;
    watch->receiver = receiver;
    watch->callback = std::move(callback);

    const QMutexLocker locker(&m_mutex);
    m_watches.push_back(watch);
    // A group that is already loaded is announced straight away, so the receiver gets its first
    // data the same way as later changes. With AnyProject there is one notice for each project
    // that has the group.
    for (const qint64 known : qAsConst(m_projects)) {
        if (m_groups.contains({known, group}))
            watch->notifyIfWatching({known, group});
    }
}

void ZLantrel::removeWatch(qint64 project, qint64 group, const QObject *receiver)
{
    const auto isOver = [&](const std::shared_ptr<Watch> &watch) {
        // Watches whose receiver has been destroyed are cleared out here as well, whatever group
        // they were for.
        return !watch->receiver || (watch->receiver == receiver && watch->project == project && watch->group == group);
    };
    const QMutexLocker locker(&m_mutex);
    m_watches.erase(std::remove_if(m_watches.begin(), m_watches.end(), isOver), m_watches.end());
}

int ZLantrel::watchCount() const
{
    const QMutexLocker locker(&m_mutex);
    // Watches of destroyed receivers still count until the next removeWatch().
    return int(m_watches.size());
}

QString ZLantrel::i18nFieldName(const QString &field)
{
    return "i18n_" + field;
}

QString ZLantrel::translateContext(const QString &text, ProjectType, const QString &) const
{
    const QString language = zrt::i18n::uiLanguage();
    const QMutexLocker locker(&m_mutex);
    // A missing language or text falls through to the text itself. With {"de": {"Save":
    // "Sichern"}} and the language "de", "Save" gives "Sichern" and "Print" stays "Print". Type
    // and context play no part.
    return m_translations.value(language)[text].toString(text);
}

void ZLantrel::setI18nCacheToConfigCenter(const QString &text, ProjectType type) const
{
    // A text without a translation is stored as itself. The type matters here, since it is part of
    // the key: reading back needs the same one.
    zrt::zcc::setValue(translationKey(text, type), translateContext(text, type));
}

QString ZLantrel::getI18nCacheFromConfigCenter(const QString &text, ProjectType type) const
{
    return zrt::zcc::value(translationKey(text, type), text).toString();
}
