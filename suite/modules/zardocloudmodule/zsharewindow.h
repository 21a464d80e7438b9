#pragma once

#include "dozovov/widgets/zardocloudwidgetsproxybase.h"

#include <QPointer>
#include <QWidget>

class QLabel;

/// A document's share window: the file it shares and the way to stop collaborating on it, over the main window that
/// asked for it.
class ZShareWindow : public QWidget
{
    Q_OBJECT

public:
    ZShareWindow(QWidget *parent, const QString &requestId, const QVariantMap &params,
                 const ZArdoCloudWidgetCallback &callback);

    QString requestId() const { return m_requestId; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void announceLoaded();
    void stopCollaboration();
    void callBack(const QJsonObject &data);

    const QString m_requestId;
    const QVariantMap m_params;
    const ZArdoCloudWidgetCallback m_callback;
    QPointer<QWidget> m_mainWindow;
    bool m_announced = false;
    bool m_answered = false;
};
