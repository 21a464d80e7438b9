/*
 * Main windows are closed here with documents that do not answer at once whether they may close,
 * and the tests give the answer through the close handler found beneath the document. In between,
 * the window counts as closing and its repainting is suspended, which the later tests combine with
 * dialogs and missed paint events. A fresh window is made for each test, and guarded pointers show
 * when a window has been deleted.
 */
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/close/zdrovclosehandler.h"
#include "pages/model/zdrovsubpage.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"

#include <QDialog>

namespace {

/// Leaves the question whether it may close open, like a document with a save prompt.
class AskingSubPage : public ZDrovSubPage
{
public:
    using ZDrovSubPage::ZDrovSubPage;

protected:
    // Ignoring the event without calling the base class keeps the close pending until a test calls
    // abort() or finish() on the handler.
    void queryCloseEvent(QEvent *event) override { event->ignore(); }
};

class AskingPage : public ZDrovPage
{
public:
    WidgetType type() const override { return pageWebApp; }
    QString getPageTitle() const override { return "Document"; }
    ZDrovSubPage *createSubPage(ZDrovSubPages *list) override { return new AskingSubPage(list); }
};

class PaintCounter : public QWidget
{
public:
    using QWidget::QWidget;
    // Tests reset this to zero to count from a chosen moment.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

} // namespace

class TestMainWindowClose : public QObject
{
    Q_OBJECT

    QPointer<ZDrovMainWindow> m_window;
    QPointer<ZDrovMainWindow> m_other;
    QPointer<ZDrovSubPage> m_document;

    // The page is initialised and added to the window before its document is created, and the
    // document is what question() searches.
    void openDocument()
    {
        auto *page = new AskingPage;
        page->init({});
        m_window->centralArea()->addPage(page);
        page->newDocument({}, {}, ZDrovPage::ActivateLast, nullptr, {});
        m_document = page->initialSubPage();
    }

    // Null while no close is pending. The document itself must still exist.
    ZDrovCloseHandler *question() const { return m_document->findChild<ZDrovCloseHandler *>(); }

private slots:
    // With another window left, closing one does not end the application.
    void initTestCase() { m_other = drovApp->newDrovMainWindow(); }

    void init()
    {
        m_window = drovApp->newDrovMainWindow();
        m_window->show();
        QTRY_VERIFY(m_window->hasFirstShown());
    }

    // A test that closed its window leaves a null pointer and nothing to do; otherwise the
    // application has to drop the window from its list before it is deleted.
    void cleanup()
    {
        if (m_window) {
            drovApp->removeMainWindow(m_window);
            delete m_window;
        }
    }

    void windowWithoutObjectionsCloses()
    {
        // The spy keeps its record after the window is gone, so it can be read at the end.
        QSignalSpy closed(m_window, &ZDrovMainWindow::aboutToClose);
        m_window->onCloseBtnClicked();
        QTRY_VERIFY(!m_window);
        QCOMPARE(closed.count(), 1);
        // The window from initTestCase is the one that remains.
        QCOMPARE(drovApp->mainWindows().size(), 1);
    }

    // The close button closes the dialog that holds its window, and leaves one that holds another window alone.
    void closingAWindowLeavesTheDialogOfAnother()
    {
        // The windows' order follows their activation, which the window manager decides.
        const QPointer<ZDrovMainWindow> other = m_other;
        QVERIFY(other && other != m_window);
        other->show();
        // open() makes the dialog modal to its parent window only, so the window under test can
        // still be closed.
        QDialog dialog(other);
        dialog.open();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        m_window->onCloseBtnClicked();
        QTRY_VERIFY(!m_window);
        QVERIFY(dialog.isVisible());
        dialog.reject();
    }

    void refusedCloseLeavesAUsableWindow()
    {
        openDocument();
        QSignalSpy ends(m_window, &ZDrovMainWindow::closeHandlerFinished);
        // close() returns false because the document has not answered yet, not because the close
        // was refused.
        QVERIFY(!m_window->close());
        QVERIFY(m_window->isClosing() && m_window->isMainWinClosing() && !m_window->updatesEnabled());

        QTRY_VERIFY(question());
        question()->abort();
        QTRY_COMPARE(ends.count(), 1);
        // The signal's first argument is true when the close was aborted.
        QVERIFY(ends.first().first().toBool());
        QVERIFY(m_window->isVisible() && m_window->updatesEnabled());
        QVERIFY(!m_window->isClosing());
        QVERIFY(!m_window->isMainWinClosing());

        // The old handler has to be gone first, or question() could return it in place of the one
        // for the next close.
        QTRY_VERIFY(!question());
        m_window->close();
        QTRY_VERIFY(question());
        question()->finish();
        QTRY_VERIFY(!m_window);
    }

    // A click on the close button leaves such a repaint behind.
    void repaintThatFellIntoASuspensionIsMadeUp()
    {
        auto *widget = new PaintCounter(m_window);
        widget->show();
        // Whether the window manager also makes the window active as it shows it is its own affair.
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // The first paint is waited for, so that it cannot be mistaken for the one made up later.
        QTRY_VERIFY(widget->paints > 0);

        // update() posts a request that is then delivered while updates are disabled, and so
        // paints nothing. Only a new request from the release can raise the count after it is
        // reset.
        widget->update();
        m_window->addDisableUpdate();
        QCoreApplication::sendPostedEvents(m_window, QEvent::UpdateRequest);
        widget->paints = 0;
        m_window->releaseDisableUpdate();
        QCoreApplication::sendPostedEvents(m_window, QEvent::UpdateRequest);
        QVERIFY(widget->paints > 0);
    }

    void repaintingSurvivesADocumentsDialog_data()
    {
        QTest::addColumn<QString>("steps");
        // Each row is an order of four steps, which the test plays one by one.
        QTest::newRow("dialog within the close") << "close show hide cancel";
        QTest::newRow("dialog ends during the close") << "show close hide cancel";
        QTest::newRow("dialog outlasts the close") << "close show cancel hide";
        QTest::newRow("close within the dialog") << "show close cancel hide";
    }

    void repaintingSurvivesADocumentsDialog()
    {
        QFETCH(QString, steps);
        openDocument();
        QSignalSpy modalChanges(drovApp, &ZDrovApplication::modalChanged);
        for (const QString &step : steps.split(' ')) {
            if (step == "close") {
                m_window->close();
                QTRY_VERIFY(question());
            } else if (step == "cancel") {
                question()->abort();
                QTRY_VERIFY(!m_window->isClosing());
            } else {
                drovApp->setModal(ZDrovPluginWidget::pageArdo, step == "show", false, 0);
                // The signal comes once for showing and once for hiding, so the total is 1 after
                // the first and 2 after the second.
                QTRY_COMPARE(modalChanges.count(), step == "show" ? 1 : 2);
            }
            // A dialog turns repainting back on even during a close. For "close show hide cancel"
            // the updates are off, on, off and on after the four steps.
            QCOMPARE(m_window->updatesEnabled(), drovApp->getModalLevel() > 0 || !m_window->isClosing());
        }

        // No release too many either.
        m_window->addDisableUpdate();
        // One surplus release would let this single suspension go without effect, and the updates
        // would stay enabled.
        QVERIFY(!m_window->updatesEnabled());
    }
};

DROV_APP_TEST_MAIN(TestMainWindowClose, test::ShellApplication)
#include "tst_mainwindowclose.moc"
