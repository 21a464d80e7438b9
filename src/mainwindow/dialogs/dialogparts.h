#pragma once

#include "zdesign/zdboxlayout.h"
#include "zdesign/zdbutton.h"
#include "zdesign/zdlabel.h"

class ZDrovBaseDialog;

/// What the dialogs about opening a file are put together from. Lengths are in design units.
namespace dialogparts {

inline constexpr char PrimaryText[] = "zd-color-text-primary";
inline constexpr char SecondaryText[] = "zd-color-text-secondary";

QColor designColor(const char *token);
/// Gives the dialog the shell's shadow and stacks the rows in it. Its height follows theirs.
void layOutDialog(ZDrovBaseDialog *dialog, int width, const QList<QWidget *> &rows);

/// Lays out \a owner; a \a height of 0 is left to the contents.
zd::ZDBoxLayout *boxLayout(QWidget *owner, QBoxLayout::Direction direction, const QMargins &margins, int spacing,
                           int height = 0);
/// Shows plain text only, whatever a file is called.
zd::ZDLabel *label(const QString &text = {}, const char *colorToken = PrimaryText);
zd::ZDLabel *titleLabel(const QString &text, int height);
QWidget *titleBar(QWidget *dialog, QWidget *closeButton);
/// Wraps, with the design's line height.
zd::ZDLabel *paragraph(int width);
/// Fixes a wrapping label's height to what its text needs.
void fitHeight(zd::ZDLabel *label);
void showIcon(zd::ZDLabel *label, const QIcon &icon, int size);
zd::ZDButton *iconButton(const char *icon, int size);
zd::ZDButton *textButton(const QString &text, zd::ZDButton::ButtonType type, int minimumWidth = 72);

} // namespace dialogparts
