/*
 * Turns a password into a self-describing text record and checks a password against such a record.
 * Both directions share one derivation step: making a record feeds it the constants below, while
 * checking feeds it the parameters, the salt and the hash length found in the record. The
 * constants can therefore change without making older records unreadable, as long as the old
 * values stay within the limits. A derivation that fails gives empty bytes, which end as an empty
 * record or as a mismatch.
 */
#include "passwordhash.h"

#include "util/system/ciphercode.h"

#include <QRandomGenerator>
#include <QStringList>

namespace {

const QLatin1String Scheme("scrypt");
const QLatin1Char Separator('$');
// 16 MiB of memory and a tenth of a second or so for each sign-in.
constexpr quint64 Cost = 1 << 14;
// scrypt works in 128 * cost * block size bytes: 128 * 16384 * 8 is the 16 MiB named above.
constexpr quint32 BlockSize = 8;
constexpr quint32 Parallelism = 1;
constexpr int SaltBytes = 16;
constexpr int HashBytes = 32;
// Splitting at the separator is unambiguous because '$' is not in the Base64 alphabet.
constexpr int FieldCount = 6;
// What a stored hash may ask for: more would let a damaged store take all memory.
constexpr quint64 MaxCost = 1 << 20;
constexpr quint32 MaxBlockSize = 32;
constexpr quint32 MaxParallelism = 16;

QByteArray derive(const QString &password, const QByteArray &salt, quint64 cost, quint32 blockSize, quint32 parallelism,
                  int length)
{
    const ZCipherCode *code = cipherCode();
    return code ? code->scrypt(password.toUtf8(), salt, cost, blockSize, parallelism, length) : QByteArray();
}

bool equalInConstantTime(const QByteArray &left, const QByteArray &right)
{
    if (left.size() != right.size())
        return false;
    // The differences are gathered over the whole length with no early exit, so the time taken
    // does not tell how many leading bytes agree.
    unsigned char difference = 0;
    for (int i = 0; i < left.size(); ++i)
        difference |= static_cast<unsigned char>(left[i] ^ right[i]);
    return difference == 0;
}

} // namespace

namespace passwordhash {

QString make(const QString &password)
{
    // The salt is drawn anew on each call, so equal passwords get different records.
    QByteArray salt(SaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    const QByteArray hash = derive(password, salt, Cost, BlockSize, Parallelism, HashBytes);
    if (hash.isEmpty())
        return {};
    return QStringList{Scheme,
                       QString::number(Cost),
                       QString::number(BlockSize),
                       QString::number(Parallelism),
                       QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(hash.toBase64())}
        .join(Separator);
}

bool matches(const QString &password, const QString &hash)
{
    const QStringList fields = hash.split(Separator);
    if (fields.size() != FieldCount || fields[0] != Scheme)
        return false;
    // A number that cannot be parsed comes back as 0, so these flags are what tells it from a
    // written 0.
    bool costRead = false;
    bool blockRead = false;
    bool parallelismRead = false;
    const quint64 cost = fields[1].toULongLong(&costRead);
    const quint32 blockSize = fields[2].toUInt(&blockRead);
    const quint32 parallelism = fields[3].toUInt(&parallelismRead);
    const QByteArray salt = QByteArray::fromBase64(fields[4].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(fields[5].toLatin1());
    if (!costRead || !blockRead || !parallelismRead || cost > MaxCost || blockSize > MaxBlockSize
        || parallelism > MaxParallelism || expected.isEmpty())
        return false;
    // The length comes from the stored hash, so records with a hash of another length than
    // HashBytes still compare.
    const QByteArray actual = derive(password, salt, cost, blockSize, parallelism, expected.size());
    return !actual.isEmpty() && equalInConstantTime(actual, expected);
}

} // namespace passwordhash
