#include "statisticscipherkey.h"

#include "util/settings/zdrovsettings.h"

#include <QCryptographicHash>

namespace {

constexpr int KeyLength = 32;
constexpr char ScrambleMask = 0x5a;
constexpr unsigned char ScrambledSeed[] = {0x3b, 0x28, 0x3e, 0x35, 0x35, 0x3c, 0x3c, 0x33, 0x39, 0x3f, 0x74,
                                           0x29, 0x2e, 0x3b, 0x2e, 0x33, 0x29, 0x2e, 0x33, 0x39, 0x29, 0x74,
                                           0x3c, 0x33, 0x3f, 0x36, 0x3e, 0x29, 0x74, 0x2c, 0x6b};
constexpr char SettingName[] = "StatisticsCipherKey";

} // namespace

QString builtInStatisticsCipherKey()
{
    QByteArray seed;
    for (const unsigned char byte : ScrambledSeed)
        seed.append(char(byte ^ ScrambleMask));
    return QString::fromLatin1(QCryptographicHash::hash(seed, QCryptographicHash::Md5).toHex());
}

QString statisticsCipherKey()
{
    static const QString Key = [] {
        const QString configured = ZDrovCommonSettings().value(SettingName).toString();
        return configured.size() == KeyLength ? configured : builtInStatisticsCipherKey();
    }();
    return Key;
}
