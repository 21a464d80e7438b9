#pragma once

#include "zlitewidgetcontainerwindow.h"

#include <QEasingCurve>

class QSequentialAnimationGroup;
class ZLiteIconWidget;
class ZLiteLabel;

// A short message that fades in, stays, fades out and closes. It waits while the user points at it; a pointer that
// only rests where the toast came up does not hold it.
class ZLiteToastWidget : public ZLiteWidgetContainerWindow
{
    Q_OBJECT

public:
    enum MessageType {
        PlainMessage = 0,
        InformationMessage = 1,
        ErrorMessage = 2,
        WarningMessage = 3,
        SuccessMessage = 4,
    };

    explicit ZLiteToastWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::Tool, QStyle *style = nullptr);

    // Always shown as plain text.
    void setDefaultText(const QString &text);
    QString defaultText() const;
    // Also chooses the icon, which setIconType can then replace by that of another type.
    void setMessageType(MessageType type);
    MessageType messageType() const { return m_messageType; }
    void setIconType(MessageType type);
    // The button shows once it has a text.
    void setOperationButtonText(const QString &text);
    // Lines of the text break at this width, in place of the one that the toolkit would choose; 0 gives it back.
    void setTextWidth(int width);
    QFont textFont() const;

    // In milliseconds; they count from the next show.
    void setShowUpDuration(int duration) { m_showUpDuration = duration; }
    int showUpDuration() const { return m_showUpDuration; }
    void setShowStayDuration(int duration) { m_stayDuration = duration; }
    int showStayDuration() const { return m_stayDuration; }
    void setShowOffDuration(int duration) { m_showOffDuration = duration; }
    int showOffDuration() const { return m_showOffDuration; }

    // When off, the toast stays until it is closed.
    void setAutoHide(bool autoHide) { m_autoHide = autoHide; }

    void setVisible(bool visible) override;

signals:
    void operationButtonClicked();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void startLife();
    void holdWhilePointedAt();
    void addFade(qreal from, qreal to, int duration, QEasingCurve::Type curve);

    ZLiteIconWidget *m_icon;
    ZLiteLabel *m_text;
    ZLiteButton *m_operationButton;
    QSequentialAnimationGroup *m_life;
    MessageType m_messageType = PlainMessage;
    bool m_autoHide = true;
    QPoint m_pointerAtShow;
    int m_showUpDuration = 200;
    int m_stayDuration = 3000;
    int m_showOffDuration = 200;
};
