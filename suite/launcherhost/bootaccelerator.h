#pragma once

#include "app/boot/hostinterface.h"

#include <QHash>

/// Starts one program as the document process of every application.
class BootAccelerator final : public IZBootAccelerator
{
public:
    explicit BootAccelerator(const QString &documentProgram);

    QString queryParameter(const QString &name) const override;
    void setParameter(const QString &name, const QString &value) override;
    int launchClient(const QString &appName, int prestartType) override;
    /// A process started ahead of the server finds it by trying to connect until it is there.
    void notifyServerReady() override {}
    void prefetchFile(const QString &path) override;

private:
    const QString m_documentProgram;
    QHash<QString, QString> m_parameters;
};
