/*
 * Checks the signature trailer at the end of a file and what the runtime permits on the strength
 * of it. The cases write small files or copies of a system program into a temporary folder, sign
 * them with test keys, damage some of them and compare the answers. Two questions are kept apart
 * throughout: whether the trailer names a known key, which needs no cryptography, and whether the
 * signature fits the bytes, which loads the cipher library. The order of the cases matters,
 * because the first one needs a process that has not yet verified anything.
 */
#include "os/process.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/signing.h"
#include "support/testmain.h"
#include "zrt/ciphercode.h"
#include "zrt/signature.h"
#include "zrt/trust_p.h"
#include "zrt/zprocess.h"

#include <QStandardPaths>
#include <QTemporaryDir>

using namespace zrt::zsafe;

namespace {

// On Linux this file lists everything mapped into the process, so a shared library's path appears
// in it once the library has been loaded.
bool mapsCiphers()
{
    return test::readFile("/proc/self/maps").contains("libzcipher");
}

} // namespace

class SignedFilesTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_outside;
    // Path of the system's "true", set in initTestCase; makeProgram copies it, so it must be found
    // before any case runs.
    QString m_program;

    QString path(const char *name) const { return m_outside.filePath(name); }

    // Gives a fresh executable copy that a case may sign or alter without touching the system's
    // program. The owner keeps write permission for that reason. QVERIFY returns without a value
    // when it fails and so cannot be used in a function with a result; qFatal ends the run
    // instead.
    QString makeProgram(const char *name) const
    {
        const QString copy = path(name);
        test::writeFile(copy, test::readFile(m_program));
        if (!QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            qFatal("cannot make %s executable", qPrintable(copy));
        return copy;
    }

private slots:
    void initTestCase()
    {
        m_program = QStandardPaths::findExecutable("true");
        QVERIFY(!m_program.isEmpty());
    }

    // Reading a trailer, or a file without one, maps no cipher code; only checking a signature does.
    void loadsCiphersOnlyToVerify()
    {
        test::writeFile(path("plain.txt"), "no trailer here");
        test::writeFile(path("claimed.txt"), "payload");
        test::signFile(path("claimed.txt"));
        // Signing the file must not have mapped the library either. Qt Test runs cases in the
        // order of their declaration, so a case that verifies a signature must not be moved ahead
        // of this one.
        QVERIFY(!mapsCiphers());
        QVERIFY(!hasValidSignature(path("plain.txt")));
        QVERIFY(namesTrustedKey(path("claimed.txt")));
        QVERIFY(!mapsCiphers());
        QVERIFY(hasValidSignature(path("claimed.txt")));
        QVERIFY(mapsCiphers());
    }

    void tableMatchesPublishedVectors()
    {
        const ZCipherCode *code = zrt::cipherCode();
        QVERIFY(code);
        QCOMPARE(code->sha512("abc", 3).toHex(),
                 QByteArray("ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
                            "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f"));
        // Empty input is valid and has a full 64-byte digest, while a negative length is an error
        // and gives an empty array.
        QCOMPARE(code->sha512("", 0).size(), 64);
        QVERIFY(code->sha512("abc", -1).isEmpty());

        // RFC 8032, section 7.1, test 1.
        const QByteArray key = QByteArray::fromHex("d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a");
        QByteArray signature = QByteArray::fromHex("e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e06522490155"
                                                   "5fb8821590a33bacc61e39701cf9b46bd25bf5f0595bbe24655141438e7a100b");
        QVERIFY(code->ed25519Verify(key, {}, signature));
        // From here each call spoils one input of the valid triple: the message, the key cut from
        // 32 to 31 bytes, the signature cut from 64 to 63, and last a single bit, which turns the
        // first signature byte from e5 into e4.
        QVERIFY(!code->ed25519Verify(key, "x", signature));
        QVERIFY(!code->ed25519Verify(key.left(31), {}, signature));
        QVERIFY(!code->ed25519Verify(key, {}, signature.left(63)));
        signature[0] = signature[0] ^ 1;
        QVERIFY(!code->ed25519Verify(key, {}, signature));
    }

    // The two flags differ where a trailer still names a known key but its signature no longer
    // fits: such a row reads true, then false. The files are written here because Qt Test calls
    // this function before the first row runs.
    void checks_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("signedByMaker");
        QTest::addColumn<bool>("verified");

        const QByteArray payload = "A document's bytes.\n";
        const QString maker = path("maker.bin");
        test::writeFile(maker, test::readFile(test::makerSignedFile()));
        QTest::newRow("maker key") << maker << true << true;

        test::writeFile(path("test.bin"), payload);
        test::signFile(path("test.bin"));
        QTest::newRow("test key") << path("test.bin") << true << true;

        // A file that is nothing but a complete trailer is validly signed, unlike the empty file
        // further down, which has no trailer at all.
        test::writeFile(path("empty-payload.bin"), {});
        test::signFile(path("empty-payload.bin"));
        QTest::newRow("signed empty payload") << path("empty-payload.bin") << true << true;

        test::writeFile(path("unknown.bin"), payload);
        test::signFile(path("unknown.bin"), test::SigningKey::Unknown);
        QTest::newRow("unknown key") << path("unknown.bin") << false << false;

        QByteArray changed = test::readFile(path("test.bin"));
        // Index 3 is the "o" of "document"; flipping its lowest bit makes it "n", so the payload
        // changes while its length and the trailer stay as they were.
        changed[3] = changed[3] ^ 1;
        test::writeFile(path("changed.bin"), changed);
        QTest::newRow("changed payload") << path("changed.bin") << true << false;

        QByteArray appended = test::readFile(path("test.bin"));
        appended.prepend('x');
        test::writeFile(path("prepended.bin"), appended);
        QTest::newRow("byte added to the payload") << path("prepended.bin") << true << false;

        QByteArray badSignature = test::readFile(path("test.bin"));
        // The payload has 20 bytes, so this is index 30, ten bytes into the trailer. The key is
        // still recognised, but the signature no longer matches.
        badSignature[payload.size() + 10] = badSignature[payload.size() + 10] ^ 1;
        test::writeFile(path("badsignature.bin"), badSignature);
        QTest::newRow("changed signature") << path("badsignature.bin") << true << false;

        test::writeFile(path("cut.bin"), test::readFile(path("test.bin")).chopped(1));
        QTest::newRow("cut trailer") << path("cut.bin") << false << false;

        test::writeFile(path("trailer-only.bin"), test::readFile(path("test.bin")).right(79));
        QTest::newRow("shorter than a trailer") << path("trailer-only.bin") << false << false;

        test::writeFile(path("empty.bin"), {});
        QTest::newRow("empty file") << path("empty.bin") << false << false;

        QTest::newRow("missing file") << path("absent.bin") << false << false;
        QTest::newRow("folder") << m_outside.path() << false << false;

        QTest::newRow("ELF program") << makeProgram("program") << false << false;

        const QString signedProgram = makeProgram("signed-program");
        test::signFile(signedProgram);
        QTest::newRow("signed ELF program") << signedProgram << true << true;
    }

    void checks()
    {
        QFETCH(QString, file);
        QFETCH(bool, verified);
        // QTEST fetches the expected value from the named column itself, which is why
        // signedByMaker has no QFETCH here.
        QTEST(isSignedByMaker(file), "signedByMaker");
        QCOMPARE(hasValidSignature(file), verified);
        QCOMPARE(ZProcess::verifyEmbeddedSignatureEx(file), verified);
        QCOMPARE(isTrustedCode(file), verified);
    }

    // A program keeps running with its trailer; only a valid signature lets it start or be handed to the desktop.
    void startsOnlySignedPrograms()
    {
        const QString unsignedProgram = makeProgram("unsigned-start");
        const QString signedProgram = makeProgram("signed-start");
        test::signFile(signedProgram);
        const QString changedProgram = makeProgram("changed-start");
        test::signFile(changedProgram);
        QByteArray changed = test::readFile(changedProgram);
        changed[100] = changed[100] ^ 1;
        test::writeFile(changedProgram, changed);

        // Starts at zero and is passed to both refused starts, so the comparison below shows that
        // a refusal leaves the caller's variable untouched.
        qint64 pid = 0;
        QVERIFY(!ZProcess::StartDetach(unsignedProgram, {}, {}, &pid));
        QVERIFY(!ZProcess::StartDetach(changedProgram, {}, {}, &pid));
        QCOMPARE(pid, 0);
        QVERIFY(!ZProcess::checkLocalFileSafe(unsignedProgram));
        QVERIFY(!ZProcess::checkLocalFileSafe(changedProgram));

        QVERIFY(ZProcess::checkLocalFileSafe(signedProgram));
        QVERIFY(ZProcess::StartDetach(signedProgram, {}, {}, &pid));
        QVERIFY(pid > 0);
        EVENTUALLY(!os::isProcessAlive(pid));
    }
};

DROV_TEST_MAIN(SignedFilesTest)
#include "tst_signedfiles.moc"
