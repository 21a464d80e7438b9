#include "dozovov/app/zappmgr.h"
#include "dozovov/app/zappobj.h"
#include "dozovov/plugin/zappcontext.h"
#include "support/files.h"
#include "support/mounts.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextDocument>

#include <sys/stat.h>

namespace {

bool mayMount = false;

QDialog *photosDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "ZPhoto2PdfDialog" && widget->isVisible())
            return qobject_cast<QDialog *>(widget);
    }
    return nullptr;
}

void writePicture(const QString &path, const QSize &size, QColor colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    QVERIFY(picture.save(path));
}

QPushButton *buttonOf(QDialog *dialog, const QString &text)
{
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

QPushButton *makePdfButton(QDialog *dialog)
{
    return buttonOf(dialog, "Make PDF");
}

void clickMakePdf(QDialog *dialog)
{
    if (QPushButton *button = makePdfButton(dialog))
        button->click();
}

// Starts the app as the shell does, with the picture it was given if any, and gives its dialog once it shows.
QDialog *openPhotos(const QString &picture = {})
{
    ZAppContext context;
    if (!picture.isEmpty())
        context.switches.insert("file", picture);
    if (!ZAppMgr::getInstance()->getApp("photo2pdf")->run(context))
        return nullptr;
    if (!QTest::qWaitFor([] { return photosDialog() != nullptr; }))
        return nullptr;
    return photosDialog();
}

// The page objects of a PDF, not its page tree.
int pageObjects(const QByteArray &pdf)
{
    return pdf.count("/Type /Page") - pdf.count("/Type /Pages");
}

} // namespace

