#include "ztheme.h"

#include "os/inifile.h"
#include "os/paths.h"
#include "os/userfile.h"
#include "zthemeloader.h"

#include <QDir>
#include <QFont>

#include <algorithm>
#include <deque>
#include <string_view>
#include <vector>

namespace {

const QString PaletteSection = QStringLiteral("palette");
const QString DescriptionFile = QStringLiteral("/theme.ini");
constexpr int MaxReferenceDepth = 16;
// The look's themes, which lie in its resources for the whole run.
const QString BuiltInFiles = QString(ZThemeLoader::BuiltInRoot) + '/';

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
    const os::UserFileContents file = os::readUserFile(path);
    if (file.state != os::UserFileState::Opened)
        return QHash<QString, QString>();
    const QByteArray &bytes = file.bytes;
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

// The parts of the reading's texts are compared and trimmed here, as QString compares and trims whole strings.
std::u16string_view viewOf(const QStringRef &text)
{
    return {reinterpret_cast<const char16_t *>(text.unicode()), std::size_t(text.size())};
}

bool before(const QStringRef &a, const QStringRef &b)
{
    return viewOf(a) < viewOf(b);
}

bool same(const QStringRef &a, const QStringRef &b)
{
    return viewOf(a) == viewOf(b);
}

QStringRef trimmed(const QStringRef &text)
{
    int start = 0;
    int end = text.size();
    while (start < end && text.at(start).isSpace())
        ++start;
    while (end > start && text.at(end - 1).isSpace())
        --end;
    return text.mid(start, end - start);
}

QVector<QStringRef> splitAtCommas(const QStringRef &text)
{
    QVector<QStringRef> parts;
    int start = 0;
    for (int comma = text.indexOf(','); comma >= 0; comma = text.indexOf(',', start)) {
        parts << text.mid(start, comma - start);
        start = comma + 1;
    }
    parts << text.mid(start);
    return parts;
}

// The sorted distinct texts among `parts`, so that each has an index.
QVector<QStringRef> distinct(QVector<QStringRef> parts)
{
    std::sort(parts.begin(), parts.end(), before);
    parts.erase(std::unique(parts.begin(), parts.end(), same), parts.end());
    return parts;
}

int indexIn(const QVector<QStringRef> &sorted, const QStringRef &text)
{
    return int(std::lower_bound(sorted.cbegin(), sorted.cend(), text, before) - sorted.cbegin());
}

// One property of a section as a source gives it: its section, name and text lie in the reading's texts.
struct Entry
{
    QStringRef section;
    QStringRef key;
    QStringRef text;
    int source = 0;
    // The line's number, or 0 for a value laid over the theme.
    int number = 0;
};

bool entryBefore(const Entry &a, const Entry &b)
{
    return !same(a.section, b.section) ? before(a.section, b.section) : before(a.key, b.key);
}

// What the theme's sources say; of the entries for one property of a section, the last counts. The reading keeps
// its texts and entries in a few blocks, which go together when it ends.
struct Reading
{
    explicit Reading(int sources)
        : texts(std::size_t(qMax(sources, 0)))
    {
    }

    std::vector<QString> texts;
    std::deque<QString> laidTexts;
    QVector<Entry> entries;
    QVector<QStringRef> sections;
    QVector<std::pair<QStringRef, QStringRef>> baseClasses;

    QVector<QStringRef> openSections(const QStringRef &header)
    {
        // The colon needs its spaces, because a class name can hold "::".
        int colon = header.indexOf(':');
        while (
            colon >= 0
            && (colon == 0 || header.at(colon - 1) != ' ' || colon + 1 >= header.size() || header.at(colon + 1) != ' '))
            colon = header.indexOf(':', colon + 1);
        const QStringRef base = colon < 0 ? QStringRef() : trimmed(header.mid(colon + 2));
        QVector<QStringRef> names = splitAtCommas(colon < 0 ? header : header.left(colon - 1));
        for (QStringRef &name : names) {
            name = trimmed(name);
            sections << name;
            if (!base.isEmpty())
                baseClasses.append({name, base});
        }
        return names;
    }

    void readText(int source, const QString &path, const QByteArray &bytes, QStringList &errors)
    {
        const QString &text = texts[std::size_t(source)] = QString::fromUtf8(bytes);
        QVector<QStringRef> open;
        int number = 0;
        for (int start = 0; start < text.size();) {
            int end = text.indexOf('\n', start);
            if (end < 0)
                end = text.size();
            const QStringRef line = trimmed(text.midRef(start, end - start));
            start = end + 1;
            ++number;
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            const int equals = line.indexOf('=');
            if (line.startsWith('[') && line.at(line.size() - 1) == ']') {
                open = openSections(line.mid(1, line.size() - 2));
            } else if (equals <= 0 || open.isEmpty()) {
                errors << path + ':' + QString::number(number) + ": expected [Class] or property = value";
            } else {
                const QStringRef value = trimmed(line.mid(equals + 1));
                const QVector<QStringRef> keys = splitAtCommas(line.left(equals));
                for (const QStringRef &section : qAsConst(open)) {
                    for (const QStringRef &key : keys)
                        entries.append({section, trimmed(key), value, source, number});
                }
            }
        }
    }

