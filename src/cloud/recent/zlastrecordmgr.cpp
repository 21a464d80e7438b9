/*
 * Keeps the dialogs' folder records in one hash: two global entries under fixed keys, the others
 * under their document's id. initRecorders() restores the global ones and opens the shared block,
 * without which publishCloudSettingsRecord() writes nothing. After a file was opened, the mode
 * picks the global or the document's record; the latter is written when the block names that
 * document. A reported write is compared with the current entries before it takes their place, so
 * the report has to come first.
 */
#include "zlastrecordmgr.h"

#include "dozovov/stats/zdcinfoc.h"
#include "lastrecords.h"
#include "zrt/product.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"

#include <QFileInfo>

namespace {

constexpr char HandOverKey[] = "RecordSubId";
constexpr int HandOverFallBackSize = 4096;
// Settings groups are case-sensitive here: the cloud dialog writes its last place under "Nse", so it is taken and
// cleared from there too, as it is published.
constexpr char CloudPlaceId[] = "Nse/ArdoLastRecordId";
constexpr char CloudPlaceName[] = "Nse/ArdoLastRecordName";

QString globalKey(bool cloud)
{
    return cloud ? "GlobalCloudRecord" : "GlobalLocalRecord";
}

QString takeHandOver()
{
    ZDrovSharedMemory block(HandOverKey);
    block.attachOrCreate(HandOverFallBackSize);
    return block.takeContent();
}

/// \a fields are those of a stored line, whose first is not part of the place.
void addCloudPlace(const QStringList &fields, ZLastRecordMgr::Record &record)
{
    // With "doc7|p42|Reports" the place is p42 and the folder Reports; "doc7" alone leaves the
    // record as it was, without empty values.
    if (fields.size() > 1)
        record.insert("recordPathId", fields[1]);
    if (fields.size() > 2)
        record.insert("recordFolderName", fields[2]);
}

bool usesDriveFolders()
{
    return zrt::product::isWin10ArdoDriveModeOn() && !isCloudFileOpenSaveDlgSupported();
}

} // namespace

ZLastRecordMgr::ZLastRecordMgr(QObject *parent)
    : QObject(parent)
{
}

ZLastRecordMgr::~ZLastRecordMgr() = default;

// The two parts are independent: the global records are restored even where the block cannot be
// opened, and the result tells of the block alone.
bool ZLastRecordMgr::initRecorders()
{
    loadGlobalRecords();
    m_handOverBlock = std::make_unique<ZDrovSharedMemory>(HandOverKey);
    return m_handOverBlock->attachOrCreate(ZSharedMemoryRecorder::BlockSize) != ZDrovSharedMemory::OpenResult::Failed;
}

int ZLastRecordMgr::suffixRule(const QString &suffix) const
{
    // A suffix's number is the index of its list, so moving a list changes the answers: "DOCX" and
    // "dot" give 0, "xlsm" 2, "ofd" 4, and "png" or no suffix NoRule.
    static const QList<QStringList> rules = {
        {"ardo", "ardot", "doc", "dot", "docx", "dotx", "docm", "dotm"},
        {"slyx", "slyt", "ppt", "pps", "pot", "pptx", "ppsx", "potx"},
        {"calq", "calqt", "xls", "xlt", "xlsx", "xlsm", "xltx", "xltm"},
        {"pdf"},
        {"ofd"},
    };
    for (int rule = 0; rule < rules.size(); ++rule) {
        if (rules[rule].contains(suffix, Qt::CaseInsensitive))
            return rule;
    }
    return NoRule;
}

void ZLastRecordMgr::loadGlobalRecords()
{
    const auto local = ZRegisterRecorder(ZRegisterRecorder::CommonStore).read();
    const auto cloud = ZRegisterRecorder(ZRegisterRecorder::CloudStore).read();
    restoreGlobalRecord(local.text);
    restoreGlobalRecord(cloud.text);
    // At equal times the local record wins. If the chosen kind was not restored, value() yields a
    // null entry and there is no current record.
    m_currentIsCloud = cloud.time > local.time;
    m_currentRecord = m_records.value(globalKey(m_currentIsCloud));
}

// Expects a UTF-8 line in Base64, its first field the record's type. Another type is dropped
// before the old entry is touched.
void ZLastRecordMgr::restoreGlobalRecord(const QString &text)
{
    const QString line = QString::fromUtf8(QByteArray::fromBase64(text.toLatin1()));
    const QStringList fields = line.split('|');
    const bool cloud = fields.first() == ZCloudRecord::TypeName;
    Record record;
    if (cloud)
        addCloudPlace(fields, record);
    else if (fields.first() == ZLocalRecord::TypeName)
        record.insert("recordPath", line.section('|', 1)); // A folder's name may hold the separator.
    else
        return;
    m_records.remove(globalKey(cloud));
    globalEntry(cloud)->fromMap(record);
}

