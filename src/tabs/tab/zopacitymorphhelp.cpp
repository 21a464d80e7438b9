#include "zopacitymorphhelp.h"

#include "diagnostics/trace/zperfscope.h"

#include <QEvent>
#include <QWidget>

namespace {

const QLatin1String FadeMorph("tabOpac");
constexpr int FadeMs = 200;

} // namespace

ZOpacityMorphHelp::ZOpacityMorphHelp(QWidget *target, QObject *parent)
    : QObject(parent)
    , m_target(target)
{
    addMorphProperty(FadeMorph, RestsAtZero);
    if (m_target)
        m_target->installEventFilter(this);
}

void ZOpacityMorphHelp::runForward()
{
    ZPerfScope perf("ZOpacityMorphHelp::runForward");
    runMorphForward(FadeMorph, ZMorphOption(FadeMs, QEasingCurve::Linear));
}

void ZOpacityMorphHelp::runBackward()
{
    ZPerfScope perf("ZOpacityMorphHelp::runBackward");
    runMorphBackward(FadeMorph, ZMorphOption(FadeMs, QEasingCurve::Linear));
}

double ZOpacityMorphHelp::opacity() const
{
    return m_active ? morphValue(FadeMorph) : NoFade;
}

void ZOpacityMorphHelp::setPressed(bool pressed)
{
    if (!pressed)
        runBackward();
    m_active = !pressed;
    if (m_target)
        m_target->update();
}

bool ZOpacityMorphHelp::eventFilter(QObject *watched, QEvent *event)
{
    if (m_active && watched == m_target) {
        if (event->type() == QEvent::Enter)
            runForward();
        else if (event->type() == QEvent::Leave)
            runBackward();
    }
    return QObject::eventFilter(watched, event);
}

void ZOpacityMorphHelp::updateForMorphing(const QStringList &names)
{
    if (!m_target)
        return;
    ZPerfScope perf("ZOpacityMorphHelp::updateForMorphing");
    if (names.contains(FadeMorph)) {
        ZPerfScope updatePerf("ZOpacityMorphHelp::updateForMorphing::update");
        m_target->update();
    }
}
