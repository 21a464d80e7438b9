#include "zbackuprecord.h"

#include "dozovov/core/zfilesuffixes.h"
#include "dozovov/core/zxloggerlite.h"
#include "os/namedmutex.h"
#include "os/paths.h"
#include "os/process.h"
#include "os/savefile.h"
#include "zrt/dirs.h"
#include "zrt/product.h"
#include "zrt/zbackupcenterhelper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

using zrt::path::fromNSHomePath;
using zrt::path::toNSHomePath;

namespace ZBackupRecord {

const QString What = QStringLiteral("the list of your documents' backups");

namespace {

constexpr int ListDepth = 2, EntryDepth = 3;

// The names that the applications give their new documents, with a number after them.
struct UntitledName
{
    const char *appName;
    const char *name;
};

const UntitledName UntitledNames[] = {
    {"ardo", QT_TRANSLATE_NOOP("Component", "Document%1")},
    {"calq", QT_TRANSLATE_NOOP("Component", "Workbook%1")},
    {"slyd", QT_TRANSLATE_NOOP("Component", "Presentation%1")},
};

bool isUntitledNameOf(const QString &appName, const QString &document)
{
    for (const UntitledName &untitled : UntitledNames) {
        if (appName != QLatin1String(untitled.appName))
            continue;
        for (const QString &name :
             {QString::fromLatin1(untitled.name), QCoreApplication::translate("Component", untitled.name)}) {
            QStringList parts = name.split(QStringLiteral("%1"));
            for (QString &part : parts)
                part = QRegularExpression::escape(part);
            const QRegularExpression pattern("\\A" + parts.join(QStringLiteral("[0-9]+")) + "\\z");
            if (pattern.match(document).hasMatch())
                return true;
        }
    }
    return false;
}

// The application that opens a suffix: the first that lists it, as the shell chooses.
QString applicationOfSuffix(const QString &suffix)
{
    using namespace ZFileSuffixes;
    for (const Application &application : {Writer, Presentation, Spreadsheet, Pdf}) {
        if (QString::fromLatin1(application.suffixes).split(' ').contains(suffix, Qt::CaseInsensitive))
            return QString::fromLatin1(application.name) == QLatin1String("pdf")
                       ? zrt::componentTypeName(zrt::ComponentPdf)
                       : QString::fromLatin1(application.name);
    }
    return {};
}

// The document that a backup was made of, when the note beside it or its name tells it for certain: the id in a
// backup's name is the digest of its document.
QString documentOf(const QString &backup, const ZBackupCenterHelper::BKFileInfo_tag &info)
{
    QString document = ZBackupCenterHelper::getPdfOriginalFilePath(backup);
    if (document.isEmpty())
        document = info.suffix.isEmpty() ? info.baseName : info.baseName + u'.' + info.suffix;
    ZBackupCenterHelper::BKFileInfo_tag made;
    if (!ZBackupCenterHelper::decodeBackupFileName(ZBackupCenterHelper::encodeBackupFileName(document, info.backupTime),
                                                   made)
        || made.documentId != info.documentId)
        return {};
    return document;
}

bool isOfApplication(const QString &appName, const QString &document)
{
    if (!QDir::isAbsolutePath(document))
        return isUntitledNameOf(appName, document);
    return applicationOfSuffix(QFileInfo(document).suffix()) == appName;
}

QStringList backupFolders()
{
    QStringList folders{ZBackupCenterHelper::backupPath()};
    if (QFileInfo(ZBackupCenterHelper::defaultBackupPath()) != QFileInfo(folders.first()))
        folders << ZBackupCenterHelper::defaultBackupPath();
    return folders;
}

// The backups move with the folder when the user chooses another one, and a list keeps the old place.
QString located(const QString &backup)
{
    if (backup.isEmpty())
        return {};
    for (const QString &path :
         {backup, QString(ZBackupCenterHelper::backupPath() + u'/' + QFileInfo(backup).fileName())}) {
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

bool isFound(const QString &backup)
{
    return !located(backup).isEmpty();
}

// The application whose list \a path is, by its name "rcvr_<app>.ini".
QString applicationOfList(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const QString prefix = QStringLiteral("rcvr_"), suffix = QStringLiteral(".ini");
    return name.startsWith(prefix) && name.endsWith(suffix)
               ? name.mid(prefix.size(), name.size() - prefix.size() - suffix.size())
               : QString();
}

// A backup whose writer went before it listed it takes the place that the writer would have given it: that of its
// document, where the list names an older one of the same run or a crash's, which is then listed apart as a new
// document of its own; or, while another running shell's backup holds that place, apart as a new document itself.
void settle(const QString &appName, Reading &reading, const Pending &pending)
{
    const QString backup = located(pending.backup);
    // Never written, or not to its end: what the list names is the newest backup there is.
    if (backup.isEmpty() || QFileInfo(backup).size() != pending.size)
        return;
    Entries &entries = reading.entries;
    Owners &owners = reading.owners;
    const auto entry = entries.constFind(pending.document);
    if (entry != entries.cend() && namesBackup(*entry, pending.backup))
        return;
    // An application without names for new documents keeps no second backup of a document, as its writer would not.
    const auto listApart = [&](const QString &listed, const std::optional<Owner> &owner) {
        const QString name = freeNewDocumentName(appName, untitledNameOf(appName), entries);
        if (name.isEmpty())
            return;
        entries.insert(name, listed);
        if (owner)
            owners.insert(name, *owner);
    };
    const auto place = [&] {
        entries.insert(pending.document, pending.backup);
        owners.insert(pending.document, pending.owner);
    };
    if (entry == entries.cend())
        return place();
    const auto owner = owners.constFind(pending.document);
    const std::optional<Owner> listedOwner = owner == owners.cend() ? std::nullopt : std::optional<Owner>(*owner);
    if (listedOwner && *listedOwner != pending.owner && listedOwner->isAlive()) {
        listApart(pending.backup, pending.owner);
        return;
    }
    const QString listed = located(*entry);
    if (listedOwner == pending.owner) {
        // The backup that the list named as this one was announced is older, whatever the clock said since; one of the
        // run's own that was listed after it, as by another process of the run, holds all of this one, but only while
        // its file is there: otherwise this one is the newest text left. Only where the announcement does not tell are
        // the times in the names compared.
        if (pending.replaces) {
            if (listed.isEmpty() || (!pending.replaces->isEmpty() && namesBackup(*entry, *pending.replaces)))
                place();
            return;
        }
        if (!listed.isEmpty() && ZBackupCenterHelper::backupTime(listed) > ZBackupCenterHelper::backupTime(backup))
            return;
        return place();
    }
    // Another run's changes, which nobody has been offered yet.
    if (!listed.isEmpty())
        listApart(*entry, listedOwner);
    place();
}

} // namespace

bool Owner::isAlive() const
{
    return pid > 0 && !program.isEmpty() && os::isProcessAlive(pid) && os::processName(pid) == program;
}

Owner Owner::process(qint64 pid)
{
    return {pid, os::processName(pid)};
}

QStringList applications()
{
    return {"ardo", "slyd", "calq", zrt::componentTypeName(zrt::ComponentPdf)};
}

QString pathOf(const QString &appName)
{
    return QString("%1/rcvr_%2.ini").arg(ZBackupCenterHelper::defaultBackupPath(), appName);
}

bool namesBackup(const QString &listed, const QString &backup)
{
    return !backup.isEmpty() && !listed.isEmpty()
           && (listed == backup || QFileInfo(listed).fileName() == QFileInfo(backup).fileName());
}

QString untitledNameOf(const QString &appName)
{
    for (const UntitledName &untitled : UntitledNames) {
        if (appName == QLatin1String(untitled.appName))
            return QCoreApplication::translate("Component", untitled.name);
    }
    return {};
}

QString freeNewDocumentName(const QString &appName, const QString &untitledName, const Entries &entries)
{
    if (untitledName.isEmpty())
        return {};
    for (int number = 1;; ++number) {
        const QString name = untitledName.arg(number);
        if (entries.contains(name))
            continue;
        // As the documents of the processes claim their names.
        os::NamedMutex claim(QStringLiteral("zdocument/%1/%2").arg(appName, name));
        if (!claim.isValid() || claim.tryLock())
            return name;
    }
}

Reading read(const QString &path)
{
    Reading reading;
    const os::UserFileContents contents = os::readUserFile(path);
    reading.state = contents.state;
    reading.unreadable = contents.unreadable;
    reading.identity = contents.identity;
    if (contents.state != os::UserFileState::Opened)
        return reading;

    // The root's name is the writer's own: only a list that is no XML, or stops short, is damaged.
    bool listSeen = false, inList = false, pendingSeen = false, inPending = false;
    int depth = 0;
    PendingBackups announced;
    QXmlStreamReader xml(contents.bytes);
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (depth == ListDepth && !listSeen && xml.qualifiedName() == QLatin1String("files")) {
                listSeen = inList = true;
            } else if (depth == ListDepth && !pendingSeen && xml.qualifiedName() == QLatin1String("pending")) {
                pendingSeen = inPending = true;
            } else if (depth == EntryDepth && inPending && xml.qualifiedName() == QLatin1String("file")) {
                const QXmlStreamAttributes attributes = xml.attributes();
                Pending pending{fromNSHomePath(attributes.value(QLatin1String("id")).toString()),
                                fromNSHomePath(attributes.value(QLatin1String("backup")).toString()),
                                {attributes.value(QLatin1String("pid")).toLongLong(),
                                 attributes.value(QLatin1String("program")).toString()},
                                {attributes.value(QLatin1String("writer")).toLongLong(),
                                 attributes.value(QLatin1String("writerProgram")).toString()},
                                attributes.value(QLatin1String("size")).toLongLong(),
                                std::nullopt};
                if (attributes.hasAttribute(QLatin1String("replaces")))
                    pending.replaces = fromNSHomePath(attributes.value(QLatin1String("replaces")).toString());
                if (!pending.document.isEmpty() && !pending.backup.isEmpty())
                    announced << pending;
            } else if (depth == EntryDepth && inList && xml.qualifiedName() == QLatin1String("file")) {
                const QXmlStreamAttributes attributes = xml.attributes();
                const QString document = fromNSHomePath(attributes.value(QLatin1String("id")).toString());
                if (!document.isEmpty() && !reading.entries.contains(document)) {
                    reading.entries.insert(document,
                                           fromNSHomePath(attributes.value(QLatin1String("backup")).toString()));
                    const Owner owner{attributes.value(QLatin1String("pid")).toLongLong(),
                                      attributes.value(QLatin1String("program")).toString()};
                    if (owner.pid > 0 && !owner.program.isEmpty())
                        reading.owners.insert(document, owner);
                }
            }
            break;
        case QXmlStreamReader::EndElement:
            if (depth-- == ListDepth)
                inList = inPending = false;
            break;
        default:
            break;
        }
    }
    if (xml.hasError())
        reading.damage = QStringLiteral("%1 at line %2").arg(xml.errorString()).arg(xml.lineNumber());
    const QString appName = applicationOfList(path);
    for (const Pending &pending : announced) {
        if (pending.writer.isAlive()) {
            reading.pending << pending;
        } else {
            reading.settled = true;
            settle(appName, reading, pending);
        }
    }
    return reading;
}

Entries unlistedBackups(const QString &appName, const QSet<QString> &listed)
{
    struct Found
    {
        QString backup;
        QDateTime written;
    };
    QMap<QString, Found> newest;
    for (const QString &folder : backupFolders()) {
        // A document process writes its backups as files of their own; a link may lead anywhere.
        for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files | QDir::NoSymLinks)) {
            ZBackupCenterHelper::BKFileInfo_tag info;
            if (listed.contains(file.fileName()) || !ZBackupCenterHelper::decodeBackupFileName(file.filePath(), info))
                continue;
            const QString document = documentOf(file.filePath(), info);
            if (document.isEmpty() || !isOfApplication(appName, document))
                continue;
            const QDateTime written = file.lastModified();
            if (const QFileInfo saved(document); saved.isAbsolute() && saved.exists() && saved.lastModified() > written)
                continue;
            const auto known = newest.constFind(document);
            if (known == newest.cend() || known->written < written)
                newest.insert(document, {file.filePath(), written});
        }
    }
    Entries entries;
    for (auto found = newest.cbegin(); found != newest.cend(); ++found)
        entries.insert(found.key(), found->backup);
    return entries;
}

