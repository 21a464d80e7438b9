#pragma once

#include "zlantreldata.h"

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPointer>

#include <functional>

class QFileSystemWatcher;

// The client of the remote feature configuration. Whatever delivers the configuration writes the file at
// sourcePath(), which the client watches:
//
//     { "<project>": { "<group>": [ { "<item>": value, ... }, ... ] },
//       "translations": { "<language>": { "<text>": "<translation>" } } }
//
// A group with a single configuration may leave the array out. A project is initialised once the file has named it.
// Every operation may be called from any thread; a receiver is called from the event loop of its own.
class ZLantrel : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 DefaultProject = 60;

    // Keeps the cached translations of different projects apart.
    enum ProjectType { DefaultProjectType = 0, Project119Type = 1, Project128Type = 2 };

    using ChangeCallback = std::function<void(qint64 project, qint64 group)>;
    using InitCallback = std::function<void(int project, bool ok)>;

    // Null without an application object.
    static ZLantrel *getInstance();
    static QString sourcePath();

    bool hasInitFinished(qint64 project = DefaultProject) const;
    void checkProjectInited(qint64 project, bool &initialised, bool &succeeded) const;
    // Calls back once, when the project is initialised or at the next turn if it already is. The receiver may be null.
    void subscribeProjectInit(qint64 project, QObject *receiver, InitCallback callback);

    // Null when there is no such group. Group numbers are unique, so the project may be left out.
    ZLantrelDataPtr getData(qint64 project, qint64 group) const;
    ZLantrelDataPtr getData(qint64 group) const;
    QJsonObject getMostApplicableGroupConfig(qint64 project, qint64 group) const;
    // The same in one line, and empty when there is no client: groupConfig(61636)["enable"].toBool().
    static QJsonObject groupConfig(qint64 group, qint64 project = DefaultProject);

    // Calls the slot whenever the group arrives, changes or goes, and once for data that is already there. The slot
    // is a member of the receiver or a function, taking the project and the group or nothing. A receiver has one
    // watch per group, which ends with it.
    template <typename Receiver, typename Slot>
    void addWatch(qint64 project, qint64 group, Receiver *receiver, Slot slot)
    {
        watch(project, group, receiver, bind(receiver, slot));
    }
    template <typename Receiver, typename Slot>
    void addWatch(qint64 group, Receiver *receiver, Slot slot)
    {
        watch(AnyProject, group, receiver, bind(receiver, slot));
    }
    void removeWatch(qint64 project, qint64 group, const QObject *receiver);
    void removeWatch(qint64 group, const QObject *receiver) { removeWatch(AnyProject, group, receiver); }
    // The watches held, those whose receiver has gone and that no removal has pruned yet included.
    int watchCount() const;

    // The name of the item that holds the translatable form of a field.
    static QString i18nFieldName(const QString &field);
    // The text in the interface language, or the text itself when there is no translation. All projects and
    // contexts share one table.
    QString translateContext(const QString &text, ProjectType type = DefaultProjectType,
                             const QString &context = {}) const;
    // Keeps the translation in the configuration centre, for runs in which the source is missing.
    void setI18nCacheToConfigCenter(const QString &text, ProjectType type = DefaultProjectType) const;
    QString getI18nCacheFromConfigCenter(const QString &text, ProjectType type = DefaultProjectType) const;

signals:
    void projectInited(int project, bool ok);

private:
    static constexpr qint64 AnyProject = -1;

    using GroupId = std::pair<qint64, qint64>;
    struct Watch;
    struct Subscription
    {
        qint64 project;
        QPointer<QObject> receiver;
        InitCallback callback;
    };

    template <typename Receiver, typename Slot>
    static ChangeCallback bind(Receiver *receiver, Slot slot)
    {
        if constexpr (std::is_invocable_v<Slot, Receiver *, qint64, qint64>)
            return [receiver, slot](qint64 project, qint64 group) { std::invoke(slot, receiver, project, group); };
        else if constexpr (std::is_member_function_pointer_v<Slot>)
            return [receiver, slot](qint64, qint64) { std::invoke(slot, receiver); };
        else if constexpr (std::is_invocable_v<Slot>)
            return [slot](qint64, qint64) { slot(); };
        else
            return slot;
    }

    ZLantrel();

    void watch(qint64 project, qint64 group, QObject *receiver, ChangeCallback callback);
    void onSourceChanged();
    void load();
    void replaceGroups(const QMap<GroupId, ZLantrelDataPtr> &groups);
    void completeSubscriptions();

    QFileSystemWatcher *const m_watcher;
    mutable QMutex m_mutex;
    QList<qint64> m_projects;
    QMap<GroupId, ZLantrelDataPtr> m_groups;
    QJsonObject m_translations;
    std::vector<std::shared_ptr<Watch>> m_watches;
    QList<Subscription> m_subscriptions;
};
