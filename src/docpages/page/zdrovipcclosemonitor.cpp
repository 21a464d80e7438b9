#include "zdrovipcclosemonitor.h"

#include "app/zdrovapplication.h"
#include "diagnostics/stats/zdrovipccloseerrorinfocollectmgr.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "mainwindow/zdrovmainwindow.h"
#include "zdrovardopage.h"
#include "zdrovunansweredprocessprompt.h"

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
    m_asking = false;
    m_timer.start();
}

void ZDrovIpcCloseMonitor::stop()
{
    m_asking = false;
    m_timer.stop();
    // An answer that arrives during the dialog ends the wait for good.
    m_wasActive = false;
    ZDrovUnansweredProcessPrompt::withdraw(this);
}

ZDrovIpcCloseMonitor::~ZDrovIpcCloseMonitor()
{
    ZDrovUnansweredProcessPrompt::withdraw(this);
}

void ZDrovIpcCloseMonitor::onTimeout()
{
    if (auto *errors = drovApp ? drovApp->getIpcCloseErrorInfoCollectMgrr() : nullptr)
        errors->sendCloseTimeout(m_mainWindowClose, m_type);
    // Nothing else would ever end the wait, nor tell the user why the tab or the window stays: they choose.
    const auto *subPage = qobject_cast<const ZDrovArdoSubPage *>(parent());
    const auto *page = qobject_cast<const ZDrovArdoPage *>(subPage ? subPage->page() : parent());
    m_asking = page != nullptr;
    if (page)
        ZDrovUnansweredProcessPrompt::ask(page->getClientProcessProxy(),
                                          ZDrovApplication::findRelativeDrovMainWindow(page), this);
}

void ZDrovIpcCloseMonitor::onModalChanged(bool modal)
{
    if (modal && drovApp->hasPageModal(m_type)) {
        m_pausedByModal = true;
        // The process asks the user something, so it answers again: the question whether to end it goes, and the
        // close waits anew once the process's dialog has gone.
        m_wasActive = m_timer.isActive() || std::exchange(m_asking, false);
        m_timer.stop();
        ZDrovUnansweredProcessPrompt::withdraw(this);
    } else if (!modal && std::exchange(m_pausedByModal, false) && m_wasActive) {
        m_timer.start();
    }
}