// Creates the entry with its recorder at first use. The reference points into m_records: do not
// keep it across another insertion.
ZLastRecordMgr::Entry &ZLastRecordMgr::globalEntry(bool cloud)
{
    Entry &entry = m_records[globalKey(cloud)];
    if (!entry) {
        entry = cloud ? Entry(std::make_shared<ZCloudRecord>()) : std::make_shared<ZLocalRecord>();
        entry->setRecorder(std::make_unique<ZRegisterRecorder>(cloud ? ZRegisterRecorder::CloudStore
                                                                     : ZRegisterRecorder::CommonStore));
    }
    return entry;
}

// A suffix without a rule ends the call before the block is read. Taking the mark empties the
// block, so it serves one file.
void ZLastRecordMgr::updateLocalFileRecord(int mode, const QString &path, const QString &documentId,
                                           const Record &record)
{
    if (suffixRule(QFileInfo(path).suffix()) == NoRule)
        return;
    Record withPath = record;
    withPath.insert("filePath", path);
    if (mode == OpenedOnItsOwn)
        writeGlobalLocalRecord(withPath);
    else if (mode == OpenedFromDocument && takeDocumentMark(documentId))
        writeDocumentLocalRecord(documentId, withPath, true);
}

// The suffix comes from the record, as no path is given; without that key it is empty and nothing
// is written.
void ZLastRecordMgr::updateCloudFileRecord(int mode, const QString &documentId, const Record &record)
{
    if (suffixRule(record["suffix"]) == NoRule)
        return;
    Record withPlace = record;
    if (mode == OpenedOnItsOwn && cloudSettingsRecord(withPlace))
        writeGlobalCloudRecord(withPlace);
    else if (mode == OpenedFromDocument && readDocumentCloudRecord(documentId, withPlace))
        writeDocumentCloudRecord(documentId, withPlace, true);
}

template <typename Kind>
void ZLastRecordMgr::writeDocumentRecord(const QString &documentId, const Record &record, bool report)
{
    Entry &entry = m_records[documentId];
    // Has to be read before the entry is replaced below, which would hide that the document had a
    // placeholder until now.
    const bool wasEmpty = entry && entry->typeName() == ZEmptyRecord::TypeName;
    // An entry of the same kind is kept, so that update() works on what it held; a change from
    // local to cloud starts a new one.
    if (!entry || entry->typeName() != Kind::TypeName) {
        auto replacement = std::make_shared<Kind>();
        replacement->setRecorder(std::make_unique<ZSharedMemoryRecorder>(documentId));
        entry = replacement;
    }
    entry->update(record);
    if (!report)
        return;
    reportLocationUse(*entry, true, wasEmpty, record);
    // Both pointers share the entry with the hash, so it outlives clearRecord() until another
    // takes its place.
    m_lastDocumentRecord = m_currentRecord = entry;
}

void ZLastRecordMgr::writeDocumentLocalRecord(const QString &documentId, const Record &record, bool report)
{
    if (!documentId.isEmpty() && !record.isEmpty())
        writeDocumentRecord<ZLocalRecord>(documentId, record, report);
}

void ZLastRecordMgr::writeDocumentCloudRecord(const QString &documentId, const Record &record, bool report)
{
    if (!documentId.isEmpty() && !record.isEmpty())
        writeDocumentRecord<ZCloudRecord>(documentId, record, report);
}

// Its placeholder makes the document's first reported record count as a new file. A record that
// exists is not overwritten, and the current and last entries stay.
void ZLastRecordMgr::writeDocumentEmptyRecord(const QString &documentId)
{
    if (!documentId.isEmpty() && !m_records.contains(documentId))
        writeDocumentRecord<ZEmptyRecord>(documentId, {}, false);
}

void ZLastRecordMgr::clearRecord(const QString &documentId)
{
    m_records.remove(documentId);
}

void ZLastRecordMgr::writeGlobalLocalRecord(const Record &record)
{
    writeGlobalRecord(false, record);
}

void ZLastRecordMgr::writeGlobalCloudRecord(const Record &record)
{
    writeGlobalRecord(true, record);
}

void ZLastRecordMgr::writeGlobalRecord(bool cloud, const Record &record)
{
    if (record.isEmpty())
        return;
    const Entry entry = globalEntry(cloud);
    entry->update(record);
    reportLocationUse(*entry, false, false, {});
    m_currentRecord = entry;
    m_currentIsCloud = cloud;
}

