#pragma once

#include "os/userfile.h"

#include <QString>

#include <functional>

namespace updater {

struct FetchResult
{
    bool ok = false;
    // Whether any byte of it came, which tells a broken transfer from an unreachable server.
    bool received = false;
    // Whether it failed writing here rather than fetching: a full or read-only download folder.
    bool writeFailed = false;
    // Whether it came larger than the size that it was allowed.
    bool tooLarge = false;
    QString message;
};

// Fetches an http or https address with the suite's downloads, or copies a local file, to `path`, which appears only
// complete. Above `maxSize` bytes it fails. `percent` hears each new whole percent while the total is known.
FetchResult fetch(const QString &source, const QString &path, qint64 maxSize,
                  const std::function<void(int percent)> &percent = {});

// Why a file on this machine cannot be read, in words that name it, from what the opener found there and why: missing,
// a folder, or what else stands in its place or the system's refusal.
QString whyUnreadable(const QString &path, os::UserFileState state, const QString &why);

// Whether the text is an http or https address rather than a path.
bool isWebAddress(const QString &source);
// A package's place: as it stands when absolute, else relative to the feed's.
QString resolveAgainst(const QString &feed, const QString &reference);

} // namespace updater
