#include "ztheme.h"

#include "os/paths.h"

#include <QDir>
#include <QFont>
#include <QSet>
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

// A property's text, and where it was read for the errors that it gives: the file and line number, or without a
// number what the value was laid over the theme as.
struct Line
{
    QString text;
    QString source;
    int number = 0;

    QString place() const { return number > 0 ? source + ':' + QString::number(number) : source; }
};
using Section = QHash<QString, Line>;

// What the theme's sources say, section by section; a later line takes the place of an earlier one.
struct Reading
{
    QHash<QString, Section> sections;
    QHash<QString, QString> baseClasses;

    QStringList openSections(const QString &header)
    {
        // The colon needs its spaces, because a class name can hold "::".
        const QString base = header.section(" : ", 1).trimmed();
        QStringList names = header.section(" : ", 0, 0).split(',');
        for (QString &name : names) {
            name = name.trimmed();
            sections[name];
            if (!base.isEmpty())
                baseClasses.insert(name, base);
        }
        return names;
    }

    void readText(const QString &path, const QByteArray &bytes, QStringList *errors)
    {
        const QString text = QString::fromUtf8(bytes);
        QStringList open;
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
                open = openSections(line.mid(1, line.size() - 2));
            } else if (equals <= 0 || open.isEmpty()) {
                if (errors)
                    *errors << Line{{}, path, number}.place() + ": expected [Class] or property = value";
            } else {
                const Line value{line.mid(equals + 1).trimmed(), path, number};
                const QStringList keys = line.left(equals).split(',');
                for (const QString &section : qAsConst(open)) {
                    Section &entries = sections[section];
                    for (const QString &key : keys)
                        entries.insert(key.trimmed(), value);
                }
            }
        }
    }

    void lay(const QMap<QString, QVariantMap> &classes)
    {
        for (auto entry = classes.cbegin(); entry != classes.cend(); ++entry) {
            for (auto value = entry->cbegin(); value != entry->cend(); ++value)
                sections[entry.key()].insert(value.key(), {value->toString(), entry.key() + ' ' + value.key(), 0});
        }
    }
};

