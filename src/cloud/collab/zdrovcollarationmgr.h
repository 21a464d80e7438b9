#pragma once

#include <QMap>
#include <QObject>

#include <map>
#include <string>

/// Keeps the collaboration changes and cooperation states of cloud files until the document process of the file's
/// component asks for them, and sends them to the document processes of given page types.
class ZDrovCollarationMgr : public QObject
{
    Q_OBJECT

public:
    /// A collaboration record: UTF-8 keys and values, ordered by key bytes.
    using Record = std::map<std::string, std::string>;

    explicit ZDrovCollarationMgr(QObject *parent);

    /// Keeps the collaboration change of \a fileId, replacing an earlier one.
    void setCollarationInfo(const QString &fileId, const Record &record);
    /// Keeps the cooperation status of \a fileId; a collaboration that is being closed in parallel is kept as closed.
    void updateCooperationStatus(const QString &fileId, const Record &record);
    /// Sends the named call with the record to the document processes that serve \a pageType.
    static void notifyHalvernOpenFromWeb(const std::string &method, const Record &record, int pageType);

private slots:
    void slot_halvernNotify(const QString &type, const QMap<QString, QString> &args);

private:
    /// Sends the entry of the notice's "fileId" to each of its page types and forgets it.
    void flushPendingInfo(const std::string &method, const QMap<QString, QString> &args, QMap<QString, Record> &table);

    QMap<QString, Record> m_collarationChangeInfo;
    QMap<QString, Record> m_cooperationStatusInfo;
};
