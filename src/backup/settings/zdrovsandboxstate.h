#pragma once

#include <QMap>
#include <QStringList>

/// The suite's sandbox settings, a record of numbered fields that the shell shares with the suite's other programs.
/// The shell reads whether the sandbox is on (key 0) and whether the user turned it off (key 8), and carries every
/// other field over as it read it.
struct ZDrovSandboxState
{
    enum Key { SandboxOn = 0, TurnedOffByUser = 8 };

    /// The defaults of every field.
    ZDrovSandboxState();

    QMap<int, bool> flags;
    QMap<int, QStringList> lists;
    QMap<int, qint64> numbers;

    /// The record's text, bound to the machine by its tag.
    QString toText(const QString &machineTag) const;
    /// Reads the records after the tag over the fields; a record that is malformed is passed over.
    void readRecords(const QStringList &records);
};

/// The sandbox state file, `<data>/sandbox/state`: the record's text, ciphered with the key and vector of the machine
/// settings' "sandbox" group. A file that is missing, cannot be deciphered or was written on another machine reads as
/// the defaults.
ZDrovSandboxState readSandboxState();
/// False when the file could not be written; it is then left as it was.
bool writeSandboxState(const ZDrovSandboxState &state);
/// The file; empty when there is no folder of the suite's own for it.
QString sandboxStatePath();