std::optional<Entries> mend(const QString &appName, const QString &path, const Reading &damaged)
{
    // Each time, a writer that went on without the lock has put another list in place meanwhile.
    constexpr int MostAttempts = 5;
    // It is kept whole, with the backups that it names, before anything is written in its place; and it stays in its
    // place until the new list takes it, so that a kill in between leaves it there to be mended again.
    const os::DamagedFile kept =
        os::setAsideDamaged(path, What, damaged.damage, damaged.identity, os::SetAside::KeepInPlace);
    // One that stays where it is reaches the log through the process's listener, which names it to the user.
    if (!kept.keptAs.isEmpty())
        ZxLoggerLite::writeWarning(QStringLiteral("ZBackupRecord"), kept.notice);
    if (kept.keptAs.isEmpty() && os::identityOf(path) == damaged.identity)
        return std::nullopt;

    for (int attempt = 0; attempt < MostAttempts; ++attempt) {
        // Another process may have put a new list in its place meanwhile.
        Reading now;
        if (const os::FileIdentity identity = os::identityOf(path); identity == damaged.identity) {
            now.state = os::UserFileState::Missing;
            now.identity = identity;
        } else {
            now = read(path);
            if (now.state == os::UserFileState::Unreadable || now.isDamaged())
                return std::nullopt;
        }

        Entries entries = now.entries;
        Owners owners = now.owners;
        PendingBackups pending = now.pending;
        for (auto entry = damaged.entries.cbegin(); entry != damaged.entries.cend(); ++entry) {
            if (!entries.contains(entry.key())) {
                entries.insert(entry.key(), entry.value());
                if (damaged.owners.contains(entry.key()))
                    owners.insert(entry.key(), damaged.owners.value(entry.key()));
            }
        }
        for (const Pending &backup : damaged.pending) {
            if (!pending.contains(backup))
                pending << backup;
        }
        QSet<QString> listed;
        for (const Pending &backup : pending)
            listed << QFileInfo(backup.backup).fileName();
        for (const QString &application : applications()) {
            const Entries named = application == appName ? entries : read(pathOf(application)).entries;
            for (const QString &backup : named)
                listed << QFileInfo(backup).fileName();
        }
        const Entries unlisted = unlistedBackups(appName, listed);
        for (auto entry = unlisted.cbegin(); entry != unlisted.cend(); ++entry) {
            if (!entries.contains(entry.key()) || !isFound(entries.value(entry.key()))) {
                entries.insert(entry.key(), entry.value());
                owners.remove(entry.key());
            }
        }
        if (now.identity != damaged.identity && entries == now.entries && owners == now.owners
            && pending == now.pending)
            return entries;
        switch (storeOver(path, entries, owners, pending, now.identity)) {
        case Stored::Written:
            return entries;
        case Stored::Failed:
            return std::nullopt;
        case Stored::Replaced:
            break;
        }
    }
    return std::nullopt;
}

