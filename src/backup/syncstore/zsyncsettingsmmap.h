#pragma once

#include <QObject>

#include <memory>

namespace os {
class MappedFile;
}

// One settings file mapped into memory, shared with every process that maps the same file. It holds the settings as
// zero-terminated text, the rest of the view zero-filled.
class ZSyncSettingsMMap : public QObject
{
    Q_OBJECT

public:
    // The view's size when none is asked for: the file's size, at least MinimumSize and at most MaximumSize.
    static constexpr qint64 MinimumSize = 1 << 20;
    static constexpr qint64 MaximumSize = 2 << 20;

    ZSyncSettingsMMap(QObject *parent, const QString &filePath, int mmapSize);
    ~ZSyncSettingsMMap() override;

    // The name that the mapping goes by in the logs: "ZDCFG_CACHE:" and the path.
    static QString mappingName(const QString &filePath);

    bool open();
    bool openFileMap();
    bool mapViewFileMap();
    // Mapped, a settings file's suffix, and a zero as the view's last byte, which every text written leaves there.
    bool checkMMapFileDataValid() const;
    // Replaces the view's text with \a length bytes of \a text, its terminating zero included. A text that does not
    // fit is not written and the view keeps what it holds.
    bool updateMemoryCache(const char *text, qint64 length);
    void flush();
    void uninitMMap();

    char *data() const;
    bool isMapped() const { return m_mapped; }
    QString filePath() const { return m_filePath; }
    quint32 sizeBytes() const { return m_sizeBytes; }

private:
    qint64 viewSize() const;

    quint32 m_sizeBytes = 0;
    int m_mmapSize = 0;
    std::unique_ptr<os::MappedFile> m_file;
    QString m_cfgFileKey;
    QString m_filePath;
    bool m_mapped = false;
};
