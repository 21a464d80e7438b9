// The runtime's ZIP reader and the updatable installation's layout, on archives and trees that the test writes.

#include "support/files.h"
#include "support/testmain.h"
#include "zipwriter.h"
#include "zrt/installlayout.h"
#include "zrt/zip.h"

#include <QBuffer>

namespace {

// Opens the bytes for reading and returns the caller's own buffer, so the call can be dereferenced
// inside an argument list. QBuffer ignores setData while it is open, so each call needs a buffer
// that is still closed. The caller keeps ownership.
QBuffer *openArchive(QBuffer &buffer, const QByteArray &bytes)
{
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return &buffer;
}

} // namespace

class ZipArchiveTest : public QObject
{
    Q_OBJECT

private slots:
    void listsNamesModesAndKinds()
    {
        // The octal modes carry the file type above the permission bits: 040000 is a folder,
        // 0100000 a regular file and 0120000 a symbolic link, whose content is its target.
        const QByteArray archive = zpackage::makeZip({
            {"bin/", {}, 040755, false},
            {"bin\\tool", "run", 0100755},
            {"link", "/etc/passwd", 0120777, false},
        });
        QBuffer buffer;
        const auto entries = zrt::zip::listEntries(*openArchive(buffer, archive));
        QVERIFY(entries);
        QCOMPARE(entries->size(), 3);
        QVERIFY(entries->at(0).isDirectory());
        // The entry was written with a backslash; the reader must hand out names with forward
        // slashes.
        QCOMPARE(entries->at(1).name, QByteArray("bin/tool"));
        // The mask removes the type bits, so 0100755 leaves 0755.
        QCOMPARE(entries->at(1).mode & 07777, 0755u);
        QVERIFY(!entries->at(1).isDirectory() && !entries->at(1).isSymLink());
        QVERIFY(entries->at(2).isSymLink());
    }

