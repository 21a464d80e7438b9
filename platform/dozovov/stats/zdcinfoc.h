#pragma once

#include <QHash>
#include <QString>

using ZDcFields = QHash<QString, QString>;

// The sampling class of an event: it stands for one user in so many.
enum class ZDcProbability { All = 1, OneIn100 = 100, OneIn1000 = 1000 };

// The statistics service. Events are kept as lines of JSON in a local file of bounded size and never leave the
// machine. Posting does not block and works from any thread.
class ZDcInfoC
{
public:
    static ZDcInfoC *instance();

    // Gets the service ready before the first event: the installation's id, by which sampling is decided and which
    // the first run stores, is settled now rather than in the middle of whatever posts first.
    void ensurePolished();

    void postGeneralEvent(const QString &name, const ZDcFields &fields,
                          ZDcProbability probability = ZDcProbability::All);
    // Posts the last event of the run and gives the waiting ones this long to reach the file.
    void postAppEndEvent(int waitMs);

    // Whether this installation lies in the sample: for callers that want to spare themselves building an event.
    // What is posted is recorded either way, together with its class.
    static bool canSendByCurUser(ZDcProbability probability);

    // Waits until what has been posted is in the file; false when the time was up first.
    bool flush(int waitMs = -1);
    QString filePath() const;

private:
    ZDcInfoC();

    struct Private;
    Private *const d;
};

namespace dozovov {

// Posts a statistics event if there is an application: postEvent("tab_close", {{"from", "menu"}}).
void postEvent(const QString &name, const ZDcFields &fields = {}, ZDcProbability probability = ZDcProbability::All);

} // namespace dozovov
