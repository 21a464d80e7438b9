#pragma once

#include <QMap>
#include <QString>

/// Turns the reading position that comes with a document from the web (JSON, in Base64, percent-encoded) into the
/// arguments that a document process takes. Empty when the text names no page.
QMap<QString, QString> decodePagePosition(const QString &encoded);
