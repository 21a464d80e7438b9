#include "spancontext.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace zotel {
namespace {

QByteArray randomId()
{
    constexpr int HexDigits = 16;
    return QByteArray::number(QRandomGenerator::global()->generate64(), 16).rightJustified(HexDigits, '0');
}

} // namespace

SpanContext SpanContext::fromText(const QByteArray &text)
{
    static const QRegularExpression pattern(QStringLiteral("^00-([0-9a-f]{32})-([0-9a-f]{16})-[0-9a-f]{2}$"));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(text));
    return {match.captured(1).toLatin1(), match.captured(2).toLatin1()};
}

QByteArray SpanContext::toText() const
{
    return isValid() ? QByteArray("00-" + traceId + '-' + spanId + "-01") : QByteArray();
}

SpanContext SpanContext::makeChild() const
{
    return {isValid() ? traceId : QByteArray(randomId() + randomId()), randomId()};
}

} // namespace zotel
