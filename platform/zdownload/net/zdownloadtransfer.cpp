#include "zdownloadtransfer.h"

#include "os/filemodes.h"
#include "os/logfile.h"
#include "os/wholewrite.h"
#include "zdownload/zdownloaderrorinfo.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int MillisecondsPerSecond = 1000;

QNetworkRequest::Priority requestPriority(int priority)
{
    if (priority < QNetworkRequest::NormalPriority)
        return QNetworkRequest::HighPriority;
    return priority == QNetworkRequest::NormalPriority ? QNetworkRequest::NormalPriority : QNetworkRequest::LowPriority;
}

} // namespace

ZDownloadTransfer::ZDownloadTransfer(const ZDownloadParams &params, int timeoutSeconds,
                                     const ZDownloadTransferCalls &calls)
    : m_params(params)
    , m_timeoutSeconds(timeoutSeconds)
    , m_calls(calls)
    , m_network(new QNetworkAccessManager(this))
{
}

ZDownloadTransfer::~ZDownloadTransfer()
{
    stop();
}

bool ZDownloadTransfer::openPart(QString *refusal)
{
    return os::openPartialFile(m_part, m_params.savePath(), &m_partPath, refusal);
}

void ZDownloadTransfer::start()
{
    const QString folder = QFileInfo(m_params.savePath()).absolutePath();
    // Unbuffered, so that a write that fails, as on a full disk, fails there and with the system's reason. The partial
    // file is the download's own: a link in its place is not written through, and a pipe there is not waited for.
    QString refusal;
    if (!os::makeUserPath(folder) || !openPart(&refusal)) {
        const QString part = m_partPath.isEmpty() ? m_params.savePath() + QStringLiteral(".part") : m_partPath;
        const ZDownloadErrorInfo error(
            ZDownloadErrorInfo::File,
            QStringLiteral("cannot write %1: %2").arg(part, refusal.isEmpty() ? m_part.errorString() : refusal));
        // Never from inside the start.
        QTimer::singleShot(0, this, [this, error] { fail(error); });
        return;
    }
    // A download into a folder of the user's, outside the suite's own, is the user's file.
    os::giveUserMode(m_part, m_params.savePath());
    request(QUrl(m_params.url()));
}

void ZDownloadTransfer::abort()
{
    stop();
}

void ZDownloadTransfer::request(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setPriority(requestPriority(m_params.priority()));
    for (const ZDownloadParams::Header &header : m_params.headers())
        request.setRawHeader(header.first, header.second);
    if (m_timeoutSeconds > 0)
        request.setTransferTimeout(m_timeoutSeconds * MillisecondsPerSecond);
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0) {
        // Whatever the caller asked of encryption: a server that cannot prove its name gets no request.
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
        request.setSslConfiguration(ssl);
    }

    m_total = m_received = 0;
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &ZDownloadTransfer::onMetaData);
    connect(m_reply, &QNetworkReply::readyRead, this, &ZDownloadTransfer::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &ZDownloadTransfer::onFinished);
}

int ZDownloadTransfer::status() const
{
    return m_reply ? m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
}

bool ZDownloadTransfer::isSuccessStatus() const
{
    const int code = status();
    return code >= 200 && code < 300;
}

void ZDownloadTransfer::onMetaData()
{
    if (m_ended || !isSuccessStatus())
        return;
    bool known = false;
    const qint64 length = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    m_total = known && length > 0 ? length : 0;
    if (m_total > m_params.maxSize())
        fail({ZDownloadErrorInfo::TooLarge,
              QStringLiteral("%1 bytes are announced, above %2").arg(m_total).arg(m_params.maxSize()), status()});
}

void ZDownloadTransfer::onReadyRead()
{
    if (m_ended)
        return;
    const QByteArray data = m_reply->readAll();
    // The body of a redirect or of an error page is not the file.
    if (!isSuccessStatus())
        return;
    if (m_received + data.size() > m_params.maxSize())
        return fail(
            {ZDownloadErrorInfo::TooLarge, QStringLiteral("more than %1 bytes").arg(m_params.maxSize()), status()});
    if (!os::writeWhole(m_part, data))
        return fail(
            {ZDownloadErrorInfo::File, QStringLiteral("cannot write %1: %2").arg(m_partPath, m_part.errorString())});
    m_received += data.size();
    m_calls.progress(m_total, m_received);
}

void ZDownloadTransfer::onFinished()
{
    if (m_ended)
        return;
    // A reply that timed out or failed is closed already.
    if (m_reply->isOpen() && m_reply->bytesAvailable() > 0)
        onReadyRead();
    if (m_ended)
        return;
    if (m_reply->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid()
        && m_reply->error() == QNetworkReply::NoError)
        return followRedirect();

    const int code = status();
    if (m_reply->error() != QNetworkReply::NoError || !isSuccessStatus()) {
        const bool answered = code != 0 && !isSuccessStatus();
        return fail({answered ? ZDownloadErrorInfo::HttpStatus : ZDownloadErrorInfo::Network,
                     answered ? QStringLiteral("the server answered %1").arg(code) : m_reply->errorString(), code});
    }
    if (m_total > 0 && m_received != m_total)
        return fail(
            {ZDownloadErrorInfo::Incomplete, QStringLiteral("%1 of %2 bytes came").arg(m_received).arg(m_total), code});
    complete();
}

void ZDownloadTransfer::followRedirect()
{
    const QUrl target =
        m_reply->url().resolved(m_reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl());
    if (++m_redirects > ZDownloadErrorInfo::MaxRedirects) {
        fail({ZDownloadErrorInfo::Redirect,
              QStringLiteral("more than %1 redirects").arg(ZDownloadErrorInfo::MaxRedirects), status()});
        return;
    }
    // None leads to a plain connection, nor to another kind of address.
    if (target.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || target.host().isEmpty()) {
        fail({ZDownloadErrorInfo::Redirect, QStringLiteral("a redirect to an address that is not https"), status()});
        return;
    }
    m_reply->disconnect(this);
    m_reply->deleteLater();
    m_reply = nullptr;
    request(target);
}

void ZDownloadTransfer::complete()
{
    const QString path = m_params.savePath();
    // The rename replaces an older file in one step, so that a reader sees the old file or the new one, whole. It comes
    // while the partial file is still held, so that no other download takes it over on its way to its place; one that
    // cannot be put there is removed by the failure, while it is still held too.
    if (!m_part.flush() || m_part.error() != QFileDevice::NoError
        || std::rename(QFile::encodeName(m_partPath).constData(), QFile::encodeName(path).constData()) != 0)
        return fail({ZDownloadErrorInfo::File, QStringLiteral("cannot complete %1").arg(path)});
    m_part.close();
    m_ended = true;
    if (m_reply)
        m_reply->disconnect(this);
    m_calls.success(path);
}

void ZDownloadTransfer::fail(const ZDownloadErrorInfo &error)
{
    if (!stop())
        return;
    m_calls.error(error);
}

bool ZDownloadTransfer::stop()
{
    const bool running = !m_ended;
    m_ended = true;
    if (m_reply) {
        // Aborting finishes the reply at once, which must not be taken for the end of the download.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    // Removed while it is still held: once it is closed, the partial file at that name may be another download's.
    if (running && m_part.isOpen())
        QFile::remove(m_partPath);
    if (m_part.isOpen())
        m_part.close();
    return running;
}
