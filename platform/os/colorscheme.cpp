#include "colorscheme.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QMetaMethod>

#include <mutex>

namespace os {
namespace {

const QString Service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString Path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString Interface = QStringLiteral("org.freedesktop.portal.Settings");
const QString Group = QStringLiteral("org.freedesktop.appearance");
const QString Key = QStringLiteral("color-scheme");
const QString ChangeSignal = QStringLiteral("SettingChanged");
constexpr uint PreferDark = 1;
// How long a question that nobody waits for may stay unanswered before it is asked again.
constexpr int LateAnswerLimitMs = 25'000;

// Asking for a session bus that does not exist would start one.
bool hasSessionBus()
{
    return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")
           || QFile::exists(qEnvironmentVariable("XDG_RUNTIME_DIR") + "/bus");
}

QDBusMessage question()
{
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("Read"));
    call << Group << Key;
    return call;
}

// The portal wraps the number in two variants.
bool isDark(QVariant value)
{
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value.toUInt() == PreferDark;
}

// What the portal has said, for the whole process: the answer to a question and each change that it announced since.
// A portal that is stopped or busy keeps no window from painting: the first question waits for it a moment, and once
// that moment has passed unanswered nobody waits for it again until its answer comes, which is then announced.
class PortalAnswers : public QObject
{
    Q_OBJECT

public:
    // Null without an application, whose thread receives the answers.
    static PortalAnswers *instance()
    {
        static std::mutex making;
        static PortalAnswers *answers = nullptr;
        const std::lock_guard guard(making);
        QCoreApplication *const application = QCoreApplication::instance();
        if (answers || !application)
            return answers;
        answers = new PortalAnswers;
        answers->moveToThread(application->thread());
        QDBusConnection::sessionBus().connect(Service, Path, Interface, ChangeSignal, answers,
                                              SLOT(onSettingChanged(QString, QString, QDBusVariant)));
        return answers;
    }

    std::optional<bool> prefersDark()
    {
        {
            const std::lock_guard guard(m_mutex);
            if (m_known || m_unanswered)
                return m_known;
        }
        const QDBusMessage reply =
            QDBusConnection::sessionBus().call(question(), QDBus::Block, ColorSchemeWatcher::FirstAnswerWaitMs);
        if (reply.type() == QDBusMessage::ReplyMessage) {
            const bool dark = isDark(reply.arguments().value(0));
            heard(dark);
            return dark;
        }
        // A portal that is absent says so at once; one that does not answer in time is asked once more without a
        // wait.
        if (isUnanswered(reply.errorName()))
            askWithoutWaiting();
        return std::nullopt;
    }

    void heard(bool dark)
    {
        const std::lock_guard guard(m_mutex);
        m_known = dark;
    }

    // Whether an answer came late while nobody watched for changes, which a watcher made since has not told yet.
    bool takeUnheardAnswer()
    {
        const std::lock_guard guard(m_mutex);
        return std::exchange(m_unheard, false);
    }

signals:
    void answeredLate();

private slots:
    void onLateAnswer(const QDBusMessage &reply)
    {
        {
            const std::lock_guard guard(m_mutex);
            m_unanswered = false;
            if (!m_known)
                m_known = isDark(reply.arguments().value(0));
            m_unheard = !isSignalConnected(QMetaMethod::fromSignal(&PortalAnswers::answeredLate));
        }
        emit answeredLate();
    }

    void onLateFailure(const QDBusError &error, const QDBusMessage &)
    {
        // One that still does not answer is asked again, without a wait; one that is gone says so at once, and the next
        // question asks it again.
        if (isUnanswered(error.name())) {
            sendWithoutWaiting();
            return;
        }
        const std::lock_guard guard(m_mutex);
        m_unanswered = false;
    }

    void onSettingChanged(const QString &group, const QString &key, const QDBusVariant &value)
    {
        if (group == Group && key == Key)
            heard(isDark(value.variant()));
    }

private:
    static bool isUnanswered(const QString &errorName)
    {
        return errorName == QDBusError::errorString(QDBusError::NoReply)
               || errorName == QDBusError::errorString(QDBusError::Timeout);
    }

    void askWithoutWaiting()
    {
        {
            const std::lock_guard guard(m_mutex);
            if (std::exchange(m_unanswered, true))
                return;
        }
        sendWithoutWaiting();
    }

    void sendWithoutWaiting()
    {
        if (!QDBusConnection::sessionBus().callWithCallback(question(), this, SLOT(onLateAnswer(QDBusMessage)),
                                                            SLOT(onLateFailure(QDBusError, QDBusMessage)),
                                                            LateAnswerLimitMs)) {
            const std::lock_guard guard(m_mutex);
            m_unanswered = false;
        }
    }

    std::mutex m_mutex;
    std::optional<bool> m_known;
    // A question went past its wait, and its answer has not come yet.
    bool m_unanswered = false;
    bool m_unheard = false;
};

} // namespace

ColorSchemeWatcher::ColorSchemeWatcher(QObject *parent)
    : QObject(parent)
{
    if (!hasSessionBus())
        return;
    QDBusConnection::sessionBus().connect(Service, Path, Interface, ChangeSignal, this,
                                          SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    PortalAnswers *const answers = PortalAnswers::instance();
    if (!answers)
        return;
    connect(answers, &PortalAnswers::answeredLate, this, &ColorSchemeWatcher::changed);
    // What a start chose while the portal kept its answer back may differ from that answer.
    if (answers->takeUnheardAnswer())
        QMetaObject::invokeMethod(this, &ColorSchemeWatcher::changed, Qt::QueuedConnection);
}

std::optional<bool> ColorSchemeWatcher::prefersDark()
{
    if (!hasSessionBus())
        return std::nullopt;
    if (PortalAnswers *const answers = PortalAnswers::instance())
        return answers->prefersDark();
    const QDBusMessage reply = QDBusConnection::sessionBus().call(question(), QDBus::Block, FirstAnswerWaitMs);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return std::nullopt;
    return isDark(reply.arguments().value(0));
}

void ColorSchemeWatcher::onSettingChanged(const QString &group, const QString &key, const QDBusVariant &value)
{
    if (group != Group || key != Key)
        return;
    // Those that hear of the change ask for the new look at once, perhaps before the process's own record has heard.
    if (PortalAnswers *const answers = PortalAnswers::instance())
        answers->heard(isDark(value.variant()));
    emit changed();
}

} // namespace os

#include "colorscheme.moc"
