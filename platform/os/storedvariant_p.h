#pragma once

#include <QVariant>

namespace os {

// A value of any type as the registry file stores it: QDataStream's bytes of a QVariant, at the registry's stream
// version. A value that the file holds damaged is read as an invalid QVariant, as are those that would ask for far more
// memory than the bytes could fill, that Qt could not write again, or that need a QGuiApplication that is not there.
QByteArray writeStoredVariant(const QVariant &value);
QVariant readStoredVariant(const QByteArray &bytes);

} // namespace os
