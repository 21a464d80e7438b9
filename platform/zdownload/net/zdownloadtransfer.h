#pragma once

#include "zdownload/zdownloadnetcode.h"
#include "zdownload/zdownloadparams.h"

#include <QFile>
#include <QObject>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

/// One download over Qt Network into `<path>.part`, which it renames to the path once every byte has come. It
/// follows redirects itself, so that it can refuse those to another scheme than https and count them. Another download
/// of the same file, in this process or another, that fills `<path>.part` already is left to it: this one fills a
/// partial file of its own beside it, and each puts a whole file in place.
class ZDownloadTransfer : public QObject
{
    Q_OBJECT

public:
    ZDownloadTransfer(const ZDownloadParams &params, int timeoutSeconds, const ZDownloadTransferCalls &calls);
    ~ZDownloadTransfer() override;

    void start();
    /// No further calls, and no partial file.
    void abort();

private:
    void request(const QUrl &url);
    void onMetaData();
    void onReadyRead();
    void onFinished();
    void followRedirect();
    void complete();
    void fail(const ZDownloadErrorInfo &error);
    /// Closes the reply and the partial file; whether it was still running.
    bool stop();
    int status() const;
    bool isSuccessStatus() const;
    /// Opens the partial file, `<path>.part` or one of this transfer's own; false when neither can be written.
    bool openPart(QString *refusal);

    const ZDownloadParams m_params;
    const int m_timeoutSeconds;
    const ZDownloadTransferCalls m_calls;
    QNetworkAccessManager *m_network = nullptr;
    QNetworkReply *m_reply = nullptr;
    QFile m_part;
    /// Where the download is written until it is whole; the opened file bears no name.
    QString m_partPath;
    int m_redirects = 0;
    qint64 m_total = 0;
    qint64 m_received = 0;
    bool m_ended = false;
};