    void extractsInChunksAndChecksTheSum()
    {
        QByteArray data;
        for (int i = 0; i < 300'000; ++i)
            data += char(i * 7919 % 251);
        QByteArray archive = zpackage::makeZip({{"big", data, 0100644}});
        QBuffer buffer;
        const auto entries = zrt::zip::listEntries(*openArchive(buffer, archive));
        QVERIFY(entries);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QList<quint64> reports;
        QVERIFY(zrt::zip::extractEntry(buffer, entries->first(), out, -1, [&](quint64 n) { reports << n; }));
        QCOMPARE(out.data(), data);
        // More than one report shows that the data was passed on in pieces. Each report is a
        // running total, so the last one equals the full 300,000 bytes.
        QVERIFY(reports.size() > 1);
        QCOMPARE(reports.last(), quint64(data.size()));

        // A wrong checksum, and an entry that holds more than its record says, are refused.
        zrt::zip::Entry wrongSum = entries->first();
        // Only the copied records are altered, never the archive. The same buffer has already been
        // read by the extraction above, so extractEntry must find the data from the entry and not
        // from the position left behind.
        wrongSum.crc32 ^= 1;
        zrt::zip::Entry understated = entries->first();
        understated.size = 1000;
        for (const zrt::zip::Entry &entry : {wrongSum, understated}) {
            QBuffer refused;
            refused.open(QIODevice::WriteOnly);
            QVERIFY(!zrt::zip::extractEntry(buffer, entry, refused));
            // A checksum is known only when all data has been read, so a refused entry may already
            // have written bytes. The output of a failed extraction is therefore not to be used.
            QVERIFY(refused.data().size() <= data.size());
        }
    }

    void readsOnlyTheBytesItIsGiven()
    {
        // A signed package's trailer follows the archive; bounded to the payload, a false end record in it is not
        // read, and an archive cut short is no archive.
        const QByteArray archive = zpackage::makeZip({{"a", "alpha", 0100644}});
        QBuffer buffer;
        // PK 05 06 opens a ZIP end record. A reader that searched backwards from the end of the
        // buffer would meet this one before the real one; passing the archive's size keeps it out
        // of sight.
        openArchive(buffer, archive + "PK\x05\x06" + QByteArray(76, '\xff'));
        const auto entries = zrt::zip::listEntries(buffer, archive.size());
        QVERIFY(entries);
        QCOMPARE(entries->size(), 1);
        QBuffer cut;
        // A ZIP end record without a comment is 22 bytes long, so cutting 30 bytes removes it
        // whole.
        QVERIFY(!zrt::zip::listEntries(*openArchive(cut, archive.left(archive.size() - 30))));
        QBuffer garbage;
        QVERIFY(!zrt::zip::listEntries(*openArchive(garbage, QByteArray(1000, 'x'))));
    }

    void findsTheUpdatableLayout()
    {
        QTemporaryDir root;
        const QString prefix = root.filePath("versions/12.1.0.2");
        QVERIFY(QDir().mkpath(prefix + "/lib/ardooffice"));
        QVERIFY(QDir().mkpath(root.filePath("versions/.12.1.0.3.partial/lib/ardooffice")));
        // The version folders alone do not make an installation updatable; the answer changes once
        // the "current" link below exists.
        QVERIFY(!zrt::install::layoutOf(prefix + "/lib/ardooffice").isUpdatable());
        QVERIFY(QFile::link("versions/12.1.0.2", root.filePath("current")));

        const zrt::install::Layout layout = zrt::install::layoutOf(prefix + "/lib/ardooffice");
        QVERIFY(layout.isUpdatable());
        QCOMPARE(layout.root, root.path());
        QCOMPARE(layout.prefix, prefix);
        QCOMPARE(layout.installPath, "lib/ardooffice");
        // This path goes through the "current" link and not through the version number, so it
        // keeps its meaning when the link is moved to another version.
        QCOMPARE(layout.currentInstallDir(), root.filePath("current/lib/ardooffice"));

        const QString versions = root.filePath("versions");
        QVERIFY(zrt::install::isInVersionInstallDir(layout, versions + "/12.1.0.1/lib/ardooffice/ardo"));
        QVERIFY(!zrt::install::isInVersionInstallDir(layout, versions + "/.12.1.0.3.partial/lib/ardooffice/ardo"));
        QVERIFY(!zrt::install::isInVersionInstallDir(layout, versions + "/12.1.0.1/share/ardo"));
        QVERIFY(!zrt::install::isInVersionInstallDir(layout, root.filePath("elsewhere/lib/ardooffice/ardo")));
    }

    // What the information centre names as the folder installed into.
    void theInstallationFolderIsWhereItWasInstalled()
    {
        QTemporaryDir home;
        // Builds an installed tree: the launcher in lib/ardooffice and a link to it in bin. The
        // link is relative to bin, so in .local/bin it leads to .local/lib/ardooffice/ardo.
        const auto install = [&](const QString &prefix) {
            const QString folder = home.filePath(prefix + "/lib/ardooffice");
            QVERIFY(QDir().mkpath(folder) && QDir().mkpath(home.filePath(prefix + "/bin")));
            QFile launcher(folder + "/ardo");
            QVERIFY(launcher.open(QIODevice::WriteOnly));
            QVERIFY(QFile::link("../lib/ardooffice/ardo", home.filePath(prefix + "/bin/ardo")));
        };
        install(".local");
        QCOMPARE(zrt::install::installationFolder(home.filePath(".local/lib/ardooffice")), home.filePath(".local"));
        QCOMPARE(zrt::install::installationFolder(home.filePath(".local/lib/ardooffice/")), home.filePath(".local"));

        // An updated installation is named by its root, not by the version that runs.
        install("opt/ardo/versions/12.1.0.2");
        QVERIFY(QFile::link("versions/12.1.0.2", home.filePath("opt/ardo/current")));
        QCOMPARE(zrt::install::installationFolder(home.filePath("opt/ardo/versions/12.1.0.2/lib/ardooffice")),
                 home.filePath("opt/ardo"));

        // A build tree holds its launcher among the programs; a link of another installation above it is not its own.
        const QString build = home.filePath(".local/src/build/release/bin");
        QVERIFY(QDir().mkpath(build) && QDir().mkpath(home.filePath(".local/src/bin")));
        // Going up from the build folder, .local/src/bin/ardo looks like a launcher link, but it
        // leads to the installation in .local. The answer must stay the build folder itself.
        QVERIFY(QFile::link(home.filePath(".local/lib/ardooffice/ardo"), home.filePath(".local/src/bin/ardo")));
        QFile built(build + "/ardo");
        QVERIFY(built.open(QIODevice::WriteOnly));
        QCOMPARE(zrt::install::installationFolder(build), build);
    }

    void comparesVersionsNumberByNumber_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("newer build") << "12.1.0.2"
                                     << "12.1.0.1" << 1;
        // As text, 12.10 would sort before 12.9, because "1" comes before "9"; as numbers, 10 is
        // greater than 9.
        QTest::newRow("not as text") << "12.10.0.0"
                                     << "12.9.0.0" << 1;
        QTest::newRow("older") << "12.0.9.9"
                               << "12.1.0.0" << -1;
        QTest::newRow("missing numbers") << "12.1"
                                         << "12.1.0.0" << 0;
    }

    void comparesVersionsNumberByNumber()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QCOMPARE(zrt::install::compareVersions(a, b), order);
        // Swapping the arguments must give the exact negative, so the results are compared as -1,
        // 0 and 1 and not just by sign.
        QCOMPARE(zrt::install::compareVersions(b, a), -order);
    }

    void versionTextsAreNumbersOnly()
    {
        QVERIFY(zrt::install::isVersionText("12.1.0.2"));
        // Among these are an empty number, a step up to a parent folder, a fifth number, a slash,
        // a letter and a space.
        for (const char *bad : {"", "12..1", "../12", "12.1.0.2.5", "12.1/0", "12.1.0.x", "1 2"})
            QVERIFY2(!zrt::install::isVersionText(bad), bad);
    }
};

DROV_TEST_MAIN(ZipArchiveTest)
#include "tst_ziparchive.moc"
