/*
 * Checks how keys move the focus along the header bar of a tabbed window and press the button that
 * has it. Each test shows a button of its own in the header, adds it to the focus chain, enables
 * navigation and sends keys, then looks at the focus, the clicks and whether navigation is still
 * on. One test covers what navigation does itself, the other the keys and the window attribute
 * that it must leave alone.
 */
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

/// Tells which keys reached it.
class KeyButton : public QPushButton
{
public:
    using QPushButton::QPushButton;
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Noted before the base class handles the key, so the button still clicks itself on Space.
        keys << event->key();
        QPushButton::keyPressEvent(event);
    }
};

class TestFocusNavigation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Set here because Qt Test runs no test function once initTestCase() has failed.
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

        // The focus starts on the close button. Right wraps round to the first widget of the
        // chain, the first Left wraps back to the close button, and the second Left reaches the
        // maximise button.
        navigation->focusHeaderBarEdge(false);
        QVERIFY(qobject_cast<ZDrovCloseButton *>(QApplication::focusWidget()));
        press(Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), chain->firstFocusableWidget());
        press(Qt::Key_Left);
        press(Qt::Key_Left);
        auto *maximize = qobject_cast<ZDrovRestoreMaxButton *>(QApplication::focusWidget());
        QVERIFY(maximize);

        // Return has to give one full click: a second one would raise the count to 2, and a press
        // without its release would leave the button down.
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
        // Escape has just ended navigation, so it is turned on again to show that a mouse click
        // ends it too.
        navigation->setFocusNavigateState(true);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!navigation->focusNavigateState());
    }

    void leavesToOthersWhatIsTheirs()
    {
        const test::TabbedWindow window;
        auto *button = new KeyButton(window->headerBar());
        button->show();
        ZTabFocusChain::of(window->headerBar())->add(button);
        auto *navigation = window->findChild<ZDrovFocusNavigation *>();
        QWidget *top = window->window();

        // Focus frames that someone else turned on stay on.
        top->setAttribute(Qt::WA_KeyboardFocusChange);
        navigation->setFocusNavigateEnabled(true);
        navigation->focusHeaderBarEdge(false);
        navigation->setFocusNavigateEnabled(false);
        QVERIFY(top->testAttribute(Qt::WA_KeyboardFocusChange));
        // The same round with the attribute off beforehand: what navigation turned on for itself
        // it has to take back.
        top->setAttribute(Qt::WA_KeyboardFocusChange, false);
        navigation->setFocusNavigateEnabled(true);
        navigation->focusHeaderBarEdge(false);
        navigation->setFocusNavigateEnabled(false);
        QVERIFY(!top->testAttribute(Qt::WA_KeyboardFocusChange));

        navigation->setFocusNavigateEnabled(true);
        // The first pair names its type so that the braced second one can convert to it.
        // takeLast() also empties the list for the next round.
        for (const auto &[key, modifiers] : {std::pair(Qt::Key_Up, Qt::NoModifier), {Qt::Key_Left, Qt::AltModifier}}) {
            button->setFocus();
            QTest::keyClick(button, key, modifiers);
            QCOMPARE(button->keys.takeLast(), key);
        }
        // The button clicks itself on Space.
        QSignalSpy clicks(button, &QAbstractButton::clicked);
        // The button's own click is the one expected; a further click from navigation would make
        // it two.
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        QCOMPARE(clicks.size(), 1);
        QVERIFY(window->isFocusNavigateEnable());
    }
};

DROV_APP_TEST_MAIN(TestFocusNavigation, test::ShellApplication)
#include "tst_focusnavigation.moc"
