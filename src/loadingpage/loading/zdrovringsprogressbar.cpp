#include "zdrovringsprogressbar.h"

#include "framestrip.h"

#include <QPainter>

ZDrovRingsProgressBar::ZDrovRingsProgressBar(QWidget *parent, const Config &config)
    : QWidget(parent)
    , m_config(config)
    , m_downloadFrames(cutFrameStrip("sequence_download_loading", "ZDrovRingsProgressBar", config.downloadFrames()))
    // The error strip takes its colours from a theme class of its own, so that a skin can draw it in its warning
    // colour while the download strip keeps the ring's.
    , m_errorFrames(cutFrameStrip("sequence_download_loading_error", "ZDrovRingsProgressBar-Error", config.errorFrames))
{
    connect(&m_enterTimer, &QTimer::timeout, this, &ZDrovRingsProgressBar::onEnterEvent);
    connect(&m_simulateTimer, &QTimer::timeout, this, &ZDrovRingsProgressBar::onFakeProgressEvent);
    connect(&m_leaveTimer, &QTimer::timeout, this, &ZDrovRingsProgressBar::onLeaveEvent);
    connect(&m_errorTimer, &QTimer::timeout, this, &ZDrovRingsProgressBar::onErrorEvent);
}

int ZDrovRingsProgressBar::progress() const
{
    return (m_frame - m_config.enterFrames) * 100 / m_config.progressFrames;
}

void ZDrovRingsProgressBar::setProgress(int percent)
{
    // A download that reports progress again after an error (a retry) shows the download strip, not the error's.
    if (percent == progress() && !m_showsError)
        return;
    leaveError();
    m_frame = m_config.progressFrames * percent / 100 + m_config.enterFrames;
    update();
}

void ZDrovRingsProgressBar::startEnter(bool simulate)
{
    leaveError();
    m_simulate = simulate;
    m_enterTimer.start(m_config.enterInterval);
}

void ZDrovRingsProgressBar::startLeave()
{
    m_leaveTimer.start(m_config.leaveInterval);
}

void ZDrovRingsProgressBar::showError()
{
    // The download's own animation, as a leave still under way, does not go on over the error's.
    m_enterTimer.stop();
    m_simulateTimer.stop();
    m_leaveTimer.stop();
    m_showsError = true;
    m_errorTimer.start(m_config.errorInterval);
}

void ZDrovRingsProgressBar::restart()
{
    leaveError();
    m_frame = 0;
    update();
}

void ZDrovRingsProgressBar::leaveError()
{
    m_showsError = false;
    m_errorTimer.stop();
}

bool ZDrovRingsProgressBar::advance(QTimer &timer, int lastFrame, int step)
{
    if (m_frame >= lastFrame) {
        timer.stop();
        return false;
    }
    m_frame += step;
    update();
    return true;
}

void ZDrovRingsProgressBar::onEnterEvent()
{
    if (!advance(m_enterTimer, m_config.enterFrames - 1, m_simulate ? 3 : 1) && m_simulate)
        m_simulateTimer.start(m_config.simulateInterval);
}

void ZDrovRingsProgressBar::onFakeProgressEvent()
{
    if (!advance(m_simulateTimer, sequenceLength() - m_config.leaveFrames - 1, m_simulate ? 5 : 1))
        startLeave();
}

void ZDrovRingsProgressBar::onLeaveEvent()
{
    advance(m_leaveTimer, sequenceLength() - 1);
}

void ZDrovRingsProgressBar::onErrorEvent()
{
    advance(m_errorTimer, sequenceLength() - 1);
}

void ZDrovRingsProgressBar::paintEvent(QPaintEvent *)
{
    const QVector<QPixmap> &frames = m_showsError ? m_errorFrames : m_downloadFrames;
    const int side = std::min(width(), height());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(0, 0, side, side, frames.value(std::min(m_frame, sequenceLength() - 1)));
}