namespace {

Stored writeList(const QString &path, const Entries &entries, const Owners &owners, const PendingBackups &pending,
                 const std::optional<os::FileIdentity> &readAs, QString *error = nullptr)
{
    const auto failed = [error](const QString &why) {
        if (error)
            *error = why;
        return Stored::Failed;
    };
    const auto replaced = [&] { return readAs && os::identityOf(path) != *readAs; };
    const os::WriteTarget target = os::writeTargetOf(path);
    if (!target)
        return failed(target.refusal);
    // Through a link an empty list is written, not removed: the link would lead nowhere, and nothing would be
    // recorded through it again.
    if (entries.isEmpty() && pending.isEmpty() && !target.throughLink) {
        if (replaced())
            return Stored::Replaced;
        if (QFile remove(target.path); remove.exists() && !remove.remove())
            return failed(remove.errorString());
        return Stored::Written;
    }

    QByteArray content;
    QXmlStreamWriter xml(&content);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement("recover");
    xml.writeStartElement("files");
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
        xml.writeEmptyElement("file");
        xml.writeAttribute("id", toNSHomePath(entry.key()));
        xml.writeAttribute("backup", toNSHomePath(entry.value()));
        if (const auto owner = owners.constFind(entry.key()); owner != owners.cend() && owner->pid > 0) {
            xml.writeAttribute("pid", QString::number(owner->pid));
            xml.writeAttribute("program", owner->program);
        }
    }
    xml.writeEndElement();
    // After the list that older versions read, which they keep without it.
    if (!pending.isEmpty()) {
        xml.writeStartElement("pending");
        for (const Pending &backup : pending) {
            xml.writeEmptyElement("file");
            xml.writeAttribute("id", toNSHomePath(backup.document));
            xml.writeAttribute("backup", toNSHomePath(backup.backup));
            xml.writeAttribute("pid", QString::number(backup.owner.pid));
            xml.writeAttribute("program", backup.owner.program);
            xml.writeAttribute("writer", QString::number(backup.writer.pid));
            xml.writeAttribute("writerProgram", backup.writer.program);
            xml.writeAttribute("size", QString::number(backup.size));
            if (backup.replaces)
                xml.writeAttribute("replaces", toNSHomePath(*backup.replaces));
        }
    }
    xml.writeEndDocument();

    // The backups are named after their documents. The folder where a link leads is the user's own, as it is.
    if (!os::makePrivateDir(QFileInfo(path).path()))
        return failed(QStringLiteral("The folder %1 cannot be created").arg(QFileInfo(path).path()));
    QSaveFile file(target.path);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)
        || file.write(content) != content.size())
        return failed(file.errorString());
    // Looked at last, so that little time is left for another writer before the list takes its place.
    if (replaced()) {
        file.cancelWriting();
        file.commit();
        return Stored::Replaced;
    }
    return os::commitSaveFile(file) ? Stored::Written : failed(file.errorString());
}

} // namespace

bool store(const QString &path, const Entries &entries, const Owners &owners, const PendingBackups &pending)
{
    return writeList(path, entries, owners, pending, std::nullopt) == Stored::Written;
}

Stored storeOver(const QString &path, const Entries &entries, const Owners &owners, const PendingBackups &pending,
                 const os::FileIdentity &readAs, QString *error)
{
    return writeList(path, entries, owners, pending, readAs, error);
}

} // namespace ZBackupRecord
