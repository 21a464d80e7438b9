#include "dozovov/app/zcoreapplication.h"
#include "support/desktop.h"
#include "support/eventually.h"
#include "support/screencursor.h"
#include "support/testmain.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <poll.h>
#include <xcb/xcb.h>

// Pastes and text fields' menus whose clipboard belongs to another program that stops answering and goes on.

namespace {

/// Longer than one wait for an owner that does not answer, and shorter than two.
constexpr qint64 OneWaitMs = 8000;

/// Holds the clipboard with a text, on a connection of its own, as another program does, and answers the questions
/// about it, or holds them unanswered as a stopped program does and answers them late as it goes on.
class StandInOwner
{
public:
    explicit StandInOwner(QByteArray text)
        : m_text(std::move(text))
        , m_connection(xcb_connect(nullptr, nullptr))
    {
        m_window = xcb_generate_id(m_connection);
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        xcb_create_window(m_connection, 0, m_window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        m_clipboard = atom("CLIPBOARD");
        m_targets = atom("TARGETS");
        m_utf8 = atom("UTF8_STRING");
        m_incr = atom("INCR");
        xcb_set_selection_owner(m_connection, m_window, m_clipboard, XCB_CURRENT_TIME);
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        m_thread = std::thread([this] { serve(); });
    }

    ~StandInOwner()
    {
        m_quit = true;
        m_thread.join();
        xcb_disconnect(m_connection);
    }

    /// Answers \a answered more questions, and holds each one after them.
    void stopAfter(int answered)
    {
        const std::lock_guard lock(m_mutex);
        m_stillAnswered = answered;
    }

    /// Goes on as the next question comes: the questions held are answered late, just after it has been asked, with a
    /// refusal, as an owner gives up a question that has waited too long, or are dropped unanswered; then it is
    /// answered.
    void goOnAtTheNextQuestion(bool answerHeld)
    {
        const std::lock_guard lock(m_mutex);
        m_goOn = true;
        m_answerHeld = answerHeld;
    }

    /// Gives the list of its formats in parts, as an owner does with a long one: a part each time that the asker has
    /// deleted the last.
    void giveFormatsInParts()
    {
        const std::lock_guard lock(m_mutex);
        m_inParts = true;
    }

    /// The lists given in parts whose asker has neither taken the last part nor gone.
    int transfersUnderway()
    {
        const std::lock_guard lock(m_mutex);
        return int(m_transfers.size());
    }

    int heldQuestions()
    {
        const std::lock_guard lock(m_mutex);
        return int(m_held.size());
    }

private:
    xcb_atom_t atom(const char *name)
    {
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, false, std::strlen(name), name), nullptr),
            &std::free);
        return reply ? reply->atom : XCB_NONE;
    }

    void serve()
    {
        pollfd readable{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        while (!m_quit) {
            ::poll(&readable, 1, 20);
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                switch (event->response_type & 0x7f) {
                case XCB_SELECTION_REQUEST:
                    onQuestion(*reinterpret_cast<xcb_selection_request_event_t *>(event));
                    break;
                case XCB_PROPERTY_NOTIFY:
                    onPropertyChange(*reinterpret_cast<xcb_property_notify_event_t *>(event));
                    break;
                case XCB_DESTROY_NOTIFY: {
                    const xcb_window_t gone = reinterpret_cast<xcb_destroy_notify_event_t *>(event)->window;
                    const std::lock_guard lock(m_mutex);
                    m_transfers.erase(
                        std::remove_if(m_transfers.begin(), m_transfers.end(),
                                       [gone](const Transfer &transfer) { return transfer.window == gone; }),
                        m_transfers.end());
                    break;
                }
                }
                std::free(event);
            }
        }
    }

    void onQuestion(const xcb_selection_request_event_t &question)
    {
        const std::lock_guard lock(m_mutex);
        if (m_goOn) {
            m_goOn = false;
            m_stillAnswered = -1;
            for (const xcb_selection_request_event_t &held : m_held) {
                if (m_answerHeld)
                    answer(held, false);
            }
            m_held.clear();
        }
        if (m_stillAnswered == 0) {
            m_held.push_back(question);
            return;
        }
        if (m_stillAnswered > 0)
            --m_stillAnswered;
        answer(question, true);
    }

    void onPropertyChange(const xcb_property_notify_event_t &change)
    {
        if (change.state != XCB_PROPERTY_DELETE)
            return;
        const std::lock_guard lock(m_mutex);
        const auto transfer = std::find_if(m_transfers.begin(), m_transfers.end(), [&change](const Transfer &under) {
            return under.window == change.window && under.property == change.atom;
        });
        if (transfer == m_transfers.end())
            return;
        // The whole list, then an empty part that ends it.
        const xcb_atom_t formats[] = {m_targets, m_utf8};
        const quint32 length = transfer->partGiven ? 0 : quint32(std::size(formats));
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, change.window, change.atom, XCB_ATOM_ATOM, 32, length,
                            formats);
        xcb_flush(m_connection);
        if (transfer->partGiven)
            m_transfers.erase(transfer);
        else
            transfer->partGiven = true;
    }

    void answer(const xcb_selection_request_event_t &question, bool given)
    {
        xcb_atom_t property = question.property != XCB_NONE ? question.property : question.target;
        if (!given) {
            property = XCB_NONE;
        } else if (question.target == m_targets && m_inParts) {
            const quint32 mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(m_connection, question.requestor, XCB_CW_EVENT_MASK, &mask);
            const quint32 size = 2 * sizeof(xcb_atom_t);
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, question.requestor, property, m_incr, 32, 1,
                                &size);
            m_transfers.push_back({question.requestor, property, false});
        } else if (question.target == m_targets) {
            const xcb_atom_t formats[] = {m_targets, m_utf8};
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, question.requestor, property, XCB_ATOM_ATOM, 32,
                                std::size(formats), formats);
        } else if (question.target == m_utf8) {
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, question.requestor, property, m_utf8, 8,
                                m_text.size(), m_text.constData());
        } else {
            property = XCB_NONE;
        }
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = question.time;
        notify.requestor = question.requestor;
        notify.selection = question.selection;
        notify.target = question.target;
        notify.property = property;
        xcb_send_event(m_connection, false, question.requestor, 0, reinterpret_cast<const char *>(&notify));
        xcb_flush(m_connection);
    }

    const QByteArray m_text;
    xcb_connection_t *m_connection;
    xcb_window_t m_window = XCB_NONE;
    xcb_atom_t m_clipboard = XCB_NONE;
    xcb_atom_t m_targets = XCB_NONE;
    xcb_atom_t m_utf8 = XCB_NONE;
    xcb_atom_t m_incr = XCB_NONE;
    std::thread m_thread;
    std::atomic<bool> m_quit{false};

    std::mutex m_mutex;
    int m_stillAnswered = -1;
    bool m_goOn = false;
    bool m_answerHeld = true;
    std::vector<xcb_selection_request_event_t> m_held;

    struct Transfer
    {
        xcb_window_t window;
        xcb_atom_t property;
        bool partGiven;
    };
    bool m_inParts = false;
    std::vector<Transfer> m_transfers;
};

