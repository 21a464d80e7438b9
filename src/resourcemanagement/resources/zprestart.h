#pragma once

#include <QObject>

#include <optional>

/// Decides which document processes are started ahead of their use.
class ZPrestart : public QObject
{
    Q_OBJECT

public:
    /// As stored in the setting "PrestartStrategy"; any other number starts nothing.
    enum Strategy : int { AllApps = 1, OftenUsedApp = 2, AppointedApp = 3 };

    using QObject::QObject;

    void start();
    Strategy prestartStrategy();
    void prestartAppointedApp();

private:
    void onPrestart();
    void onDelayPrestartOftenUseApp();

    std::optional<Strategy> m_strategy;
};
