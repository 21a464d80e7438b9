#pragma once

#include <QHash>
#include <QMap>
#include <QString>

// Named spans ("stubs") and points of the start-up. Each is recorded once per run, written to the log, handed to the
// performance tool and, on request, reported as a statistics event. For the main thread only.
class ZDrovPerfUtil
{
public:
    static constexpr qint64 Now = -1;

    static bool isEnablePerf();
    static void perfLog(const char *name, const QString &text);

    // The tag is free text for the log, usually the calling function.
    static void perfLogStubBegin(const char *name, const QString &tag);
    static void perfLogStubEnd(const char *name, const QString &tag, bool send);
    static void updateCustomPerfData(const char *name, qint64 value = Now, bool overwrite = false);

    // Milliseconds since the epoch, or -1 when nothing was recorded.
    static qint64 getStubBeginPerfDataTime(const char *name);
    static qint64 getStubEndPerfDataTime(const char *name);
    static qint64 getCustomPrefDataTime(const char *name);

    // Reports the duration of a finished stub in one run out of defaultRate, unless the settings give another rate.
    static void sendPerfCollectInfo(const char *perfLogName, const QString &reportKey,
                                    const QHash<QString, QString> &fields, int defaultRate);

private:
    struct PrefData
    {
        QMap<QString, qint64> stubBegin;
        QMap<QString, qint64> stubEnd;
        QMap<QString, qint64> custom;
    };

    static PrefData &perfData();
};

// A stub that lasts as long as the scope.
class ZDrovScopeStubPerfUtil
{
public:
    ZDrovScopeStubPerfUtil(const QString &name, const QString &tag, bool send);
    ZDrovScopeStubPerfUtil(const ZDrovScopeStubPerfUtil &) = default;
    ZDrovScopeStubPerfUtil &operator=(const ZDrovScopeStubPerfUtil &) = default;
    ~ZDrovScopeStubPerfUtil();

private:
    QString m_name;
    QString m_tag;
    bool m_send;
};
