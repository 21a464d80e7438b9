#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QObject;

/// Whether a local file is an official document. \a useUof says which family of formats counts.
bool isOfficialDocumentFile(const QString &path, bool useUof);

/// Tells \a done, on the main thread and in their order, which of \a paths are official documents. The packages are
/// read on a thread of the pool: one of many parts, or a slow disk, would hold a window up for as long as the read
/// takes. Calls are told in the order in which they came, however long each read takes; one without paths is told at
/// once when no other waits, and after those that wait otherwise. Nothing is told once \a context has gone. Called on
/// the main thread.
void findOfficialDocumentFiles(const QStringList &paths, bool useUof, const QObject *context,
                               std::function<void(const QVector<bool> &official)> done);
