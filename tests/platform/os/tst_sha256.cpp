/*
 * Checks the portable SHA-256 code and the function that may use the processor's instructions
 * against published digests, Qt's own hash and each other. The portable code is compared with Qt
 * first, then serves as the reference for the other. Random input comes from fixed seeds, so a
 * failure comes back with the same bytes on the next run.
 */
#include "os/sha256.h"
#include "support/testmain.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QtTest>

// Kept pictures, backups' names and the names of named objects are all found again by their digest, so the digest
// must not depend on which code made it.
class TestSha256 : public QObject
{
    Q_OBJECT

    static QByteArray randomBytes(QRandomGenerator &random, int length)
    {
        QByteArray bytes(length, Qt::Uninitialized);
        for (char &byte : bytes)
            byte = char(random.bounded(256));
        return bytes;
    }

private slots:
    void knownDigests_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("digest");
        QTest::newRow("empty") << QByteArray()
                               << QByteArray("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
        QTest::newRow("abc") << QByteArray("abc")
                             << QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
        // These 56 bytes need 9 more for the padding byte and the length, 65 in all, so the
        // padding spills into a second block of 64.
        QTest::newRow("448 bits") << QByteArray("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")
                                  << QByteArray("248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
        QTest::newRow("896 bits") << QByteArray(
            "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnop"
            "jklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu")
                                  << QByteArray("cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1");
        // A million bytes are exactly 15625 blocks, so the padding makes a block of its own.
        QTest::newRow("a million a") << QByteArray(1000000, 'a')
                                     << QByteArray("cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    }

    void knownDigests()
    {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, digest);
        QCOMPARE(os::sha256Portable(data).toHex(), digest);
        QCOMPARE(os::sha256(data).toHex(), digest);
    }

    // Every length of tail, one block or two, from every alignment of the data in memory, and a few MiB.
    void bothCodesAgreeOnAnyInput()
    {
        if (!os::sha256UsesProcessor())
            QSKIP("This processor has no SHA instructions; the portable code alone is checked, by the known digests "
                  "and the toolkit's hash below.");
        QRandomGenerator random(59);
        // The spare 16 bytes leave room for the offset, which is at most 15, so the longest slice
        // still ends inside the pool.
        const QByteArray pool = randomBytes(random, 1000 + 16);
        for (int length = 0; length <= 1000; ++length) {
            const int offset = length % 16;
            // fromRawData doesn't copy, so the data keeps its shifted address: length 35 is read
            // from offset 3. The pool must outlive the slice.
            const QByteArray data = QByteArray::fromRawData(pool.constData() + offset, length);
            const QByteArray portable = os::sha256Portable(data);
            QCOMPARE(portable, QCryptographicHash::hash(data, QCryptographicHash::Sha256));
            QCOMPARE(os::sha256(data), portable);
        }
        // The first length is whole blocks; the second leaves a tail of 37 bytes.
        for (const int length : {1 << 20, 3 * (1 << 20) + 37}) {
            const QByteArray data = randomBytes(random, length);
            const QByteArray portable = os::sha256Portable(data);
            QCOMPARE(portable, QCryptographicHash::hash(data, QCryptographicHash::Sha256));
            QCOMPARE(os::sha256(data), portable);
        }
    }

    void thePortableCodeAloneIsTheStandardDigest()
    {
        QRandomGenerator random(1);
        // The lengths sit on both sides of the points where padding needs another block: 55 + 9 is
        // 64 and fits in one, 56 needs two; 119 + 9 is 128 and fits in two, 120 needs three.
        for (const int length : {0, 55, 56, 63, 64, 65, 119, 120, 128, 1000, 1 << 20}) {
            const QByteArray data = randomBytes(random, length);
            QCOMPARE(os::sha256Portable(data), QCryptographicHash::hash(data, QCryptographicHash::Sha256));
        }
    }
};

DROV_TEST_MAIN(TestSha256)
#include "tst_sha256.moc"
