#pragma once

#include "pages/plugin/zdrovpluginwidget.h"

class ZDrovMainWindow;
class ZDrovPage;

/// The option that marks a request which has been sent on to a window of its own already.
constexpr char IndividualOpenOption[] = "documentIndividualOpenning";

/// A document page in a new main window beside \a window, or beside the current one. Null when the document is to stay
/// where it was asked for.
ZDrovPage *pageForNewIndividualWindow(ZDrovPluginWidget::WidgetType type, const QString &fileId,
                                      ZDrovMainWindow *window);
