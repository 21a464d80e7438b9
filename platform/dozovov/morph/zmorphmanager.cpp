/*
 * One timer advances the registered targets; after a pass those at rest are dropped, and the timer
 * stops once none is left.
 */
#include "zmorphmanager.h"

#include "zmorphsupport.h"

#include <algorithm>

namespace {

constexpr int FrameIntervalMs = 16;

} // namespace

void ZMorphManager::addMorphTarget(ZMorphSupport *target)
{
    if (!m_targets.contains(target))
        m_targets.append(target);
    // A running timer is left alone, since a restart would delay the next frame.
    if (!m_frameTimer.isActive())
        m_frameTimer.start(FrameIntervalMs, Qt::PreciseTimer, this);
}

void ZMorphManager::removeMorphTarget(ZMorphSupport *target)
{
    m_targets.removeOne(target);
}

void ZMorphManager::timerEvent(QTimerEvent *)
{
    // Hooks may add and destroy targets, and destroy the manager.
    const QPointer<ZMorphManager> self(this);
    const QVector<ZMorphSupport *> due = m_targets;
    for (ZMorphSupport *target : due) {
        // The loop walks a copy, so a target that an earlier hook removed is skipped here instead
        // of being called through a pointer that may dangle.
        if (m_targets.contains(target))
            target->advanceMorphs();
        if (!self)
            return;
    }

    const auto isAtRest = [](const ZMorphSupport *target) { return !target->hasRunningMorph(); };
    m_targets.erase(std::remove_if(m_targets.begin(), m_targets.end(), isAtRest), m_targets.end());
    if (m_targets.isEmpty())
        m_frameTimer.stop();
}
