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
};

/// Whether a link is offered for documents that are not in the cloud yet.
bool isCopyLinkUnified();
