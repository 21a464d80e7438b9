#pragma once

#include <QByteArray>
#include <QString>

namespace updater::desktopentry {

// The desktop entry with its Exec lines starting \a launcher in place of the suite's launcher that they name, their
// arguments kept. Lines that start another program, and every other line, stay as they are.
QByteArray withLauncher(const QByteArray &entry, const QString &launcher);

// The program as an Exec line names it: quoted, with " ` $ and \ escaped, and each \ and % escaped once more for the
// entry's own syntax.
QByteArray quotedProgram(const QString &program);

} // namespace updater::desktopentry
