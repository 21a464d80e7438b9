#pragma once

#include <QPointer>
#include <QString>

#include <functional>

// Lets a deployment hide entries of the interface, such as "entry/drovAppmarketBtn" or
// "cmd/SaveFile". An entry is hidden while the common settings hold "EntryControl/<entry>/hide" =
// true; "reason" beside it may say why.
namespace zrt::zentrycontrol {

struct EntryControlOptions
{
};

struct EntryControlInfo
{
    QString entry;
    // The watch lives as long as this object, and reports on its thread.
    QPointer<QObject> receiver;
    std::function<void(bool needHide, const QString &entry, const QString &reason)> callback;
};

bool isEntryNeedHide(const QString &entry, const EntryControlOptions &options = {});

// Reports every change of the entry's state. With reportCurrent, an entry that is hidden already is
// reported too, from the event loop. False when the record is incomplete. Call it on the
// receiver's thread.
bool addWatch(const EntryControlInfo &info, bool reportCurrent = true);

} // namespace zrt::zentrycontrol
