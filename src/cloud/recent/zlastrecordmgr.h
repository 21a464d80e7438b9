#pragma once

#include <QHash>
#include <QMap>
#include <QObject>

#include <memory>

class ZBaseRecord;
class ZDrovSharedMemory;

/// Remembers where the file dialogs start: the user's last local and last cloud folder, and for each document the
/// folder from which it last opened another.
class ZLastRecordMgr : public QObject
{
    Q_OBJECT

public:
    using Record = QMap<QString, QString>;

    /// How a document came to be opened.
    enum RecordMode : int { NoRecord = 0, OpenedOnItsOwn = 1, OpenedFromDocument = 2 };
    /// What suffixRule() answers for a suffix that has no records.
    static constexpr int NoRule = 255;

    explicit ZLastRecordMgr(QObject *parent = nullptr);
    ~ZLastRecordMgr() override;

    /// Restores the user's folders, and returns whether the block shared with the document processes is open.
    bool initRecorders();
    /// The same number for all suffixes of one application.
    int suffixRule(const QString &suffix) const;

    // After a document was opened or saved; \a documentId is that of the tab that it came from.
    void updateLocalFileRecord(int mode, const QString &path, const QString &documentId, const Record &record);
    void updateCloudFileRecord(int mode, const QString &documentId, const Record &record);

    void writeDocumentLocalRecord(const QString &documentId, const Record &record, bool report);
    void writeDocumentCloudRecord(const QString &documentId, const Record &record, bool report);
    void writeDocumentEmptyRecord(const QString &documentId);
    void clearRecord(const QString &documentId);
    void writeGlobalLocalRecord(const Record &record);
    void writeGlobalCloudRecord(const Record &record);

    // The block in which a dialog leaves the document that it ran for, and the cloud folder that it ended in.
    void publishCloudSettingsRecord(const QString &documentId);
    /// Whether the block names the document. Both empty it.
    static bool takeDocumentMark(const QString &documentId);
    static bool readDocumentCloudRecord(const QString &documentId, Record &record);
    /// Moves the cloud dialog's last place from the settings into \a record.
    static bool cloudSettingsRecord(Record &record);

private:
    using Entry = std::shared_ptr<ZBaseRecord>;

    void loadGlobalRecords();
    void restoreGlobalRecord(const QString &text);
    Entry &globalEntry(bool cloud);
    void writeGlobalRecord(bool cloud, const Record &record);
    template <typename Kind>
    void writeDocumentRecord(const QString &documentId, const Record &record, bool report);
    void reportLocationUse(const ZBaseRecord &entry, bool document, bool wasEmpty, const Record &record) const;
    bool isSameComponent(const Record &record) const;

    QHash<QString, Entry> m_records;
    Entry m_lastDocumentRecord;
    Entry m_currentRecord;
    bool m_currentIsCloud = false;
    std::unique_ptr<ZDrovSharedMemory> m_handOverBlock;
};

bool isCloudFileOpenSaveDlgSupported();
// With the cloud drive mounted as a folder, a cloud place may be recorded as its local folder.
bool isSupportDriveLastRecordWrite();
bool isSupportDriveLastRecordRead();
bool isDriveLastRecordReadable();
