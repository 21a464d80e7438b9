#pragma once

#include <QMetaType>

/// What a document's toolbar, its keys and its tab's menu can ask for.
enum class Command { Save, SaveAs, Print, ExportPdf, ShowProperties };

Q_DECLARE_METATYPE(Command)
