#include "zdrovunansweredprocessprompt.h"

#include "dozovov/core/zxloggerlite.h"
#include "dozovov/widgets/zlitecontentdlg.h"
#include "resourcemanagement/process/zdrovclientprocessproxy.h"
#include "zdrovipcclosemonitor.h"

#include <QApplication>
#include <QHash>

#include <algorithm>

namespace {

constexpr char LogTag[] = "ZDrovArdoPage";

QHash<const ZDrovClientProcessProxy *, ZDrovUnansweredProcessPrompt *> &prompts()
{
    static QHash<const ZDrovClientProcessProxy *, ZDrovUnansweredProcessPrompt *> shown;
    return shown;
}

} // namespace

ZDrovUnansweredProcessPrompt::ZDrovUnansweredProcessPrompt(ZDrovClientProcessProxy *process)
    : QObject(process)
    , m_process(process)
    , m_listedAs(process)
{
    prompts().insert(process, this);
    // What waited for a process that has ended has been told so already.
    connect(process, &ZDrovClientProcessProxy::applicationDestroyed, this, &ZDrovUnansweredProcessPrompt::dismiss);
    connect(process, &ZDrovClientProcessProxy::applicationProcessExit, this, &ZDrovUnansweredProcessPrompt::dismiss);
}

ZDrovUnansweredProcessPrompt::~ZDrovUnansweredProcessPrompt()
{
    retire();
    if (m_dialog) {
        m_dialog->disconnect(this);
        m_dialog->close();
    }
}

void ZDrovUnansweredProcessPrompt::ask(ZDrovClientProcessProxy *process, QWidget *window, ZDrovIpcCloseMonitor *monitor)
{
    if (!process || !monitor)
        return;
    ZDrovUnansweredProcessPrompt *prompt = prompts().value(process);
    // One question at a time: the one that stands may be the close's own about the same wait, and a user who has
    // chosen to wait there is asked again only once the wait has run its time once more.
    if (!prompt && QApplication::activeModalWidget()) {
        ZxLoggerLite::writeInfo(LogTag, "ZDrovUnansweredProcessPrompt::ask later");
        monitor->start();
        return;
    }
    if (!prompt)
        prompt = new ZDrovUnansweredProcessPrompt(process);
    if (!prompt->m_monitors.contains(monitor))
        prompt->m_monitors.append(monitor);
    if (!prompt->m_dialog)
        prompt->show(window);
}

void ZDrovUnansweredProcessPrompt::withdraw(const ZDrovIpcCloseMonitor *monitor)
{
    const QList<ZDrovUnansweredProcessPrompt *> shown = prompts().values();
    for (ZDrovUnansweredProcessPrompt *prompt : shown) {
        prompt->m_monitors.erase(std::remove_if(prompt->m_monitors.begin(), prompt->m_monitors.end(),
                                                [monitor](const QPointer<ZDrovIpcCloseMonitor> &waiting) {
                                                    return !waiting || waiting == monitor;
                                                }),
                                 prompt->m_monitors.end());
        if (prompt->m_monitors.isEmpty())
            prompt->dismiss();
    }
}

void ZDrovUnansweredProcessPrompt::show(QWidget *window)
{
    ZxLoggerLite::writeInfo(LogTag, QString("ZDrovUnansweredProcessPrompt::show pid=%1").arg(m_process->clientPid()));
    auto *dialog = new ZLiteContentDlg(window, ZLiteContentDlg::WarningIcon);
    m_dialog = dialog;
    dialog->setObjectName("unansweredProcessDialog");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setTitle(tr("A document is not responding"));
    dialog->setContent(tr("The program that edits it has not answered for a while. You can wait for it, or end it and "
                          "close what waits for it: the unsaved changes that its backups hold come back at the next "
                          "start."));
    dialog->setButtonText(ZLiteContentDlg::ConfirmButton, tr("End Program"));
    dialog->setButtonText(ZLiteContentDlg::CancelButton, tr("Wait"));
    dialog->setDefaultButton(ZLiteContentDlg::CancelButton);
    dialog->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    connect(dialog, &QDialog::finished, this, &ZDrovUnansweredProcessPrompt::onAnswer);
    // A dialog that goes with its window without an answer leaves the closes waiting, as Wait does.
    connect(dialog, &QObject::destroyed, this, [this] { onAnswer(QDialog::Rejected); });
    dialog->show();
}

void ZDrovUnansweredProcessPrompt::onAnswer(int result)
{
    if (m_dialog)
        m_dialog->disconnect(this);
    const QList<QPointer<ZDrovIpcCloseMonitor>> monitors = std::exchange(m_monitors, {});
    retire();
    deleteLater();
    if (result == QDialog::Accepted) {
        ZxLoggerLite::writeInfo(LogTag, "ZDrovUnansweredProcessPrompt end");
        if (m_process)
            m_process->endUnanswering();
        return;
    }
    // Each close waits anew, and asks again if it stays unanswered.
    ZxLoggerLite::writeInfo(LogTag, "ZDrovUnansweredProcessPrompt wait");
    for (ZDrovIpcCloseMonitor *monitor : monitors) {
        if (monitor)
            monitor->start();
    }
}

// Closes the dialog without an answer: nothing waits for one.
void ZDrovUnansweredProcessPrompt::dismiss()
{
    m_monitors.clear();
    retire();
    deleteLater();
}

void ZDrovUnansweredProcessPrompt::retire()
{
    if (prompts().value(m_listedAs) == this)
        prompts().remove(m_listedAs);
}
