#pragma once

#include <QObject>
#include <QVariantMap>

/// Opens the addresses and hands on the actions that the start page's search offers.
class IZSearchUtilHandler : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// Whether a page was opened.
    virtual bool openUrl(QWidget *widget, const QString &url) = 0;
    /// Whether the action reached a start page.
    virtual bool handleArdoAiAction(QWidget *widget, const QString &action, const QVariantMap &params) = 0;
};
