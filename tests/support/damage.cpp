#include "damage.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTest>

namespace test {

QByteArray damaged(const QByteArray &sound, Damage damage, const QByteArray &wrongShape)
{
    switch (damage) {
    case Damage::CutShort:
        return sound.left(sound.size() / 2);
    case Damage::RandomBytes: {
        QByteArray bytes(sound.size(), Qt::Uninitialized);
        for (char &byte : bytes)
            byte = char(QRandomGenerator::global()->bounded(256));
        // Whatever the dice give, it is no XML, no JSON and no database.
        bytes[0] = '\x01';
        return bytes;
    }
    case Damage::WrongShape:
        return wrongShape;
    }
    return {};
}

QStringList setAside(const QString &path)
{
    const QFileInfo file(path);
    QStringList kept;
    for (const QFileInfo &entry : QDir(file.path()).entryInfoList({file.fileName() + ".damaged-*"}, QDir::Files))
        kept << entry.filePath();
    return kept;
}

void damageRows()
{
    QTest::addColumn<Damage>("damage");
    QTest::newRow("cut short") << Damage::CutShort;
    QTest::newRow("random bytes") << Damage::RandomBytes;
    QTest::newRow("of another shape") << Damage::WrongShape;
}

} // namespace test
