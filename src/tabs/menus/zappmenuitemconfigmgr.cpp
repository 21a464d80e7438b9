/*
 * Turns two groups of the remote configuration into three tables: app items by id, templates by
 * the name they apply to, and one record for each file format. Format records are resolved against
 * the templates and filtered against the items, so loadFormatConfig() has to run after the other
 * two loaders. For a format without a record, formatConfig() derives one from the templates and
 * stores it. Both change handlers end by rebuilding the format table, which also drops the derived
 * records.
 */
#include "zappmenuitemconfigmgr.h"

#include "dozovov/core/zxloggerlite.h"
#include "dozovov/remote/zlantrel.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

#include <optional>

namespace {

// Groups of the remote feature configuration.
constexpr qint64 FunctionGroup = 83182;
constexpr qint64 FormatGroup = 25195;

const QString LogTag = QStringLiteral("ZDrovanTabMenuAppMenuItem");
const QString SingleSelect = QStringLiteral("singleSelect");
const QString MenuTextTemplate = QStringLiteral("singleSelect-menuText");
const QString FunctionTemplate = QStringLiteral("singleSelect-function");

// An empty string, an empty array and false all count as present.
bool isPresent(const QJsonValue &value)
{
    return !value.isUndefined() && !value.isNull();
}

// A value of another kind counts as missing.
QString textOf(const QJsonValue &value)
{
    return value.isString() ? value.toString() : QString();
}

// A value that is not an array gives an empty list. With skipEmpty, the array "a", "", 3 gives
// just "a"; without it, "a" and "".
QStringList stringListOf(const QJsonValue &value, bool skipEmpty)
{
    QStringList texts;
    for (const QJsonValue &element : value.toArray()) {
        if (element.isString() && !(skipEmpty && element.toString().isEmpty()))
            texts << element.toString();
    }
    return texts;
}

// Prefers the translated i18n field. The plain field is used when the i18n field is not a string,
// when there is no ZLantrel, or when the translation comes out empty.
QString localizedString(const QJsonObject &fields, const QString &key)
{
    const QJsonValue localized = fields.value(ZLantrel::i18nFieldName(key));
    const ZLantrel *lantrel = ZLantrel::getInstance();
    if (localized.isString() && lantrel) {
        const QString translated = lantrel->translateContext(localized.toString(), ZLantrel::DefaultProjectType, {});
        if (!translated.isEmpty())
            return translated;
    }
    return textOf(fields.value(key));
}

// The field map of the function project's one group; empty when the client has none.
QJsonObject functionFields()
{
    const ZLantrel *lantrel = ZLantrel::getInstance();
    const ZLantrelDataPtr data = lantrel ? lantrel->getData(ZLantrel::DefaultProject, FunctionGroup) : nullptr;
    return data && data->isValid() ? data->items() : QJsonObject();
}

std::optional<AppMenuFuncConfig> parseAppItem(const QJsonObject &map)
{
    AppMenuFuncConfig item;
    item.id = textOf(map.value("id"));
    item.appId = textOf(map.value("appId"));
    item.text = localizedString(map, "text");
    // These three are required, and an item that lacks one is dropped whole. The fields below may
    // stay empty, but an item without formats is later dropped from every list by
    // filterFuncsByFormat().
    if (item.id.isEmpty() || item.appId.isEmpty() || item.text.isEmpty())
        return std::nullopt;
    item.action = textOf(map.value("action"));
    item.appCmdObj = textOf(map.value("appCmdObj"));
    item.iconUrls = stringListOf(map.value("iconUrl"), true);
    item.formats = textOf(map.value("formats")).split('|', Qt::SkipEmptyParts);
    return item;
}

AppMenuTemplate parseTemplateEntries(const QJsonValue &value)
{
    AppMenuTemplate result;
    for (const QJsonValue &element : value.toArray()) {
        const QJsonObject entry = element.toObject();
        const QString format = textOf(entry.value("format"));
        if (entry.isEmpty() || format.isEmpty())
            continue;
        const QString localizedKey = ZLantrel::i18nFieldName("value");
        // The i18n field wins as soon as the entry has it, whatever it holds. Its text is not
        // translated here; ensureFormatConfig() does that for a title.
        const QJsonValue entryValue = entry.contains(localizedKey) ? entry.value(localizedKey) : entry.value("value");
        // One "*" anywhere makes the entry the default: "doc|*" is not stored for doc, and the
        // last such entry wins. Without a star, "doc|docx" serves both formats.
        if (format.contains('*'))
            result.defaultValue = entryValue;
        else
            result.entries.append({format.split('|'), entryValue});
    }
    return result;
}

} // namespace

