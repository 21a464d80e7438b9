#pragma once

#include <QObject>

/// Sets the ripples that answer a tap and a long press from the remote configuration.
class ZDrovRippleCombUtil : public QObject
{
    Q_OBJECT

public:
    static ZDrovRippleCombUtil *instance();

    void onRippleEffectDataFetched(qint64 projectId, qint64 moduleId);

private:
    ZDrovRippleCombUtil() = default;
};

/// Applies the configuration when it is there, and follows it from then on.
void initRippleEffectConfig();
void applyRippleEffectConfig();
