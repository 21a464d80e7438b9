#pragma once

#include <QObject>

/// Runs the app of the app manager that a document process or a later launch asks for.
class ZDrovAppRunner : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovAppRunner(QObject *parent = nullptr);

public slots:
    void on_processHost_drovRunApp(const QString &appId, const QString &source, const QString &arguments);
};
