#pragma once

#include <QObject>

/// How the desktop is spread over the screens, as of the last updateMode().
class ZDisplayInfo : public QObject
{
    Q_OBJECT

public:
    enum class Mode { SingleScreen, Mirrored, Extended };

    using QObject::QObject;

    Mode mode() const { return m_mode; }
    void updateMode();

private:
    Mode m_mode = Mode::SingleScreen;
};
