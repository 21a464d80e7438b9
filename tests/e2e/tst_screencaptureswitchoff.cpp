/*
 * Embeds a writer's window in a document page of a main window, sends the screenshot command for
 * it and checks that neither the table of protected windows nor the log shows any effect. No
 * switch is set before the request, and that absence is the condition under test.
 */
#include "resourcemanagement/process/standinprocess.h"

#include "docpages/container/zdrovwindowcontainerwidget.h"
#include "docpages/page/zdrovardopage.h"
#include "os/x11/embedding.h"
#include "os/x11/windows.h"
#include "plugins/security/integrationantiscreenshot.h"
#include "support/eventually.h"
#include "support/recorded.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/shell/writerchannel.h"
#include "support/testmain.h"

using namespace ardo::zdrov;

void GetHostInterface(IZHostInterface **host)
{
    *host = &test::launcher();
}

/// Without "SecDocMemoryOpenPolicy" a writer's protection request changes nothing.
class TestScreenCaptureSwitchOff : public QObject
{
    Q_OBJECT

private slots:
    void aRequestChangesNothing()
    {
        test::installDocumentProgram();
        QWidget client;
        client.setAttribute(Qt::WA_NativeWindow);
        test::TabbedWindow window;
        QPointer<ZDrovArdoPage> page =
            qobject_cast<ZDrovArdoPage *>(window->centralArea()->addPage(ZDrovPage::pageArdo));
        QVERIFY(page);
        page->load();
        test::WriterChannel shell;
        shell.connectWriter(std::make_shared<zdrovservicesCobSvNull>());
        shell->mainWindowAdded([](auto *) {}, "ardo", 0, qint64(client.winId()), true, {});
        BECOMES(qint64(page->containedWindow()), qint64(client.winId()));
        page->clientWidget()->finishConnected();
        QVERIFY(os::reparentWindow(os::WindowId(client.winId()), os::WindowId(page->clientWidget()->winId())));
        // The client must really sit inside the main window before the command goes out, otherwise
        // an empty table would prove nothing about the switch.
        BECOMES(os::topLevelWindow(os::WindowId(client.winId())), os::WindowId(window->winId()));

        shell->sendCommand([](auto *) {}, qint64(client.winId()), "docpermission/screenshot/true");
        // Both checks below expect an absence, which also holds before the command has been
        // handled, so the channel settles first; an early look would pass for the wrong reason.
        shell.settle(3);
        QVERIFY(IntegrationAntiScreenshot::instance()->protectedWindows().empty());
        QVERIFY(!test::logText().contains("cannot be excluded from screen capture"));
        shell.killWriter(page);
    }
};

DROV_APP_TEST_MAIN(TestScreenCaptureSwitchOff, test::ShellApplication)
#include "tst_screencaptureswitchoff.moc"
