#pragma once

#include "startup/core/zdrovstartup.h"

#include <QVariantMap>

/// The link with which a component's process opens a cloud file of \a request. Its values are percent-encoded, the
/// file name aside, which travels as Base64.
QString cloudFileOpenLink(ZDrovStartup::IndependentAppType app, const QVariantMap &request);
