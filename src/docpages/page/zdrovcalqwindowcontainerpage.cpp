/*
 * Keeps the last stage that the spreadsheet process reported and judges a crash by it.
 * updateStageMessage() overwrites m_stage, which starts as AppInvalid, and both the crash event
 * and the choice of crash widget read it later. The stage must therefore still be the one from
 * before the crash when they are called.
 */
#include "zdrovcalqwindowcontainerpage.h"

#include "containerpages.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/stats/zdcinfoc.h"
#include "os/programs.h"
#include "zrt/dirs.h"
#include "zrt/product.h"
#include "zrt/zprocess.h"

#include <QDir>

namespace {

QString checkProgramFiles()
{
    const QDir folder(zrt::dirs::launchPath());
    QStringList unsafe;
    for (const QString &name : {QString("calq"), os::libraryFileName("calqmain"), os::libraryFileName("calqcore")}) {
        if (!zrt::zsafe::ZProcess::checkApplicationSafe(folder.filePath(name)))
            unsafe << name;
    }
    // With no failed check the text ends in "Safe"; if just "calq" fails it is "Check Application:
    // UnSafe(calq)", and several names are joined by commas.
    return unsafe.isEmpty() ? "Check Application: Safe"
                            : QString("Check Application: UnSafe(%1)").arg(unsafe.join(", "));
}

} // namespace

QString clientProcessKeyStageName(ClientProcessKeyStage stage)
{
    // The position in the list is the stage's numeric value, so the order must follow the enum:
    // value 1 gives "AppLaunch". A value outside the list gives an empty string.
    static const QStringList names{"AppInvalid",
                                   "AppLaunch",
                                   "BookBeforeNew",
                                   "BookAfterNew",
                                   "BookBeforeOpen",
                                   "BookAfterOpen",
                                   "BeforeMainWindowAdd",
                                   "AfterMainWindowAdd",
                                   "BeforeXmlPolish",
                                   "AfterXmlPolish",
                                   "BeforeLoadAddin",
                                   "AfterLoadAddin",
                                   "ViewRenderComplete",
                                   "BeforeAddDocument",
                                   "AfterAddDocument",
                                   "BeforeZdeCreateNewProject",
                                   "AfterZdeCreateNewProject",
                                   "BeforeRWImport",
                                   "AfterRWImport",
                                   "OptExecuted"};
    return names.value(int(stage));
}

ZDrovCalqWindowContainerPage::ZDrovCalqWindowContainerPage(QWidget *parent)
    : ZDrovArdoPage(parent, pageCalq)
{
}

bool ZDrovCalqWindowContainerPage::IsEnableUnifiedLoadingUI() const
{
    // Evaluated on the first call only; a later change of the language or progress setting has no
    // effect until the program restarts.
    static const bool enabled = !zrt::product::isEnableMultiLang() && isOpenProgressConfigured("calq");
    return enabled;
}

void ZDrovCalqWindowContainerPage::sendStageMessageWhenCrash()
{
    ZDcFields fields{{"string1", "calq_crash"}, {"string2", clientProcessKeyStageName(m_stage)}};
    // A process that has reported nothing may have been tampered with.
    if (m_stage == ClientProcessKeyStage::AppInvalid)
        fields.insert("string3", checkProgramFiles());
    dozovov::postEvent("calq_performance_normalops_info", fields);
}

CrashWidgetType ZDrovCalqWindowContainerPage::getCrashWidgetTypeByStage() const
{
    // BeforeXmlPolish stands apart from the other two in the list of names, so the stages are
    // compared one by one and not as a range. AfterXmlPolish, for instance, already counts as a
    // crash.
    const bool starting = m_stage == ClientProcessKeyStage::AppInvalid || m_stage == ClientProcessKeyStage::AppLaunch
                          || m_stage == ClientProcessKeyStage::BeforeXmlPolish;
    return starting ? CrashWidgetType::LaunchFailure : CrashWidgetType::Crash;
}

void ZDrovCalqWindowContainerPage::updateStageMessage(ClientProcessKeyStage stage)
{
    m_stage = stage;
    ZxLoggerLite::writeInfo("ZDrovCalqWindowContainerPage",
                            QString("Update Stage Message: %1").arg(clientProcessKeyStageName(stage)));
}
