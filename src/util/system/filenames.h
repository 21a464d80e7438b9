#pragma once

#include "zdrovexport.h"

#include <QString>
#include <QVariantMap>

class QObject;

// What follows the last '/' or '\', one trailing separator aside. A single name comes back as it is.
// In an absolute local path a backslash is part of a name.
ZDROV_EXPORT QString lastPathComponent(const QString &path);
// The name up to its last dot.
QString chopLastSuffix(const QString &name);

// A cloud document's id; empty when there is none.
QString fileIdProperty(const QObject *object);
QString fileIdFromArgs(const QVariantMap &arguments);

// Whether an open request comes from the preview pane or the file radar.
bool isPreviewOrRadarSource(const QString &source);
