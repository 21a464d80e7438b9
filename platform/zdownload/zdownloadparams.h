#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

/// What a download fetches and where it puts it. The setters chain.
class ZDownloadParams
{
public:
    using Header = QPair<QByteArray, QByteArray>;

    /// A gibibyte, unless `setMaxSize` says otherwise.
    static constexpr qint64 DefaultMaxSize = qint64(1) << 30;

    /// An http or https address; any other makes no task.
    ZDownloadParams &setUrl(const QString &url);
    /// The complete file appears there; meanwhile the bytes go to the same path with ".part" appended.
    ZDownloadParams &setSavePath(const QString &path);
    /// The caller's kind of transfer. Every kind fetches the address into the file.
    ZDownloadParams &setOperation(int operation);
    /// 1 is the most urgent; a larger number waits behind a smaller one on the same connection.
    ZDownloadParams &setPriority(int priority);
    /// Kept for the callers' sake: an https address is always verified, certificate and host, and an http one never
    /// encrypted.
    ZDownloadParams &setEnableSSL(bool enable);
    /// Sets the request header, replacing an earlier value of the same name.
    ZDownloadParams &setHeader(const QByteArray &name, const QByteArray &value);
    /// Who asked, for the log.
    ZDownloadParams &setCaller(const QString &caller);
    /// A larger file fails, whatever its server announces.
    ZDownloadParams &setMaxSize(qint64 bytes);

    QString url() const { return m_url; }
    QString savePath() const { return m_savePath; }
    int operation() const { return m_operation; }
    int priority() const { return m_priority; }
    bool enableSSL() const { return m_enableSSL; }
    QList<Header> headers() const { return m_headers; }
    QString caller() const { return m_caller; }
    qint64 maxSize() const { return m_maxSize; }

private:
    QString m_url;
    QString m_savePath;
    int m_operation = 0;
    int m_priority = 3;
    bool m_enableSSL = false;
    QList<Header> m_headers;
    QString m_caller;
    qint64 m_maxSize = DefaultMaxSize;
};
