#pragma once

#include <QByteArray>
#include <QMetaType>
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

} // namespace test

Q_DECLARE_METATYPE(test::Damage)
