#include "selectionformats.h"

#include "connection_p.h"
#include "os/busypointer.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QVector>

#include <algorithm>
#include <cerrno>
#include <optional>

#include <poll.h>

namespace os {

using namespace x11;

namespace {

constexpr char AnswerProperty[] = "_ARDO_SELECTION_FORMATS";
/// What owners name beside their formats, and which nothing can be pasted from.
constexpr const char *NoFormats[] = {"TARGETS", "MULTIPLE", "TIMESTAMP", "SAVE_TARGETS"};
/// A question whose answer has not come keeps its window, so that the late answer finds it and the owner no missing
/// window; past this many, as when owners died with questions unanswered, the oldest one is given up.
constexpr int MaxWaitingWindows = 8;
constexpr quint32 MaxFormats = 4096;
/// How long the asker waits before its windows say that they are busy: an owner that runs answers well within it.
constexpr qint64 BusyAfterMs = 100;

class Asker
{
public:
    Asker()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
    }
    ~Asker() { xcb_disconnect(m_connection); }
    Q_DISABLE_COPY_MOVE(Asker)

    SelectionFormats ask(const QByteArray &selection, quint32 time, int timeoutMs)
    {
        if (xcb_connection_has_error(m_connection))
            return SelectionFormats::Unavailable;
        const xcb_atom_t selectionAtom = atom(selection);
        const auto owner = reply(xcb_get_selection_owner_reply, xcb_get_selection_owner(m_connection, selectionAtom));
        if (!owner)
            return SelectionFormats::Unavailable;
        if (owner->owner == XCB_NONE)
            return SelectionFormats::NoOwner;
        // Late answers that have come free their windows for this question.
        collect(XCB_NONE);
        const xcb_window_t window = freeWindow();
        if (window == XCB_NONE)
            return SelectionFormats::Unavailable;

        const xcb_atom_t targets = atom("TARGETS");
        xcb_convert_selection(m_connection, window, selectionAtom, targets, atom(AnswerProperty),
                              time ? time : XCB_CURRENT_TIME);
        m_waiting.append({window, selectionAtom, targets, std::nullopt});
        xcb_flush(m_connection);

        const QDeadlineTimer deadline(timeoutMs);
        const QDeadlineTimer busyAfter(BusyAfterMs);
        BusyPointer busy(BusyPointer::Start::Later);
        pollfd readable{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        for (;;) {
            collect(window);
            if (const auto answered = answerOf(window))
                return read(window, *answered);
            if (xcb_connection_has_error(m_connection))
                return SelectionFormats::Unavailable;
            if (busyAfter.hasExpired())
                busy.show();
            const qint64 waitMs = busy.isShown() ? deadline.remainingTime()
                                                 : std::min(deadline.remainingTime(), busyAfter.remainingTime());
            if (deadline.hasExpired() || (::poll(&readable, 1, int(waitMs)) < 0 && errno != EINTR))
                break;
        }
        while (m_waiting.size() > MaxWaitingWindows)
            xcb_destroy_window(m_connection, m_waiting.takeFirst().window);
        xcb_flush(m_connection);
        return SelectionFormats::Unanswered;
    }

private:
    struct Question
    {
        xcb_window_t window;
        xcb_atom_t selection;
        xcb_atom_t target;
        /// The property that the answer names; none where the owner refused.
        std::optional<xcb_atom_t> answer;
    };

    template <typename T, typename Cookie>
    Reply<T> reply(T *(*receive)(xcb_connection_t *, Cookie, xcb_generic_error_t **), Cookie cookie)
    {
        xcb_generic_error_t *error = nullptr;
        Reply<T> result(receive(m_connection, cookie, &error));
        std::free(error);
        return result;
    }

    xcb_window_t freeWindow()
    {
        if (!m_free.isEmpty())
            return m_free.takeLast();
        const xcb_window_t window = xcb_generate_id(m_connection);
        const auto request = xcb_create_window_checked(m_connection, 0, window, rootWindow(), 0, 0, 1, 1, 0,
                                                       XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        if (Reply<xcb_generic_error_t>(xcb_request_check(m_connection, request)))
            return XCB_NONE;
        return window;
    }

    std::optional<xcb_atom_t> answerOf(xcb_window_t window) const
    {
        const auto question = std::find_if(m_waiting.cbegin(), m_waiting.cend(),
                                           [window](const Question &asked) { return asked.window == window; });
        return question != m_waiting.cend() ? question->answer : std::nullopt;
    }

    /// Takes the answers that have come. One to an earlier question, which was given up, frees its window; that to the
    /// question that waits is kept for it.
    void collect(xcb_window_t current)
    {
        while (const Reply<xcb_generic_event_t> event{xcb_poll_for_event(m_connection)}) {
            if (eventCode(event.get()) != XCB_SELECTION_NOTIFY)
                continue;
            const auto *notify = reinterpret_cast<const xcb_selection_notify_event_t *>(event.get());
            const auto question = std::find_if(m_waiting.begin(), m_waiting.end(), [notify](const Question &asked) {
                return asked.window == notify->requestor && asked.selection == notify->selection
                       && asked.target == notify->target && !asked.answer;
            });
            if (question == m_waiting.end())
                continue;
            if (question->window == current) {
                question->answer = notify->property;
                continue;
            }
            const xcb_window_t window = question->window;
            m_waiting.erase(question);
            giveBack(window, notify->property, std::nullopt);
        }
    }

    /// Makes the window of an answered question serve again. An owner that gives its answer in parts sends each as the
    /// last one is deleted: that window goes instead, which ends the transfer, so that no part comes to a later
    /// question's window and the owner does not wait for it to be taken. \a type is that of the answer, where read.
    void giveBack(xcb_window_t window, xcb_atom_t property, std::optional<xcb_atom_t> type)
    {
        if (property != XCB_NONE && !type) {
            const auto answer = reply(xcb_get_property_reply,
                                      xcb_get_property(m_connection, false, window, property, XCB_ATOM_ANY, 0, 0));
            type = answer ? answer->type : XCB_NONE;
        }
        if (property != XCB_NONE && *type == atom("INCR")) {
            xcb_destroy_window(m_connection, window);
            xcb_flush(m_connection);
            return;
        }
        if (property != XCB_NONE)
            xcb_delete_property(m_connection, window, property);
        m_free.append(window);
    }

    SelectionFormats read(xcb_window_t window, xcb_atom_t property)
    {
        m_waiting.erase(std::remove_if(m_waiting.begin(), m_waiting.end(),
                                       [window](const Question &asked) { return asked.window == window; }),
                        m_waiting.end());
        if (property == XCB_NONE) {
            giveBack(window, property, std::nullopt);
            return SelectionFormats::Nothing;
        }
        // Not deleted as it is read: deleting it would ask an owner that answers in parts for the next one, and a
        // longer answer than is read here stays where a read that deletes it leaves it.
        const auto answer = reply(xcb_get_property_reply,
                                  xcb_get_property(m_connection, false, window, property, XCB_ATOM_ANY, 0, MaxFormats));
        giveBack(window, property, answer ? answer->type : XCB_NONE);
        if (!answer)
            return SelectionFormats::Nothing;
        // Too long to give at once, as no list of formats should be: it holds something.
        if (answer->type == atom("INCR"))
            return SelectionFormats::Some;
        if (answer->format != 32)
            return SelectionFormats::Nothing;
        const auto *formats = static_cast<const xcb_atom_t *>(xcb_get_property_value(answer.get()));
        const int count = xcb_get_property_value_length(answer.get()) / int(sizeof(xcb_atom_t));
        const bool some = std::any_of(formats, formats + count, [](xcb_atom_t format) {
            return format != XCB_NONE
                   && std::none_of(std::begin(NoFormats), std::end(NoFormats),
                                   [format](const char *name) { return atom(name) == format; });
        });
        return some ? SelectionFormats::Some : SelectionFormats::Nothing;
    }

    xcb_connection_t *m_connection;
    QVector<xcb_window_t> m_free;
    /// Oldest first.
    QVector<Question> m_waiting;
};

} // namespace

SelectionFormats askSelectionFormats(const QByteArray &selection, quint32 time, int timeoutMs)
{
    if (!connection())
        return SelectionFormats::Unavailable;
    static QMutex mutex;
    const QMutexLocker lock(&mutex);
    static Asker asker;
    return asker.ask(selection, time, timeoutMs);
}

bool isSelectionAnswer(const QByteArray &eventType, void *message)
{
    const xcb_generic_event_t *event = nativeEvent(eventType, message);
    return event && eventCode(event) == XCB_SELECTION_NOTIFY;
}

} // namespace os
