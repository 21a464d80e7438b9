/*
 * Feeds the format sniffer small hand-made files and compares the name of the format it finds. The
 * two builders write just enough of a ZIP archive or a compound file to lead a reader to one entry
 * name, and the data rows vary that name or damage the structure.
 */
#include "dozovov/core/zfileformatsniffer.h"
#include "support/files.h"
#include "support/testmain.h"

#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

QByteArray zip(const QByteArray &entry, const QByteArray &stored = {})
{
    // The name follows the 46 fixed bytes of a directory entry, with its length at offset 28. The
    // end record gives the directory's size at offset 12, 63 for "word/document.xml", but leaves
    // its offset zero.
    QByteArray directory = QByteArray("PK\1\2").leftJustified(46, '\0') + entry;
    qToLittleEndian<quint16>(entry.size(), directory.data() + 28);
    QByteArray end = QByteArray("PK\5\6").leftJustified(22, '\0');
    qToLittleEndian<quint32>(directory.size(), end.data() + 12);
    return "PK\3\4" + stored + directory + end;
}

QByteArray compound(const QString &stream, quint16 sectorShift = 9)
{
    QByteArray file = QByteArray::fromHex("d0cf11e0a1b11ae1").leftJustified(1024, '\0');
    qToLittleEndian<quint16>(sectorShift, file.data() + 0x1E);
    // The directory starts after the 512-byte header. Its entries take 128 bytes each, so the name
    // lands in the second one, after the root's.
    qToLittleEndian<quint16>(stream.utf16(), stream.size(), file.data() + 512 + 128);
    return file;
}

} // namespace

class TestFileFormatSniffer : public QObject
{
    Q_OBJECT

private slots:
    void detects_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("format");
        QTest::newRow("empty") << QByteArray() << "";
        QTest::newRow("text") << QByteArray("Hello\n") << "";
        QTest::newRow("text like a bitmap") << QByteArray("BMW and others") << "";
        QTest::newRow("text like a program") << QByteArray("MZ wrote this") << "";
        QTest::newRow("pdf") << QByteArray("%PDF-1.7") << "pdf";
        QTest::newRow("png") << QByteArray::fromHex("89504e470d0a1a0a00") << "png";
        QTest::newRow("webp") << QByteArray("RIFF1234WEBP") << "webp";
        QTest::newRow("zeros") << QByteArray(100, '\0') << "bin";
        QTest::newRow("docx") << zip("word/document.xml") << "docx";
        QTest::newRow("xlsx") << zip("xl/workbook.xml") << "xlsx";
        // The inner archive's bytes lie in the outer one's data, so a search for entry names
        // through the whole file would wrongly report docx.
        QTest::newRow("archive that holds a document") << zip("a.docx", zip("word/document.xml")) << "zip";
        // Cutting 10 of the end record's 22 bytes leaves only the leading signature to go by.
        QTest::newRow("cut archive") << zip("word/document.xml").chopped(10) << "zip";
        QTest::newRow("xls") << compound("Workbook") << "xls";
        QTest::newRow("encrypted") << compound("EncryptedPackage") << "ole";
        // A shift by 200 bits gives no usable sector size, so the directory must not be looked up
        // with it.
        QTest::newRow("absurd sector size") << compound("Workbook", 200) << "ole";
    }

    void detects()
    {
        QFETCH(QByteArray, bytes);
        const QTemporaryDir folder;
        // The suffix stays docx for all rows, so the answer has to come from the content.
        test::writeFile(folder.filePath("a.docx"), bytes);
        const ZFileFormatSniffer *sniffer = ZFileFormatSniffer::instance();
        QTEST(sniffer->formatToString(sniffer->detectFormat(folder.filePath("a.docx"))), "format");
    }

    void onlyAKnownFormatContradictsASuffix()
    {
        const ZFileFormatSniffer *sniffer = ZFileFormatSniffer::instance();
        QVERIFY(sniffer->isExtensionModified("docx", ZFileFormatSniffer::Xlsx));
        QVERIFY(!sniffer->isExtensionModified("XLSM", ZFileFormatSniffer::Xlsx));
        QVERIFY(!sniffer->isExtensionModified("docx", ZFileFormatSniffer::Unknown));
    }
};

DROV_TEST_MAIN(TestFileFormatSniffer)
#include "tst_fileformatsniffer.moc"
