#pragma once

#include <QHash>
#include <QObject>

#include <memory>

struct CloudLink;

/// Shows the cloud service's pages of a document in the cloud: the share page that the shell's Share and Copy Link
/// ask this process for. A service that does not answer within its limit leaves the page unshown, also later, and the
/// user is told so.
class CloudPages : public QObject
{
    Q_OBJECT

public:
    CloudPages();
    ~CloudPages() override;

    /// Asks for the share page of the document at \a path; \a entrance names where the user asked for it.
    void showSharePage(const QString &path, const QString &entrance);

signals:
    /// The page of the document at \a path was not shown, for \a reason.
    void pageNotShown(const QString &path, const QString &reason);
    /// The document at \a path waits for the service, as \a wait says; an empty \a wait ends the wait.
    void waitChanged(const QString &path, const QString &wait);

private:
    void answered(quint64 request, bool shown);
    /// Ends the wait of the document at \a path once none of its requests is left.
    void endWait(const QString &path);

    std::unique_ptr<CloudLink> m_service;
    /// The requests not answered yet, each with the path of its document.
    QHash<quint64, QString> m_pending;
    quint64 m_lastRequest = 0;
};
