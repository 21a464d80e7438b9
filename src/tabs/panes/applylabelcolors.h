#pragma once

class QColor;
class ZLiteLabel;

/// Colours a label of the tab panes: its text, its hovered and pressed text, and its disabled text. An invalid colour
/// is not set, except that the disabled text falls back to a grey.
void applyLabelColors(ZLiteLabel *label, const QColor &normal, const QColor &hover, const QColor &pressed,
                      const QColor &disabled);
