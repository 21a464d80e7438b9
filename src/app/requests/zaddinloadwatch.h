#pragma once

#include <QPointer>
#include <QTimer>

class ZDrovToast;

/// Times the add-ins that a document process loads, and tells the user when one slows the opening down.
class ZAddinLoadWatch : public QObject
{
    Q_OBJECT

public:
    explicit ZAddinLoadWatch(QObject *parent);

    void _handleAddinLoadBegin(const QString &name);
    /// A toast that is up stays.
    void _handleAddinLoadEnd();
    void _handleAddinLoadSessionEnd();

private:
    void _showAddinSlowLoadToast();
    void repair();
    void closeToast();
    QString configKey(const char *item) const;
    QString eventSource() const;
    void postEvent(const char *step, const QString &result = {}) const;

    QTimer m_threshold;
    /// In lower case.
    QString m_addin;
    QPointer<ZDrovToast> m_toast;
};
