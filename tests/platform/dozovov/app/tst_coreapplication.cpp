#include "dozovov/app/zapplicationevents.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/app/zdevicedependent.h"
#include "dozovov/app/zthreadtiming.h"
#include "os/x11/windowlock.h"
#include "os/x11/windows.h"
#include "support/desktop.h"
#include "support/eventually.h"
#include "support/peer.h"
#include "support/testmain.h"

#include <QAbstractNativeEventFilter>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>
#include <QX11Info>

#include <xcb/xcb.h>

namespace {

struct Application : ZCoreApplication
{
    using ZCoreApplication::ZCoreApplication;

    bool event(QEvent *event) override
    {
        if (event->type() == QModalEvent::Begin)
            modalWindow = static_cast<QModalEvent *>(event)->widgetWindow();
        if (event->type() == QModalEvent::Begin || event->type() == QModalEvent::End)
            modalEvents += event->type() == QModalEvent::Begin ? '(' : ')';
        return ZCoreApplication::event(event);
    }

    static inline QString modalEvents;
    static inline QWindow *modalWindow = nullptr;
};

/// The dialog that the program shows as a nested one closes, if any.
enum class Next { None, AfterClose, BeforeClose };

/// What tells a program that one of its windows has or is to have the keyboard.
enum class Late { Focus, ActivationRequest };

xcb_atom_t atom(const char *name)
{
    xcb_connection_t *connection = QX11Info::connection();
    const auto reply = std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)>(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, false, uint16_t(strlen(name)), name), nullptr),
        &free);
    return reply ? reply->atom : XCB_NONE;
}

/// Sends the program the word \a late of \a window, as the server or the window manager would, and waits until the
/// server has passed it on.
void sendLateWord(Late late, WId window)
{
    xcb_connection_t *connection = QX11Info::connection();
    if (late == Late::Focus) {
        xcb_focus_in_event_t focus{};
        focus.response_type = XCB_FOCUS_IN;
        focus.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
        focus.event = xcb_window_t(window);
        focus.mode = XCB_NOTIFY_MODE_NORMAL;
        xcb_send_event(connection, false, xcb_window_t(window), XCB_EVENT_MASK_FOCUS_CHANGE,
                       reinterpret_cast<const char *>(&focus));
    } else {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = xcb_window_t(window);
        // The window manager passes a request for a window's activation on to the window.
        message.type = atom("_NET_ACTIVE_WINDOW");
        message.data.data32[0] = 1;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection, false, xcb_window_t(window), XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char *>(&message));
    }
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

/// Who holds the keyboard when the window manager's offer of it comes, stamped with a time before they took it.
enum class Holder { WindowManager, OtherProgram };

/// A window of another connection that holds the keyboard and is managed by nobody, as the window manager's own window
/// where it keeps the keyboard while no window has it, or another program's pop-up.
struct UnmanagedHolder
{
    UnmanagedHolder()
        : connection(xcb_connect(nullptr, nullptr))
        , window(xcb_generate_id(connection))
    {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        const quint32 overrideRedirect = 1;
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT,
                          &overrideRedirect);
        xcb_map_window(connection, window);
        free(xcb_request_check(
            connection, xcb_set_input_focus_checked(connection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME)));
    }
    ~UnmanagedHolder() { xcb_disconnect(connection); }
    Q_DISABLE_COPY_MOVE(UnmanagedHolder)

    xcb_connection_t *const connection;
    const xcb_window_t window;
};

/// Counts the offers of the keyboard that reach the program.
struct OfferCount : QAbstractNativeEventFilter
{
    OfferCount() { qApp->installNativeEventFilter(this); }
    ~OfferCount() override { qApp->removeNativeEventFilter(this); }
    Q_DISABLE_COPY_MOVE(OfferCount)

    bool nativeEventFilter(const QByteArray &, void *message, long *) override
    {
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        const auto *offer = reinterpret_cast<const xcb_client_message_event_t *>(event);
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE && offer->type == atom("WM_PROTOCOLS")
            && offer->data.data32[0] == atom("WM_TAKE_FOCUS"))
            ++count;
        return false;
    }

    int count = 0;
};

