/*
 * Reads and writes whole files for tests, and picks records out of files that hold one JSON object
 * a line.
 */
#include "files.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace test {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QFile::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &contents)
{
    QFileInfo(path).dir().mkpath(".");
    QFile file(path);
    if (!file.open(QFile::WriteOnly) || file.write(contents) != contents.size())
        qFatal("Cannot write %s: %s", qPrintable(path), qPrintable(file.errorString()));
}

void placeFile(const QString &path, const QByteArray &contents)
{
    // Beside the target the draft is on the same file system, where rename() swaps it in as one
    // step and replaces an older file.
    const QString draft = path + ".draft";
    writeFile(draft, contents);
    if (std::rename(QFile::encodeName(draft).constData(), QFile::encodeName(path).constData()) != 0)
        qFatal("Cannot move %s into place", qPrintable(path));
}

QList<QVariantMap> recordsIn(const QString &path, const char *key, const QString &value, const char *part)
{
    QList<QVariantMap> records;
    for (const QByteArray &line : readFile(path).split('\n')) {
        const QJsonObject record = QJsonDocument::fromJson(line).object();
        // A line that is empty or no JSON object parses to an empty object, which has no such key
        // and is passed over.
        if (record[key] == value)
            records << record[part].toObject().toVariantMap();
    }
    return records;
}

} // namespace test
