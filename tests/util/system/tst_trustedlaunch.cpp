/*
 * Checks which programs may be started and which files and web addresses may be opened. The set-up
 * writes lists of SHA-1 digests below a temporary install root and replaces the opener with one
 * that records its targets. The tests then place small scripts or a library of the suite's at
 * various paths and ask for a verdict or a launch. A program passes by a listed digest or by its
 * signature, each tied to certain folders. The recorded targets show what would have reached the
 * desktop, and init() empties them before each test.
 */
#include "dozovov/core/zxloggerlite.h"
#include "os/opener.h"
#include "os/programs.h"
#include "os/registry.h"
#include "support/desktopaddresses.h"
#include "support/files.h"
#include "support/peer.h"
#include "support/recorded.h"
#include "support/testmain.h"
#include "util/system/zrtlitedirs.h"
#include "util/system/zrtlitelaunch.h"
#include "zrt/origins.h"

using zrtlite::shellExecuteSafely;
using zrtlite::trust::isSafeExecutableToRun;

class TestTrustedLaunch : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    QStringList m_opened;

    // The script writes its first argument to a file beside itself, named after it with ".ran"
    // added. The tag sits in a trailing shell comment, so it changes the digest but not what the
    // script does.
    static QByteArray script(const QByteArray &tag) { return "#!/bin/sh\nprintf %s \"$1\" > \"$0.ran\" #" + tag; }

    static QByteArray digest(const QByteArray &tag)
    {
        return QCryptographicHash::hash(script(tag), QCryptographicHash::Sha1).toHex();
    }

    // Builds a list file: four bytes of little-endian length, then the list in Base64. A list of
    // 42 bytes, such as "x;" and a digest of 40 hex digits, gives 56 characters; with an extra
    // length of 5 the prefix claims 61, more than the file holds.
    static QByteArray encoded(const QByteArray &list, quint32 extraLength = 0)
    {
        const quint32 length = qToLittleEndian<quint32>(list.toBase64().size() + extraLength);
        return QByteArray(reinterpret_cast<const char *>(&length), sizeof length) + list.toBase64();
    }

    static QString install(const QString &path, const QByteArray &content)
    {
        test::writeFile(path, content);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    static QString makerFile(const QString &name)
    {
        return zrtlite::dirs::applicationDataFolder() + "/tolvane/" + name;
    }

private slots:
    void initTestCase()
    {
        // Has to come before InstallRoot is set, as it checks the fallback to the program's own
        // folder, where "/razizo6/data" becomes "/data".
        QCOMPARE(zrtlite::dirs::pathBelowRoot(zrtlite::dirs::installRoot(), "/razizo6/data"),
                 QCoreApplication::applicationDirPath() + "/data");
        os::Registry(os::Hive::User, os::Registry::productKey("6.0/Common")).setValue("InstallRoot", m_root.path());
        test::writeFile(m_root.filePath("razizo6/data/verify_hash.dat"), encoded("tool;" + digest("encoded") + "\r\n"));
        // This list is written without length or Base64. A digest alone on its line counts, while
        // one behind a missing name or in upper case does not; the rows of listAndPlaceDecide()
        // rely on that. The entry without a digest serves the test of the unreadable file.
        test::writeFile(m_root.filePath("razizo6/data/verify_oem_hash.dat"),
                        digest("bare") + "\n\n;" + digest("nameless") + "\nempty;\nx;" + digest("upper").toUpper());
        test::writeFile(m_root.filePath("razizo6/cfgs/repsvrsecurity.dat"), encoded("x;" + digest("overlong"), 5));
        // Recording the target and returning true lets a launch succeed without anything opening
        // on the desktop.
        os::setOpener([this](const QString &target) {
            m_opened.append(target);
            return true;
        });
        zrt::origins::rememberServicePage(QUrl(test::LeftServicePage));
    }

    void init() { m_opened.clear(); }

    void aListedProgramStartsUntilOneByteChanges()
    {
        const QString program = install(makerFile("tool"), script("encoded"));
        // The operation is matched without regard to case, and the argument with its space and
        // semicolon arrives as one.
        QVERIFY(shellExecuteSafely({"OPEN", program, {"a b;c"}}));
        // The script runs as a process of its own, so its output is awaited.
        QTRY_COMPARE_WITH_TIMEOUT(test::readFile(program + ".ran"), "a b;c", test::Patience);
        QVERIFY(!test::loggedBytes().contains("Hash is invalid"));

        // One letter differs at the same path and length, so an earlier approval of the path must
        // not carry over.
        install(program, script("Encoded"));
        QVERIFY(!shellExecuteSafely({"open", program}));
        QVERIFY(test::loggedBytes().contains(program.toUtf8() + " Hash is invalid"));
        // The two lists from the set-up are still the sole files there: neither launch added one.
        QCOMPARE(QDir(m_root.filePath("razizo6/data")).entryList(QDir::Files).size(), 2);
    }

    void listAndPlaceDecide_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("allowed");
        // The bytes of a library of the suite's serve as the signed file; where they are placed
        // then decides.
        const QByteArray makersOwn = test::readFile(os::libraryPath("zrpt"));
        QTest::newRow("bare digest") << makerFile("a") << script("bare") << true;
        for (const char *tag : {"nameless", "upper", "overlong"})
            QTest::newRow(tag) << makerFile("a") << script(tag) << false;
        // The path leads to a sibling folder whose name begins with "tolvane", so comparing the
        // start of the path is not enough: the match has to end at a folder's boundary.
        QTest::newRow("listed, in a folder of a similar name") << makerFile("../tolvane2/a") << script("bare") << false;
        // A listed digest does not help here, below the install root, where the signature decides.
        QTest::newRow("listed, unsigned, installed") << m_root.filePath("utility/a") << script("bare") << false;
        QTest::newRow("unsigned updater") << m_root.filePath("ztoolex/ardoupdate") << script("") << false;
        QTest::newRow("signed, installed") << m_root.filePath("ztoolex/a") << makersOwn << true;
        QTest::newRow("signed, elsewhere") << m_root.filePath("a") << makersOwn << false;
    }

    void listAndPlaceDecide()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, content);
        QTEST(isSafeExecutableToRun(install(path, content)), "allowed");
    }

    // A file that cannot be read has no digest to offer, and that must not match the list entry
    // whose digest is absent.
    void anUnreadableFileMatchesNoEmptyDigest() { QVERIFY(!zrtlite::trust::verifyExecutableHash(makerFile("gone"))); }

    void onlyTheMachineCanTurnTheSignatureCheckOff()
    {
        const QString program = install(makerFile("signed"), test::readFile(os::libraryPath("zrpt")));
        const QString machineHive = m_root.filePath("machine.json");
        const QString key = os::Registry::productKey("6.0/Common");
        os::Registry(os::Hive::User, key).setValue("DVFES", "true");
        // A new process answers each time, so each reads the hives afresh. The user's "true"
        // changes nothing; the same switch in the machine hive takes the signature out of account,
        // and as no list names this file, the answer becomes "no".
        QCOMPARE(test::Peer::output("peer_system", {"may-run", machineHive, program}), "yes");
        test::writeFile(machineHive, "{\"" + key.toUtf8() + "\": {\"DVFES\": \"TRUE\"}}");
        QCOMPARE(test::Peer::output("peer_system", {"may-run", machineHive, program}), "no");
    }

    void aDisguisedProgramIsNeitherStartedNorOpened()
    {
        const QString program = install(m_root.filePath("untrusted"), script(""));
        const QString link = makerFile("letter.docx");
        // The second call replaces the link that the first one made to a folder.
        QVERIFY(zrtlite::createShortcut(m_root.path(), link) && zrtlite::createShortcut(program, link));
        qputenv("DISGUISE", program.toUtf8());
        // By its name alone the program passes as a file to open. The refusals below therefore
        // need the link, the variable and the quotes to be resolved to the program first.
        QVERIFY(isSafeLocalFileToOpen(program));
        for (const QString &file : QStringList{link, "%DISGUISE%", '"' + program + '"'})
            QVERIFY2(!shellExecuteSafely({"open", file}), qPrintable(file));
        // This program's digest is listed and its folder fits, so it is the operation "edit" that
        // is refused.
        QVERIFY(!shellExecuteSafely({"edit", install(makerFile("listed"), script("bare"))}));
        QCOMPARE(m_opened, QStringList());
    }

    void onlyHarmlessDocumentsAreOpened()
    {
        for (const char *name : {"a.HTA", "a.Ps1", "a.desktop", "a.docx", "say \"100%\".docx"})
            test::writeFile(m_root.filePath(name), "text");
        // With this folder current, the relative "a.docx" names an existing file and is refused
        // all the same.
        QDir::setCurrent(m_root.path());
        qputenv("DOCUMENTS", m_root.path().toUtf8());
        for (const char *file : {"%DOCUMENTS%/a.HTA", "\"%DOCUMENTS%/a.Ps1\"", "%DOCUMENTS%/a.desktop", "a.docx",
                                 "%DOCUMENTS%/missing.docx", "%DOCUMENTS%", ""})
            QVERIFY2(!shellExecuteSafely({"open", file}), file);
        QVERIFY(!shellExecuteSafely({"", m_root.filePath("a.docx")}));

        // Quotes, variable and ".." are resolved before the opener sees the path: it receives the
        // plain path of a.docx.
        QVERIFY(shellExecuteSafely({"open", "\"%DOCUMENTS%/x/../a.docx\""}));
        // Here quotes and percent signs belong to the file's real name and must survive unchanged.
        QVERIFY(shellExecuteSafely({"open", m_root.filePath("say \"100%\".docx")}));
        QCOMPARE(m_opened, (QStringList{m_root.filePath("a.docx"), m_root.filePath("say \"100%\".docx")}));
    }

    void onlyWhatABrowserPageLoadsIsOpened_data() { test::desktopAddressRows(); }

    void onlyWhatABrowserPageLoadsIsOpened()
    {
        QFETCH(QString, url);
        QFETCH(QString, opened);
        // An empty "opened" marks an address to be refused; otherwise it holds the exact form that
        // the opener must receive.
        QCOMPARE(isSafeWebUrl(url), !opened.isEmpty());
        QCOMPARE(openWebUrlSafely(url), !opened.isEmpty());
        QCOMPARE(m_opened, opened.isEmpty() ? QStringList() : QStringList{opened});
    }
};

DROV_TEST_MAIN(TestTrustedLaunch)
#include "tst_trustedlaunch.moc"
