#pragma once

#include "dozovov/remote/zlantrel.h"
#include "support/files.h"
#include "support/peer.h"

#include <QJsonDocument>
#include <QtTest>

namespace test {

/// Writes one group into the source of the remote configuration, for this process and those that it starts.
inline void writeRemoteGroup(qint64 group, const QJsonObject &items, qint64 project = ZLantrel::DefaultProject)
{
    QJsonObject root = QJsonDocument::fromJson(readFile(ZLantrel::sourcePath())).object();
    QJsonObject groups = root.value(QString::number(project)).toObject();
    groups.insert(QString::number(group), items);
    root.insert(QString::number(project), groups);
    writeFile(ZLantrel::sourcePath(), QJsonDocument(root).toJson());
}

/// The same, and waits until this process's watchers have been told.
[[nodiscard]] inline bool deliverRemoteGroup(qint64 group, const QJsonObject &items,
                                             qint64 project = ZLantrel::DefaultProject)
{
    writeRemoteGroup(group, items, project);
    const bool arrived = QTest::qWaitFor([&] { return ZLantrel::groupConfig(group, project) == items; }, Patience);
    QCoreApplication::sendPostedEvents();
    return arrived;
}

} // namespace test
