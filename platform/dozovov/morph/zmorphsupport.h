#pragma once

#include <QAbstractAnimation>
#include <QEasingCurve>
#include <QElapsedTimer>
#include <QMap>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class ZMorphManager;

/// How one run of a morph goes.
struct ZMorphOption
{
    ZMorphOption(int durationMs = 200, const QEasingCurve &easing = QEasingCurve::Linear, bool restart = false,
                 std::function<void()> finished = {})
        : durationMs(durationMs)
        , easing(easing)
        , restart(restart)
        , finished(std::move(finished))
    {
    }

    int durationMs;
    QEasingCurve easing;
    /// Whether the run starts from the far end rather than from the present value.
    bool restart;
    /// Called once: after morphEndEvent(), when another run takes over, or at once when the run cannot take place.
    std::function<void()> finished;
};

/// A further base for an object with morphs: named values that run forward to 1 and backward to 0, and stay where a run
/// leaves them. Hooks and call-backs may start and stop runs, and may destroy the object.
class ZMorphSupport
{
public:
    /// Where a morph stands until a run moves it.
    enum BoundType { RestsAtOne = 0, RestsAtZero = 2 };

    ZMorphSupport();
    virtual ~ZMorphSupport();
    Q_DISABLE_COPY_MOVE(ZMorphSupport)

    /// What drives the runs. Without a manager, a run reaches its end at once.
    virtual ZMorphManager *relativeMorphManager() const = 0;

    void addMorphProperty(const QString &name, BoundType boundType);
    void removeMorphProperty(const QString &name);
    bool hasMorphProperty(const QString &name) const;

    /// 0 for an unknown name.
    double morphValue(const QString &name) const;
    bool isMorphRunning(const QString &name) const;
    /// That of the present run, or else of the last.
    QAbstractAnimation::Direction morphDirection(const QString &name) const;

    /// Both return whether the morph is running afterwards.
    bool runMorphForward(const QString &name, const ZMorphOption &option);
    bool runMorphBackward(const QString &name, const ZMorphOption &option);
    /// With `finish` the run jumps to its end. Without, it stays where it is and neither hook nor call-back is called.
    void stopMorph(const QString &name, bool finish);
    /// Sets the value, limited to 0..1. A run goes on from there.
    void forceMorphProgress(const QString &name, double progress);

protected:
    virtual void updateForMorphing(const QStringList &names);
    virtual void morphStartEvent(const QString &name, bool forward);
    virtual void morphEndEvent(const QString &name, bool forward);

private:
    friend class ZMorphManager;

    struct Run
    {
        ZMorphOption option;
        double from = 0.0;
        QElapsedTimer clock;
    };
    struct Morph
    {
        double value = 0.0;
        bool forward = true;
        std::optional<Run> run;
    };

    bool runMorph(const QString &name, bool forward, const ZMorphOption &option);
    void advanceMorphs();
    void finishRuns(const QStringList &changed, const QStringList &ended);
    bool hasRunningMorph() const;

    QMap<QString, Morph> m_morphs;
    QPointer<ZMorphManager> m_driver;
    /// Tells whether a hook has destroyed the object.
    const std::shared_ptr<bool> m_lifeToken = std::make_shared<bool>();
};
