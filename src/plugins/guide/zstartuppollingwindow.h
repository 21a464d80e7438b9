#pragma once

#include "zstartuppollingtexts.h"

#include <QDialog>
#include <QList>

class QButtonGroup;
class QGraphicsDropShadowEffect;
class QHBoxLayout;
class QPushButton;
class QTimer;
class QVBoxLayout;
class ZPollingPicLabel;
class ZRadiusWidget;

/// The carousel of a user's first start: two pictures that take turns every three seconds, dots to pick one, and
/// "Get Started", which ends it. It runs modally and deletes itself when it closes.
class ZStartupPollingWindow : public QDialog
{
    Q_OBJECT

public:
    /// An empty \a language means the interface language.
    explicit ZStartupPollingWindow(const QString &language, QWidget *parent = nullptr);

    int currentIndex() const { return m_currentIndex; }
    QString text(const QString &key) const { return m_texts.text(key); }
    ZPollingPicLabel *pictureLabel() const { return m_pictureLabel; }
    QPushButton *startButton() const { return m_startButton; }
    QList<QPushButton *> dotButtons() const { return m_dotButtons; }
    QTimer *timer() const { return m_timer; }

    /// The image file of the resources at this display scale.
    static QString imagePath(const QString &file);

public slots:
    void sltSwitchButtonClicked(int id);
    void pollingTimerOut();
    void startPollingImage();
    void finishPolling();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void buildPictures();
    void buildDots();
    void buildStartButton();

    int m_currentIndex = 0;
    ZRadiusWidget *m_card = nullptr;
    QButtonGroup *m_buttonGroup = nullptr;
    QList<QPushButton *> m_dotButtons;
    QVBoxLayout *m_layout = nullptr;
    QGraphicsDropShadowEffect *m_shadow = nullptr;
    QHBoxLayout *m_dotRow = nullptr;
    QTimer *m_timer = nullptr;
    QPushButton *m_startButton = nullptr;
    ZPollingPicLabel *m_pictureLabel = nullptr;
    ZStartupPollingTexts m_texts;
    int m_pictureCount = 0;
    QPoint m_dragOrigin;
    bool m_dragging = false;
};
