#pragma once

#include <QString>

class QObject;

/// The class of an object being closed, with the page type for documents. Holds nothing of the user's.
QString describeCloseObject(const QObject *object);
/// Its class and its title or path. A close handler is described by its target.
QString describeCloseTarget(const QObject *object);
/// The document process behind it, or 0.
int clientPidOfCloseObject(const QObject *object);
