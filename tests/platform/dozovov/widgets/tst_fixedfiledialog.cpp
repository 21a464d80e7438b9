#include "dozovov/widgets/fixedfiledialog.h"
#include "os/filemodes.h"
#include "os/paths.h"
#include "support/testmain.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QScreen>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

int modeOf(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & ACCESSPERMS) : -1;
}

} // namespace

// The toolkit's file dialog in a program of the suite started under the user's umask.
class TestFixedFileDialog : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;

private slots:
    void initTestCase()
    {
        ::umask(S_IWGRP | S_IWOTH);
        os::keepCreatedFilesPrivate();
    }

    void aFolderMadeInTheDialogHasTheUsersMode_data()
    {
        QTest::addColumn<bool>("inSuiteFolder");
        QTest::addColumn<int>("mode");
        QTest::newRow("the user's folder") << false << 0755;
        QTest::newRow("the suite's folder") << true << 0700;
    }

    void aFolderMadeInTheDialogHasTheUsersMode()
    {
        QFETCH(bool, inSuiteFolder);
        QFETCH(int, mode);
        const QString folder = inSuiteFolder ? os::dataDir() + "/chosen" : m_home.filePath("chosen");
        QVERIFY(QDir().mkpath(folder));
        QFileDialog dialog(nullptr, "Save As", folder);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dozovov::fixFileDialog(dialog, QSize(600, 400));
        dialog.show();
        auto *button = dialog.findChild<QAbstractButton *>("newFolderButton");
        QVERIFY(button);
        button->click();
        QCOMPARE(modeOf(folder + "/" + QFileDialog::tr("New Folder")), mode);
        // A second one gets a number.
        button->click();
        QCOMPARE(modeOf(folder + "/" + QFileDialog::tr("New Folder") + "2"), mode);
    }

    // A dialog asked to be larger than its screen, as at double scale on a small one, stays whole on it with room for
    // its frame; one that fits keeps the size asked for.
    void theDialogStaysWholeOnItsScreen()
    {
        QFileDialog dialog(nullptr, "Open", m_home.path());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        const QSize room = dialog.screen()->availableSize();
        dozovov::fixFileDialog(dialog, room * 2);
        QVERIFY2(dialog.width() < room.width() && dialog.height() < room.height(), qPrintable(QString("%1x%2 on %3x%4")
                                                                                                  .arg(dialog.width())
                                                                                                  .arg(dialog.height())
                                                                                                  .arg(room.width())
                                                                                                  .arg(room.height())));
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());

        dozovov::fixFileDialog(dialog, QSize(600, 400));
        QCOMPARE(dialog.size(), QSize(600, 400));
    }
};

DROV_GUI_TEST_MAIN(TestFixedFileDialog)
#include "tst_fixedfiledialog.moc"
