/*
 * Works the licence and privacy dialogs by keys and clicks, and checks what they store, open and
 * report. The functions that ask block while their dialog is up, so withDialog() queues the answer
 * before it makes the call; other cases create a dialog and show it themselves. Switches decide
 * whether a question is due and where the links lead, and acceptance is kept in the common
 * settings, so the steps inside a case build on one another and cannot be reordered.
 */
#include "dozovov/app/zapplicationevents.h"
#include "dozovov/theme/zthemeloader.h"
#include "dozovov/widgets/zlitebutton.h"
#include "dozovov/widgets/zliteclickablelabel.h"
#include "os/opener.h"
#include "startup/firstrun/agreementdocuments.h"
#include "startup/firstrun/eula.h"
#include "startup/firstrun/loginprotocol.h"
#include "startup/firstrun/zlumologinprotocoldlg.h"
#include "startup/firstrun/zxdroveuladlg.h"
#include "support/desktop.h"
#include "support/eventually.h"
#include "support/recorded.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/settings.h"

#include <QCheckBox>
#include <QCursor>
#include <QGuiApplication>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

/// Runs \a call, and \a answer on the dialog if it shows one.
struct Outcome
{
    bool result = false;
    bool asked = false;
};
// The timer fires when an event loop runs, which is what a modal dialog starts. A call that
// returns without a dialog leaves the timer pending, and asked stays false. This holds as long as
// the call runs no other event loop; the answer would then get a null widget.
Outcome withDialog(const std::function<bool()> &call, const std::function<void(QWidget *)> &answer)
{
    Outcome outcome;
    // Its end cancels a timer that has not fired, which would otherwise write to an outcome that
    // is gone.
    QObject context;
    QTimer::singleShot(0, &context, [&] {
        outcome.asked = true;
        answer(QApplication::activeModalWidget());
    });
    outcome.result = call();
    return outcome;
}

// Also given where no dialog is expected: should one appear after all, it closes and the check
// fails, instead of the test hanging.
void pressEscape(QWidget *dialog)
{
    QTest::keyClick(dialog, Qt::Key_Escape);
}

} // namespace

class AgreementDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void licenceIsAskedForUntilAccepted()
    {
        const auto ensure = [] { return ensureEulaAccepted({}); };
        Outcome outcome = withDialog(ensure, pressEscape);
        QVERIFY(outcome.result && !outcome.asked);

        test::setSwitches({{"EULAPopup", true}});
        // Declining stores nothing that would stop the question, so the next call asks again.
        outcome = withDialog(ensure, [](QWidget *dialog) { dialog->findChild<QPushButton *>("btnDecline")->click(); });
        QVERIFY(!outcome.result && outcome.asked);

        outcome = withDialog(ensure, [](QWidget *dialog) {
            // The tick comes first, as click() does nothing on a disabled button and the dialog
            // would stay open.
            dialog->findChild<QCheckBox *>()->click();
            dialog->findChild<QPushButton *>("btnAccept")->click();
        });
        QVERIFY(outcome.result && outcome.asked);
        QVERIFY(zrt::ZCommonSettings().value("UserInfo/ACUPI").toBool());

        // The switch is still on; the stored acceptance alone keeps the dialog away.
        outcome = withDialog(ensure, pressEscape);
        QVERIFY(outcome.result && !outcome.asked);
    }

    void confirmFollowsTheTick()
    {
        ZxDrovEulaDlg dialog;
        dialog.show();
        auto *box = dialog.findChild<QCheckBox *>();
        const auto *confirm = dialog.findChild<QPushButton *>("btnAccept");

        // The press lands on the box but the release far outside it, which Qt takes as a click
        // called off, so neither the tick nor the button may change.
        QTest::mousePress(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
        QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(-50, -50));
        QVERIFY(!box->isChecked() && !confirm->isEnabled());
        box->click();
        QVERIFY(confirm->isEnabled());
        box->click();
        QVERIFY(!confirm->isEnabled());
    }

    void privacyLinkDependsOnTheEdition()
    {
        for (const bool withoutPolicy : {true, false}) {
            // KylinPlatform outweighs the policy switch, which is on in both passes. The switches
            // are set before the dialog is built, and a new dialog is built for each pass.
            test::setSwitches({{"CommonPrivacyProtectionPolicy", true}, {"KylinPlatform", withoutPolicy}});
            const ZxDrovEulaDlg dialog;
            QCOMPARE(dialog.windowTitle().endsWith("Privacy Policy"), !withoutPolicy);
            QCOMPARE(dialog.findChild<ZLiteLabel *>()->text().contains("href='Privacy'"), !withoutPolicy);
        }
    }

    void linksOpenOnlySafeAddresses()
    {
        test::setSwitches({{"EulaLicense", QJsonObject{{"url", "https://example.org/licence"}}},
                           {"PrivacyProtectionPolicy", QJsonObject{{"url", "javascript:x"}}}});
        QStringList opened;
        // The recorder holds a reference to the local list, so the former opener has to be put
        // back before this method ends.
        const os::Opener before = os::setOpener([&](const QString &target) {
            opened << target;
            return true;
        });

        ZxDrovEulaDlg licence;
        // Of the three links, "Privacy" has a javascript address and "Other" is unknown, which
        // leaves one address to open. The privacy dialog below adds the second.
        for (const char *link : {"Privacy", "Other", "License"})
            emit licence.findChild<ZLiteLabel *>()->linkActivated(link);
        ZLumoLoginProtocolDlg privacy;
        privacy.show();
        for (ZLiteClickableLabel *link : privacy.findChildren<ZLiteClickableLabel *>())
            QTest::mouseClick(link, Qt::LeftButton);
        // Lets tasks in the thread pool finish first, so that a late one neither misses the
        // recorder nor writes to the list while it is being compared.
        QThreadPool::globalInstance()->waitForDone();
        os::setOpener(before);

        QCOMPARE(opened, QStringList({"https://example.org/licence", "https://example.org/licence"}));
        QVERIFY(privacy.isVisible());
    }

    // Of a loopback server, which answers every request alike.
    void anOnlinePageCountsOnlyWhenItIsServed_data()
    {
        QTest::addColumn<bool>("listening");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("reachable");
        QTest::newRow("served") << true << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok") << true;
        QTest::newRow("missing") << true << QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n") << false;
        // An empty answer makes the server close the connection once the request has come.
        QTest::newRow("hung up") << true << QByteArray() << false;
        QTest::newRow("nobody listens") << false << QByteArray() << false;
    }

    void anOnlinePageCountsOnlyWhenItIsServed()
    {
        QFETCH(bool, listening);
        QFETCH(QByteArray, answer);
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        // The system picks the port, and it must be read before close(), after which serverPort()
        // gives 0. Closing leaves an address that nobody listens on.
        const QString url = QString("http://127.0.0.1:%1/licence").arg(server.serverPort());
        if (!listening)
            server.close();
        // The server answers from within the probe's wait, which takes no input: the pointer says so meanwhile.
        bool busyWhileAsked = false;
        // Runs on this thread, inside the event loop of the probe, so a plain local flag is
        // enough. With nobody listening it does not run, and the flag stays false, just as the
        // comparison with listening expects.
        connect(&server, &QTcpServer::newConnection, &server, [&] {
            const QCursor *pointer = QGuiApplication::overrideCursor();
            busyWhileAsked = pointer && pointer->shape() == Qt::WaitCursor;
            QTcpSocket *socket = server.nextPendingConnection();
            // Answers only after the request has begun to arrive, as HTTP has the client speak
            // first.
            connect(socket, &QTcpSocket::readyRead, socket, [socket, answer] {
                socket->readAll();
                if (answer.isEmpty())
                    socket->close();
                else
                    socket->write(answer);
            });
        });
        QTEST(AgreementDocuments::isUrlReachable(url), "reachable");
        QCOMPARE(busyWhileAsked, listening);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void topStripDragsThePrivacyDialog()
    {
        ZLumoLoginProtocolDlg dialog;
        dialog.show();
        // The strip is 20 pixels high: y = 19 is its last row and drags the window, y = 20 already
        // belongs to the content.
        for (const auto &[y, result] : {std::pair(19, ZNcHitTestEvent::Caption), {20, ZNcHitTestEvent::Client}}) {
            ZNcHitTestEvent event({100, y});
            QApplication::sendEvent(&dialog, &event);
            QCOMPARE(event.result, int(result));
        }
    }

    void agreeingIsReported()
    {
        ZLumoLoginProtocolDlg dialog;
        dialog.setPrivacyStatName();
        dialog.show();
        // Relies on the agreeing button being the first ZLiteButton among the children; a new
        // button ahead of it would be clicked instead.
        dialog.findChildren<ZLiteButton *>().first()->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        EVENTUALLY(test::postedEvents("login_cloudlicense_update_click")
                       .contains({{"pageclick", "click_agree"}, {"pagename", "ardo_hp_privacy_protection"}}));
    }

    // The question comes once per process, so the checks that expect no dialog for other reasons,
    // the switch being off or acceptance being stored, have to run before the one that uses it up.
    void refusalClosesTheWindowAndIsAskedOncePerRun()
    {
        QWidget window;
        window.show();
        const auto ask = [&] { return showLoginProtocolDlg(&window); };
        QVERIFY(!withDialog(ask, pressEscape).asked);

        test::setSwitches({{"isNeedAcceptPrivacy", true}});
        setLoginProtocolAccepted();
        QVERIFY(!withDialog(ask, pressEscape).asked);

        // Takes back the acceptance stored above. The key must be spelled exactly like this to
        // match the stored one.
        zrt::ZCommonSettings().remove("isProtocolAccpeted");
        // The call returns true even on refusal; what tells a refusal apart is the closed window
        // and the acceptance that is still absent.
        QVERIFY(withDialog(ask, pressEscape).result);
        QVERIFY(!window.isVisible() && !isLoginProtocolAccepted());
        QVERIFY(!withDialog(ask, pressEscape).asked);
    }

    void dialogsFollowTheTheme()
    {
        for (const QString theme : {ZThemeLoader::DefaultDarkTheme, ZThemeLoader::DefaultLightTheme}) {
            // The theme is set before the dialogs are built, so that they start out with its
            // colours.
            ZThemeLoader::instance()->setTheme(theme);
            ZxDrovEulaDlg licence;
            ZLumoLoginProtocolDlg privacy;
            for (QDialog *dialog : std::initializer_list<QDialog *>{&licence, &privacy}) {
                dialog->show();
                QVERIFY(QTest::qWaitForWindowExposed(dialog, test::Patience));
                const QImage picture = dialog->grab().toImage();
                // The inner brackets matter: '-' joined to the theme gives a string, whereas
                // adding '-' to the class name directly would move a char pointer.
                test::savePicture(picture, dialog->metaObject()->className() + ('-' + theme));
                // Samples a point near the left edge as background. Lightness runs from 0 to 255,
                // so 128 parts dark from light, and the comparison fails if either theme shows the
                // other's shade.
                QCOMPARE(picture.pixelColor(8, 60).lightness() < 128, theme == ZThemeLoader::DefaultDarkTheme);
                dialog->hide();
            }
        }
    }
};

DROV_APP_TEST_MAIN(AgreementDialogsTest, test::ShellApplication)
#include "tst_agreementdialogs.moc"
