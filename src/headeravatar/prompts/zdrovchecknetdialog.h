#pragma once

#include <QDialog>

/// Checks whether the cloud service can be reached from this network.
class ZDrovCheckNetDialog : public QDialog
{
    Q_OBJECT

public:
    ZDrovCheckNetDialog(QWidget *parent, bool atStartup);

    int exec() override;
};
