#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace test {

/// A file's bytes; empty when it cannot be read.
QByteArray readFile(const QString &path);
/// Writes a file, making its folder first. A failure ends the test program.
void writeFile(const QString &path, const QByteArray &contents);
/// Writes a file that a running program polls for: whole, under another name beside it, and then moved into place, so
/// that the program never reads a part of it. A failure ends the test program.
void placeFile(const QString &path, const QByteArray &contents);
/// The \a part of each JSON line in the file at \a path whose \a key is \a value, oldest first.
QList<QVariantMap> recordsIn(const QString &path, const char *key, const QString &value, const char *part);

} // namespace test