QColor parseColor(const QString &text, const Section *palette, int depth = 0)
{
    if (depth > MaxReferenceDepth)
        return {};
    const int slash = text.indexOf('/');
    const QString name = slash < 0 ? text : text.left(slash);
    QColor color;
    if (!name.startsWith('@'))
        color = QColor(name);
    else if (palette)
        color = parseColor(palette->value(name.mid(1)).text, palette, depth + 1);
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

std::optional<QBrush> parseGradient(const QString &arguments, const Section *palette)
{
    static const QHash<QString, QPointF> ends = {{"down", {0, 1}}, {"right", {1, 0}}, {"diagonal", {1, 1}}};

    QStringList words = arguments.split(' ', Qt::SkipEmptyParts);
    if (words.size() < 3 || !ends.contains(words.first()))
        return std::nullopt;
    QLinearGradient gradient({0, 0}, ends.value(words.takeFirst()));
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    for (int i = 0; i < words.size(); ++i) {
        const QColor color = parseColor(words[i], palette);
        if (!color.isValid())
            return std::nullopt;
        gradient.setColorAt(double(i) / (words.size() - 1), color);
    }
    return QBrush(gradient);
}

bool parseTerm(const QString &term, ZTheme::Value &value, const Section *palette)
{
    if (term.endsWith(')')) {
        const QString function = term.section('(', 0, 0);
        const QString arguments = term.mid(function.size() + 1).section(')', 0, 0);
        if (function == "font")
            return (value.font = parseFont(arguments)).has_value();
        return function == "gradient" && (value.brush = parseGradient(arguments, palette)).has_value();
    }
    if (term.startsWith('#') || term.startsWith('@') || term == "transparent") {
        const QColor color = parseColor(term, palette);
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

// A copy of its own, so that what is kept does not hold the memory of a reading's text.
QString detached(const QString &text)
{
    return QString(text.constData(), text.size());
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
    m_sources.append({{}, {}, classes, {}});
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
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        m_sources.append({path, {}, {}, path + ": " + file.errorString()});
    else
        m_sources.append({path, file.readAll(), {}, {}});
}

// Palette references are resolved last, so that a derived theme's palette colours the classes of its base. What the
// reading makes is let go at the end; what is kept is made after it, so that the memory that the reading took lies
// together once it is free.
void ZTheme::resolve()
{
    m_chains.clear();
    Reading reading;
    for (int i = 0; i < m_sources.size(); ++i) {
        const Source &source = m_sources.at(i);
        QStringList *errors = i >= m_reportedSources ? &m_errors : nullptr;
        if (!source.failure.isEmpty()) {
            if (errors)
                *errors << source.failure;
        } else if (source.path.isEmpty()) {
            reading.lay(source.classes);
        } else {
            reading.readText(source.path, source.text, errors);
        }
    }
    m_reportedSources = m_sources.size();

    // Each text is read once; its value does not depend on the class that holds it.
    const auto paletteLines = reading.sections.constFind(PaletteSection);
    const Section *palette = paletteLines == reading.sections.cend() ? nullptr : &*paletteLines;
    QHash<QString, int> indexOfText;
    for (const Section &section : qAsConst(reading.sections)) {
        for (const Line &line : section)
            indexOfText.insert(line.text, -1);
    }
    QVector<Value> values;
    values.reserve(indexOfText.size());
    QHash<QString, QStringList> unreadTerms;
    // Values of one colour share its brush: the themes name a few dozen colours in several hundred values, and each
    // brush of its own would hold a transform besides the colour.
    QHash<quint64, QBrush> solidBrushes;
    for (auto text = indexOfText.begin(); text != indexOfText.end(); ++text) {
        Value value;
        forEachTerm(text.key(), [&](const QString &term) {
            if (!parseTerm(term, value, palette))
                unreadTerms[text.key()] << term;
        });
        if (value.brush && value.brush->style() == Qt::SolidPattern && value.brush->color().spec() == QColor::Rgb) {
            const quint64 key = value.brush->color().rgba64();
            if (const auto shared = solidBrushes.constFind(key); shared != solidBrushes.cend())
                value.brush = *shared;
            else
                solidBrushes.insert(key, *value.brush);
        }
        *text = values.size();
        values << value;
    }

    // Names are kept once, however many classes hold them.
    QSet<QString> names;
    const auto keptName = [&](const QString &name) {
        if (const auto known = names.constFind(name); known != names.cend())
            return *known;
        return *names.insert(detached(name));
    };
    m_values = values;
    m_palette.clear();
    m_icons.clear();
    m_classes.clear();
    for (auto section = reading.sections.cbegin(); section != reading.sections.cend(); ++section) {
        Properties properties;
        properties.reserve(section->size());
        for (auto line = section->cbegin(); line != section->cend(); ++line) {
            const auto unread = unreadTerms.constFind(line->text);
            for (const QString &term : unread == unreadTerms.cend() ? QStringList() : *unread)
                m_errors << line->place() + ": cannot read " + term;
            properties.append({keptName(line.key()), indexOfText.value(line->text)});
        }
        std::sort(properties.begin(), properties.end(),
                  [](const Property &a, const Property &b) { return a.name < b.name; });

        if (section.key() == PaletteSection) {
            for (const Property &property : qAsConst(properties)) {
                const Value &value = m_values.at(property.value);
                m_palette.insert(property.name, value.brush ? value.brush->color() : QColor());
            }
        } else if (section.key() == IconSection) {
            m_icons = properties;
        } else {
            m_classes.insert(keptName(section.key()), properties);
        }
    }
    m_baseClasses.clear();
    for (auto base = reading.baseClasses.cbegin(); base != reading.baseClasses.cend(); ++base)
        m_baseClasses.insert(keptName(base.key()), keptName(*base));
    for (const QString &base : qAsConst(m_baseClasses)) {
        if (!m_classes.contains(base))
            m_errors << "unknown base class " + base;
    }
    m_errors.removeDuplicates();
}

QColor ZTheme::paletteColor(const QString &name) const
{
    return m_palette.value(name);
}

bool ZTheme::hasClass(const QString &themeClass) const
{
    return !classChain(themeClass).isEmpty();
}

QStringList ZTheme::iconNames() const
{
    QStringList names;
    names.reserve(m_icons.size());
    for (const Property &property : m_icons)
        names << property.name;
    return names;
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

ZTheme::Value ZTheme::propertyValue(const Properties &properties, const QString &name) const
{
    const auto found =
        std::lower_bound(properties.cbegin(), properties.cend(), name,
                         [](const Property &property, const QString &key) { return property.name < key; });
    return found != properties.cend() && found->name == name ? m_values.at(found->value) : Value();
}

ZTheme::Value ZTheme::value(const QString &themeClass, const QString &property, bool stateFallBack) const
{
    Value result;
    for (const QString &name : classChain(themeClass)) {
        if (const auto properties = m_classes.constFind(name); properties != m_classes.cend())
            fillGaps(result, propertyValue(*properties, property));
    }
    if (const QString plain = stateFallBack ? withoutStateSuffix(property) : QString(); !plain.isEmpty())
        fillGaps(result, value(themeClass, plain, false));
    return result;
}
