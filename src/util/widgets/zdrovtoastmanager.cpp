#include "zdrovtoastmanager.h"

#include <QCoreApplication>

namespace {

void spreadDuration(ZDrovToast *toast, int durationMs)
{
    const bool isShort = durationMs <= ZDrovToast::FadeMs;
    const int fade = isShort ? durationMs / 2 : ZDrovToast::FadeMs;
    toast->setShowUpDuration(fade);
    toast->setShowStayDuration(isShort ? fade : durationMs - fade);
    toast->setShowOffDuration(fade);
}

} // namespace

ZDrovToastManager::ZDrovToastManager(QObject *parent)
    : QObject(parent)
{
}

ZDrovToastManager *ZDrovToastManager::instance()
{
    static auto *const manager = new ZDrovToastManager(QCoreApplication::instance());
    return manager;
}

void ZDrovToastManager::showToast(int type, const QString &text, QWidget *parent, int durationMs, Qt::WindowFlags flags,
                                  const QPoint &anchorOffset, bool noFocus)
{
    if (m_toast)
        m_toast->close();

    m_toast = new ZDrovToast(parent, text, type, parent ? flags : Qt::WindowStaysOnTopHint);
    if (noFocus)
        m_toast->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    if (durationMs >= 0)
        spreadDuration(m_toast, durationMs);
    if (!anchorOffset.isNull())
        m_toast->setWindowOffset(anchorOffset);

    m_toast->show(nullptr, Qt::AlignCenter);
    if (parent)
        m_toast->adjustAndMove();
    else
        m_toast->moveToCursorScreen();
}
