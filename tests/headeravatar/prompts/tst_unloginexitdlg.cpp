/*
 * Drives the dialog through its child widgets, found by object name, and through its own calls.
 * One test compares the texts that each type string gives; the other follows a failed login from
 * the feedback address to the cancel button, then reads back the click events that were recorded
 * on the way.
 */
#include "headeravatar/prompts/zdrovunloginexitdlg.h"
#include "support/recorded.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"

#include <QLabel>
#include <QPushButton>
#include <QUrlQuery>

class TestUnloginExitDlg : public QObject
{
    Q_OBJECT

private slots:
    // The two kinds tell their own texts; a failed login offers to look only and asks nothing more.
    void showsTheTextsOfItsType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("accept");
        QTest::addColumn<bool>("question");
        QTest::newRow("exit") << "exit"
                              << "Exit ARDO Office"
                              << "Exit Now" << true;
        QTest::newRow("login failed") << "loginfail"
                                      << "login failed"
                                      << "only look" << false;
        // An unknown type gets no title but otherwise reads as the exit kind does.
        QTest::newRow("other") << "other" << QString() << "Exit Now" << true;
    }

    void showsTheTextsOfItsType()
    {
        QFETCH(QString, type);
        QFETCH(QString, title);
        QFETCH(QString, accept);
        QFETCH(bool, question);
        ZDrovUnloginExitDlg dialog(nullptr, type);
        // A child counts as visible only once its window is shown, so without this the rows that
        // expect the question would fail.
        dialog.show();
        QCOMPARE(dialog.findChild<QLabel *>("titleInfo")->text(), title);
        QCOMPARE(dialog.findChild<QPushButton *>("accept")->text(), accept);
        QCOMPARE(dialog.findChild<QLabel *>("textInfo2")->isVisible(), question);
    }

    // The detail goes encoded, the code as it is; the dialog stays up and still answers.
    void feedbackNamesWhereTheLoginFailed()
    {
        ZDrovUnloginExitDlg dialog(nullptr, "loginfail");
        dialog.setFromComponent(true);
        const QString url = dialog.feedbackUrl();
        // The ampersands on both sides pin the whole parameter, with its spaces encoded as %20.
        QVERIFY2(url.contains("&app_name=component%20login%20fail&"), qPrintable(url));
        QVERIFY(url.endsWith("&detail=account_loginfail_fail"));
        QVERIFY(url.contains("product_id=1000096&product_name=Login%20using%20the%20Ardo%20account&app_type=client"));
        // Unlike exec(), show() returns at once, so the steps below can act on the open dialog.
        dialog.show();
        dialog.feedback();
        QVERIFY(dialog.isVisible());
        dialog.findChild<QPushButton *>("cancel")->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        const QList<QVariantMap> clicks = test::postedEvents("account_loginpage_forceinfo_click");
        // QCOMPARE leaves the test on a mismatch, so the indexing below never runs past the list.
        QCOMPARE(clicks.size(), 2);
        QCOMPARE(clicks[0].value("button").toString(), QString("feedback"));
        QCOMPARE(clicks[1].value("button").toString(), QString("cancel"));
        QCOMPARE(clicks[1].value("page").toString(), QString("loginfail"));
    }
};

DROV_APP_TEST_MAIN(TestUnloginExitDlg, test::ShellApplication)
#include "tst_unloginexitdlg.moc"
