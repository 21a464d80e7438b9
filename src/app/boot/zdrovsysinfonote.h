#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <optional>

class QWidget;

/// The tool tip that tells how the gathering of the version information goes, near the place that asked for it.
class ZDrovSysInfoNote : public QObject
{
public:
    using QObject::QObject;

    void clearAnchor();
    void setAnchor(QWidget *widget);
    /// The note keeps its distance from the top right corner of the active main window.
    void setAnchor(const QPoint &globalPos);

    /// With \a followsHost, the note goes as soon as its main window moves, is resized or hides.
    void showActionTip(const QString &text, bool followsHost = false);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setHost(QWidget *host);
    void informTipHostTransform();

    QPointer<QWidget> m_host;
    QPointer<QWidget> m_widget;
    std::optional<QPoint> m_offset;
    QString m_followingText;
};
