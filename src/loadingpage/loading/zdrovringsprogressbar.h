#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

/// The ring that shows a download. It plays the frames of a picture strip: entering, progress and leaving, or an error.
class ZDrovRingsProgressBar : public QWidget
{
    Q_OBJECT

public:
    /// Intervals are in milliseconds.
    struct Config
    {
        int enterFrames = 6;
        int progressFrames = 50;
        int leaveFrames = 14;
        int openFrames = 9;
        int enterInterval = 30;
        int simulateInterval = 20;
        int leaveInterval = 30;
        int openInterval = 30;
        int errorInterval = 20;
        int errorFrames = 80;

        int downloadFrames() const { return enterFrames + progressFrames + leaveFrames; }
    };

    ZDrovRingsProgressBar(QWidget *parent, const Config &config);

    /// In per cent: negative while entering, above 100 while leaving.
    int progress() const;
    void setProgress(int percent);
    int frame() const { return m_frame; }
    /// Does not repaint.
    void setFrame(int frame) { m_frame = frame; }

    /// With \a simulate the ring runs on to its end by itself.
    void startEnter(bool simulate);
    void startLeave();
    void showError();
    /// Back to the first frame of the download's strip, as a download that starts anew shows it.
    void restart();

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onEnterEvent();
    void onFakeProgressEvent();
    void onLeaveEvent();
    void onErrorEvent();

private:
    int sequenceLength() const { return m_showsError ? m_config.errorFrames : m_config.downloadFrames(); }
    /// Steps on and answers true, or stops the timer at the segment's last frame.
    bool advance(QTimer &timer, int lastFrame, int step = 1);
    void leaveError();

    const Config m_config;
    const QVector<QPixmap> m_downloadFrames;
    const QVector<QPixmap> m_errorFrames;
    int m_frame = 0;
    bool m_showsError = false;
    bool m_simulate = false;
    QTimer m_enterTimer;
    QTimer m_simulateTimer;
    QTimer m_leaveTimer;
    QTimer m_errorTimer;
};
