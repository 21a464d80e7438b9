#pragma once

#include <QStringList>

/// A line longer than this is laid out in pieces that follow each other on the page.
constexpr int LongestPrintedLine = 50000;

/// The lines of \a text, as the editor's document holds it, in the pieces in which they are laid out for print: each
/// line longer than \a longest is cut where it could wrap, as after a space, within the last stretch before the limit,
/// and else between two characters as the reader sees them, so that no character, nor an accent on it, is split.
QStringList printedLines(const QString &text, int longest = LongestPrintedLine);
