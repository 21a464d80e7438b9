#pragma once

#include <QMap>
#include <QObject>

/// Remembers the place, local or in the cloud, where each document was last opened or saved.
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

    void initRecorders();
    void readCloudSettingsRecord(const QString &documentId);
    int suffixRule(const QString &suffix) const;

    void updateLocalFileRecord(int mode, const QString &path, const QString &documentId, const Record &record);
    void updateCloudFileRecord(int mode, const QString &documentId, const Record &record);
    void writeDocumentLocalRecord(const QString &documentId, const Record &record, bool report);
    void writeDocumentCloudRecord(const QString &documentId, const Record &record, bool report);
    void writeDocumentEmptyRecord(const QString &documentId);
    void writeGlobalLocalRecord(const Record &record);
    void writeGlobalCloudRecord(const Record &record);

    static bool takeDocumentMark(const QString &documentId);
    static bool readDocumentCloudRecord(const QString &documentId, Record &record);
    static bool cloudSettingsRecord(Record &record);
};

bool isSupportDriveLastRecordWrite();