struct FieldDialog : QDialog
{
    explicit FieldDialog(QWidget *parent)
        : QDialog(parent)
        , field(new QLineEdit(this))
    {
        (new QVBoxLayout(this))->addWidget(field);
    }

    QLineEdit *const field;
};

constexpr quint32 F4Symbol = 0xffc1;

/// A field that may take every key, as an editor that binds the close key to something of its own does, or take
/// each key and hand on later what it did not use, as a web page does.
struct KeyField : QLineEdit
{
    void keyPressEvent(QKeyEvent *event) override
    {
        if (handsOn && event->key() == Qt::Key_F4) {
            event->accept();
            QMetaObject::invokeMethod(
                this,
                [this, key = event->key(), modifiers = event->modifiers()] {
                    QKeyEvent unused(QEvent::KeyPress, key, modifiers);
                    QCoreApplication::sendEvent(parentWidget(), &unused);
                },
                Qt::QueuedConnection);
        } else if (takesEveryKey) {
            event->accept();
        } else {
            QLineEdit::keyPressEvent(event);
        }
    }

    void keyReleaseEvent(QKeyEvent *event) override
    {
        lastReleased = event->key();
        QLineEdit::keyReleaseEvent(event);
    }

    bool takesEveryKey = false;
    bool handsOn = false;
    int lastReleased = 0;
};

struct ScaledWidget : QWidget, ZDeviceDependent
{
    void resetDeviceDependentResources() override { ++resets; }
    int resets = 0;
};

} // namespace

Q_DECLARE_METATYPE(Next)
Q_DECLARE_METATYPE(Late)
Q_DECLARE_METATYPE(Holder)

class tst_CoreApplication : public QObject
{
    Q_OBJECT

private slots:
    void modalStateIsAnnouncedInPairs_data()
    {
        QTest::addColumn<bool>("withOtherWindow");
        QTest::newRow("alone") << false;
        QTest::newRow("over a window") << true;
    }

    void modalStateIsAnnouncedInPairs()
    {
        QFETCH(bool, withOtherWindow);
        Application::modalEvents.clear();
        QWidget other;
        other.setVisible(withOtherWindow);

        auto outer = std::make_unique<QDialog>();
        outer->setModal(true);
        outer->show();
        QTRY_COMPARE_WITH_TIMEOUT(Application::modalEvents, "(", test::Patience);
        QCOMPARE(Application::modalWindow, outer->windowHandle());

        QDialog inner;
        QTimer::singleShot(0, &inner, &QDialog::accept);
        inner.exec();
        QCOMPARE(Application::modalEvents, "(");
        outer.reset();
        QTRY_COMPARE_WITH_TIMEOUT(Application::modalEvents, "()", test::Patience);
    }

    // A dialog that closes over the dialog that it came from leaves the keys there, whichever window the window
    // manager hands them to: what the user types on reaches the dialog that still waits. A dialog that its program
    // shows as the other closes, or just before, keeps them.
    void theKeysReturnToTheDialogThatANestedOneCameFrom_data()
    {
        QTest::addColumn<bool>("modal");
        QTest::addColumn<Next>("next");
        QTest::newRow("a modal dialog") << true << Next::None;
        QTest::newRow("a dialog beside its window") << false << Next::None;
        QTest::newRow("a dialog that another follows") << false << Next::AfterClose;
        QTest::newRow("a dialog that another shown first follows") << false << Next::BeforeClose;
    }

