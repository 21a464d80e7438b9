#pragma once

#include <QObject>

// Copies remote values into local storage, where their consumers read them: the header bar's account numbers and the
// switches of backup, batch processing and picture preview. Each main window has one.
class ZDrovLantrel : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovLantrel(QObject *parent);

public slots:
    void onThreadTimingAddLantrel();
    void OnLantrel(qint64 project, qint64 group);
};
