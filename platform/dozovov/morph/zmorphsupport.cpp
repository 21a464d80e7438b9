#include "zmorphsupport.h"

#include "zmorphhelpfunc.h"
#include "zmorphmanager.h"

#include <algorithm>
#include <vector>

namespace {

double endValue(bool forward)
{
    return forward ? 1.0 : 0.0;
}

} // namespace

ZMorphSupport::ZMorphSupport() = default;

ZMorphSupport::~ZMorphSupport()
{
    if (m_driver)
        m_driver->removeMorphTarget(this);
}

void ZMorphSupport::addMorphProperty(const QString &name, BoundType boundType)
{
    if (!hasMorphProperty(name))
        m_morphs[name].value = boundType == RestsAtOne ? 1.0 : 0.0;
}

void ZMorphSupport::removeMorphProperty(const QString &name)
{
    m_morphs.remove(name);
}

bool ZMorphSupport::hasMorphProperty(const QString &name) const
{
    return m_morphs.contains(name);
}

double ZMorphSupport::morphValue(const QString &name) const
{
    const auto morph = m_morphs.find(name);
    return morph == m_morphs.end() ? 0.0 : morph->value;
}

bool ZMorphSupport::isMorphRunning(const QString &name) const
{
    const auto morph = m_morphs.find(name);
    return morph != m_morphs.end() && morph->run;
}

QAbstractAnimation::Direction ZMorphSupport::morphDirection(const QString &name) const
{
    const auto morph = m_morphs.find(name);
    return morph == m_morphs.end() || morph->forward ? QAbstractAnimation::Forward : QAbstractAnimation::Backward;
}

bool ZMorphSupport::runMorphForward(const QString &name, const ZMorphOption &option)
{
    return runMorph(name, true, option);
}

bool ZMorphSupport::runMorphBackward(const QString &name, const ZMorphOption &option)
{
    return runMorph(name, false, option);
}

bool ZMorphSupport::runMorph(const QString &name, bool forward, const ZMorphOption &option)
{
    const std::weak_ptr<bool> alive = m_lifeToken;
    // Callers clear their "busy" marks in the call-back, so that of an overtaken run is not lost.
    if (isMorphRunning(name)) {
        if (const auto overtaken = std::exchange(m_morphs[name].run, std::nullopt); overtaken->option.finished)
            overtaken->option.finished();
    }
    if (alive.expired() || !hasMorphProperty(name)) {
        if (option.finished)
            option.finished();
        return false;
    }

    Morph &morph = m_morphs[name];
    morph.forward = forward;
    if (option.restart)
        morph.value = endValue(!forward);
    morph.run = Run{option, morph.value, {}};
    morph.run->clock.start();

    m_driver = relativeMorphManager();
    if (m_driver)
        m_driver->addMorphTarget(this);
    morphStartEvent(name, forward);
    if (!alive.expired() && !m_driver)
        stopMorph(name, true);
    return !alive.expired() && isMorphRunning(name);
}

void ZMorphSupport::stopMorph(const QString &name, bool finish)
{
    if (!isMorphRunning(name))
        return;
    if (finish)
        finishRuns({name}, {name});
    else
        m_morphs[name].run.reset();
}

void ZMorphSupport::forceMorphProgress(const QString &name, double progress)
{
    const auto morph = m_morphs.find(name);
    if (morph == m_morphs.end())
        return;
    morph->value = qBound(0.0, progress, 1.0);
    if (morph->run) {
        morph->run->from = morph->value;
        morph->run->clock.restart();
    }
}

void ZMorphSupport::advanceMorphs()
{
    QStringList changed;
    QStringList ended;
    for (auto morph = m_morphs.begin(); morph != m_morphs.end(); ++morph) {
        if (!morph->run)
            continue;
        const Run &run = *morph->run;
        const qint64 elapsed = run.clock.elapsed();
        changed.append(morph.key());
        if (elapsed >= run.option.durationMs) {
            ended.append(morph.key());
        } else {
            const double eased = run.option.easing.valueForProgress(double(elapsed) / run.option.durationMs);
            morph->value = qBound(0.0, ZMorphHelpFunc::interpolate(run.from, endValue(morph->forward), eased), 1.0);
        }
    }
    if (!changed.isEmpty())
        finishRuns(changed, ended);
}

void ZMorphSupport::finishRuns(const QStringList &changed, const QStringList &ended)
{
    struct Ending
    {
        QString name;
        bool forward;
        std::function<void()> finished;
    };
    std::vector<Ending> endings;
    for (const QString &name : ended) {
        Morph &morph = m_morphs[name];
        morph.value = endValue(morph.forward);
        endings.push_back({name, morph.forward, std::move(morph.run->option.finished)});
        morph.run.reset();
    }

    const std::weak_ptr<bool> alive = m_lifeToken;
    updateForMorphing(changed);
    for (const Ending &ending : endings) {
        if (!alive.expired())
            morphEndEvent(ending.name, ending.forward);
        if (!alive.expired() && ending.finished)
            ending.finished();
    }
}

bool ZMorphSupport::hasRunningMorph() const
{
    return std::any_of(m_morphs.begin(), m_morphs.end(), [](const Morph &morph) { return morph.run.has_value(); });
}

void ZMorphSupport::updateForMorphing(const QStringList &) {}

void ZMorphSupport::morphStartEvent(const QString &, bool) {}

void ZMorphSupport::morphEndEvent(const QString &, bool) {}
