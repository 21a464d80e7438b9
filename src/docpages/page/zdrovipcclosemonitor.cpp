#include "zdrovipcclosemonitor.h"

#include "app/zdrovapplication.h"
#include "diagnostics/stats/zdrovipccloseerrorinfocollectmgr.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "mainwindow/zdrovmainwindow.h"
#include "zdrovardopage.h"
#include "zdrovunansweredprocessprompt.h"

#include "os/busypointer.h"

#include <QApplication>

namespace {
constexpr int AnswerTimeoutMs = 20000;
// A wait shorter than this is not felt.
constexpr int FeltWaitMs = 100;

const ZDrovArdoPage *watchedPage(const QObject *parent)
{
    const auto *subPage = qobject_cast<const ZDrovArdoSubPage *>(parent);
    return qobject_cast<const ZDrovArdoPage *>(subPage ? subPage->page() : parent);
}

} // namespace

ZDrovIpcCloseMonitor::ZDrovIpcCloseMonitor(QObject *parent, bool mainWindowClose, ZDrovPluginWidget::WidgetType type)
    : QObject(parent)
    , m_type(type)
    , m_mainWindowClose(mainWindowClose)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(AnswerTimeoutMs);
    connect(&m_timer, &QTimer::timeout, this, &ZDrovIpcCloseMonitor::onTimeout);
    m_feltTimer.setSingleShot(true);
    m_feltTimer.setInterval(FeltWaitMs);
    connect(&m_feltTimer, &QTimer::timeout, this, &ZDrovIpcCloseMonitor::onWaitFelt);
    connect(drovApp, &ZDrovApplication::modalChanged, this, &ZDrovIpcCloseMonitor::onModalChanged);
}

void ZDrovIpcCloseMonitor::start()
{
    m_asking = false;
    m_timer.start();
    if (!m_busy)
        m_feltTimer.start();
}

void ZDrovIpcCloseMonitor::stop()
{
    m_asking = false;
    m_timer.stop();
    endFeltWait();
    // An answer that arrives during the dialog ends the wait for good.
    m_wasActive = false;
    ZDrovUnansweredProcessPrompt::withdraw(this);
}

ZDrovIpcCloseMonitor::~ZDrovIpcCloseMonitor()
{
    ZDrovUnansweredProcessPrompt::withdraw(this);
}

void ZDrovIpcCloseMonitor::askNow()
{
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    onTimeout();
}

void ZDrovIpcCloseMonitor::onWaitFelt()
{
    // A dialog that stands meanwhile wants an answer of the user, who then waits for nothing.
    if (!m_timer.isActive() || QApplication::activeModalWidget())
        return;
    // The close stands still while the process does not answer: the pointer says that the user waits, and the window,
    // which a close holds still, follows the pointer again.
    m_busy = std::make_unique<os::BusyPointer>();
    qApp->installEventFilter(this);
    if (ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(parent()))
        window->paintWhileCloseWaits();
}

void ZDrovIpcCloseMonitor::endFeltWait()
{
    m_feltTimer.stop();
    m_busy.reset();
    qApp->removeEventFilter(this);
}

bool ZDrovIpcCloseMonitor::eventFilter(QObject *watched, QEvent *event)
{
    // A dialog that comes up while the pointer is busy, as the question about another process, wants an answer of the
    // user, who waits for nothing then: the pointer is the windows' own over it, and busy again once it has gone and
    // the close still waits.
    if (event->type() == QEvent::WindowBlocked) {
        m_busy.reset();
    } else if (event->type() == QEvent::WindowUnblocked && !m_busy && m_timer.isActive() && !m_feltTimer.isActive()) {
        m_feltTimer.start();
    }
    return QObject::eventFilter(watched, event);
}

void ZDrovIpcCloseMonitor::onTimeout()
{
    endFeltWait();
    if (auto *errors = drovApp ? drovApp->getIpcCloseErrorInfoCollectMgrr() : nullptr)
        errors->sendCloseTimeout(m_mainWindowClose, m_type);
    // Nothing else would ever end the wait, nor tell the user why the tab or the window stays: they choose.
    const ZDrovArdoPage *page = watchedPage(parent());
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
        endFeltWait();
        ZDrovUnansweredProcessPrompt::withdraw(this);
    } else if (!modal && std::exchange(m_pausedByModal, false) && m_wasActive) {
        start();
    }
}
