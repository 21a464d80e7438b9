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
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/product.h"
#include "zrt/settings.h"

using namespace ardo::zdrov;

void GetHostInterface(IZHostInterface **host)
{
    *host = &test::launcher();
}

/// A writer tells the shell that its document forbids screenshots: the main window that shows it is protected as far
/// as X11 allows, which it cannot, and says so once per protection.
class TestScreenCaptureProtection : public QObject
{
    Q_OBJECT

    std::optional<test::TabbedWindow> window;
    std::optional<test::TabbedWindow> second;
    QPointer<ZDrovArdoPage> page;
    QWidget client;
    // A second document window of the same writer, shown in the same main window.
    QWidget other;
    test::WriterChannel shell;

    void send(const QString &command, const QWidget &from)
    {
        shell->sendCommand([](auto *) {}, qint64(from.winId()), command.toStdString());
        shell.settle(2);
    }

    void send(const QString &command) { send(command, client); }

    int warnings() const
    {
        const QString top = QString::number(qint64(window->get()->winId()), 16);
        return test::logText().count(QStringLiteral("window 0x%1 cannot be excluded from screen capture").arg(top));
    }

    static const IntegrationAntiScreenshot::ProtectedWindows &books()
    {
        return IntegrationAntiScreenshot::instance()->protectedWindows();
    }

private slots:
    void initTestCase()
    {
        test::setSwitches({{"SecDocMemoryOpenPolicy", true}});
        test::installDocumentProgram();
        client.setAttribute(Qt::WA_NativeWindow);
        other.setAttribute(Qt::WA_NativeWindow);
        window.emplace();
        page = qobject_cast<ZDrovArdoPage *>((*window)->centralArea()->addPage(ZDrovPage::pageArdo));
        QVERIFY(page);
        page->load();
        shell.connectWriter(std::make_shared<zdrovservicesCobSvNull>());
        shell->mainWindowAdded([](auto *) {}, "ardo", 0, qint64(client.winId()), true, {});
        BECOMES(qint64(page->containedWindow()), qint64(client.winId()));
        page->clientWidget()->finishConnected();
        shell.settle(3);
        // What the writer does when the shell asks it to attach: its window goes into the page's container.
        QVERIFY(os::reparentWindow(os::WindowId(client.winId()), os::WindowId(page->clientWidget()->winId())));
        BECOMES(os::topLevelWindow(os::WindowId(client.winId())), os::WindowId(window->get()->winId()));
        QVERIFY(os::reparentWindow(os::WindowId(other.winId()), os::WindowId(page->clientWidget()->winId())));
        BECOMES(os::topLevelWindow(os::WindowId(other.winId())), os::WindowId(window->get()->winId()));
    }

    // Shell-less, the suite's windows are not the shell's to protect: a writer's request changes nothing.
    void shelllessNothingIsProtected()
    {
        const QString mode = QStringLiteral("6.0/ardooffice/Application Settings/AppComponentMode");
        zrt::settings::setValue(mode, "drov_shellless");
        QVERIFY(zrt::product::isDrovShelllessMode(true));
        send("docpermission/screenshot/true");
        QVERIFY(books().empty());
        QCOMPARE(warnings(), 0);
        zrt::settings::setValue(mode, QString());
        QVERIFY(!zrt::product::isDrovShelllessMode(true));
    }

    void protectingTheDocumentProtectsItsWindowOnce()
    {
        const qint64 top = qint64(window->get()->winId());
        send("docpermission/screenshot/true");
        BECOMES(warnings(), 1);
        QCOMPARE(books(), IntegrationAntiScreenshot::ProtectedWindows({{top, {qint64(client.winId())}}}));
        // Asked again, the window is protected already.
        send("docpermission/screenshot/1");
        QCOMPARE(warnings(), 1);

        // A second protected document there joins the window's protection and logs nothing more.
        send("docpermission/screenshot/true", other);
        QCOMPARE(warnings(), 1);
        QCOMPARE(books(),
                 IntegrationAntiScreenshot::ProtectedWindows({{top, {qint64(client.winId()), qint64(other.winId())}}}));
        // Releasing one keeps the protection; releasing both lifts it, and protecting again logs again.
        send("docpermission/screenshot/false", other);
        QCOMPARE(books(), IntegrationAntiScreenshot::ProtectedWindows({{top, {qint64(client.winId())}}}));
        send("docpermission/screenshot/false");
        QVERIFY(books().empty());
        QCOMPARE(warnings(), 1);
        send("docpermission/screenshot/true");
        BECOMES(warnings(), 2);
        // Other commands are not about protection.
        send("docpermission/print/false");
        QCOMPARE(books().size(), 1u);
    }

    // The document's tab goes to another window, which takes the protection; the document's page closes with its
    // writer, and the window's entry goes with it.
    void aMovedDocumentProtectsItsNewWindow()
    {
        QVERIFY(!books().empty());
        second.emplace();
        const qint64 target = qint64(second->get()->winId());
        page->moveTo(second->get(), 0);
        BECOMES(qint64(os::topLevelWindow(os::WindowId(client.winId()))), target);
        EVENTUALLY(books() == IntegrationAntiScreenshot::ProtectedWindows({{target, {qint64(client.winId())}}}));
        QCOMPARE(test::logText().count(
                     QStringLiteral("window 0x%1 cannot be excluded from screen capture").arg(target, 0, 16)),
                 1);

        // The writer dies: its page closes and gives the document's window back, and the main window that no longer
        // holds it is released. When that happens after the kill is the shell's affair, so the test waits for it.
        shell.killWriter(page);
        EVENTUALLY(!page);
        EVENTUALLY(books().empty());
        second.reset();
        window.reset();
    }
};

DROV_APP_TEST_MAIN(TestScreenCaptureProtection, test::ShellApplication)
#include "tst_screencaptureprotection.moc"
