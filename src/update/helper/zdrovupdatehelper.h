#pragma once

#include "zupdatehelper.h"

namespace ardo::lumo {
class LumoIpcResult;
}

class ZDrovMainWindow;

/// The shell's update helper. It sees to it that the automatic update check runs: at the first main window after a
/// crash or a run that had none, otherwise through the cloud service once that is connected.
class ZDrovUpdateHelper : public ZUpdateHelper
{
    Q_OBJECT

public:
    explicit ZDrovUpdateHelper(QObject *parent = nullptr);

    void runArdoUpdate(const QString &arguments, const ProcessIdCallback &onProcessId = {});
    void runRuruRivUpdate(emUpdateFrom source);

    std::unique_ptr<os::Registry> createCommonSettings() override;
    void term() override;

protected:
    bool isFilter() const override;
    bool isArdoNotifyEnable() const override { return false; }
    bool isDrovEmbeddingMode() const override { return false; }
    bool isDrovExe() const override { return true; }
    bool isDrovShelllessMode() const override { return false; }

private slots:
    void onFirstMainwindowShown(ZDrovMainWindow *window);
    void onSocketConnect();
    void onExecAutoUpdateCallBack(bool ok, const QString &text, const ardo::lumo::LumoIpcResult &result);

private:
    bool m_autoUpdateExecuted = false;
};
