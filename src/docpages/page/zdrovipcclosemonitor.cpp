#include "zdrovipcclosemonitor.h"

#include "app/zdrovapplication.h"
#include "diagnostics/stats/zdrovipccloseerrorinfocollectmgr.h"

namespace {
constexpr int AnswerTimeoutMs = 20000;
}

ZDrovIpcCloseMonitor::ZDrovIpcCloseMonitor(QObject *parent, bool mainWindowClose, ZDrovPluginWidget::WidgetType type)
    : QObject(parent)
    , m_type(type)
    , m_mainWindowClose(mainWindowClose)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(AnswerTimeoutMs);
    connect(&m_timer, &QTimer::timeout, this, &ZDrovIpcCloseMonitor::onTimeout);
    connect(drovApp, &ZDrovApplication::modalChanged, this, &ZDrovIpcCloseMonitor::onModalChanged);
}

void ZDrovIpcCloseMonitor::start()
{
    m_timer.start();
}

void ZDrovIpcCloseMonitor::stop()
{
    m_timer.stop();
    // An answer that arrives during the dialog ends the wait for good.
    m_wasActive = false;
}

void ZDrovIpcCloseMonitor::onTimeout()
{
    if (auto *errors = drovApp ? drovApp->getIpcCloseErrorInfoCollectMgrr() : nullptr)
        errors->sendCloseTimeout(m_mainWindowClose, m_type);
}

void ZDrovIpcCloseMonitor::onModalChanged(bool modal)
{
    if (modal && drovApp->hasPageModal(m_type)) {
        m_pausedByModal = true;
        m_wasActive = m_timer.isActive();
        m_timer.stop();
    } else if (!modal && std::exchange(m_pausedByModal, false) && m_wasActive) {
        m_timer.start();
    }
}
