#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QStringList>

namespace test {

/// How a file is damaged: as a crash or a full disk leaves it, overwritten by another hand, or a sound file of
/// another shape in its place.
enum class Damage { CutShort, RandomBytes, WrongShape };

/// A file's bytes damaged as \a damage says; \a wrongShape is a sound file of another shape.
QByteArray damaged(const QByteArray &sound, Damage damage, const QByteArray &wrongShape);
/// The copies set aside beside \a path.
QStringList setAside(const QString &path);
/// A test's data: a column "damage" with a row for each kind of damage.
void damageRows();

/// What is put in a file's place that is not a file that can be read.
enum class NotAFile { Pipe, LinkToNothing, Folder, Closed };

/// Puts it at \a path, which must name nothing yet; false when it cannot be put there.
bool placeInstead(const QString &path, NotAFile what);
/// Why a program cannot read what is at \a path, in its words.
QString whyUnreadable(const QString &path, NotAFile what);
/// What is at \a path, to tell whether it was replaced: its kind, its mode, and where a link leads or what a file
/// holds.
QString describe(const QString &path);
/// Holds every program that the test starts from now on to the files' modes, as root's are not otherwise: the rights
/// that pass them by go out of the bounds of this process's children. Call it first in main(); false where the
/// programs cannot be held.
bool holdProgramsToModes();
/// Whether holdProgramsToModes() holds them.
bool programsAreHeldToModes();
/// A test's data: a column "notAFile" with a row for each. A file that its mode closes only where holdProgramsToModes()
/// holds: root reads every file.
void notAFileRows();
/// For a test's own rows: the name and value of each row that notAFileRows() makes.
QList<QPair<QString, NotAFile>> notAFileCases();

} // namespace test

Q_DECLARE_METATYPE(test::Damage)
Q_DECLARE_METATYPE(test::NotAFile)
