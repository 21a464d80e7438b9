#include "support/testmain.h"
#include "util/system/aescbc.h"
#include "util/system/zrtlitecrypto.h"

using namespace zrtlite::crypto;

class TestCiphers : public QObject
{
    Q_OBJECT

    static QByteArray hex(const char *digits) { return QByteArray::fromHex(digits); }

    const QByteArray m_key = hex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    const QByteArray m_block = hex("00112233445566778899aabbccddeeff");

private slots:
    void blocksMatchFips197()
    {
        QCOMPARE(aesEcb(true, m_key, KeySize::Aes128, m_block + "rest"),
                 hex("69c4e0d86a7b0430d8cdb78070b4c55a") + "rest");
        const QByteArray ciphertext = aesEncryptBuffer(m_key, m_block);
        QCOMPARE(ciphertext.left(16), hex("8ea2b7ca516745bfeafc49904b496089"));
        QCOMPARE(aesEcb(false, m_key, KeySize::Aes256, ciphertext), m_block + QByteArray(16, 16));
        QCOMPARE(aesDecryptBuffer(m_key, ciphertext).value(), m_block);
    }

    void onlyTheLastPaddingByteIsExamined()
    {
        const auto decrypt = [&](char last) {
            return aesDecryptBuffer(m_key, aesEcb(true, m_key, KeySize::Aes256, QByteArray(15, 'a') + last));
        };
        QCOMPARE(decrypt(3).value(), QByteArray(13, 'a'));
        QCOMPARE(decrypt(0).value().size(), 16);
        QVERIFY(!decrypt(17) && !decrypt('\xff'));
        QVERIFY(!aesDecryptBuffer(m_key, {}) && !aesDecryptBuffer(m_key, QByteArray(20, 1)));
        QVERIFY(!aesDecryptBuffer("short", m_block));
    }

    void paddingMatchesStandardEcb_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QByteArray>("ciphertext");
        QTest::newRow("empty") << 0 << hex("9f3b7504926f8bd36e3118e903a4cd4a");
        QTest::newRow("one short of a block") << 15 << hex("571d7c9600afb7ad55d453b00c0a1aa1");
        QTest::newRow("a block") << 16 << hex("e753c48bbea23420a22b1e6120c649a89f3b7504926f8bd36e3118e903a4cd4a");
        QTest::newRow("a block and one") << 17
                                         << hex("e753c48bbea23420a22b1e6120c649a89a75bcec03bcff27da6e4b587201c1ef");
    }

    // Stored records were enciphered this way and must keep reading.
    void paddingMatchesStandardEcb()
    {
        QFETCH(int, length);
        QFETCH(QByteArray, ciphertext);
        const QByteArray plaintext(length, 'a');
        QCOMPARE(aesEncryptBuffer(m_key, plaintext), ciphertext);
        QCOMPARE(aesDecryptBuffer(m_key, ciphertext).value_or("refused"), plaintext);
    }

    void base64_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("three bytes") << QByteArray("YWJj") << QByteArray("abc");
        QTest::newRow("two bytes") << QByteArray("YWI=") << QByteArray("ab");
        QTest::newRow("one byte") << QByteArray("YQ==") << QByteArray("a");
        QTest::newRow("nothing") << QByteArray() << QByteArray();
        QTest::newRow("every value") << QByteArray("AAECAwQF+/7/") << hex("000102030405fbfeff");
    }

    void base64()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(base64Encode(bytes), text);
        QCOMPARE(base64Decode(text), bytes);
        QCOMPARE(base64Decode(text + "=="), bytes);
    }

    void malformedBase64_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("a lone last character") << QByteArray("YWJjY") << QByteArray("abc`");
        QTest::newRow("filling within") << QByteArray("YW=I") << hex("616008");
        QTest::newRow("filling alone") << QByteArray("====") << QByteArray();
        QTest::newRow("line breaks") << QByteArray("YW\r\nJj\nYQ==\n") << QByteArray("abca");
        QTest::newRow("outside the alphabet") << QByteArray("\x80Y\xffW\0Jj", 7) << QByteArray("abc");
    }

    // Stored lists are decoded as they were written, and no input leads outside the room that the caller gives.
    void malformedBase64()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, bytes);
        QByteArray room(base64DecodedSize(text.size()) + 1, '#');
        const int written = base64Decode(text.constData(), text.size(), room.data());
        QCOMPARE(room.left(written), bytes);
        QCOMPARE(room.back(), '#');
    }

    void rawBase64TakesBuffers()
    {
        char text[8] = "#######";
        QCOMPARE(base64EncodeRaw("ab", 2, text), 4);
        QCOMPARE(QByteArray(text), QByteArray("YWI=###"));
        QCOMPARE(base64EncodeRaw("", 0, text), 0);
        QCOMPARE(base64Decode(nullptr, 4, text), 0);
        QCOMPARE(base64DecodedSize(5), 6);
        QCOMPARE(base64DecodedSize(4), 3);
        QCOMPARE(base64DecodedSize(0), 0);
    }

    void chainingMatchesSp80038a()
    {
        const QByteArray key = hex("2b7e151628aed2a6abf7158809cf4f3c");
        const QByteArray iv = m_key.left(16);
        const QByteArray plaintext = hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
        const QByteArray ciphertext = encryptAesCbc(key, iv, plaintext);
        QCOMPARE(ciphertext.chopped(16), hex("7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"));
        QCOMPARE(decryptAesCbc(key, iv, ciphertext), plaintext);

        QCOMPARE(encryptAesCbc(key, iv, {}), QByteArray());
        QCOMPARE(encryptAesCbc("short", iv, plaintext), QByteArray());
        QCOMPARE(encryptAesCbc(key, "short", plaintext), QByteArray());
        QCOMPARE(decryptAesCbc(m_key, iv, ciphertext), QByteArray());
        QCOMPARE(decryptAesCbc(key, iv, ciphertext.left(20)), QByteArray());
    }
};

DROV_TEST_MAIN(TestCiphers)
#include "tst_ciphers.moc"
