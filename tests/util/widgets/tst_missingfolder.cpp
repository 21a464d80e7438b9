/*
 * Clicks the folder link of the missing-file dialog when the folder is missing too, once answering
 * the warning and once closing the main window beneath it. The warning holds up the click that
 * raised it, so each test arms a poll first and acts from inside the box's event loop. A recording
 * opener replaces the real one, and an empty m_opened shows that no folder was opened.
 */
#include "dozovov/widgets/zliteclickablelabel.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/opener.h"
#include "support/eventually.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"
#include "util/widgets/zdrovnotfoundfiledlg.h"

#include <QMessageBox>

namespace {

/// Runs \a act once from inside the event loop of the next message box that comes up.
void whenMessageBoxShown(const std::function<void(QMessageBox *)> &act)
{
    // The timer belongs to the application, not to the caller, so locals that the action captures
    // by reference must live until the box has come up.
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            poll->deleteLater();
            // Stopping comes before the action, which may run events itself, so that another
            // timeout cannot run it twice. Deletion is deferred because the timer's own signal is
            // still being delivered.
            poll->stop();
            act(box);
        }
    });
    poll->start(20);
}

void clickLink(QWidget *dialog, const QString &text)
{
    const QPointer<QWidget> alive(dialog);
    for (ZLiteClickableLabel *link : dialog->findChildren<ZLiteClickableLabel *>()) {
        if (alive && link->text() == text && link->isVisible()) {
            // The dialog may be deleted while the click is handled, so nothing of it is touched
            // afterwards.
            QTest::mouseClick(link, Qt::LeftButton);
            return;
        }
    }
}

} // namespace

class MissingFolderTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_opened.clear();
        os::setOpener([this](const QString &target) {
            m_opened << target;
            return true;
        });
    }

    void warningNamesTheFolderOnItsWindow()
    {
        const QPointer<ZDrovMainWindow> window = showWindow();
        const QString path = missingPath();
        QString warned;
        QWidget *owner = nullptr;
        whenMessageBoxShown([&](QMessageBox *box) {
            warned = box->text();
            owner = box->parentWidget();
            box->button(QMessageBox::Ok)->click();
        });

        const QPointer dialog = new ZDrovNotFoundFileDlg("Ardo", "Gone", path, ZLiteContentDlg::WarningIcon, window);
        dialog->show();
        clickLink(dialog, "Open folder");
        // For a path ending in gone/report.docx the warning must quote the absolute path that ends
        // in gone, without the file's name.
        QVERIFY(warned.contains('"' + QFileInfo(path).absolutePath() + '"'));
        QCOMPARE(owner, window.data());
        QCOMPARE(dialog->result(), int(ZDrovNotFoundFileDlg::FolderShown));
        QVERIFY(m_opened.isEmpty());
        closeWindow(window);
    }

    // The window, and with it the dialog and the warning it owns, goes while the warning waits for its answer.
    void windowClosesWhileTheWarningIsUp()
    {
        const QPointer<ZDrovMainWindow> window = showWindow();
        const QPointer dialog =
            new ZDrovNotFoundFileDlg("Ardo", "Gone", missingPath(), ZLiteContentDlg::WarningIcon, window);
        QPointer<QMessageBox> warning;
        whenMessageBoxShown([&](QMessageBox *box) {
            warning = box;
            window->close();
        });

        // The click waits for the loop that exec starts; with the dialog as context, it is dropped
        // if the dialog goes first.
        QTimer::singleShot(0, dialog, [dialog] { clickLink(dialog, "Open folder"); });
        dialog->exec();
        QVERIFY(warning.isNull());
        QVERIFY(dialog.isNull());
        EVENTUALLY(window.isNull());
        QVERIFY(m_opened.isEmpty());
    }

private:
    static ZDrovMainWindow *showWindow()
    {
        ZDrovMainWindow *window = drovApp->newDrovMainWindow();
        window->setGeometry(100, 100, 900, 600);
        window->show();
        window->activateWindow();
        // QVERIFY returns without a value, so it cannot be used in a function that returns a
        // pointer.
        if (!QTest::qWaitForWindowActive(window, test::Patience))
            qFatal("The window did not come up");
        return window;
    }

    static void closeWindow(const QPointer<ZDrovMainWindow> &window)
    {
        if (window)
            window->close();
        EVENTUALLY(window.isNull());
    }

    // Nothing creates the "gone" subfolder, so both the file and its folder are missing.
    QString missingPath() const { return m_folder.filePath("gone/report.docx"); }

    QTemporaryDir m_folder;
    QStringList m_opened;
};

DROV_APP_TEST_MAIN(MissingFolderTest, test::ShellApplication)

#include "tst_missingfolder.moc"
