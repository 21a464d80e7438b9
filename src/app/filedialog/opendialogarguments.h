#pragma once

#include "zcfdinputboxbase.h"

#include <QVariantMap>

/// The arguments of the Open command's dialog, but for its initial folder: the file types, which depend on the edition
/// and on who asks, the row that is selected at first, and the places to show.
ZCfdInputBoxBase::TextMap openDialogArguments(const QVariantMap &options);
