#pragma once

#include "zdrovardopage.h"

/// The document page of the spreadsheet, whose process reports its stages. They tell a failed start from a crash.
class ZDrovCalqWindowContainerPage : public ZDrovArdoPage
{
    Q_OBJECT

public:
    explicit ZDrovCalqWindowContainerPage(QWidget *parent);

    bool IsEnableUnifiedLoadingUI() const override;
    void sendStageMessageWhenCrash() override;
    CrashWidgetType getCrashWidgetTypeByStage() const override;
    ClientProcessKeyStage getClientProcessKeyStage() const override { return m_stage; }
    void updateStageMessage(ClientProcessKeyStage stage) override;

private:
    ClientProcessKeyStage m_stage = ClientProcessKeyStage::AppInvalid;
};