/// The cursors that the screen shows from now on, as another thread sees them while this one waits.
class ShownCursors
{
public:
    ShownCursors()
        : m_watcher([this] {
            const test::ScreenCursor cursor;
            while (m_watching) {
                const quint32 serial = cursor.serial();
                const std::lock_guard lock(m_mutex);
                m_shown.insert(serial);
            }
        })
    {
    }

    ~ShownCursors() { stop(); }

    QSet<quint32> stop()
    {
        m_watching = false;
        if (m_watcher.joinable())
            m_watcher.join();
        const std::lock_guard lock(m_mutex);
        return m_shown;
    }

private:
    std::atomic<bool> m_watching{true};
    std::mutex m_mutex;
    QSet<quint32> m_shown;
    std::thread m_watcher;
};

/// Shows the field with the keyboard and the pointer on it.
bool showField(QLineEdit &field)
{
    field.setGeometry(100, 100, 300, 40);
    field.show();
    field.activateWindow();
    if (!QTest::qWaitForWindowActive(&field, test::Patience))
        return false;
    test::movePointer(field.geometry().center());
    return QTest::qWaitFor([&field] { return field.geometry().contains(QCursor::pos()); }, test::Patience);
}

QMenu *shownMenu(const QLineEdit &field)
{
    for (QMenu *menu : field.findChildren<QMenu *>("qt_edit_menu")) {
        if (menu->isVisible())
            return menu;
    }
    return nullptr;
}