struct ZAppMenuItemConfigMgr::Private
{
    // By item id; a later item with the same id replaces an earlier one.
    QHash<QString, AppMenuFuncConfig> funcTable;
    // By the template's applyTo text. Lookups use the keys MenuTextTemplate and FunctionTemplate,
    // so a template for another name has no effect.
    QHash<QString, AppMenuTemplate> templateTable;
    // Records that formatConfig() derives from the templates are added on request.
    mutable QHash<QString, AppMenuFormatConfig> formatTable;

    void loadFuncConfig();
    void loadTemplateConfig();
    void parseTemplate(const QJsonObject &map);
    void loadFormatConfig();
    std::optional<QJsonValue> templateValue(const QString &format, const QString &key) const;
    QJsonValue resolveFormatField(const QJsonValue &singleSelect, const QString &name, const QString &key,
                                  const QString &format) const;
    QStringList filterFuncsByFormat(const QStringList &ids, const QString &format) const;
    void ensureFormatConfig(const QString &format) const;
};

void ZAppMenuItemConfigMgr::Private::loadFuncConfig()
{
    funcTable.clear();
    const QJsonValue appList = functionFields().value("appList");
    for (const QJsonValue &element : appList.toArray()) {
        if (const std::optional<AppMenuFuncConfig> item = parseAppItem(element.toObject()))
            funcTable.insert(item->id, *item);
    }
}

void ZAppMenuItemConfigMgr::Private::loadTemplateConfig()
{
    templateTable.clear();
    const QJsonObject fields = functionFields();
    const QJsonObject list = fields.value("singleSelectFuncList").toObject();
    // Without a usable list template the title template is not read either.
    if (!list.contains("template"))
        return;
    parseTemplate(list);
    parseTemplate(fields.value("singleSelectMenuName").toObject());
}

void ZAppMenuItemConfigMgr::Private::parseTemplate(const QJsonObject &map)
{
    const QString applyTo = textOf(map.value("applyTo"));
    if (applyTo.isEmpty())
        return;
    const AppMenuTemplate parsed = parseTemplateEntries(map.value("template"));
    // A template that supplies neither an entry nor a default is not stored, and templateValue()
    // then treats its key as unknown.
    if (!parsed.entries.isEmpty() || !parsed.defaultValue.isUndefined())
        templateTable.insert(applyTo, parsed);
}

// The first entry that names the format wins, in any case of letters. Its value is returned even
// if it is null or undefined, without a look at the default; the default counts only if it is
// present. No result means that the template has no answer for this format.
std::optional<QJsonValue> ZAppMenuItemConfigMgr::Private::templateValue(const QString &format, const QString &key) const
{
    const auto found = templateTable.constFind(key);
    if (found == templateTable.cend())
        return std::nullopt;
    for (const AppMenuTemplateEntry &entry : found->entries) {
        if (entry.formats.contains(format, Qt::CaseInsensitive))
            return entry.value;
    }
    if (isPresent(found->defaultValue))
        return found->defaultValue;
    return std::nullopt;
}

// Reads one field of a format's group, or the template's value if the flag beside the field is
// true: for "function" the flag is "function_UseTemplate". When the template has no answer, the
// group's own field still counts. An undefined result reaches the callers as an empty text or
// list.
QJsonValue ZAppMenuItemConfigMgr::Private::resolveFormatField(const QJsonValue &singleSelect, const QString &name,
                                                              const QString &key, const QString &format) const
{
    const QJsonObject map = singleSelect.toObject();
    if (map.isEmpty())
        return QJsonValue(QJsonValue::Undefined);
    const QJsonValue useTemplate = map.value(QStringLiteral("%1_UseTemplate").arg(name));
    if (useTemplate.isBool() && useTemplate.toBool()) {
        if (const std::optional<QJsonValue> value = templateValue(format, key))
            return *value;
    }
    return map.value(name);
}

// Keeps the order of the ids. An id without an item is dropped silently, one whose item does not
// list the format is logged. Every id that is kept therefore has an entry in funcTable, which
// funcConfig() needs to find it.
QStringList ZAppMenuItemConfigMgr::Private::filterFuncsByFormat(const QStringList &ids, const QString &format) const
{
    QStringList kept;
    QStringList unsupported;
    for (const QString &id : ids) {
        const auto found = funcTable.constFind(id);
        if (found == funcTable.cend())
            continue;
        // The comparison is exact and the callers pass the format in lower case, so an item
        // matches by a format written as "docx", not as "DOCX".
        if (found->formats.contains(format, Qt::CaseSensitive))
            kept << id;
        else
            unsupported << id;
    }
    if (!unsupported.isEmpty()) {
        ZxLoggerLite::writeInfo(LogTag, QStringLiteral("Some functions do not support the format, and are filtered "
                                                       "out. format: %1, funcs: %2")
                                            .arg(format, unsupported.join('|')));
    }
    return kept;
}

