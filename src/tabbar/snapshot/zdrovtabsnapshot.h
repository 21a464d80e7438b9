#pragma once

#include <QList>
#include <QPointer>
#include <QSharedPointer>
#include <QVariantMap>

class ZDrovTab;

/// What a locked tab showed, enough to open it again at the next start.
struct ZDrovTabSnapshot
{
    QString id;
    /// The native path of a local document; for a web page the normalised address, "?" and the page's query.
    QString ref;
    QString title;
    /// In lower case.
    QString suffix;
    /// "fileId", "url"; after loading also "fileName", "filePath" and "targetFilePath".
    QVariantMap extData;
    QPointer<ZDrovTab> tab;
    /// A ZDrovPluginWidget::WidgetType.
    int type = 0;
    /// Read from the user's file, or written to it since.
    bool persisted = false;
    /// Only these are written.
    bool recoverable = true;
    /// The account whose snapshots a sign-out handed over to the signed-out state; empty for one pinned while nobody
    /// was signed in. Kept in memory only.
    QString ownerUserId;
};

using ZDrovTabSnapshotList = QList<QSharedPointer<ZDrovTabSnapshot>>;