void ZLastRecordMgr::publishCloudSettingsRecord(const QString &documentId)
{
    if (!m_handOverBlock || documentId.isEmpty())
        return;
    const zrt::ZArdoCloudSettings settings;
    m_handOverBlock->writeContent(
        QStringList{documentId, settings.value(CloudPlaceId).toString(), settings.value(CloudPlaceName).toString()}
            .join('|'));
}

bool ZLastRecordMgr::takeDocumentMark(const QString &documentId)
{
    // The id is tested first: an empty one is contained in any text, and the block would be
    // emptied for nothing.
    return !documentId.isEmpty() && takeHandOver().contains(documentId);
}

bool ZLastRecordMgr::readDocumentCloudRecord(const QString &documentId, Record &record)
{
    if (documentId.isEmpty())
        return false;
    const QStringList fields = takeHandOver().split('|');
    // Just the first field is compared, so a folder name that holds the id does not match. The
    // block has been emptied by now, whatever the outcome.
    if (!fields.first().contains(documentId))
        return false;
    addCloudPlace(fields, record);
    return true;
}

// Clearing both values keeps a later file from inheriting this place. The result is true even for
// empty values.
bool ZLastRecordMgr::cloudSettingsRecord(Record &record)
{
    zrt::ZArdoCloudSettings settings;
    record.insert("recordPathId", settings.value(CloudPlaceId).toString());
    record.insert("recordFolderName", settings.value(CloudPlaceName).toString());
    settings.setValue(CloudPlaceId, "");
    settings.setValue(CloudPlaceName, "");
    return true;
}

// Equal suffixes match even without a rule, as "TXT" and "txt" do; "doc" and "xlsx" have rules 0
// and 2 and do not. The test for NoRule keeps two different unknown suffixes from matching.
bool ZLastRecordMgr::isSameComponent(const Record &record) const
{
    const QString suffix = record["suffix"];
    const QString parentSuffix = record["parentSuffix"];
    if (!suffix.isEmpty() && suffix.compare(parentSuffix, Qt::CaseInsensitive) == 0)
        return true;
    return suffixRule(suffix) != NoRule && suffixRule(suffix) == suffixRule(parentSuffix);
}

void ZLastRecordMgr::reportLocationUse(const ZBaseRecord &entry, bool document, bool wasEmpty,
                                       const Record &record) const
{
    // A document that had a placeholder has no previous place of its own, so its entry is measured
    // against the global record of the current kind.
    const bool atDefault =
        wasEmpty ? entry.equals(m_records.value(globalKey(m_currentIsCloud)).get()) : entry.isSameAsPrevious();
    ZDcFields fields = {
        {"location_use", atDefault ? "use_default_location" : "not_default_location"},
        {"is_all_last_open", entry.equals(m_currentRecord.get()) ? "is_all_last_open" : "not_all_last_open"},
        {"status", isDriveLastRecordReadable() ? "all" : "onlywrite"},
    };
    if (document) {
        const char *component = isSameComponent(record) ? "is_component_match" : "not_component_match";
        const char *folder =
            entry.equals(m_lastDocumentRecord.get()) ? "is_last_component_dir" : "not_last_component_dir";
        fields.insert("is_component_match", wasEmpty ? "new_file" : component);
        fields.insert("is_last_component_dir", m_lastDocumentRecord ? folder : "first_component _open");
        fields.insert("is_open_file_in_tab_dir", !wasEmpty && entry.isAtOriginalLocation()
                                                     ? "is_open_file_in_tab_dir"
                                                     : "not_open_file_in_tab_dir");
    }
    dozovov::postEvent("cloud_records_written", fields);
}

bool isCloudFileOpenSaveDlgSupported()
{
    static const bool supported = zrt::zcmc::support("CloudFileOpenSaveDlg");
    return supported;
}

bool isSupportDriveLastRecordWrite()
{
    static const bool supported =
        usesDriveFolders() && zrt::product::getFuncSwitchState("isSupportArdoDriveLastRecordWrite", false);
    return supported;
}

bool isSupportDriveLastRecordRead()
{
    // Reading presupposes writing: with the write switch off, the read switch is not consulted.
    static const bool supported =
        isSupportDriveLastRecordWrite() && zrt::product::getFuncSwitchState("isSupportArdoDriveLastRecordRead", false);
    return supported;
}

bool isDriveLastRecordReadable()
{
    // Without drive folders the answer is yes; with them the read switch decides, and a no is
    // reported as "onlywrite".
    return !usesDriveFolders() || isSupportDriveLastRecordRead();
}
