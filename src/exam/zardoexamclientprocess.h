#pragma once

#include <QObject>

/// The connection to an exam host, which drives the open documents.
class ZArdoExamClientProcess : public QObject
{
    Q_OBJECT

public:
    explicit ZArdoExamClientProcess(QObject *parent = nullptr);

    void connectToServer();

signals:
    void sigNotifyApplicationQuit();
};
