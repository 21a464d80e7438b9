#pragma once

#include <QMap>
#include <QStringList>

/// The name of the performance-sample library.
constexpr char ApmSdkLibrary[] = "zapmsdk";

/// The performance-sample library as this process sees it. It is loaded once, at the first use, on any thread. Of the
/// library's entries only the dump report is looked up, since it is the only one that the shell calls.
class ZApmSdkClient
{
public:
    using DumpInfoReport = void(const QString &reportName, int flag, const QMap<QString, QString> &info,
                                const QStringList &, const QStringList &);

    /// Null once the process has begun to destroy its static objects.
    static const ZApmSdkClient *instance();

    /// Null when the library or the entry is missing.
    DumpInfoReport *dumpInfoReport() const { return m_dumpInfoReport; }

protected:
    ZApmSdkClient();

private:
    DumpInfoReport *m_dumpInfoReport = nullptr;
};

/// Asks the library for a diagnostic dump of the process "_pid" of \a info. Does nothing without the library.
ZApmSdkClient::DumpInfoReport apmDumpInfoReport;
