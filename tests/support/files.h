#pragma once

#include <QByteArray>
#include <QString>

namespace test {

/// A file's bytes; empty when it cannot be read.
QByteArray readFile(const QString &path);
/// Writes a file, making its folder first. A failure ends the test program.
void writeFile(const QString &path, const QByteArray &contents);

} // namespace test
