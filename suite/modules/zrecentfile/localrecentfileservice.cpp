#include "dozovov/recent/zrecentfileproxy.h"
#include "dozovov/recent/zrecentfileservice.h"
#include "os/paths.h"
#include "recordstore.h"
#include "zrt/product.h"

#include <QFileInfo>

namespace {

constexpr int MaxFiles = 100;

QString keyOf(RecordParamKey key)
{
    switch (key) {
    case RecordParamKey::FilePath:
        return "filePath";
    case RecordParamKey::AppName:
        return "appName";
    case RecordParamKey::AccessTime:
        return "accessTime";
    case RecordParamKey::Type:
        return "recordType";
    case RecordParamKey::DisplayName:
        return "aliasName";
    case RecordParamKey::Initiative:
        return "initiative";
    case RecordParamKey::FileId:
        return "fileId";
    }
    return {};
}

RecordInfo recordFrom(const QVariantMap &fields)
{
    const auto field = [&](RecordParamKey key) { return fields.value(keyOf(key)); };
    const QDateTime time = field(RecordParamKey::AccessTime).toDateTime();
    return {RecordType(field(RecordParamKey::Type).toInt()),
            os::pathKey(field(RecordParamKey::FilePath).toString()),
            field(RecordParamKey::DisplayName).toString(),
            field(RecordParamKey::AppName).toString(),
            time.isValid() ? time : QDateTime::currentDateTime(),
            false,
            field(RecordParamKey::FileId).toString()};
}

bool belongsTo(const RecordInfo &record, RecordType list)
{
    return list == RecordType::LastFolders ? record.type != RecordType::LocalFile : record.type == list;
}

int indexOf(const RecordInfoList &records, const QString &key)
{
    const auto found =
        std::find_if(records.begin(), records.end(),
                     [path = os::pathKey(key)](const RecordInfo &record) { return record.filePath == path; });
    return found == records.end() ? -1 : int(found - records.begin());
}

template <typename Predicate>
bool removeIf(RecordInfoList &records, Predicate predicate)
{
    const int before = records.size();
    records.erase(std::remove_if(records.begin(), records.end(), predicate), records.end());
    return records.size() < before;
}

/// The files and folders of this machine. There is no account, so nothing roams and nothing is a favourite.
class LocalRecentFileService : public ZRecentFileService
{
public:
    void setAnnouncing(bool announce) override { m_signals.blockSignals(!announce); }
    ZRecentFileProxy *signalSource() override { return &m_signals; }
    QString getRecordParamKey(RecordParamKey key) override { return keyOf(key); }
    bool removeFavoriteRecord(const QString &) override { return false; }
    bool recordStarTagStatus(const QString &) override { return false; }

    // The records that are asked for ahead are read on a thread meanwhile.
    void loadRecentRecords(RecordType) override { recordstore::readAhead(); }
    bool isRecordLoaded(RecordType) override { return true; }
    bool containsRecord(const QString &key) override { return indexOf(recordstore::read(), key) >= 0; }

    bool recordFixedStatus(const QString &key) override
    {
        const RecordInfoList records = recordstore::read();
        return records.value(indexOf(records, key)).fixed;
    }

    RecordInfoList recentRecords(RecordType type, int limit, bool existingOnly) override
    {
        RecordInfoList records = recordstore::read();
        removeIf(records, [&](const RecordInfo &record) {
            return !belongsTo(record, type) || (existingOnly && !QFileInfo::exists(record.filePath));
        });
        return records.mid(0, limit);
    }

    /// The shell gets the files of all applications.
    QStringList getRecentLocalFiles(const QString &appName) override
    {
        QStringList paths;
        for (const RecordInfo &record : recentRecords(RecordType::LocalFile, MaxFiles, false)) {
            if (appName == record.appName || appName == zrt::componentTypeName(zrt::ComponentShell))
                paths << record.filePath;
        }
        return paths;
    }

    void addRecentRecord(const QVariantMap &fields) override
    {
        const RecordInfo added = recordFrom(fields);
        if (added.filePath.isEmpty())
            return;
        // One change that finds the record or adds it: a caller whose update was not stored, as when another shell
        // held the list for a while, must not get a second record of the file from its add.
        const bool isNew = indexOf(recordstore::read(), added.filePath) < 0;
        const bool stored = change([added](RecordInfoList &records) {
            const int index = indexOf(records, added.filePath);
            if (index >= 0) {
                moveUpdated(records, index, added);
                return true;
            }
            records.prepend(added);
            int files = 0;
            removeIf(records, [&](const RecordInfo &record) {
                return record.type == RecordType::LocalFile && ++files > MaxFiles && !record.fixed;
            });
            return true;
        });
        if (stored && isNew)
            emit m_signals.sigRecentRecordsAdded({added});
    }

    bool updateRecentRecord(const QVariantMap &fields) override
    {
        const RecordInfo updated = recordFrom(fields);
        return changeRecord(updated.filePath,
                            [updated](RecordInfoList &records, int index) { moveUpdated(records, index, updated); });
    }

    void removeRecentRecord(const QString &key, bool, bool) override
    {
        const RecordInfoList records = recordstore::read();
        const int index = indexOf(records, key);
        if (index < 0)
            return;
        const RecordInfo removed = records.at(index);
        if (changeRecord(key, [](RecordInfoList &records, int index) { records.removeAt(index); }))
            emit m_signals.sigRecentRecordsRemoved({removed});
    }

    void setRecentRecordPos(const QString &key, int position) override
    {
        changeRecord(key, [position](RecordInfoList &records, int index) {
            records.move(index, qBound(0, position, records.size() - 1));
        });
    }

    void setRecordFixed(const QString &key, bool fixed, bool) override
    {
        changeRecord(key, [fixed](RecordInfoList &records, int index) { records[index].fixed = fixed; });
    }

    void clearInvalidRecords(RecordType type) override
    {
        change([type](RecordInfoList &records) {
            return removeIf(records, [type](const RecordInfo &record) {
                return belongsTo(record, type) && !QFileInfo::exists(record.filePath);
            });
        });
    }

private:
    /// The record at \a index taken to the top as \a updated says.
    static void moveUpdated(RecordInfoList &records, int index, RecordInfo updated)
    {
        const RecordInfo earlier = records.takeAt(index);
        updated.fixed = earlier.fixed;
        // A cloud copy keeps what it is known by when a later opening of it does not say.
        if (updated.fileId.isEmpty()) {
            updated.fileId = earlier.fileId;
            if (updated.displayName.isEmpty())
                updated.displayName = earlier.displayName;
        }
        records.prepend(updated);
    }

    /// \a edit must own what it uses: it may be made again later, on the thread that stores the records.
    bool change(const recordstore::Change &edit)
    {
        if (!recordstore::modify(edit))
            return false;
        emit m_signals.sigRecentFileListChanged();
        emit m_signals.sigRecentFoldersListChanged();
        return true;
    }

    bool changeRecord(const QString &key, const std::function<void(RecordInfoList &, int)> &edit)
    {
        return change([key, edit](RecordInfoList &records) {
            const int index = indexOf(records, key);
            if (index >= 0)
                edit(records, index);
            return index >= 0;
        });
    }

    ZRecentFileProxy m_signals;
};

} // namespace

extern "C" void start()
{
    // The registry and the shell hold it weakly.
    static const auto service = std::make_shared<LocalRecentFileService>();
    zrt::service::getServiceLayer()->add(ZRecentFileService::ServiceName, service);
}
