#include "accounttasks.h"

#include <QTimer>

// One run of a scene's steps.
class AccountTask : public zacctoutsdk::ITaskContext, public std::enable_shared_from_this<AccountTask>
{
public:
    enum class State { Running, InStep, Waiting, Stopped, Done };

    AccountTask(AccountTaskRegistry *registry, QString scene, QVariantMap parameters,
                AccountTaskRegistry::Finish finish, AccountTaskRegistry::Finish stopped)
        : m_registry(registry)
        , m_scene(std::move(scene))
        , m_parameters(std::move(parameters))
        , m_finish(std::move(finish))
        , m_stopped(std::move(stopped))
    {
    }

    QString scene() const { return m_scene; }
    bool isRunning() const { return m_state != State::Stopped && m_state != State::Done; }

    bool wait() override
    {
        if (m_state != State::InStep)
            return false;
        m_state = State::Waiting;
        return true;
    }

    bool goOn() override
    {
        if (m_state == State::InStep) {
            m_state = State::Running;
            return true;
        }
        if (m_state != State::Waiting)
            return false;
        m_state = State::Running;
        // From the event loop, so that the step that let the task go is done first.
        const std::weak_ptr<AccountTask> self = weak_from_this();
        QTimer::singleShot(0, [self] {
            if (const std::shared_ptr<AccountTask> task = self.lock())
                task->run();
        });
        return true;
    }

    bool stop() override
    {
        if (!isRunning())
            return false;
        const bool inStep = m_state == State::InStep;
        m_state = State::Stopped;
        // A step that stops the task from inside leaves the rest to run().
        if (!inStep)
            end();
        return true;
    }

    QVariantMap parameters() const override { return m_parameters; }

    void run()
    {
        const std::shared_ptr<AccountTask> keep = shared_from_this();
        while (m_state == State::Running && m_next < m_registry->m_steps.size()) {
            const AccountTaskRegistry::Step step = m_registry->m_steps.at(m_next++);
            if (step.scene != m_scene || !step.owner)
                continue;
            m_state = State::InStep;
            const bool answered = step.run(weak_from_this());
            // A step that answered nothing lets the task go on when it says so, and ends it otherwise.
            if (m_state == State::InStep)
                m_state = answered ? State::Running : State::Stopped;
        }
        if (m_state == State::Waiting)
            return;
        if (m_state == State::Running) {
            m_state = State::Done;
            if (m_finish)
                m_finish();
        }
        end();
    }

private:
    void end()
    {
        const std::shared_ptr<AccountTask> keep = shared_from_this();
        m_registry->remove(this);
        if (m_state == State::Stopped && m_stopped)
            m_stopped();
    }

    AccountTaskRegistry *const m_registry;
    const QString m_scene;
    const QVariantMap m_parameters;
    const AccountTaskRegistry::Finish m_finish;
    const AccountTaskRegistry::Finish m_stopped;
    State m_state = State::Running;
    int m_next = 0;
};

AccountTaskRegistry::~AccountTaskRegistry() = default;

void AccountTaskRegistry::addTask(const QString &scene, const QString &name, QObject *owner, zacctoutsdk::TaskStep step)
{
    m_steps.append({scene, name, owner, std::move(step)});
}

std::weak_ptr<zacctoutsdk::ITaskContext> AccountTaskRegistry::runningTask(const QString &name) const
{
    for (auto task = m_running.crbegin(); task != m_running.crend(); ++task) {
        if ((*task)->scene() == name && (*task)->isRunning())
            return *task;
    }
    return {};
}

void AccountTaskRegistry::run(const QString &scene, const QVariantMap &parameters, Finish finish, Finish stopped)
{
    auto task = std::make_shared<AccountTask>(this, scene, parameters, std::move(finish), std::move(stopped));
    m_running.append(task);
    task->run();
}

void AccountTaskRegistry::remove(const AccountTask *task)
{
    for (int i = 0; i < m_running.size(); ++i) {
        if (m_running.at(i).get() == task) {
            m_running.removeAt(i);
            return;
        }
    }
}
