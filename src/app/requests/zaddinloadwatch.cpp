#include "zaddinloadwatch.h"

#include "app/zdrovapplication.h"
#include "dozovov/stats/zdcinfoc.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/programs.h"
#include "util/widgets/zdrovtoast.h"
#include "zrt/dirs.h"
#include "zrt/zcc.h"
#include "zrt/zprocess.h"

#include <QFileInfo>

namespace {

constexpr int DefaultThresholdMs = 6000;

QString diagnosticsTool()
{
    return os::libraryPath("zdiagnostictools");
}

} // namespace

ZAddinLoadWatch::ZAddinLoadWatch(QObject *parent)
    : QObject(parent)
{
    m_threshold.setSingleShot(true);
    connect(&m_threshold, &QTimer::timeout, this, &ZAddinLoadWatch::_showAddinSlowLoadToast);
}

void ZAddinLoadWatch::_handleAddinLoadBegin(const QString &name)
{
    if (m_toast)
        return;
    m_addin = name.toLower();
    m_threshold.start(qMax(0, zrt::zcc::value(configKey("slowThresholdMs"), DefaultThresholdMs).toInt()));
}

void ZAddinLoadWatch::_handleAddinLoadEnd()
{
    m_threshold.stop();
}

void ZAddinLoadWatch::_handleAddinLoadSessionEnd()
{
    m_threshold.stop();
    closeToast();
}

void ZAddinLoadWatch::_showAddinSlowLoadToast()
{
    ZDrovMainWindow *window = drovApp->currentDrovMainWindow();
    if (m_toast || !window || !QFileInfo::exists(diagnosticsTool()))
        return;

    m_toast = new ZDrovToast(window, ZDrovApplication::tr("Third-party add-ins are slowing down the opening speed"),
                             ZDrovToast::Information);
    m_toast->setDefaultCloseBtnVisible(true);
    m_toast->setAutoHide(false);
    const QString problems = zrt::zcc::flushRead(configKey("problemList")).toString().trimmed();
    if (!problems.isEmpty() && problems != "[]")
        m_toast->setOperationButtonText(ZDrovApplication::tr("Repair Now"));
    connect(m_toast, &ZDrovToast::operationButtonClicked, this, &ZAddinLoadWatch::repair);
    m_toast->adjustAndMove();
    m_toast->show(nullptr, Qt::AlignCenter);
    postEvent("addin_diagnosis_toast_show");
}

void ZAddinLoadWatch::repair()
{
    closeToast();
    const QStringList arguments = {"Run",
                                   "/InstanceId=zdiagnostictools",
                                   diagnosticsTool(),
                                   "/source=" + eventSource(),
                                   "/fixTags=",
                                   "/detectItems=Third_party.AddinProblem",
                                   "/uac"};
    const bool started = zrt::zsafe::ZProcess::StartDetach(zrt::dirs::launchExePath(), arguments,
                                                           QCoreApplication::applicationDirPath());
    postEvent("addin_diagnosis_launch", started ? "success" : "fail");
}

void ZAddinLoadWatch::closeToast()
{
    if (ZDrovToast *toast = std::exchange(m_toast, nullptr)) {
        toast->close();
        toast->deleteLater();
    }
}

QString ZAddinLoadWatch::configKey(const char *item) const
{
    return "ardooffice/" + m_addin + "/addin/" + item;
}

QString ZAddinLoadWatch::eventSource() const
{
    return m_addin + "_addin_slow_load_toast";
}

void ZAddinLoadWatch::postEvent(const char *step, const QString &result) const
{
    ZDcFields fields = {{"string1", step}, {"string2", eventSource()}};
    if (!result.isEmpty())
        fields.insert("string3", result);
    dozovov::postEvent(m_addin + "_performance_normalops_info", fields);
}