    void theKeysReturnToTheDialogThatANestedOneCameFrom()
    {
        QFETCH(bool, modal);
        QFETCH(Next, next);
        QWidget main;
        main.resize(600, 400);
        main.show();
        EVENTUALLY(os::activeWindow() == main.winId());

        FieldDialog outer(&main);
        outer.setModal(modal);
        outer.show();
        EVENTUALLY(os::activeWindow() == outer.winId() && outer.field->hasFocus());

        QDialog inner(&outer);
        inner.setModal(true);
        FieldDialog following(&outer);
        if (next == Next::AfterClose)
            connect(&inner, &QDialog::rejected, &following, &QDialog::show);
        inner.show();
        EVENTUALLY(os::activeWindow() == inner.winId());
        if (next == Next::BeforeClose) {
            following.show();
            inner.reject();
        } else {
            test::pressKeys("Escape");
        }
        FieldDialog &expected = next == Next::None ? outer : following;
        // xfwm4 may give the keyboard to a dialog that it maps before it lets the closed one go, and then hand it on
        // from the closed one all the same: only once the closed one is let go is the keyboard where it stays.
        EVENTUALLY(!inner.isVisible() && !os::isWindowShown(inner.winId())
                   && os::isSameOrInside(os::focusWindow(), expected.winId()));
        test::pressKeys("x");
        BECOMES(expected.field->text(), "x");
        QCOMPARE(os::activeWindow(), expected.winId());
    }

    // A user who goes to another program as a dialog closes keeps the keys there, also where the program hears only
    // afterwards that the window manager had handed them to the dialog's main window.
    void theKeysStayWithAnotherProgramThatTheUserWentToAsADialogClosed()
    {
        QWidget main;
        main.resize(600, 400);
        main.show();
        EVENTUALLY(os::activeWindow() == main.winId());
        FieldDialog outer(&main);
        outer.show();
        EVENTUALLY(os::activeWindow() == outer.winId() && outer.field->hasFocus());
        QDialog inner(&outer);
        inner.setModal(true);
        inner.show();
        EVENTUALLY(os::activeWindow() == inner.winId() && QApplication::activeWindow() == &inner);

        inner.reject();
        // Nothing of this reaches the program until the user is in the other program.
        const QDeadlineTimer patience(test::Patience);
        while (os::isWindowShown(inner.winId()) && !patience.hasExpired())
            QThread::msleep(10);
        QVERIFY(!os::isWindowShown(inner.winId()));
        QVERIFY(os::setFocusWindow(main.winId()));
        UnmanagedHolder holding;
        QCOMPARE(os::focusWindow(), holding.window);
        QTest::qWait(500);
        QCOMPARE(os::focusWindow(), holding.window);
    }

    // A click into the main window just after a dialog has taken the place of another keeps the keys there.
    void aClickRightAfterADialogTookAnothersPlaceKeepsTheKeys()
    {
        QWidget main;
        auto *mainField = new QLineEdit(&main);
        main.resize(600, 400);
        main.show();
        EVENTUALLY(os::activeWindow() == main.winId() && mainField->hasFocus());
        FieldDialog outer(&main);
        outer.show();
        EVENTUALLY(os::activeWindow() == outer.winId() && outer.field->hasFocus());
        QDialog inner(&outer);
        inner.setModal(true);
        inner.show();
        EVENTUALLY(os::activeWindow() == inner.winId() && QApplication::activeWindow() == &inner);
        FieldDialog following(&outer);
        following.move(main.geometry().right() + 20, main.y());
        following.show();
        inner.reject();
        EVENTUALLY(!os::isWindowShown(inner.winId()) && os::isSameOrInside(os::focusWindow(), following.winId()));

        test::click(mainField);
        EVENTUALLY(os::isSameOrInside(os::focusWindow(), main.winId()));
        QTest::qWait(300);
        test::pressKeys("x");
        BECOMES(mainField->text(), "x");
        QVERIFY(following.field->text().isEmpty());
    }

    // The window manager leaves the close key to the window that has the keyboard for a moment whenever the keyboard's
    // map changes. The key closes the window then, as the window manager's close does, unless a widget takes it.
    void closeKeyThatReachesAWindowClosesIt_data()
    {
        QTest::addColumn<Qt::WindowType>("type");
        QTest::addColumn<bool>("takenByField");
        QTest::addColumn<bool>("handedOn");
        QTest::addColumn<bool>("locked");
        QTest::newRow("window") << Qt::Window << false << false << false;
        QTest::newRow("dialog") << Qt::Dialog << false << false << false;
        QTest::newRow("taken by a field") << Qt::Window << true << false << false;
        QTest::newRow("handed on unused by a field") << Qt::Window << false << true << false;
        // Locked while another window asks something, the window refuses the manager's close, and so the key's.
        QTest::newRow("locked") << Qt::Window << false << false << true;
    }

