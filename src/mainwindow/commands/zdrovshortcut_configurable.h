#pragma once

#include "zdrovshortcut.h"

/// A shortcut that the remote configuration switches on and whose key the user can change.
class ZDrovShortcut_Configurable : public ZDrovShortcut
{
    Q_OBJECT

public:
    struct Row
    {
        QString name;
        QString defaultKey;
        /// A system-wide shortcut, which the cloud-service process registers and serves.
        bool global;
    };

    static const QVector<Row> &rows();
    static const Row *findRow(const QString &name);

    ZDrovShortcut_Configurable(const QString &key, QWidget *parent, const QString &name);

    void execute() override;

private:
    const QString m_name;
};
