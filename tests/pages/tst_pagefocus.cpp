#include "pages/model/zdrovpage.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

class HelpPage : public ZDrovPage
{
public:
    using ZDrovPage::ZDrovPage;
    WidgetType type() const override { return pageHelp; }
    QString getPageTitle() const override { return "Help"; }
};

/// A window with a page that holds a button, as a card of the New page, and a field outside the page.
struct Window
{
    Window()
    {
        auto *layout = new QVBoxLayout(&top);
        layout->addWidget(outside);
        layout->addWidget(page);
        (new QVBoxLayout(page))->addWidget(button);
        // Reached by Tab only: a click leaves the keyboard where it is.
        button->setFocusPolicy(Qt::TabFocus);
        page->setFocusPolicy(Qt::StrongFocus);
        top.show();
        top.activateWindow();
    }

    QWidget top;
    QLineEdit *outside = new QLineEdit(&top);
    HelpPage *page = new HelpPage(&top);
    QPushButton *button = new QPushButton("Document", page);
};

/// Counts the times that a widget loses the keyboard.
class FocusLosses : public QObject
{
public:
    explicit FocusLosses(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::FocusOut;
        return false;
    }
};

} // namespace

class TestPageFocus : public QObject
{
    Q_OBJECT

private slots:
    // The window manager may give the window the keyboard for the very click that presses the page's focused button,
    // upon which the shell gives the page the keyboard.
    void aControlOfThePageKeepsTheKeyboard()
    {
        Window window;
        QVERIFY(QTest::qWaitForWindowActive(&window.top));
        window.button->setFocus(Qt::TabFocusReason);
        const FocusLosses losses(window.button);
        QSignalSpy clicks(window.button, &QPushButton::clicked);

        QTest::mousePress(window.button, Qt::LeftButton);
        window.page->notifyFocusIn();
        QTest::mouseRelease(window.button, Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(losses.count, 0);
        QCOMPARE(QApplication::focusWidget(), window.button);
    }

    void thePageTakesTheKeyboardFromOutside()
    {
        Window window;
        QVERIFY(QTest::qWaitForWindowActive(&window.top));
        window.outside->setFocus();
        window.page->notifyFocusIn();
        QCOMPARE(QApplication::focusWidget(), window.page);
    }
};

DROV_APP_TEST_MAIN(TestPageFocus, test::ShellApplication)

#include "tst_pagefocus.moc"