    void lay(int source, const QMap<QString, QVariantMap> &classes)
    {
        for (auto entry = classes.cbegin(); entry != classes.cend(); ++entry) {
            // A class whose values were all taken away again is none.
            if (entry->isEmpty())
                continue;
            const QStringRef section(&entry.key());
            sections << section;
            for (auto value = entry->cbegin(); value != entry->cend(); ++value) {
                laidTexts.push_back(value->toString());
                entries.append({section, QStringRef(&value.key()), QStringRef(&laidTexts.back()), source, 0});
            }
        }
    }

    // Sorts the entries and the sections, after the last source is read.
    void finish()
    {
        std::stable_sort(entries.begin(), entries.end(), entryBefore);
        sections = distinct(sections);
    }

    // The entries of one section, in the order of their properties.
    std::pair<const Entry *, const Entry *> section(const QStringRef &name) const
    {
        const auto bySection = [](const Entry &a, const Entry &b) { return before(a.section, b.section); };
        Entry key;
        key.section = name;
        return std::equal_range(entries.cbegin(), entries.cend(), key, bySection);
    }

    // The text of a palette colour, empty without one.
    QString paletteText(const QString &name) const
    {
        Entry key;
        key.section = QStringRef(&PaletteSection);
        key.key = QStringRef(&name);
        const auto found = std::equal_range(entries.cbegin(), entries.cend(), key, entryBefore);
        return found.first == found.second ? QString() : (found.second - 1)->text.toString();
    }
};

QColor parseColor(const QString &text, const Reading &reading, int depth = 0)
{
    if (depth > MaxReferenceDepth)
        return {};
    const int slash = text.indexOf('/');
    const QString name = slash < 0 ? text : text.left(slash);
    QColor color;
    if (!name.startsWith('@'))
        color = QColor(name);
    else
        color = parseColor(reading.paletteText(name.mid(1)), reading, depth + 1);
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

std::optional<QBrush> parseGradient(const QString &arguments, const Reading &reading)
{
    static const QHash<QString, QPointF> ends = {{"down", {0, 1}}, {"right", {1, 0}}, {"diagonal", {1, 1}}};

    QStringList words = arguments.split(' ', Qt::SkipEmptyParts);
    if (words.size() < 3 || !ends.contains(words.first()))
        return std::nullopt;
    QLinearGradient gradient({0, 0}, ends.value(words.takeFirst()));
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    for (int i = 0; i < words.size(); ++i) {
        const QColor color = parseColor(words[i], reading);
        if (!color.isValid())
            return std::nullopt;
        gradient.setColorAt(double(i) / (words.size() - 1), color);
    }
    return QBrush(gradient);
}

bool parseTerm(const QString &term, ZTheme::Value &value, const Reading &reading)
{
    if (term.endsWith(')')) {
        const QString function = term.section('(', 0, 0);
        const QString arguments = term.mid(function.size() + 1).section(')', 0, 0);
        if (function == "font")
            return (value.font = parseFont(arguments)).has_value();
        return function == "gradient" && (value.brush = parseGradient(arguments, reading)).has_value();
    }
    if (term.startsWith('#') || term.startsWith('@') || term == "transparent") {
        const QColor color = parseColor(term, reading);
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

bool readAgain(const QString &path, QByteArray &text)
{
    const os::UserFileContents file = os::readUserFile(path);
    if (file.state != os::UserFileState::Opened)
        return false;
    text = file.bytes;
    return true;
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
    const QVariantMap settings = plain ? QVariantMap() : os::readIniFile(folder + DescriptionFile).values;
    const auto value = [&](const QString &key, const QVariant &fallback = {}) {
        if (plain)
            return plain->contains(key) ? QVariant(plain->value(key)) : fallback;
        return settings.value(key, fallback);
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
    // Read whole, without the 16 KiB buffer that a buffered file takes for each opening, and only a file: a pipe in
    // its place would hold the start.
    const os::UserFileContents file = os::readUserFile(path);
    if (file.state != os::UserFileState::Opened)
        m_sources.append(
            {path,
             {},
             {},
             path + ": " + (file.unreadable.isEmpty() ? QStringLiteral("it is not there") : file.unreadable)});
    else
        m_sources.append({path, file.bytes, {}, {}});
}

// Palette references are resolved last, so that a derived theme's palette colours the classes of its base. What the
// reading makes is let go at the end; what is kept is made after it, so that the memory that the reading took lies
// together once it is free.
void ZTheme::resolve()
{
    m_chains.clear();
    Reading reading(m_sources.size());
    for (int i = 0; i < m_sources.size(); ++i) {
        Source &source = m_sources[i];
        if (source.path.isEmpty()) {
            reading.lay(i, source.classes);
            continue;
        }
        QByteArray text = source.text;
        if (source.failure.isEmpty() && text.isNull() && source.path.startsWith(BuiltInFiles)
            && !readAgain(source.path, text))
            source.failure = source.path + ": cannot be read again";
        // What was reported before is reported again, and goes with the duplicates below.
        if (!source.failure.isEmpty())
            m_errors << source.failure;
        else
            reading.readText(i, source.path, text, m_errors);
    }
    reading.finish();

    // The last entry of each property in a section counts.
    const auto forEachProperty = [&](const QStringRef &name, auto take) {
        const auto [first, last] = reading.section(name);
        for (const Entry *entry = first; entry != last; ++entry) {
            if (entry + 1 == last || !same(entry[1].key, entry->key))
                take(*entry);
        }
    };
    const auto place = [&](const Entry &entry) {
        return entry.number > 0 ? m_sources.at(entry.source).path + ':' + QString::number(entry.number)
                                : entry.section.toString() + ' ' + entry.key.toString();
    };

    // Each text is read once; its value does not depend on the class that holds it. Each name is kept once, however
    // many classes hold it.
    QVector<QStringRef> texts;
    QVector<QStringRef> nameParts = reading.sections;
    for (const QStringRef &name : qAsConst(reading.sections)) {
        forEachProperty(name, [&](const Entry &entry) {
            texts << entry.text;
            nameParts << entry.key;
        });
    }
    for (const auto &[name, base] : qAsConst(reading.baseClasses))
        nameParts << name << base;
    texts = distinct(texts);
    nameParts = distinct(nameParts);

    QVector<Value> values;
    values.reserve(texts.size());
    QVector<QStringList> unreadTerms(texts.size());
    // Values of one colour share its brush: the themes name a few dozen colours in several hundred values, and each
    // brush of its own would hold a transform besides the colour.
    QHash<quint64, QBrush> solidBrushes;
    for (int i = 0; i < texts.size(); ++i) {
        Value value;
        forEachTerm(texts.at(i).toString(), [&](const QString &term) {
            if (!parseTerm(term, value, reading))
                unreadTerms[i] << term;
        });
        if (value.brush && value.brush->style() == Qt::SolidPattern && value.brush->color().spec() == QColor::Rgb) {
            const quint64 key = value.brush->color().rgba64();
            if (const auto shared = solidBrushes.constFind(key); shared != solidBrushes.cend())
                value.brush = *shared;
            else
                solidBrushes.insert(key, *value.brush);
        }
        values << value;
    }

    QStringList names;
    names.reserve(nameParts.size());
    for (const QStringRef &name : qAsConst(nameParts))
        names << name.toString();
    const auto keptName = [&](const QStringRef &name) { return names.at(indexIn(nameParts, name)); };
    m_values = values;
    m_palette.clear();
    m_icons.clear();
    m_classes.clear();
    for (const QStringRef &name : qAsConst(reading.sections)) {
        Properties properties;
        forEachProperty(name, [&](const Entry &entry) {
            const int text = indexIn(texts, entry.text);
            for (const QString &term : qAsConst(unreadTerms.at(text)))
                m_errors << place(entry) + ": cannot read " + term;
            properties.append({keptName(entry.key), text});
        });
        properties.squeeze();

        if (QLatin1String("palette") == name) {
            for (const Property &property : qAsConst(properties)) {
                const Value &value = m_values.at(property.value);
                m_palette.insert(property.name, value.brush ? value.brush->color() : QColor());
            }
        } else if (QLatin1String("icons") == name) {
            m_icons = properties;
        } else {
            m_classes.insert(keptName(name), properties);
        }
    }
    m_baseClasses.clear();
    for (const auto &[name, base] : qAsConst(reading.baseClasses))
        m_baseClasses.insert(keptName(name), keptName(base));
    for (const QString &base : qAsConst(m_baseClasses)) {
        if (!m_classes.contains(base))
            m_errors << "unknown base class " + base;
    }
    m_errors.removeDuplicates();

    // The look's files stay where they are for the whole run, so their texts are read again when they are needed.
    for (Source &source : m_sources) {
        if (source.path.startsWith(BuiltInFiles))
            source.text = QByteArray();
    }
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
