#pragma once

#include <QString>

struct ZDrovWorkAreaRecoverItem;

// A snapshot id names one document, web address or title the same in every run: the SHA-1 of the file's path as the
// sub-page gives it, of its address as a page shows it, lower-cased and without query, a closing dot of its host or the
// port that its scheme takes anyway, or of its title, in that order of preference.

/// Empty when the record has no path, address or title.
QString _makeSnapshotIdFrom(const ZDrovWorkAreaRecoverItem &item);
bool _isHttpUrl(const QString &text);
/// The address without query and trailing "/"; for a text that does not begin with one, the last address in it, or
/// the empty text.
QString _normalizeSnapshotUrl(const QString &text);
QString _sha1Hex(const QByteArray &bytes);
