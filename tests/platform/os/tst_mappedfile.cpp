#include "os/mappedfile.h"
#include "support/filerights.h"
#include "support/files.h"
#include "support/inplace.h"
#include "support/testmain.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>

#include <unistd.h>

class TestMappedFile : public QObject
{
    Q_OBJECT

private slots:
    // What one mapping writes, another of the same file sees at once, and the file holds it.
    void mappingsOfOneFileShareTheirBytes()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath("settings.cfg");
        os::MappedFile first;
        os::MappedFile second;
        QVERIFY(first.open(path, 100));
        QVERIFY(second.open(path, 100));
        QCOMPARE(first.size(), os::MappedFile::pageSize());
        std::memcpy(first.data(), "shared", 6);
        QCOMPARE(QByteArray(second.data(), 6), "shared");
        QVERIFY(first.flush());
        QVERIFY(first.close() && second.close());
        QCOMPARE(test::readFile(path).left(6), "shared");
    }

    // Only the user's own regular file is mapped: whatever else is in its place stays as it is, nothing waits for a
    // pipe, and neither the file that a link leads to nor a file where a link to nothing points is made or grown.
    void onlyAFileIsMapped_data() { test::inPlaceRows(); }

    void onlyAFileIsMapped()
    {
        QFETCH(test::InPlace, inPlace);
        const QTemporaryDir folder;
        const QString path = folder.filePath("settings.cfg");
        const test::UsersThings users(folder.filePath("home"));
        QVERIFY(test::putInPlace(path, inPlace, users));
        const test::FileModesHeld modes;
        if (inPlace == test::InPlace::ClosedFile && !modes.holds())
            QSKIP("root passes by the file's mode here");
        os::MappedFile file;
        QVERIFY(!file.open(path, 100));
        QVERIFY(file.error() != 0);
        QVERIFY(!file.isOpen());
        QVERIFY2(users.unchanged(), qPrintable(users.state()));
        QVERIFY(!QFileInfo::exists(path + ".gone"));
    }

    // A file that bears another name too, as a file of the user's that a hard link in its place names, is neither
    // grown nor written.
    void aSecondNameOfAFileIsNotMapped()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath("settings.cfg");
        const test::UsersThings users(folder.filePath("home"));
        QVERIFY(::link(QFile::encodeName(users.file).constData(), QFile::encodeName(path).constData()) == 0);
        os::MappedFile file;
        QVERIFY(!file.open(path, 100));
        QCOMPARE(file.error(), EPERM);
        QVERIFY2(users.unchanged(), qPrintable(users.state()));
    }
};

DROV_TEST_MAIN(TestMappedFile)
#include "tst_mappedfile.moc"
