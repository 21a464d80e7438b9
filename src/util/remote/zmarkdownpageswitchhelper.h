#pragma once

#include <QObject>

// Mirrors the two remote Markdown switches into the configuration centre, where ZMarkdownSwitch reads them.
class ZMarkdownPageSwitchHelper : public QObject
{
    Q_OBJECT

public:
    explicit ZMarkdownPageSwitchHelper(QObject *parent);

    void startWatch();

private slots:
    void _onLantrelDataChange(qint64 project, qint64 group);
    void _getLantrelData();
};
