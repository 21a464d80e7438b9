#include "dozovov/app/zapplicationevents.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/window/zlitemainwindow.h"
#include "dozovov/window/zwindowmove.h"
#include "os/x11/windows.h"
#include "support/desktop.h"
#include "support/eventually.h"
#include "support/peer.h"
#include "support/testmain.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct Caption : QWidget
{
    bool event(QEvent *event) override
    {
        if (event->type() == ZNcHitTestEvent::EventType)
            static_cast<ZNcHitTestEvent *>(event)->result = ZNcHitTestEvent::Caption;
        presses += event->type() == QEvent::MouseButtonPress;
        return QWidget::event(event);
    }

    int presses = 0;
};

struct Window : ZLiteMainWindow
{
    Window()
    {
        setCentralWidget(new QWidget);
        auto *layout = new QVBoxLayout(centralWidget());
        layout->setContentsMargins({});
        caption->setFixedHeight(40);
        layout->addWidget(caption);
        layout->addWidget(field);
        layout->addWidget(body, 1);
        attachShadowBorder();
        setGeometry(100, 100, 400, 300);
    }

    bool showAndActivate()
    {
        show();
        return QTest::qWaitForWindowActive(this, test::Patience);
    }

    QPoint captionPoint() const { return caption->mapToGlobal(caption->rect().center()); }

    Caption *caption = new Caption;
    QLineEdit *field = new QLineEdit;
    QWidget *body = new QWidget;
};

/// A window whose keys belong to the foreign window over its body once it is given the keyboard, and which hands the
/// keyboard on to it then, as the shell does to a document.
struct HandingWindow : Window
{
    HandingWindow()
    {
        connect(this, &ZLiteMainWindow::inputFocusReceived, this, [this] { os::setFocusWindow(recipient); });
    }

    WId keyboardRecipient() const override { return recipient; }

    bool event(QEvent *event) override
    {
        captionPresses += event->type() == QEvent::NonClientAreaMouseButtonPress;
        return Window::event(event);
    }

    WId recipient = 0;
    int captionPresses = 0;
};

void pressAt(QPoint position)
{
    test::movePointer(position);
    test::xdotool({"mousedown", "1"});
}

/// Keeps nudging the pointer around a point, since the window manager takes it over a moment after the press.
template <typename Condition>
bool dragUntil(QPoint position, Condition condition)
{
    return QTest::qWaitFor(
        [&] {
            test::movePointer(position + QPoint(1, 1));
            test::movePointer(position);
            return QTest::qWaitFor(condition, 200);
        },
        test::Patience);
}

} // namespace

