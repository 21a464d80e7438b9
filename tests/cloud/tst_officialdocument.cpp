/*
 * Builds small ZIP packages in memory, writes them to the home folder and checks which ones
 * isOfficialDocumentFile and findOfficialDocumentFiles report. Package lays out the bytes, and its
 * defaults give a file that counts, so a row changes just what it tests. The later tests ask for
 * several paths at once and then run the event loop, which brings the answers that had to wait;
 * what the callbacks collect shows who was told, and in what order.
 */
#include "cloud/official/officialdocument.h"
#include "support/files.h"
#include "support/testmain.h"

#include <QThreadPool>

#include <memory>
#include <optional>

namespace {

constexpr char Marker[] = "<w:settings><ardoCustomData:extendView val=\"OfficialView\"/></w:settings>";

// The rows fill this aggregate by position, so they depend on the order of the fields, and a new
// one belongs at the end.
struct Package
{
    QByteArray entry = "word/settings.xml";
    QByteArray contents = Marker;
    bool deflated = true;
    int commentLength = 0;
    quint32 claimedSize = 0;

    QByteArray bytes() const
    {
        // qCompress puts a length and a header before the raw stream, and a checksum after it.
        const QByteArray data = deflated ? qCompress(contents).mid(6).chopped(4) : contents;
        QByteArray file;
        QDataStream out(&file, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        const auto raw = [&](const QByteArray &text) { out.writeRawData(text.constData(), text.size()); };
        // These 26 bytes are the same in the local header and the directory entry. Each number is
        // written at the width of its type, so the casts set the layout; the quint64 covers time,
        // date and checksum.
        const auto common = [&] {
            out << quint16(20) << quint16(0) << quint16(deflated ? 8 : 0) << quint64(0) << quint32(data.size())
                << (claimedSize ? claimedSize : quint32(contents.size())) << quint16(entry.size()) << quint16(0);
        };

        raw("PK\3\4");
        common();
        raw(entry + data);
        // With the default contents stored, this is 30 + 17 + 72 = 119: header, name and contents.
        // The directory then takes 46 + 17 = 63 bytes.
        const quint32 directory = file.size();
        raw("PK\1\2");
        out << quint16(20);
        common();
        // The last four zero bytes are the offset of the local header, which starts the file.
        raw(QByteArray(14, '\0') + entry);
        const quint32 directorySize = file.size() - directory;
        raw("PK\5\6");
        out << quint32(0) << quint16(1) << quint16(1) << directorySize << directory << quint16(commentLength);
        raw(QByteArray(commentLength, ' '));
        return file;
    }
};

} // namespace

class TestOfficialDocument : public QObject
{
    Q_OBJECT

private slots:
    void detects_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("official");
        const QByteArray entry = Package().entry;
        QTest::newRow("deflated") << "a.ARDO" << Package().bytes() << true;
        QTest::newRow("stored") << "a.dotx" << Package{entry, Marker, false}.bytes() << true;
        QTest::newRow("backslash") << "a.ardo" << Package{"word\\settings.xml"}.bytes() << true;
        QTest::newRow("other suffix") << "a.docx" << Package().bytes() << false;
        QTest::newRow("other entry") << "a.ardo" << Package{"word/document.xml"}.bytes() << false;
        QTest::newRow("no marker") << "a.ardo" << Package{entry, "<w:settings/>"}.bytes() << false;
        QTest::newRow("claims 4 GiB") << "a.ardo" << Package{entry, Marker, true, 0, 0xFFFFFFF0}.bytes() << false;
        QTest::newRow("above 64 MiB") << "a.ardo" << Package{entry, Marker + QByteArray(64 << 20, ' ')}.bytes()
                                      << false;
        // Cuts the directory's size and offset and the comment length off the 22-byte end record,
        // but leaves its signature.
        QTest::newRow("cut") << "a.ardo" << Package().bytes().chopped(10) << false;
        // The 22-byte end record starts 8190, 8193, 8195 or 8202 bytes before the end of the file,
        // so around 8 KiB; at 8193 and 8195 its signature lies across that line. The spaces are
        // stored, not deflated, to keep the file longer than that.
        for (const int comment : {8168, 8171, 8173, 8180})
            QTest::addRow("end record across windows, %d", comment)
                << "a.ardo" << Package{entry, Marker + QByteArray(9000, ' '), false, comment}.bytes() << true;
    }

    void detects()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, file);
        const QString path = QDir::home().filePath(name);
        test::writeFile(path, file);
        QTEST(isOfficialDocumentFile(path, false), "official");
        QVERIFY(!isOfficialDocumentFile(path, true));
    }

    // The packages are read off the asking thread, whose event loop brings the answer, in the order asked, and only to
    // a receiver that is still there.
    void findsThemOffTheAskingThread()
    {
        const QString official = QDir::home().filePath("a.ardo");
        const QString other = QDir::home().filePath("b.ardo");
        test::writeFile(official, Package().bytes());
        test::writeFile(other, Package{"word/document.xml"}.bytes());

        QObject receiver;
        std::optional<QVector<bool>> told;
        findOfficialDocumentFiles({other, official, other}, false, &receiver,
                                  [&told](const QVector<bool> &found) { told = found; });
        // Holds even if the read has already finished, as no event loop has run since the call.
        QVERIFY(!told);
        QTRY_VERIFY(told);
        QCOMPARE(*told, (QVector<bool>{false, true, false}));

        auto gone = std::make_unique<QObject>();
        bool toldGone = false;
        findOfficialDocumentFiles({official}, false, gone.get(),
                                  [&toldGone](const QVector<bool> &) { toldGone = true; });
        // The receiver goes before its answer can be delivered. Waiting for the pool and then
        // sending the posted events gives a wrong answer its chance to arrive; without both, the
        // check could pass just by being early.
        gone.reset();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
        QVERIFY(!toldGone);
    }

    // A long read asked first is told first: a file that needs no read, or a short one, asked after it waits for it, as
    // files opened one after the other open in that order. A receiver gone meanwhile holds no other back.
    void tellsTheCallsInTheOrderAsked()
    {
        // Megabytes to inflate, which takes long against a name that needs no read.
        Package large;
        // The marker comes last, so the whole entry must be inflated before "slow+" can be told.
        large.contents = QByteArray(16 << 20, 'x') + Marker;
        const QString slow = QDir::home().filePath("large.ardo");
        test::writeFile(slow, large.bytes());
        const QString quick = QDir::home().filePath("c.docx");
        test::writeFile(quick, "words");

        QStringList told;
        const auto tell = [&told](const QString &name) {
            return
                [&told, name](const QVector<bool> &official) { told << name + (official.contains(true) ? "+" : ""); };
        };
        QObject receiver;
        auto gone = std::make_unique<QObject>();
        findOfficialDocumentFiles({slow, slow}, false, &receiver, tell("slow"));
        findOfficialDocumentFiles({quick}, false, gone.get(), tell("gone"));
        findOfficialDocumentFiles({quick}, false, &receiver, tell("quick"));
        findOfficialDocumentFiles({}, false, &receiver, tell("none"));
        // No event loop has run yet, so this receiver goes while its call still waits between the
        // others.
        gone.reset();
        QVERIFY(told.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(told, (QStringList{"slow+", "quick", "none"}), 30'000);

        // With nothing waiting, a call without paths is told at once.
        findOfficialDocumentFiles({}, false, &receiver, tell("at once"));
        QCOMPARE(told.last(), "at once");
    }
};

DROV_TEST_MAIN(TestOfficialDocument)
#include "tst_officialdocument.moc"
