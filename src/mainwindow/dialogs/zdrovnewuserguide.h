#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>

class QWidget;

/// Asks the operation-strategy plug-in for the pane that guides a new user through roles and usage, with what the
/// plug-in needs to know of the current window and document. It serves one request and is then thrown away.
class ZDrovNewUserGuide : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovNewUserGuide(QWidget *parent);

    /// Whether the plug-in showed the pane. \a value is handed to it as "extern".
    bool showUserPane(const QVariant &value);
    /// "ardo", "calq", "slyd", "pdf" or "ardooffice".
    QString componentName() const;
    /// True also when there is no current main window or page to tell.
    static bool isStartPageCurrent();

private:
    QWidget *paneParent() const;
    QVariantMap request(const QVariant &value) const;

    QPointer<QWidget> m_parent;
};
