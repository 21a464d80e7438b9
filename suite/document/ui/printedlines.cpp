#include "printedlines.h"

#include <QTextBoundaryFinder>

namespace {

// A cut is looked for only this far back from the limit, and the characters after it are looked at as far as they
// decide whether it may fall there: a very long line is not read whole on the windows' thread for it.
constexpr int LookBack = 1000;
constexpr int LookAhead = 64;

// Where the piece of \a line from \a at, at most \a longest long, ends.
int cutOf(const QString &line, int at, int longest)
{
    const int limit = at + longest;
    if (limit >= line.size())
        return line.size();
    const int from = std::max(at, limit - LookBack);
    const int to = std::min<int>(line.size(), limit + LookAhead);
    for (const auto type : {QTextBoundaryFinder::Line, QTextBoundaryFinder::Grapheme}) {
        QTextBoundaryFinder boundaries(type, line.constData() + from, to - from);
        boundaries.setPosition(limit - from);
        const int cut = boundaries.isAtBoundary() ? limit - from : boundaries.toPreviousBoundary();
        if (cut > 0)
            return from + cut;
    }
    // Not a boundary within the whole stretch, as with hundreds of accents on one letter: at least no surrogate pair
    // is split.
    return line.at(limit - 1).isHighSurrogate() && line.at(limit).isLowSurrogate() ? limit - 1 : limit;
}

} // namespace

QStringList printedLines(const QString &text, int longest)
{
    const QStringList lines = text.split(QChar::ParagraphSeparator);
    QStringList printed;
    printed.reserve(lines.size());
    for (const QString &line : lines) {
        int at = 0;
        do {
            const int cut = cutOf(line, at, longest);
            printed.append(line.mid(at, cut - at));
            at = cut;
        } while (at < line.size());
    }
    return printed;
}
