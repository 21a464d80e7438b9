#pragma once

#include <QObject>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>

namespace os {
class SharedMemory;
}

/// Reports where documents are opened from, and the opens that fail.
class ZDrovOpenFileSourceInfoCollectMgr : public QObject
{
    Q_OBJECT

public:
    enum HandleMode : int { Discard = 0, Stage = 1, Finish = 2 };

    explicit ZDrovOpenFileSourceInfoCollectMgr(QObject *parent = nullptr);
    ~ZDrovOpenFileSourceInfoCollectMgr() override;

    static bool isAllowSendFileSrcInfo();
    /// While it is locked, the collector posts nothing.
    void setLock(bool lock) { m_lock = lock; }

    // Opens that fail
    /// \a key is that of openFileRecordKey(). \a data holds the maps "basic", "link" and "other", for a stage also
    /// "isInit" and "needPersist", and for the finish "code".
    void processOpenFileInfo(const QString &key, HandleMode mode, const QVariantMap &data);
    void sendOpenFileFailureInfoCollect(int code, const QVariantMap &record);
    /// Reports the opens during which an earlier run came to an end.
    static void sendOpenFileStorageInfo();

    /// Publishes an id for the application's open (see relateid.h), unless one is pending.
    void createRelateId(const QString &appName);
    /// Takes the pending id away.
    QString getRelateId(const QString &appName);

    // Where opens come from
    /// \a fileOrType is a path, a page name or an application name; \a fileState is "local" or "cloud".
    bool sendDocOpenSourceInfo(const QString &fileOrType, const QString &fileState, const QVariantMap &params);
    void sendOpenFileSourceInfoCollect(const QString &eventName, const QString &fileOrType, const QString &fileState,
                                       const QString &source, bool delay);
    static QString findFileType(const QString &fileOrType);

    /// The entry point that the user took last. It holds until the next report.
    void setSource(const QString &source) { m_source = source; }
    QString latestSource() const { return m_source; }

private:
    struct Record
    {
        QVariantMap basic;
        /// Texts that grow with every stage.
        QVariantMap link;
        QVariantMap other;

        QString appName() const { return basic["pagetype"].toString(); }
    };

    struct OpenFileSourceReport
    {
        QString eventName;
        QString fileType;
        QString fileState;
        QString source;
        bool delay;
    };

    static constexpr char DefaultSource[] = "other";

    void addStage(const QString &key, const QVariantMap &data);
    void finishRecord(const QString &key, const QVariantMap &data);
    void dropRecord(const QString &key);
    void postOpenFileSourceReport(const OpenFileSourceReport &report);
    /// Keeps the work out of the way of the start-up.
    void runAfterStartup(const std::function<void()> &work);

    QMap<QString, Record> m_records;
    std::map<QString, std::unique_ptr<os::SharedMemory>> m_relateMemories;
    QString m_source = DefaultSource;
    bool m_lock = false;
};
