/*
 * Walks the text of a JSON document once and notes the member names of each object as they are
 * written. value() looks at the first character and recurses through object() and array(), which
 * lengthen the place by a name or an index, while all of them move the shared position m_at
 * forward. Malformed text ends the walk without an error, so the text should have passed a parser
 * first.
 */
#include "jsonmemberorder.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// The document nests no deeper than the toolkit's parser allows, which has accepted it already.
class Scanner
{
public:
    explicit Scanner(const QByteArray &json)
        : m_json(json)
    {
    }

    QMap<QStringList, QStringList> scan()
    {
        value({});
        return m_orders;
    }

private:
    void skipSpace()
    {
        while (m_at < m_json.size() && QByteArrayLiteral(" \t\r\n").contains(m_json.at(m_at)))
            ++m_at;
    }

    bool take(char expected)
    {
        skipSpace();
        if (m_at < m_json.size() && m_json.at(m_at) == expected) {
            ++m_at;
            return true;
        }
        return false;
    }

    // The string that starts here, escapes resolved.
    QString string()
    {
        const int start = m_at;
        // A backslash takes the next character with it, so an escaped quote does not end the
        // string.
        for (++m_at; m_at < m_json.size() && m_json.at(m_at) != '"'; ++m_at) {
            if (m_json.at(m_at) == '\\')
                ++m_at;
        }
        ++m_at;
        const QByteArray literal = m_json.mid(start, m_at - start);
        return QJsonDocument::fromJson("[" + literal + "]").array().at(0).toString();
    }

    void value(const QStringList &place)
    {
        skipSpace();
        if (m_at >= m_json.size())
            return;
        switch (m_json.at(m_at)) {
        case '{':
            object(place);
            return;
        case '[':
            array(place);
            return;
        case '"':
            string();
            return;
        default:
            while (m_at < m_json.size() && !QByteArrayLiteral(",]} \t\r\n").contains(m_json.at(m_at)))
                ++m_at;
        }
    }

    void object(const QStringList &place)
    {
        ++m_at;
        // Made before any name is read, so an empty object has an entry too. The reference
        // survives the inserts of nested objects because QMap does not move its nodes.
        QStringList &names = m_orders[place];
        if (take('}'))
            return;
        do {
            skipSpace();
            if (m_at >= m_json.size() || m_json.at(m_at) != '"')
                return;
            const QString name = string();
            if (!names.contains(name))
                names << name;
            if (!take(':'))
                return;
            // For {"b": [{"z": 1, "a": 2}]} the root place gets "b", and the place ("b", "0") gets
            // "z", "a".
            value(place + QStringList{name});
        } while (take(','));
        take('}');
    }

    void array(const QStringList &place)
    {
        ++m_at;
        if (take(']'))
            return;
        int index = 0;
        do
            value(place + QStringList{QString::number(index++)});
        while (take(','));
        take(']');
    }

    // Held by reference: the bytes must outlive the scanner.
    const QByteArray &m_json;
    int m_at = 0;
    QMap<QStringList, QStringList> m_orders;
};

} // namespace

QMap<QStringList, QStringList> jsonMemberOrder(const QByteArray &json)
{
    return Scanner(json).scan();
}
