#pragma once

#include <QColor>
#include <QList>

/// The contrast of two colours as the accessibility guidelines measure it, from 1 (none) to 21 (black on white).
/// Transparency is ignored.
double contrastRatio(const QColor &first, const QColor &second);

/// \a wanted, when it reads with a contrast of at least \a least on each of \a backgrounds (translucent ones laid over
/// \a base); otherwise black or white, whichever reads better on all of them.
QColor readableTextColour(const QColor &wanted, const QList<QColor> &backgrounds, const QColor &base,
                          double least = 4.5);

/// \a plate, laid over \a base, as it shows; where \a text does not read on it with a contrast of at least \a least,
/// the opaque colour nearest to it towards black or white, away from the text, on which it does.
QColor readableBackground(const QColor &plate, const QColor &base, const QColor &text, double least = 4.5);
