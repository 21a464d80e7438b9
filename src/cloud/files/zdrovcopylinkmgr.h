#pragma once

#include <QObject>

/// Puts the share link of a document on the clipboard.
class ZDrovCopyLinkMgr : public QObject
{
    Q_OBJECT

public:
    static ZDrovCopyLinkMgr *instance();

    void copyLocalFileLink(QObject *owner, const QString &path);
    void copyCloudFileLink(QObject *owner, const QString &fileId, const QString &groupId, const QString &path);
    /// Opens the link of a cloud file in the browser; false when it could not be asked for.
    bool requestCloudLinkThenOpen(const QString &fileId);
};

/// Whether a link is offered for documents that are not in the cloud yet.
bool isCopyLinkUnified();
