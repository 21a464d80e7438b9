#include "zautowraplabel.h"

#include <QTextBoundaryFinder>

namespace {

constexpr QChar Ellipsis(0x2026);

QString firstCharacter(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    return text.left(finder.toNextBoundary());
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
        const QString line = elided.size() > 1 ? elided.chopped(1) : firstCharacter(remaining);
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