// The Pictures to PDF app, loaded from the catalogue as the shell loads it.
class TestPhoto2Pdf : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ZAppMgr::getInstance()->init();
        QTRY_VERIFY(ZAppMgr::getInstance()->isLoaded());
        ZAppObj *app = ZAppMgr::getInstance()->getApp("photo2pdf");
        QVERIFY(app);
        QSignalSpy loaded(app, &ZAppObj::loadSuccess);
        app->load(0, 0);
        QVERIFY(loaded.wait());
    }

    void writesOnePagePerPictureBesideTheFirst()
    {
        QTemporaryDir folder;
        writePicture(folder.filePath("a.png"), {400, 300}, Qt::red);
        writePicture(folder.filePath("b.png"), {100, 900}, Qt::blue);
        QDialog *dialog = openPhotos(folder.filePath("a.png"));
        QVERIFY(dialog);
        QVERIFY(!dialog->isModal());
        QStringList listed;
        QVERIFY(QMetaObject::invokeMethod(dialog, "pictures", Q_RETURN_ARG(QStringList, listed)));
        QCOMPARE(listed, QStringList{folder.filePath("a.png")});
        QVERIFY(QMetaObject::invokeMethod(dialog, "addPicture", Q_ARG(QString, folder.filePath("b.png"))));

        clickMakePdf(dialog);
        const QByteArray pdf = test::readFile(folder.filePath("a.pdf"));
        QVERIFY(pdf.startsWith("%PDF-"));
        QCOMPARE(pageObjects(pdf), 2);
        QTRY_VERIFY(!photosDialog());
    }

    // Opened without a picture, the dialog says in its empty list how to add one, and offers to make a PDF only once
    // it lists one; its Close button closes it and writes nothing.
    void makingAPdfWaitsForAPicture()
    {
        QTemporaryDir folder;
        writePicture(folder.filePath("a.png"), {40, 30}, Qt::red);
        QDialog *dialog = openPhotos();
        QVERIFY(dialog);
        QPushButton *make = makePdfButton(dialog);
        QVERIFY(make);
        QVERIFY(!make->isEnabled());
        const QLabel *hint = dialog->findChild<QLabel *>("photo2pdfEmptyHint");
        QVERIFY(hint && hint->isVisible() && hint->text().contains("Add Pictures"));
        QVERIFY(dialog->findChild<QListWidget *>()->viewport()->geometry().contains(hint->geometry()));
        QVERIFY(QMetaObject::invokeMethod(dialog, "addPicture", Q_ARG(QString, folder.filePath("a.png"))));
        QVERIFY(make->isEnabled());
        QVERIFY(!hint->isVisible());

        QPushButton *close = buttonOf(dialog, "Close");
        QVERIFY(close && close->isVisible() && !close->isDefault());
        close->click();
        QTRY_VERIFY(!photosDialog());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"a.png"});
    }

    // Whatever bears a picture's name and is none, a pipe or a device too, is named at once, and nothing is written.
    void anUnreadablePictureIsNamedAndNothingIsWritten_data()
    {
        QTest::addColumn<QString>("bad");
        QTest::newRow("other bytes") << "bytes";
        QTest::newRow("a pipe") << "pipe";
        QTest::newRow("a link to a device that never ends") << "/dev/zero";
        QTest::newRow("a folder") << "folder";
    }

    void anUnreadablePictureIsNamedAndNothingIsWritten()
    {
        QFETCH(QString, bad);
        QTemporaryDir folder;
        writePicture(folder.filePath("good.png"), {50, 50}, Qt::green);
        // A name that would be drawn as markup.
        const QString badPath = folder.filePath("<i>bad.png");
        if (bad == "bytes")
            test::writeFile(badPath, "not a picture");
        else if (bad == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(badPath).constData(), 0600), 0);
        else if (bad == "folder")
            QVERIFY(QDir().mkdir(badPath));
        else
            QVERIFY(QFile::link(bad, badPath));
        QDialog *dialog = openPhotos(folder.filePath("good.png"));
        QVERIFY(dialog);
        QVERIFY(QMetaObject::invokeMethod(dialog, "addPicture", Q_ARG(QString, folder.filePath("<i>bad.png"))));
        clickMakePdf(dialog);
        QVERIFY(!QFile::exists(folder.filePath("good.pdf")));
        const QLabel *message = dialog->findChild<QLabel *>("photo2pdfMessage");
        QVERIFY(message->isVisible());
        QVERIFY(message->text().contains("<i>bad.png") && message->textFormat() == Qt::PlainText);
        // The picture's tooltip tells its path as it reads.
        const QListWidget *list = dialog->findChild<QListWidget *>();
        QTextDocument tip;
        tip.setHtml(list->item(list->count() - 1)->toolTip());
        QCOMPARE(tip.toPlainText(), folder.filePath("<i>bad.png"));
        QVERIFY(!message->text().contains("good.png"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(), 2);
        dialog->close();
    }

    // The PDF takes the first picture's name in its folder, where a link, which another may have left there, is not
    // followed to the file that it leads to, and a pipe is not written into.
    void thePdfIsNotWrittenThroughWhatBearsItsName_data()
    {
        QTest::addColumn<QString>("inPlace");
        QTest::newRow("a link to a file of the user's") << "link";
        QTest::newRow("a link to nothing") << "nothing";
        QTest::newRow("a pipe") << "pipe";
    }

    void thePdfIsNotWrittenThroughWhatBearsItsName()
    {
        QFETCH(QString, inPlace);
        QTemporaryDir folder;
        QTemporaryDir home;
        const QString essay = home.filePath("essay.txt");
        test::writeFile(essay, "The user's own words.");
        writePicture(folder.filePath("a.png"), {40, 30}, Qt::red);
        const QString pdf = folder.filePath("a.pdf");
        if (inPlace == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(pdf).constData(), 0600), 0);
        else
            QVERIFY(QFile::link(inPlace == "link" ? essay : home.filePath("gone.pdf"), pdf));
        QDialog *dialog = openPhotos(folder.filePath("a.png"));
        QVERIFY(dialog);
        clickMakePdf(dialog);
        const QLabel *message = dialog->findChild<QLabel *>("photo2pdfMessage");
        QVERIFY(message->isVisible() && message->text().startsWith("Cannot write"));
        QCOMPARE(test::readFile(essay), "The user's own words.");
        QVERIFY(!QFileInfo::exists(home.filePath("gone.pdf")));
        QCOMPARE(QFileInfo(pdf).isSymLink(), inPlace != "pipe");
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(), 2);
        dialog->close();
    }

    // A PDF that does not fit on the disk is said not to be written, and leaves nothing under its name: it had been
    // left empty there, with no word of it.
    void aPdfThatDoesNotFitIsNamedAndNotLeftBehind()
    {
        if (!mayMount)
            QSKIP("This system lets the test make no mount namespace");
        QTemporaryDir folder;
        const auto disk = test::Mount::smallDisk(folder.path(), 256);
        QVERIFY(disk);
        writePicture(folder.filePath("a.png"), {40, 30}, Qt::red);
        QVERIFY(disk->fill());
        const auto listing = [&folder] {
            return QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        };
        const QStringList filled = listing();
        QDialog *dialog = openPhotos(folder.filePath("a.png"));
        QVERIFY(dialog);
        clickMakePdf(dialog);
        const QLabel *message = dialog->findChild<QLabel *>("photo2pdfMessage");
        QVERIFY(message->isVisible());
        QCOMPARE(message->text(), "Cannot write " + QDir::toNativeSeparators(folder.filePath("a.pdf")) + ".");
        QCOMPARE(listing(), filled);

        disk->makeRoom();
        clickMakePdf(dialog);
        QVERIFY(test::readFile(folder.filePath("a.pdf")).startsWith("%PDF-"));
        QTRY_VERIFY(!photosDialog());
    }
};

int main(int argc, char **argv)
{
    mayMount = test::enterPrivateMounts();
    const test::Sandbox sandbox;
    const test::VirtualScreen screen;
    return test::run<TestPhoto2Pdf, test::ShellApplication>(argc, argv);
}

#include "tst_photo2pdf.moc"