class tst_LiteMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { test::xdotool({"mouseup", "1"}); }

    void firstShowIsReportedOnce_data()
    {
        QTest::addColumn<Qt::WindowState>("state");
        QTest::newRow("normal") << Qt::WindowNoState;
        QTest::newRow("minimised") << Qt::WindowMinimized;
    }

    void firstShowIsReportedOnce()
    {
        QFETCH(Qt::WindowState, state);
        Window window;
        QSignalSpy shown(&window, &ZLiteMainWindow::mainWindowFirstShown);
        window.setWindowState(state);
        window.show();
        EVENTUALLY(window.hasFirstShown());
        window.hide();
        window.showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(&window, test::Patience));
        QCOMPARE(shown.count(), 1);
    }

    void captionDragsTheWindow_data()
    {
        QTest::addColumn<bool>("maximised");
        QTest::newRow("normal") << false;
        // It comes back to its own size under the pointer, gripped at the same share of its width, and follows it.
        QTest::newRow("maximised") << true;
    }

    void captionDragsTheWindow()
    {
        QFETCH(bool, maximised);
        Window window;
        QVERIFY(window.showAndActivate());
        QCOMPARE(window.frameGeometry(), window.geometry());
        if (maximised) {
            window.showMaximized();
            BECOMES(os::windowGeometry(window.winId()).width() > 400, true);
            EVENTUALLY(window.geometry() == os::windowGeometry(window.winId()));
        }
        QSignalSpy moving(&window, &ZLiteMainWindow::systemMoving);
        QSignalSpy finished(&window, &ZLiteMainWindow::systemMoveFinished);

        const QRect before = os::windowGeometry(window.winId());
        const QPoint grip =
            maximised ? QPoint(before.x() + before.width() * 3 / 4, window.captionPoint().y()) : window.captionPoint();
        const QPoint target = grip + QPoint(150, 90);
        const QPoint gripped = grip - before.topLeft();
        const QPoint expected = maximised ? target - QPoint(300, gripped.y()) : before.topLeft() + QPoint(150, 90);
        pressAt(grip);
        QVERIFY(dragUntil(target, [&] {
            const QRect now = os::windowGeometry(window.winId());
            return now.size() == QSize(400, 300) && (now.topLeft() - expected).manhattanLength() <= 2;
        }));
        EVENTUALLY(!moving.isEmpty());
        QVERIFY(finished.isEmpty());
        test::xdotool({"mouseup", "1"});
        BECOMES(finished.count(), 1);
        EVENTUALLY((window.pos() - expected).manhattanLength() <= 2);
        QVERIFY(!window.isMaximized());
        QVERIFY(!ZWindowMove::isMoving(&window));
        QCOMPARE(window.caption->presses, 0);

        // The release that the window manager kept must not cost the next click.
        window.field->clearFocus();
        test::click(window.field);
        EVENTUALLY(window.field->hasFocus());
    }

    // A move begun at a press, as the press that a document process passes on to its window's caption or tabs, keeps a
    // maximised window as it is until the pointer goes as far as a drag goes; a press let go in place is a click.
    void aMaximisedWindowMovesOnlyOnceDragged()
    {
        Window window;
        QVERIFY(window.showAndActivate());
        window.showMaximized();
        BECOMES(os::windowGeometry(window.winId()).width() > 400, true);
        EVENTUALLY(window.geometry() == os::windowGeometry(window.winId()));
        const QRect maximised = window.geometry();
        QSignalSpy finished(&window, &ZLiteMainWindow::systemMoveFinished);

        const QPoint press = window.body->mapToGlobal(window.body->rect().center());
        pressAt(press);
        window.startSystemMove();
        test::movePointer(press + QPoint(QApplication::startDragDistance() - 1, 0));
        QTest::qWait(300);
        QVERIFY(ZWindowMove::isMoving(&window));
        QVERIFY(window.isMaximized());
        test::xdotool({"mouseup", "1"});
        BECOMES(finished.count(), 1);
        QTest::qWait(300);
        QVERIFY(window.isMaximized());
        QCOMPARE(os::windowGeometry(window.winId()), maximised);

        pressAt(press);
        window.startSystemMove();
        QVERIFY(dragUntil(press + QPoint(120, 60), [&] { return !window.isMaximized(); }));
        test::xdotool({"mouseup", "1"});
        BECOMES(finished.count(), 2);
        EVENTUALLY(os::windowGeometry(window.winId()).size() == QSize(400, 300));
    }

    void doubleClickOnCaptionMaximisesAndRestores()
    {
        Window window;
        QVERIFY(window.showAndActivate());
        for (const bool maximised : {true, false}) {
            test::movePointer(window.captionPoint());
            test::xdotool({"click", "--repeat", "2", "--delay", "20", "1"});
            BECOMES(os::windowGeometry(window.winId()).width() > 400, maximised);
            BECOMES(window.geometry(), os::windowGeometry(window.winId()));
            QCOMPARE(window.isMaximized(), maximised);
            QCOMPARE(window.contentsMargins().isNull(), maximised);
            QCOMPARE(!window.resizeEdgesAt({0, 50}), maximised);
        }
    }

    // A double click whose first click went to a control of the caption that then went away, as a member's reminder
    // does, is no double click of the caption: the window stays as it was, and the caption's own double click still
    // maximises it.
    void aDoubleClickBegunOnAVanishingControlLeavesTheWindow()
    {
        Window window;
        auto *control = new QPushButton("Renew", window.caption);
        control->setGeometry(10, 5, 80, 30);
        int clicks = 0;
        connect(control, &QPushButton::clicked, control, [&] {
            ++clicks;
            control->hide();
        });
        QVERIFY(window.showAndActivate());
        test::movePointer(control->mapToGlobal(control->rect().center()));
        test::xdotool({"click", "--repeat", "2", "--delay", "20", "1"});
        EVENTUALLY(control->isHidden());
        test::movePointer(window.captionPoint());
        test::xdotool({"click", "--repeat", "2", "--delay", "20", "1"});
        BECOMES(os::windowGeometry(window.winId()).width() > 400, true);
        QVERIFY(window.isMaximized());
        QCOMPARE(clicks, 1);
    }

    void edgesResizeEvenOverAForeignWindow()
    {
        Window window;
        QVERIFY(window.showAndActivate());
        test::Peer foreign("peer_cover", {QString::number(window.body->winId())});
        const os::WindowId cover = foreign.nextLine().toULongLong();
        EVENTUALLY(os::isWindowVisible(cover));

        const QPoint corner = window.geometry().bottomRight() - QPoint(2, 2);
        QVERIFY(os::windowGeometry(cover).contains(corner));
        test::movePointer(corner);
        EVENTUALLY(qApp->overrideCursor() && qApp->overrideCursor()->shape() == Qt::SizeFDiagCursor);
        pressAt(corner);
        QVERIFY(dragUntil(corner + QPoint(120, 60), [&] { return window.size() == QSize(520, 360); }));
        test::xdotool({"mouseup", "1"});
        test::movePointer(window.captionPoint());
        EVENTUALLY(!qApp->overrideCursor());

        // The keyboard goes to whichever was clicked last. Each round clicks another spot of the field, since two
        // clicks on one spot within the double-click time would select the text typed so far.
        int round = 0;
        for (const char *key : {"a", "b"}) {
            test::click(os::windowGeometry(cover).center());
            BECOMES(os::focusWindow(), cover);
            const QPoint spot(window.field->width() * (2 + round++) / 4, window.field->height() / 2);
            test::click(window.field->mapToGlobal(spot));
            EVENTUALLY(os::focusWindow() != cover);
            test::pressKeys(key);
            EVENTUALLY(window.field->text().endsWith(key));
        }

        // And comes back when its holder is hidden.
        test::click(os::windowGeometry(cover).center());
        BECOMES(os::focusWindow(), cover);
        QSignalSpy received(&window, &ZLiteMainWindow::inputFocusReceived);
        window.body->hide();
        EVENTUALLY(!received.isEmpty());
        test::pressKeys("c");
        BECOMES(window.field->text(), "abc");
    }

    // The window manager gives the window itself the keyboard that is already in it, as when it activates the window
    // again, by the user's keys or when asked, or for a click that takes no focus: it goes back to where it was, to the
    // embedded window or to the field that the user put it in, and so do the keys. A window manager may also leave the
    // keyboard of the active window where it is, for an activation or a click: then it stays there all the same.
    void theKeyboardStaysWhereItWasWhenTheWindowIsGivenItAgain_data()
    {
        QTest::addColumn<bool>("embedded");
        QTest::addColumn<QString>("route");
        for (const bool embedded : {true, false}) {
            for (const char *route : {"focus", "activation", "caption"}) {
                const QByteArray name = QByteArray(embedded ? "embedded window, " : "field, ") + route;
                QTest::newRow(name) << embedded << QString(route);
            }
        }
    }

    void theKeyboardStaysWhereItWasWhenTheWindowIsGivenItAgain()
    {
        QFETCH(bool, embedded);
        QFETCH(QString, route);
        HandingWindow window;
        QVERIFY(window.showAndActivate());
        test::Peer foreign("peer_cover", {QString::number(window.body->winId())});
        const os::WindowId cover = foreign.nextLine().toULongLong();
        EVENTUALLY(os::isWindowVisible(cover));
        window.recipient = cover;
        const os::WindowId top = window.winId();

        if (embedded) {
            test::click(os::windowGeometry(cover).center());
            BECOMES(os::focusWindow(), cover);
        } else {
            // The field has the focus from the start: only a field without it tells that the click has been seen,
            // which keeps the keys in the window.
            window.field->clearFocus();
            test::click(window.field->mapToGlobal(window.field->rect().center()));
            EVENTUALLY(window.field->hasFocus() && os::focusWindow() != cover && os::focusWindow() != top);
        }
        QSignalSpy received(&window, &ZLiteMainWindow::inputFocusReceived);
        if (route == "focus") {
            QVERIFY(os::setFocusWindow(top));
        } else if (route == "activation") {
            test::xdotool({"windowactivate", "--sync", QString::number(top)});
        } else {
            test::click(window.captionPoint());
            EVENTUALLY(window.captionPresses > 0);
        }

        if (embedded) {
            // The keys typed at once follow the keyboard that the window hands on, as it must when the test itself
            // gave it the keyboard.
            test::pressKeys("y");
            if (route == "focus")
                EVENTUALLY(!received.isEmpty());
            QVERIFY(QTest::qWaitFor([&] { return os::focusWindow() == cover; }, test::Patience));
            QCOMPARE(foreign.nextLine(), "y");
            return;
        }
        test::pressKeys("x");
        BECOMES(window.field->text(), "x");
        QVERIFY(os::focusWindow() != cover);
        QVERIFY(received.isEmpty());
    }

    void keyboardWorksAfterMenusAndDialogs()
    {
        Window window;
        QAction action(&window);
        action.setShortcut(QKeySequence("Ctrl+T"));
        window.addAction(&action);
        QSignalSpy triggered(&action, &QAction::triggered);
        QVERIFY(window.showAndActivate());
        window.field->setFocus();

        QMenu menu(&window);
        menu.addAction("Item");
        QDialog dialog(&window);
        dialog.setModal(true);
        for (QWidget *interruption : std::initializer_list<QWidget *>{&menu, &dialog}) {
            interruption->show();
            QVERIFY(QTest::qWaitForWindowExposed(interruption, test::Patience));
            if (interruption == &dialog)
                QVERIFY(QTest::qWaitForWindowActive(&dialog, test::Patience));
            test::pressKeys("Escape");
            EVENTUALLY(!interruption->isVisible() && window.field->hasFocus());
            test::pressKeys("x");
            test::pressKeys("ctrl+t");
        }
        BECOMES(window.field->text(), "xx");
        BECOMES(triggered.count(), 2);
    }
};

DROV_APP_TEST_MAIN(tst_LiteMainWindow, ZCoreApplication)
#include "tst_litemainwindow.moc"
