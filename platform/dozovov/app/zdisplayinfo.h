#pragma once

#include <QObject>
#include <QSize>

/// How the desktop is spread over the screens, as of the last updateMode().
class ZDisplayInfo : public QObject
{
    Q_OBJECT

public:
    enum class Mode { SingleScreen, Mirrored, Extended };

    using QObject::QObject;

    Mode mode() const { return m_mode; }
    void updateMode();

    /// The least that a main window needs for its header bar and a page, but no more than the primary screen has.
    QSize minimumWindowSize() const;

private:
    Mode m_mode = Mode::SingleScreen;
};