void ZAppMenuItemConfigMgr::Private::loadFormatConfig()
{
    // Cleared before the data is checked: with no valid data the table stays empty, and records
    // come from the templates on request.
    formatTable.clear();
    const ZLantrel *lantrel = ZLantrel::getInstance();
    const ZLantrelDataPtr data = lantrel ? lantrel->getData(ZLantrel::DefaultProject, FormatGroup) : nullptr;
    if (!data || !data->isValid())
        return;
    // A later group of the same format, in any case, replaces an earlier one.
    const QJsonObject groups = data->items();
    for (const QString &name : data->itemNames()) {
        const QJsonObject fields = groups.value(name).toObject();
        // A group without fields gets no record, so ensureFormatConfig() can still derive one for
        // its format.
        if (fields.isEmpty())
            continue;
        AppMenuFormatConfig record;
        record.format = name.toLower();
        const QJsonValue singleSelect = fields.value(SingleSelect);
        // A title taken from a template is used as it stands.
        record.menuText = textOf(resolveFormatField(singleSelect, "menuText", MenuTextTemplate, record.format));
        record.funcs = filterFuncsByFormat(
            stringListOf(resolveFormatField(singleSelect, "function", FunctionTemplate, record.format), true),
            record.format);
        formatTable.insert(record.format, record);
    }
}

void ZAppMenuItemConfigMgr::Private::ensureFormatConfig(const QString &format) const
{
    // A format that has a record is left as it is, even if its title or its functions are empty;
    // the templates do not fill such gaps here.
    if (format.isEmpty() || formatTable.contains(format))
        return;
    AppMenuFormatConfig record;
    record.format = format;
    const std::optional<QJsonValue> title = templateValue(format, MenuTextTemplate);
    // Unlike in loadFormatConfig(), the title is translated. The untranslated text remains when
    // there is no ZLantrel or the translation is empty.
    if (title && title->isString()) {
        const ZLantrel *lantrel = ZLantrel::getInstance();
        record.menuText =
            lantrel ? lantrel->translateContext(title->toString(), ZLantrel::DefaultProjectType, {}) : QString();
        if (record.menuText.isEmpty())
            record.menuText = title->toString();
    }
    const std::optional<QJsonValue> funcs = templateValue(format, FunctionTemplate);
    if (funcs && isPresent(*funcs))
        record.funcs = filterFuncsByFormat(stringListOf(*funcs, true), format);
    // Kept even when empty, so that the next request is answered from the table.
    formatTable.insert(format, record);
}

ZAppMenuItemConfigMgr::ZAppMenuItemConfigMgr(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
    d->loadFuncConfig();
    d->loadTemplateConfig();
    d->loadFormatConfig();
    // Added after the first load, so that a change notice finds the tables filled.
    if (ZLantrel *lantrel = ZLantrel::getInstance()) {
        lantrel->addWatch(ZLantrel::DefaultProject, FunctionGroup, this, &ZAppMenuItemConfigMgr::onFuncConfigChanged);
        lantrel->addWatch(ZLantrel::DefaultProject, FormatGroup, this, &ZAppMenuItemConfigMgr::onFormatConfigChanged);
    }
}

ZAppMenuItemConfigMgr::~ZAppMenuItemConfigMgr()
{
    if (ZLantrel *lantrel = ZLantrel::getInstance()) {
        lantrel->removeWatch(ZLantrel::DefaultProject, FunctionGroup, this);
        lantrel->removeWatch(ZLantrel::DefaultProject, FormatGroup, this);
    }
}

const AppMenuFormatConfig &ZAppMenuItemConfigMgr::formatConfig(const QString &format) const
{
    static const AppMenuFormatConfig none;
    const QString lower = format.toLower();
    if (lower.isEmpty())
        return none;
    // After this call the table holds a record for the format, so operator[] below finds one and
    // does not insert a blank. "PDF" and "pdf" share the record "pdf".
    d->ensureFormatConfig(lower);
    return d->formatTable[lower];
}

// An unknown id gives a shared empty record, so the caller can tell it by its empty id.
const AppMenuFuncConfig &ZAppMenuItemConfigMgr::funcConfig(const QString &id) const
{
    static const AppMenuFuncConfig none;
    const auto found = d->funcTable.constFind(id);
    return found == d->funcTable.cend() ? none : *found;
}

void ZAppMenuItemConfigMgr::onFuncConfigChanged()
{
    // The templates come from this group too, but only a change of the formats reads them again.
    d->loadFuncConfig();
    // The records hold ids that were filtered against the old items, so they have to be built
    // again.
    d->loadFormatConfig();
}

void ZAppMenuItemConfigMgr::onFormatConfigChanged()
{
    d->loadTemplateConfig();
    d->loadFormatConfig();
}