bool offersPaste(const QMenu *menu)
{
    for (const QAction *action : menu->actions()) {
        if (action->text().startsWith("&Paste"))
            return action->isEnabled();
    }
    return false;
}

} // namespace

class TestPasteWatcher : public QObject
{
    Q_OBJECT

private slots:
    void aLateAnswerIsNotTakenForALaterQuestion_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("answeredBeforeStopping");
        QTest::addColumn<bool>("answersLate");
        // The first question is the one that asks whether the owner holds anything; the second is the next one.
        QTest::newRow("a paste, stopped at once") << "ctrl+v" << 0 << true;
        QTest::newRow("a paste, stopped after the first question") << "ctrl+v" << 1 << true;
        QTest::newRow("a menu, stopped at once") << "Menu" << 0 << true;
        QTest::newRow("a menu, stopped after the first question") << "Menu" << 1 << true;
        QTest::newRow("a paste, the question held never answered") << "ctrl+v" << 0 << false;
        QTest::newRow("a paste, the second question held never answered") << "ctrl+v" << 1 << false;
    }

    // A paste or a field's menu waits once for an owner of the clipboard that has stopped, and has nothing to paste.
    // As the owner goes on, it answers the questions that it held late, just after the next one has been asked: such an
    // answer is not taken for that of the later question, and the paste or the menu has the owner's text. Nor does a
    // question that the owner never answers keep the text from them once it answers again, nor what is typed after the
    // paste come before its text. While the field waits for the stopped owner, the pointer over it is busy.
    void aLateAnswerIsNotTakenForALaterQuestion()
    {
        QFETCH(QString, keys);
        QFETCH(int, answeredBeforeStopping);
        QFETCH(bool, answersLate);
        const bool menu = keys == "Menu";

        QLineEdit field;
        QVERIFY(showField(field));
        StandInOwner owner("cells");
        const test::ScreenCursor cursor;
        const quint32 normal = cursor.serial();

        owner.stopAfter(answeredBeforeStopping);
        QElapsedTimer waited;
        waited.start();
        ShownCursors shown;
        test::pressKeys(keys);
        if (menu) {
            EVENTUALLY(shownMenu(field));
            if (answeredBeforeStopping == 0)
                QVERIFY(!offersPaste(shownMenu(field)));
            shownMenu(field)->close();
        } else {
            test::pressKeys("x");
            BECOMES(field.text(), QString("x"));
        }
        QVERIFY2(waited.elapsed() < OneWaitMs, qPrintable(QString::number(waited.elapsed())));
        QCOMPARE(owner.heldQuestions(), 1);
        QVERIFY2(!(shown.stop() - QSet<quint32>{normal}).isEmpty(), "the pointer did not change as the field waited");
        QCOMPARE(cursor.serial(), normal);

        owner.goOnAtTheNextQuestion(answersLate);
        if (menu) {
            test::pressKeys(keys);
            EVENTUALLY(shownMenu(field));
            QVERIFY(offersPaste(shownMenu(field)));
        } else {
            // A key typed at once comes after the text, though the paste may wait for the owner's late answer.
            test::pressKeys(keys);
            test::pressKeys("y");
            BECOMES(field.text(), QString("xcellsy"));
        }
        QCOMPARE(owner.heldQuestions(), 0);
    }

    // An owner that gives the list of its formats in parts has the paste that asked for it, and is not left waiting to
    // give the rest to a question that no longer waits for it.
    void aListGivenInParts()
    {
        QLineEdit field;
        QVERIFY(showField(field));
        StandInOwner owner("cells");
        owner.giveFormatsInParts();

        test::pressKeys("ctrl+v");
        BECOMES(field.text(), QString("cells"));
        BECOMES(owner.transfersUnderway(), 0);
    }
};

DROV_APP_TEST_MAIN(TestPasteWatcher, ZCoreApplication)
#include "tst_pastewatcher.moc"
