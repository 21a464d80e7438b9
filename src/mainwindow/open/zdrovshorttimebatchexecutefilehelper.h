#pragma once

#include "startup/core/zdrovstartup.h"

#include <QTimer>
#include <QVariant>

class ZDrovMainWindow;

/// Treats open requests that follow each other closely as one batch: only the first comes to the front. A request for
/// documents that are all open already belongs to no batch.
class ZDrovShortTimeBatchExecuteFileHelper : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovShortTimeBatchExecuteFileHelper(QObject *parent);

    void openFiles(ZDrovMainWindow *target, const QStringList &files, const QVariantMap &options, bool showFront,
                   ZDrovStartup::OpenMode mode);

private:
    /// A request that comes while it runs belongs to the batch.
    QTimer m_mergeWindow;
};
