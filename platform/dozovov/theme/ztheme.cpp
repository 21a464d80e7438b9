#include "ztheme.h"

#include "os/paths.h"

#include <QDir>
#include <QFont>
#include <QSettings>

#include <algorithm>

namespace {

const QString PaletteSection = QStringLiteral("palette");
const QString IconSection = QStringLiteral("icons");
const QString DescriptionFile = QStringLiteral("/theme.ini");
constexpr int MaxReferenceDepth = 16;

bool isPlainKey(const QStringRef &key)
{
    return !key.isEmpty() && std::all_of(key.begin(), key.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_'
               || c == u'-' || c == u'.';
    });
}

// Printable ASCII to which the settings' INI format gives no meaning of its own (it reads other bytes as Latin-1).
bool isPlainCharacter(QChar c)
{
    static const QString special = QStringLiteral("\"\\,;%=@");
    return c >= u' ' && c <= u'~' && !special.contains(c);
}

// The settings' INI format trims spaces and tabs around a line, a key and a value, and nothing else.
QStringRef trimmedAsIni(const QStringRef &text)
{
    const auto isSpace = [](QChar c) { return c == u' ' || c == u'\t'; };
    int start = 0;
    int end = text.size();
    while (start < end && isSpace(text[start]))
        ++start;
    while (end > start && isSpace(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

// A theme's description as the shipped ones are written: "key = value" lines, blank lines and comment lines. It is
// read here, since the toolkit's settings, which read any INI file, bring their date and time code into every start;
// a description that holds anything more (sections, quotes, escapes, lists, repeated keys) is left to them.
std::optional<QHash<QString, QString>> readPlainDescription(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return QHash<QString, QString>();
    const QByteArray bytes = file.readAll();
    // The settings take a byte order mark for part of the first key.
    if (bytes.startsWith("\xef\xbb\xbf"))
        return std::nullopt;
    // A carriage return ends a line there, also one of a comment, as a line feed does.
    const QString text = QString::fromUtf8(bytes).replace(u'\r', u'\n');
    QHash<QString, QString> values;
    for (const QStringRef &whole : text.splitRef(u'\n')) {
        const QStringRef line = trimmedAsIni(whole);
        if (line.isEmpty())
            continue;
        if (line.startsWith(u';') || line.startsWith(u'#')) {
            if (line.contains(u'\\') || line.contains(u'"'))
                return std::nullopt;
            continue;
        }
        const int equals = line.indexOf(u'=');
        const QStringRef key = trimmedAsIni(line.left(equals));
        const QStringRef value = trimmedAsIni(line.mid(equals + 1));
        if (equals < 0 || !isPlainKey(key) || values.contains(key.toString())
            || !std::all_of(value.begin(), value.end(), isPlainCharacter))
            return std::nullopt;
        values.insert(key.toString(), value.toString());
    }
    return values;
}

std::optional<ZTheme::Font> parseFont(const QString &arguments)
{
    static const QHash<QString, int> weights = {
        {"light", QFont::Light}, {"medium", QFont::Medium}, {"semibold", QFont::DemiBold}, {"bold", QFont::Bold}};

    const QStringList words = arguments.split(' ', Qt::SkipEmptyParts);
    ZTheme::Font font{words.value(0).toInt(), QFont::Normal, false};
    if (font.pixelSize <= 0)
        return std::nullopt;
    for (const QString &word : words.mid(1)) {
        if (word == "italic")
            font.italic = true;
        else if (weights.contains(word))
            font.weight = weights.value(word);
        else
            return std::nullopt;
    }
    return font;
}

QString withoutStateSuffix(const QString &property)
{
    for (const char *suffix : {"-hover", "-down", "-disable", "-focus"}) {
        if (property.endsWith(QLatin1String(suffix)))
            return property.chopped(int(qstrlen(suffix)));
    }
    return {};
}

// The white space that ends a term: ASCII's, as in the rest of the format.
bool isSpace(QChar c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isWordCharacter(QChar c)
{
    return c.unicode() < 0x80 && (c.isLetterOrNumber() || c == '_');
}

// Calls `take` with each term of a value. A term is a word followed by parentheses, which may hold spaces, up to the
// first closing one; or else anything up to the next space.
template <typename Take>
void forEachTerm(const QString &text, Take take)
{
    const int size = text.size();
    for (int start = 0; start < size;) {
        if (isSpace(text[start])) {
            ++start;
            continue;
        }
        int end = start;
        while (end < size && isWordCharacter(text[end]))
            ++end;
        const int close = end > start && end < size && text[end] == '(' ? text.indexOf(')', end) : -1;
        if (close >= 0) {
            end = close + 1;
        } else {
            for (end = start; end < size && !isSpace(text[end]);)
                ++end;
        }
        take(text.mid(start, end - start));
        start = end;
    }
}

void fillGaps(ZTheme::Value &value, const ZTheme::Value &from)
{
    if (!value.brush)
        value.brush = from.brush;
    if (!value.number)
        value.number = from.number;
    if (!value.font)
        value.font = from.font;
    if (!value.picture)
        value.picture = from.picture;
}

} // namespace

std::optional<ZTheme> ZTheme::load(const QString &name, const QStringList &roots)
{
    ZTheme theme;
    if (!theme.readWithBases(name, roots, {}))
        return std::nullopt;
    theme.m_name = name;
    theme.m_folder = findFolder(name, roots);
    theme.resolve();
    return theme;
}

QString ZTheme::findFolder(const QString &name, const QStringList &roots)
{
    if (name.isEmpty() || name.contains('/') || name.contains('\\') || name.contains(".."))
        return {};
    for (const QString &root : roots) {
        const QString folder = root + '/' + name;
        if (!root.isEmpty() && QFile::exists(folder + DescriptionFile))
            return folder;
    }
    return {};
}

bool ZTheme::addFolder(const QString &folder)
{
    if (folder.isEmpty() || !QDir(folder).exists())
        return false;
    readFolder(folder);
    resolve();
    return true;
}

void ZTheme::addValues(const QMap<QString, QVariantMap> &classes)
{
    if (classes.isEmpty())
        return;
    for (auto entry = classes.cbegin(); entry != classes.cend(); ++entry) {
        for (auto value = entry->cbegin(); value != entry->cend(); ++value)
            m_sections[entry.key()].insert(value.key(), {value->toString(), entry.key() + ' ' + value.key(), 0});
    }
    resolve();
}

bool ZTheme::readWithBases(const QString &name, const QStringList &roots, QStringList seen)
{
    const QString folder = findFolder(name, roots);
    if (folder.isEmpty() || seen.contains(name))
        return false;
    const auto plain = readPlainDescription(folder + DescriptionFile);
    const auto value = [&](const QString &key, const QVariant &fallback = {}) {
        if (plain)
            return plain->contains(key) ? QVariant(plain->value(key)) : fallback;
        return QSettings(folder + DescriptionFile, QSettings::IniFormat).value(key, fallback);
    };
    const QString base = value("base").toString();
    if (!base.isEmpty() && !readWithBases(base, roots, seen << name))
        return false;
    m_dark = value("dark", m_dark).toBool();
    readFolder(folder);
    return true;
}

void ZTheme::readFolder(const QString &folder)
{
    for (const QFileInfo &file : os::filesWithSuffix(QDir(folder), ".theme", QDir::Name))
        readFile(file.filePath());
}

void ZTheme::readFile(const QString &path)
{
    // Read whole, without the 16 KiB buffer that a buffered file takes for each opening.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        m_errors << path + ": " + file.errorString();
        return;
    }
    const QString text = QString::fromUtf8(file.readAll());
    QStringList sections;
    int number = 0;
    for (int start = 0; start < text.size();) {
        int end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        const QString line = text.mid(start, end - start).trimmed();
        start = end + 1;
        ++number;
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const int equals = line.indexOf('=');
        if (line.startsWith('[') && line.endsWith(']')) {
            sections = openSections(line.mid(1, line.size() - 2));
        } else if (equals <= 0 || sections.isEmpty()) {
            m_errors << Line{{}, path, number}.place() + ": expected [Class] or property = value";
        } else {
            const Line value{line.mid(equals + 1).trimmed(), path, number};
            const QStringList keys = line.left(equals).split(',');
            for (const QString &section : qAsConst(sections)) {
                Section &entries = m_sections[section];
                for (const QString &key : keys)
                    entries.insert(key.trimmed(), value);
            }
        }
    }
}

QStringList ZTheme::openSections(const QString &header)
{
    // The colon needs its spaces, because a class name can hold "::".
    const QString base = header.section(" : ", 1).trimmed();
    QStringList names = header.section(" : ", 0, 0).split(',');
    for (QString &name : names) {
        name = name.trimmed();
        m_sections[name];
        if (!base.isEmpty())
            m_baseClasses.insert(name, base);
    }
    return names;
}

// Palette references are resolved last, so that a derived theme's palette colours the classes of its base.
void ZTheme::resolve()
{
    m_chains.clear();
    // Values of one colour share its brush: the themes name a few dozen colours in several hundred values, and each
    // brush of its own would hold a transform besides the colour.
    QHash<quint64, QBrush> solidBrushes;
    for (auto section = m_sections.cbegin(); section != m_sections.cend(); ++section) {
        QHash<QString, Value> values;
        for (auto line = section->cbegin(); line != section->cend(); ++line) {
            Value value = parseValue(*line);
            if (value.brush && value.brush->style() == Qt::SolidPattern && value.brush->color().spec() == QColor::Rgb) {
                const quint64 key = value.brush->color().rgba64();
                if (const auto shared = solidBrushes.constFind(key); shared != solidBrushes.cend())
                    value.brush = *shared;
                else
                    solidBrushes.insert(key, *value.brush);
            }
            values.insert(line.key(), value);
        }

        if (section.key() == PaletteSection) {
            for (auto value = values.cbegin(); value != values.cend(); ++value)
                m_palette.insert(value.key(), value->brush ? value->brush->color() : QColor());
        } else if (section.key() == IconSection) {
            m_icons = values;
        } else {
            m_classes.insert(section.key(), values);
        }
    }
    for (const QString &base : qAsConst(m_baseClasses)) {
        if (!m_classes.contains(base))
            m_errors << "unknown base class " + base;
    }
    m_errors.removeDuplicates();
}

ZTheme::Value ZTheme::parseValue(const Line &line)
{
    Value value;
    forEachTerm(line.text, [&](const QString &term) {
        if (!parseTerm(term, value))
            m_errors << line.place() + ": cannot read " + term;
    });
    return value;
}

bool ZTheme::parseTerm(const QString &term, Value &value) const
{
    if (term.endsWith(')')) {
        const QString function = term.section('(', 0, 0);
        const QString arguments = term.mid(function.size() + 1).section(')', 0, 0);
        if (function == "font")
            return (value.font = parseFont(arguments)).has_value();
        return function == "gradient" && (value.brush = parseGradient(arguments)).has_value();
    }
    if (term.startsWith('#') || term.startsWith('@') || term == "transparent") {
        const QColor color = parseColor(term);
        if (color.isValid())
            value.brush = color;
        return color.isValid();
    }
    bool isNumber = false;
    const int number = term.toInt(&isNumber);
    if (isNumber)
        value.number = number;
    else
        value.picture = term;
    return true;
}

QColor ZTheme::parseColor(const QString &text, int depth) const
{
    if (depth > MaxReferenceDepth)
        return {};
    const int slash = text.indexOf('/');
    const QString name = slash < 0 ? text : text.left(slash);
    QColor color;
    if (!name.startsWith('@')) {
        color = QColor(name);
    } else if (const auto palette = m_sections.constFind(PaletteSection); palette != m_sections.cend()) {
        color = parseColor(palette->value(name.mid(1)).text, depth + 1);
    }
    const QString opacity = slash < 0 ? QString() : text.mid(slash + 1);
    if (!color.isValid() || opacity.isEmpty())
        return color;

    bool isNumber = false;
    const int percent = opacity.chopped(1).toInt(&isNumber);
    if (!isNumber || !opacity.endsWith('%') || percent < 0 || percent > 100)
        return {};
    color.setAlpha(qRound(color.alpha() * percent / 100.0));
    return color;
}

std::optional<QBrush> ZTheme::parseGradient(const QString &arguments) const
{
    static const QHash<QString, QPointF> ends = {{"down", {0, 1}}, {"right", {1, 0}}, {"diagonal", {1, 1}}};

    QStringList words = arguments.split(' ', Qt::SkipEmptyParts);
    if (words.size() < 3 || !ends.contains(words.first()))
        return std::nullopt;
    QLinearGradient gradient({0, 0}, ends.value(words.takeFirst()));
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    for (int i = 0; i < words.size(); ++i) {
        const QColor color = parseColor(words[i]);
        if (!color.isValid())
            return std::nullopt;
        gradient.setColorAt(double(i) / (words.size() - 1), color);
    }
    return QBrush(gradient);
}

QColor ZTheme::paletteColor(const QString &name) const
{
    return m_palette.value(name);
}

bool ZTheme::hasClass(const QString &themeClass) const
{
    return !classChain(themeClass).isEmpty();
}

QStringList ZTheme::classChain(const QString &themeClass) const
{
    if (const auto known = m_chains.constFind(themeClass); known != m_chains.cend())
        return *known;

    QStringList chain;
    QString name = themeClass;
    while (!name.isEmpty() && !chain.contains(name)) {
        if (m_classes.contains(name))
            chain << name;
        name = m_baseClasses.value(name, name.left(qMax(0, name.lastIndexOf('-'))));
    }
    m_chains.insert(themeClass, chain);
    return chain;
}

ZTheme::Value ZTheme::value(const QString &themeClass, const QString &property, bool stateFallBack) const
{
    Value result;
    for (const QString &name : classChain(themeClass))
        fillGaps(result, m_classes[name].value(property));
    if (const QString plain = stateFallBack ? withoutStateSuffix(property) : QString(); !plain.isEmpty())
        fillGaps(result, value(themeClass, plain, false));
    return result;
}
