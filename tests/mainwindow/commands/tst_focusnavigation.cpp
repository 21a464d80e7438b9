#include "dozovov/core/inputaids.h"
#include "dozovov/input/ztabfocuschain.h"
#include "mainwindow/commands/zdrovfocusnavigation.h"
#include "mainwindow/header/zdrovwindowtitlebutton.h"
#include "support/eventually.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QPushButton>

class TestFocusNavigation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::setSwitches({{"AccessibilityKeyboard", true}});
        QVERIFY(dozovov::isAccessibilityKeyboardEnabled());
    }

    void walksTheHeaderAndClicksByKey()
    {
        const test::TabbedWindow window;
        window.addTab("a");
        auto *button = new QPushButton(window->headerBar());
        button->show();
        ZTabFocusChain *chain = ZTabFocusChain::of(window->headerBar());
        chain->add(button, window->headerBar()->findChild<ZDrovCloseButton *>()->parentWidget());
        auto *navigation = window->findChild<ZDrovFocusNavigation *>();
        navigation->setFocusNavigateEnabled(true);
        const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };

        navigation->focusHeaderBarEdge(false);
        QVERIFY(qobject_cast<ZDrovCloseButton *>(QApplication::focusWidget()));
        press(Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), chain->firstFocusableWidget());
        press(Qt::Key_Left);
        press(Qt::Key_Left);
        auto *maximize = qobject_cast<ZDrovRestoreMaxButton *>(QApplication::focusWidget());
        QVERIFY(maximize);

        for (QAbstractButton *target : std::initializer_list<QAbstractButton *>{button, maximize}) {
            QSignalSpy clicks(target, &QAbstractButton::clicked);
            target->setFocus();
            press(Qt::Key_Return);
            QCOMPARE(clicks.size(), 1);
            QVERIFY(!target->isDown());
            QVERIFY(window->isFocusNavigateEnable());
        }

        QTest::keyClick(button, Qt::Key_Escape);
        QVERIFY(!window->isFocusNavigateEnable());
        navigation->setFocusNavigateState(true);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!navigation->focusNavigateState());
    }
};

DROV_APP_TEST_MAIN(TestFocusNavigation, test::ShellApplication)
#include "tst_focusnavigation.moc"