    void closeKeyThatReachesAWindowClosesIt()
    {
        QFETCH(Qt::WindowType, type);
        QFETCH(bool, takenByField);
        QFETCH(bool, handedOn);
        QFETCH(bool, locked);
        QWidget window(nullptr, type);
        auto *field = new KeyField;
        field->takesEveryKey = takenByField;
        field->handsOn = handedOn;
        (new QVBoxLayout(&window))->addWidget(field);
        window.resize(400, 200);
        window.show();
        EVENTUALLY(os::activeWindow() == window.winId() && field->hasFocus());
        if (locked)
            os::setWindowEnabled(window.winId(), false);
        const auto unlock = qScopeGuard([&] { os::setWindowEnabled(window.winId(), true); });

        QVERIFY(test::sendKeyToWindow(window.winId(), F4Symbol, Qt::AltModifier));
        if (!takenByField && !locked) {
            EVENTUALLY(!window.isVisible());
            return;
        }
        EVENTUALLY(field->lastReleased == Qt::Key_F4);
        QCoreApplication::sendPostedEvents();
        QVERIFY(window.isVisible());
    }

    void aDialogHiddenOnPurposeStaysHidden_data()
    {
        QTest::addColumn<bool>("drawnOffTheScreen");
        // As the shell does with a document's dialog that belongs to a page that does not show.
        QTest::newRow("unmapped by another program once mapped") << false;
        // As a dialog that the desktop shows in the toolkit's place.
        QTest::newRow("drawn off the screen") << true;
    }

    void aDialogHiddenOnPurposeStaysHidden()
    {
        QFETCH(bool, drawnOffTheScreen);
        QDialog dialog;
        dialog.setAttribute(Qt::WA_DontShowOnScreen, drawnOffTheScreen);
        dialog.show();
        if (!drawnOffTheScreen) {
            EVENTUALLY(os::isWindowVisible(dialog.winId()));
            os::setWindowShown(dialog.winId(), false);
            EVENTUALLY(!os::isWindowVisible(dialog.winId()));
        }
        QTest::qWait(600);
        QVERIFY(!os::isWindowVisible(dialog.winId()));
    }

    void aLateWordOfAHiddenDialogsKeyboardLeavesTheKeysWhereTheyAre_data()
    {
        QTest::addColumn<Late>("late");
        QTest::newRow("the keyboard came") << Late::Focus;
        QTest::newRow("an activation was asked for") << Late::ActivationRequest;
    }

    // The server's word that a dialog has the keyboard and a request for the dialog's activation can both reach its
    // program after it has hidden the dialog. What the user types then reaches the window that has the keyboard.
    void aLateWordOfAHiddenDialogsKeyboardLeavesTheKeysWhereTheyAre()
    {
        QFETCH(Late, late);
        FieldDialog window(nullptr);
        window.show();
        EVENTUALLY(os::activeWindow() == window.winId() && window.field->hasFocus());
        QDialog closed(&window);
        closed.show();
        EVENTUALLY(os::activeWindow() == closed.winId() && QApplication::activeWindow() == &closed);
        closed.hide();
        EVENTUALLY(os::isSameOrInside(os::focusWindow(), window.winId()) && QApplication::activeWindow() == &window);

        sendLateWord(late, closed.winId());
        test::pressKeys("x");
        BECOMES(window.field->text(), "x");
        QCOMPARE(QApplication::activeWindow(), &window);
    }

    void anOfferOfTheKeyboardIsTakenUnlessAnotherProgramHoldsIt_data()
    {
        QTest::addColumn<Holder>("holder");
        QTest::newRow("the window manager's own window") << Holder::WindowManager;
        QTest::newRow("another program's pop-up") << Holder::OtherProgram;
    }

