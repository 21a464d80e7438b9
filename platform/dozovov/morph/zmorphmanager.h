#pragma once

#include <QBasicTimer>
#include <QObject>
#include <QVector>

class ZMorphSupport;

/// Advances all running morphs together, frame by frame. Its timer runs only while one of them does.
class ZMorphManager : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void addMorphTarget(ZMorphSupport *target);
    void removeMorphTarget(ZMorphSupport *target);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    QVector<ZMorphSupport *> m_targets;
    QBasicTimer m_frameTimer;
};
