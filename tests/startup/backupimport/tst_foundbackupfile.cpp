/*
 * Builds the found-backup page for several modes of the guide and compares how the text of its
 * description label begins. The modes are plain numbers cast to the enumeration, so that a row can
 * also try one for which the page has no text.
 */
#include "startup/backupimport/zdrovconfigguiderdlg.h"
#include "startup/backupimport/zfoundbackupfilewidget.h"
#include "support/testmain.h"

#include <QLabel>
#include <QtTest>

class TestFoundBackupFile : public QObject
{
    Q_OBJECT

private slots:
    // The first page says where the files come from: an earlier version, or one of the three sources of a history.
    void descriptionNamesTheSource_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("beginning");
        QTest::newRow("earlier version") << 0 << "Previous version backup files have been detected.";
        QTest::newRow("backup centre") << 1 << "You previously changed the storage location";
        QTest::newRow("other source") << 3 << "You previously changed the storage location";
        QTest::newRow("unknown source") << 4 << "";
    }

    void descriptionNamesTheSource()
    {
        QFETCH(int, mode);
        QFETCH(QString, beginning);
        ZDrovConfigGuiderDlg guide{ZDrovConfigGuiderDlg::Mode(mode)};
        // Declared after the guide that it is given, so it is destroyed first.
        const ZFoundBackupFileWidget page(&guide);
        const QLabel *description = nullptr;
        for (const QLabel *label : page.findChildren<QLabel *>()) {
            if (label->property("qtspyName") == "configGuiderDlg_foundBackup_desc")
                description = label;
        }
        QVERIFY(description);
        const QString text = description->text();
        // An empty beginning demands an empty text; startsWith() alone would accept any text for
        // it.
        QVERIFY2(beginning.isEmpty() ? text.isEmpty() : text.startsWith(beginning), qPrintable(text));
    }
};

DROV_GUI_TEST_MAIN(TestFoundBackupFile)
#include "tst_foundbackupfile.moc"