    // The window manager's offer of the keyboard to a window, and its own change of the focus, can both be stamped with
    // a time before the window manager moved the keyboard to a window of its own, as xfwm4 does at times just after its
    // start: the server refuses both, and the first window of a start would be left without the keys.
    void anOfferOfTheKeyboardIsTakenUnlessAnotherProgramHoldsIt()
    {
        QFETCH(Holder, holder);
        FieldDialog window(nullptr);
        window.show();
        EVENTUALLY(os::activeWindow() == window.winId() && window.field->hasFocus());
        // The server takes a change stamped with the time of the last one.
        const xcb_timestamp_t offered = QX11Info::getTimestamp() - 1;

        UnmanagedHolder holding;
        QCOMPARE(os::focusWindow(), holding.window);
        xcb_connection_t *connection = QX11Info::connection();
        const xcb_atom_t managerCheck = atom("_NET_SUPPORTING_WM_CHECK");
        const auto named = std::unique_ptr<xcb_get_property_reply_t, decltype(&free)>(
            xcb_get_property_reply(
                connection,
                xcb_get_property(connection, false, QX11Info::appRootWindow(), managerCheck, XCB_ATOM_WINDOW, 0, 1),
                nullptr),
            &free);
        QVERIFY(named && xcb_get_property_value_length(named.get()) == 4);
        const xcb_window_t manager = *static_cast<const xcb_window_t *>(xcb_get_property_value(named.get()));
        const auto nameManager = [&](xcb_window_t named) {
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, QX11Info::appRootWindow(), managerCheck,
                                XCB_ATOM_WINDOW, 32, 1, &named);
            xcb_flush(connection);
        };
        // The holder's connection stands in for the window manager's, whose window the root names.
        if (holder == Holder::WindowManager)
            nameManager(holding.window);
        const auto restore = qScopeGuard([&] { nameManager(manager); });

        OfferCount offers;
        xcb_client_message_event_t offer{};
        offer.response_type = XCB_CLIENT_MESSAGE;
        offer.format = 32;
        offer.window = xcb_window_t(window.winId());
        offer.type = atom("WM_PROTOCOLS");
        offer.data.data32[0] = atom("WM_TAKE_FOCUS");
        offer.data.data32[1] = offered;
        xcb_send_event(holding.connection, false, offer.window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char *>(&offer));
        xcb_flush(holding.connection);
        EVENTUALLY(offers.count == 1);
        if (holder == Holder::OtherProgram) {
            QCOMPARE(os::focusWindow(), holding.window);
            return;
        }
        EVENTUALLY(os::isSameOrInside(os::focusWindow(), window.winId()));
        test::pressKeys("x");
        BECOMES(window.field->text(), "x");
    }

    void changeOfScaleResetsWidgets()
    {
        ScaledWidget widget;
        emit QGuiApplication::primaryScreen()->logicalDotsPerInchChanged(192);
        QCOMPARE(widget.resets, 1);
    }

    void threadTimingFiresOnce()
    {
        ZThreadTiming *timing = zcoreApp->getThreadTiming();
        QList<bool> finishedInSlot;
        connect(timing, &ZThreadTiming::threadTiming, this,
                [&] { finishedInSlot << timing->isThreadTimingFinished(); });
        QVERIFY(!timing->isThreadTimingFinished());
        timing->notifyThreadTiming();
        timing->notifyThreadTiming();
        QCOMPARE(finishedInSlot, QList<bool>{true});
    }

    void onlyLookupsOfVanishedWindowsGoUnlogged()
    {
        static QStringList logged;
        const QtMessageHandler logger = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &message) { logged << message; });
        const auto restore = qScopeGuard([logger] { qInstallMessageHandler(logger); });

        xcb_connection_t *connection = QX11Info::connection();
        const xcb_window_t gone = xcb_generate_id(connection);
        xcb_translate_coordinates_unchecked(connection, gone, QX11Info::appRootWindow(), 0, 0);
        xcb_map_window(connection, gone);
        xcb_flush(connection);
        QTRY_VERIFY_WITH_TIMEOUT(logged.join(u' ').contains("MapWindow"), test::Patience);
        QCOMPARE(logged.filter("TranslateCoords"), QStringList());
    }
};

DROV_APP_TEST_MAIN(tst_CoreApplication, Application)
#include "tst_coreapplication.moc"
