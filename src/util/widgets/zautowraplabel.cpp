#include "zautowraplabel.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

constexpr QChar Ellipsis(0x2026);

QString firstCharacter(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    return text.left(finder.toNextBoundary());
}

// Eliding adds marks of its own for joined and right-to-left scripts, which are no characters of the text.
QString keptBy(const QString &elided, const QString &text)
{
    const auto firstAdded = std::mismatch(elided.begin(), elided.end() - 1, text.begin(), text.end()).first;
    return elided.left(int(firstAdded - elided.begin()));
}

} // namespace

QString wrapTextToWidth(const QString &text, int width, const QFontMetrics &metrics, const QString &separator)
{
    if (text.endsWith(Ellipsis))
        return text;

    QString result;
    QString remaining = text;
    for (;;) {
        const QString elided = metrics.elidedText(remaining, Qt::ElideRight, width);
        if (elided == remaining || !elided.endsWith(Ellipsis))
            return result + elided;

        // With room for the ellipsis alone, a line still has to take one character.
        const QString kept = keptBy(elided, remaining);
        const QString line = kept.isEmpty() ? firstCharacter(remaining) : kept;
        result += line;
        remaining.remove(0, line.size());
        if (remaining.isEmpty())
            return result;
        result += separator;
    }
}

ZAutoWrapLabel::ZAutoWrapLabel(QWidget *parent)
    : QLabel(parent)
{
}

void ZAutoWrapLabel::setSourceText(const QString &text)
{
    m_sourceText = text;
}

void ZAutoWrapLabel::showEvent(QShowEvent *)
{
    setText(wrapTextToWidth(m_sourceText, width(), fontMetrics(), QStringLiteral("\n")));
}
