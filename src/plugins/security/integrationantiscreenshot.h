#pragma once

#include <QObject>

/// Keeps windows that show security-controlled documents out of screen captures.
class IntegrationAntiScreenshot : public QObject
{
public:
    /// Posted when a page has closed or moved to another window.
    static constexpr int RefreshEvent = 33398;

    static IntegrationAntiScreenshot *instance();

    void setProtected(qint64 windowId, bool protect);

    bool event(QEvent *event) override;
};
