#include "docpages/page/zdrovipcclosemonitor.h"
#include "support/eventually.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"

#include <QDialog>

// While a document process leaves a close unanswered, the pointer over the windows says that the user waits; not while
// a dialog asks something of the user.

namespace {

bool pointerIsBusy()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

} // namespace

class TestCloseWaitPointer : public QObject
{
    Q_OBJECT

    QWidget window;

private slots:
    void initTestCase()
    {
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    void aDialogMeanwhileTakesTheBusyPointerAway()
    {
        QObject closing;
        ZDrovIpcCloseMonitor monitor(&closing, false, ZDrovPluginWidget::pageArdo);
        monitor.start();
        QVERIFY(!pointerIsBusy());
        EVENTUALLY(pointerIsBusy());

        {
            QDialog question(&window);
            question.setModal(true);
            question.show();
            // Well before the process's wait runs out, which would end the busy pointer too.
            QTRY_VERIFY_WITH_TIMEOUT(!pointerIsBusy(), 2000);
            QTest::qWait(300);
            QVERIFY(!pointerIsBusy());
        }
        // The close still waits once the dialog has gone.
        EVENTUALLY(pointerIsBusy());
        monitor.stop();
        QVERIFY(!pointerIsBusy());
        QTest::qWait(300);
        QVERIFY(!pointerIsBusy());
    }
};

DROV_APP_TEST_MAIN(TestCloseWaitPointer, test::ShellApplication)
#include "tst_closewaitpointer.moc"
