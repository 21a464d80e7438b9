#include "headeravatar/menus/zdrovroundedwidget.h"
#include "headeravatar/menus/zdrovtemploginactionwidget.h"
#include "headeravatar/menus/zdrovtemploginmenu.h"
#include "headeravatar/menus/zdrovtemplogintypewidget.h"
#include "headeravatar/menus/zdrovtemploginwidget.h"
#include "support/recorded.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"

#include <QAccessible>
#include <QLabel>
#include <QSignalSpy>

class TestTempLogin : public QObject
{
    Q_OBJECT

private slots:
    void switchesBetweenItsTexts()
    {
        ZDrovTempLoginWidget button;
        QCOMPARE(button.text(), QString("Login Temporarily"));
        button.setShortText(true);
        QCOMPARE(button.text(), QString("Temporarily"));
        button.setShortText(false);
        QCOMPARE(button.text(), QString("Login Temporarily"));
        QVERIFY(button.sizeHint().width() >= 60);
    }

    // The keys open the menu that the pointer opens by entering the button: Down as Enter and Space do, through its
    // click, which the header bar takes for the menu. Other keys ask for nothing.
    void theKeysAskForTheMenu()
    {
        ZDrovTempLoginWidget button;
        QSignalSpy menus(&button, &ZDrovTempLoginWidget::sig_showMenu);
        QSignalSpy clicks(&button, &ZDrovTempLoginWidget::clicked);
        QTest::keyClick(&button, Qt::Key_Down);
        QCOMPARE(menus.count(), 1);
        QTest::keyClick(&button, Qt::Key_Down, Qt::ControlModifier);
        QTest::keyClick(&button, Qt::Key_Up);
        QCOMPARE(menus.count(), 1);
        QTest::keyClick(&button, Qt::Key_Space);
        QTRY_COMPARE(clicks.count(), 1);
    }

    // Without a temporary login the menu tells what one would do; each show is reported, and the entry looks pressed
    // only while the menu is up.
    void explainsTheTemporaryLogin()
    {
        ZDrovTempLoginWidget button;
        ZDrovTempLoginMenu menu(nullptr);
        menu.setEntryWidget(&button);
        QVERIFY(menu.findChild<ZDrovTempLoginActionWidget *>());
        QVERIFY(!menu.findChild<ZDrovTempLoginTypeWidget *>());
        const int before = test::postedEvents("temporarylogin_identificationpanel_show").size();
        menu.popup(QPoint(100, 100));
        QTRY_VERIFY(menu.isVisible());
        QVERIFY(button.hasClickingStyle());
        bool listed = false;
        for (const QLabel *label : menu.findChildren<QLabel *>())
            listed |= label->text() == "Temporarily logging in to this computer...";
        QVERIFY(listed);
        // A screen reader hears the menu's item by that heading as the arrow keys reach it.
        const QAccessibleInterface *item = QAccessible::queryAccessibleInterface(&menu)->child(0);
        QVERIFY(item);
        QCOMPARE(item->text(QAccessible::Name), QString("Temporarily logging in to this computer..."));
        menu.hide();
        QVERIFY(!button.hasClickingStyle());
        QCOMPARE(test::postedEvents("temporarylogin_identificationpanel_show").size() - before, 1);
    }

    // The tip box under the explanation is a light plate in the light skin, its text readable on it.
    void theTipStandsOnAPlate()
    {
        ZDrovTempLoginTypeWidget type;
        type.show();
        QTRY_VERIFY(type.findChild<ZDrovRoundedWidget *>());
        auto *box = type.findChild<ZDrovRoundedWidget *>();
        const QLabel *tip = box->findChild<QLabel *>();
        QVERIFY(tip);
        const QImage picture = type.grab().toImage();
        const QColor plate = picture.pixelColor(box->geometry().center().x(), box->geometry().top() + 2);
        QVERIFY2(plate.lightness() > 200, qPrintable(plate.name()));
        const QColor text = tip->palette().color(tip->foregroundRole());
        QVERIFY2(plate.lightness() - text.lightness() > 100, qPrintable(text.name()));
    }
};

DROV_APP_TEST_MAIN(TestTempLogin, test::ShellApplication)
#include "tst_templogin.moc"
