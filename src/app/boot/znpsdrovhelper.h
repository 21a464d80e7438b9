#pragma once

#include <QObject>

/// Tells modules whether the user has been idle and when a window loses activation. They find it in the application's
/// property "__ZSubMidWndHelper_Instance__" and call it by name.
class ZNpsDrovHelper : public QObject
{
    Q_OBJECT

public:
    static void install(const QByteArray &suffix = {});

    /// Begins a new period of idleness.
    Q_INVOKABLE void installUserActionEventFilter();
    Q_INVOKABLE void removeUserActionEventFilter();
    Q_INVOKABLE bool isIdleStatus() const { return m_idle; }
    Q_INVOKABLE QString getCurrentSubWindowID() const { return {}; }

signals:
    void mdiSubWindowVisibleChanged(const QString &id, bool visible);
    void mdiSubWindowDestory(const QString &id);
    void windowDeactivated();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;

    bool m_idle = true;
};
