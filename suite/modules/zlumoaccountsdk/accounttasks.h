#pragma once

#include "dozovov/account/accountsdk.h"

#include <QList>
#include <QPointer>

#include <memory>

class AccountTask;

// The account tasks: each runs the steps that others added for its scene, in the order they were added. A step may
// hold the task until it goes on or stops; the task's own work comes last, once every step has let it go on.
class AccountTaskRegistry : public zacctoutsdk::ITaskRegistry
{
public:
    using Finish = std::function<void()>;

    ~AccountTaskRegistry() override;

    void addTask(const QString &scene, const QString &name, QObject *owner, zacctoutsdk::TaskStep step) override;
    std::weak_ptr<zacctoutsdk::ITaskContext> runningTask(const QString &name) const override;

    /// Runs the scene's steps with \a parameters, then \a finish, or \a stopped when a step stopped the task.
    void run(const QString &scene, const QVariantMap &parameters, Finish finish = {}, Finish stopped = {});
    void remove(const AccountTask *task);

private:
    struct Step
    {
        QString scene;
        QString name;
        QPointer<QObject> owner;
        zacctoutsdk::TaskStep run;
    };
    friend class AccountTask;

    QList<Step> m_steps;
    QList<std::shared_ptr<AccountTask>> m_running;
};
