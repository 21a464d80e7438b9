#pragma once

#include "backup/syncsettings/isyncsettingsdata.h"

#include <QMap>
#include <QObject>
#include <QVariantMap>

class ZSyncSettingsWrapper;

// The data item on one settings file. Loading checks the file: one larger than the configured limit, or whose groups
// the work-area plug-in does not know, is deleted and reported, so that a damaged or bloated file never stays in use.
class ZDrovWorkAreaSettings : public QObject, public ISyncSettingsData, public IAsyncFlushable
{
    Q_OBJECT

public:
    // Above this a kept file is reported to the work-area plug-in, and only above it does the size limit apply.
    static constexpr qint64 MaxWorkAreaSettingsSize = 0x200000;

    explicit ZDrovWorkAreaSettings(QObject *parent = nullptr, const QVariantMap &options = {});
    ~ZDrovWorkAreaSettings() override;

    void load(const QString &filePath);
    // Reads a file that belongs to somebody else: no checks, no mapping, and nothing is ever written to it.
    void loadReadOnly(const QString &filePath);
    bool openStorage(const QString &filePath);
    void setVersion(const QString &version) { m_version = version; }
    // A new item on a copy of this item's file at \a filePath, with this item's version; the caller owns it.
    ZDrovWorkAreaSettings *cloneToFile(const QString &filePath);
    QString path() const { return m_path; }

    void beginGroup(const QString &prefix) override;
    void endGroup() override;
    void setValue(const QString &key, const QString &value) override;
    QString value(const QString &key, const QString &defaultValue = {}) override;
    void remove(const QString &key) override;
    bool contains(const QString &key) override;
    QStringList childKeys() override;
    QStringList childGroups() override;
    QStringList allKeys() override;
    QStringList fullKeys() override;
    void clear() override;
    void flush() override;
    IAsyncFlushable *asyncFlushable() override;
    QString currentVersion() override { return m_version; }
    ISyncSettingsData *baseData() override { return nullptr; }
    ZSyncDiffInfo *stash() override { return nullptr; }
    void copyTo(const QString &filePath) override;
    bool holdKeyCache(bool hold) override;
    void removeKeys(const QStringList &keys) override;
    bool reset() override;
    qint64 fileSize() override { return m_fileSize; }

    ZSyncSettingsChanges flushData() override;
    void restoreFlushData(const ZSyncSettingsChanges &changes) override;
    QString flushFilePath() const override { return m_path; }
    int flushLockTimeoutMs() const override;

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void flushFinished();

public slots:
    // Nothing is done when the item's own flush has finished.
    void onFlushFinished() {}

private:
    enum class ChildKind { All = 0, Keys = 1, Groups = 2, Full = 3 };

    QStringList _childs(ChildKind kind);
    // Adds what \a kind lists of the full key \a key at the current group to \a out.
    void filterChildKey(const QString &key, ChildKind kind, QStringList &out) const;
    bool isOverSizeSettingsFile(const QString &fileName, qint64 size, QMap<QString, QString> &report);
    bool isIllegalSettingsData(const QString &fileName, qint64 size, QMap<QString, QString> &report);
    void deleteSettingsFilename(const QString &fileName, const QMap<QString, QString> &report);
    void removeJoined(const QString &key);

    QString m_path;
    qint64 m_fileSize = 0;
    ZSyncSettingsWrapper *m_backend = nullptr;
    QStringList m_keyCache;
    QString m_version;
    QString m_group;
    int m_holdCount = 0;
    QVariantMap m_options;
    bool m_readOnly = false;
};
