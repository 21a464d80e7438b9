#pragma once

#include <QMetaType>
#include <QString>

/// Why a download failed.
class ZDownloadErrorInfo
{
public:
    enum Code : int {
        /// The task was never made, or has run already.
        NoTask = 1,
        /// The transfer over the network cannot be loaded.
        NoTransfer,
        /// The connection failed, timed out or was cut; https also when the certificate or host is not trusted.
        Network,
        /// The server answered with a status other than success or a redirect.
        HttpStatus,
        /// More than `MaxRedirects` redirects, one to another scheme than https, or one without a target.
        Redirect,
        /// Larger than the parameters' maximum.
        TooLarge,
        /// Fewer bytes came than the server announced.
        Incomplete,
        /// The file could not be written.
        File,
    };

    static constexpr int MaxRedirects = 5;

    ZDownloadErrorInfo() = default;
    ZDownloadErrorInfo(Code code, const QString &message, int httpStatus = 0)
        : m_code(code)
        , m_httpStatus(httpStatus)
        , m_message(message)
    {
    }

    Code code() const { return m_code; }
    /// The last status that the server sent, or 0.
    int httpStatus() const { return m_httpStatus; }
    QString message() const { return m_message; }

private:
    Code m_code = NoTask;
    int m_httpStatus = 0;
    QString m_message;
};

Q_DECLARE_METATYPE(ZDownloadErrorInfo)
