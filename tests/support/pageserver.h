#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

class QTcpServer;
class QTcpSocket;

namespace test {

/// Serves fixture pages over HTTP on loopback, on two ports that serve the same pages: one that a test configures as
/// the suite's own address, and a foreign one. It counts the requests for each path and keeps what the last one asked
/// for.
class PageServer : public QObject
{
    Q_OBJECT

public:
    PageServer();
    ~PageServer() override;

    /// Serves the body under the path ("/page.html"), as the type.
    void addPage(const QString &path, const QByteArray &body, const QByteArray &type = "text/html; charset=utf-8");
    /// Answers each request for the path only so many milliseconds after its head is in.
    void delayPage(const QString &path, int milliseconds) { m_delays.insert(path, milliseconds); }
    QUrl trustedUrl(const QString &path = "/") const;
    QUrl foreignUrl(const QString &path = "/") const;
    int requests(const QString &path) const { return m_requests.value(path); }
    /// The target of the last request for the path as its request line wrote it, with its query.
    QByteArray lastTarget(const QString &path) const { return m_lastTargets.value(path); }

private:
    void serve(QTcpSocket *socket);

    QTcpServer *m_trusted;
    QTcpServer *m_foreign;
    QHash<QString, QPair<QByteArray, QByteArray>> m_pages;
    QHash<QString, int> m_requests;
    QHash<QString, QByteArray> m_lastTargets;
    QHash<QString, int> m_delays;
};

/// The command-line link that opens `address` in a tab web page whose view is `viewId`.
inline QString tabBrowserLink(const QUrl &address, const QString &viewId)
{
    QUrlQuery query;
    query.addQueryItem("url", QString::fromLatin1(QUrl::toPercentEncoding(address.toString())));
    query.addQueryItem("viewId", viewId);
    return "plugin://pageTabBrowser?" + QString::fromLatin1(query.toString().toUtf8().toBase64());
}

} // namespace test
