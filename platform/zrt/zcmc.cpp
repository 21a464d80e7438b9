#include "zcmc.h"

#include "os/damagedfile.h"
#include "os/paths.h"
#include "os/userfile.h"
#include "zrt/dirs.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QReadWriteLock>

#include <cerrno>
#include <cstring>

namespace zrt {
namespace {

// A switch written as a plain value keeps it under one of these attributes. Strings, so that a look-up makes none.
const QString StateAttribute = QStringLiteral("support");
const QString ValueAttribute = QStringLiteral("value");

const QLatin1String FileName("/switches.json");

char16_t asciiLower(char16_t unit)
{
    return unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit;
}

bool isAscii(const QString &text)
{
    for (const QChar unit : text)
        if (unit.unicode() >= 0x80)
            return false;
    return true;
}

// Names in ASCII are equal without case; any other only as it stands. QString::toLower() leaves the unit after a lone
// high surrogate as it is, so that a name lower-cased may still hold an ASCII capital, and such a name must not match
// one with that letter in the other case.
bool sameIgnoringAsciiCase(const QString &left, const QString &right)
{
    if (left.size() != right.size())
        return false;
    const QChar *const a = left.constData();
    const QChar *const b = right.constData();
    bool folded = false;
    bool beyondAscii = false;
    for (int i = 0; i < left.size(); ++i) {
        const char16_t unit = a[i].unicode();
        if (unit == b[i].unicode())
            beyondAscii = beyondAscii || unit >= 0x80;
        else if (asciiLower(unit) == asciiLower(b[i].unicode()))
            folded = true;
        else
            return false;
    }
    return !(folded && beyondAscii);
}

uint hashIgnoringAsciiCase(const QString &text, uint seed)
{
    const bool fold = isAscii(text);
    uint hash = seed ^ uint(text.size());
    for (const QChar unit : text)
        hash = hash * 31 + (fold ? asciiLower(unit.unicode()) : unit.unicode());
    return hash;
}

// The merged switch files.
class Switches
{
public:
    struct Verdict
    {
        bool shippedValid = false;
        bool userValid = false;
        QString userError;
        // What became of the last damaged user's file that this process found.
        QString userNotice;
    };

    static Switches &instance()
    {
        // Never destroyed: static destructors and late threads still ask.
        static auto *switches = new Switches;
        return *switches;
    }

    QVariant attribute(const QString &name, const QString &key) const
    {
        // The table holds its names lower-cased; names in ASCII, as nearly all are, are matched as they are, without
        // case, and any other is lower-cased as the table's were, so that both find the same.
        const bool plain = isAscii(name) && isAscii(key);
        const Key probe = plain ? Key{name, key} : keyOf(name, key);
        QReadLocker locker(&m_lock);
        return m_attributes.value(probe);
    }

    QStringList values(const QString &name) const
    {
        const QString lowered = name.toLower();
        QStringList found;
        QReadLocker locker(&m_lock);
        for (auto attribute = m_attributes.begin(); attribute != m_attributes.end(); ++attribute) {
            if (attribute.key().name == lowered && attribute.value().type() == QVariant::String)
                found.append(attribute.value().toString());
        }
        return found;
    }

    Verdict verdict() const
    {
        QReadLocker locker(&m_lock);
        return m_verdict;
    }

    void load()
    {
        QWriteLocker locker(&m_lock);
        m_attributes.clear();
        // A file set aside earlier in the run is still news for whoever asks later.
        m_verdict = {false, false, {}, m_verdict.userNotice};
        m_userStamp = stampOf(zcmc::userFilePath());
        m_verdict.shippedValid = merge(zcmc::shippedFilePath(), false).isEmpty();
        os::FileIdentity damaged;
        QString unreadable;
        m_verdict.userError = merge(zcmc::userFilePath(), true, &damaged, &unreadable);
        // One that cannot be read at all stays where it is, unused: the user hears once why, and again after it
        // could be read in between.
        if (unreadable != m_toldUnreadable && !unreadable.isEmpty())
            os::announceUnreadable(zcmc::userFilePath(), QStringLiteral("your switches file"), unreadable);
        m_toldUnreadable = unreadable;
        // The user's own file is kept for them to mend, and out of the way of the service, which writes its addresses
        // into it.
        if (!damaged.isEmpty()) {
            m_verdict.userNotice = os::setAsideDamaged(zcmc::userFilePath(), QStringLiteral("your switches file"),
                                                       m_verdict.userError, damaged)
                                       .notice;
            // Whatever is at the path now has not been read: a file that another process, such as the service
            // recording its pages, has put there meanwhile is read at the next follow(). One that stays damaged where
            // it was is not read again.
            if (os::identityOf(zcmc::userFilePath()) != damaged)
                m_userStamp = {};
        }
        m_verdict.userValid = m_verdict.userError.isEmpty();
    }

    // Reads both files again when the user's file has been written since they were read.
    void follow()
    {
        const Stamp now = stampOf(zcmc::userFilePath());
        {
            QReadLocker locker(&m_lock);
            if (now == m_userStamp)
                return;
        }
        load();
    }

private:
    // What tells one version of a file from the next: a file is replaced whole, and never twice in a millisecond.
    struct Stamp
    {
        bool exists = false;
        qint64 size = 0;
        qint64 modified = 0;

        friend bool operator==(const Stamp &left, const Stamp &right)
        {
            return left.exists == right.exists && left.size == right.size && left.modified == right.modified;
        }
    };

    static Stamp stampOf(const QString &path)
    {
        const QFileInfo file(path);
        if (!file.exists())
            return {};
        return {true, file.size(), file.lastModified().toMSecsSinceEpoch()};
    }

    // A switch's name and the name of one of its attributes. Equal and hashed alike without regard to the case of
    // their letters where they are in ASCII; any other is compared as it stands.
    struct Key
    {
        QString name;
        QString key;

        friend bool operator==(const Key &left, const Key &right)
        {
            return sameIgnoringAsciiCase(left.name, right.name) && sameIgnoringAsciiCase(left.key, right.key);
        }
        friend uint qHash(const Key &key, uint seed)
        {
            return hashIgnoringAsciiCase(key.key, hashIgnoringAsciiCase(key.name, seed));
        }
    };

    Switches() { load(); }

    static Key keyOf(const QString &name, const QString &key) { return {name.toLower(), key.toLower()}; }

    // Returns what is wrong with the file; a damaged file contributes nothing, and *damaged is the file that was read
    // then, while *unreadable says why one that is there cannot be read at all. The user may have none.
    QString merge(const QString &path, bool mayBeMissing, os::FileIdentity *damaged = nullptr,
                  QString *unreadable = nullptr)
    {
        const os::UserFileContents file = os::readUserFile(path);
        if (file.state == os::UserFileState::Missing)
            return mayBeMissing ? QString() : QString::fromLocal8Bit(std::strerror(ENOENT));
        if (file.state == os::UserFileState::Unreadable) {
            if (unreadable)
                *unreadable = file.unreadable;
            return file.unreadable;
        }
        const os::FileIdentity identity = file.identity;
        const QByteArray &content = file.bytes;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(content, &error);
        QString problem;
        if (error.error != QJsonParseError::NoError)
            problem = QStringLiteral("%1 at byte %2").arg(error.errorString()).arg(error.offset);
        else if (!document.isObject())
            problem = QStringLiteral("not a JSON object");
        if (!problem.isEmpty()) {
            if (damaged)
                *damaged = identity;
            return problem;
        }

        const QJsonObject items = document.object();
        for (auto item = items.begin(); item != items.end(); ++item)
            mergeItem(item.key(), item.value());
        return {};
    }

    void mergeItem(const QString &name, const QJsonValue &item)
    {
        if (!item.isObject()) {
            m_attributes.insert(keyOf(name, item.isBool() ? StateAttribute : ValueAttribute), item.toVariant());
            return;
        }
        const QJsonObject attributes = item.toObject();
        for (auto attribute = attributes.begin(); attribute != attributes.end(); ++attribute)
            m_attributes.insert(keyOf(name, attribute.key()), attribute.value().toVariant());
    }

    mutable QReadWriteLock m_lock;
    QHash<Key, QVariant> m_attributes;
    Verdict m_verdict;
    Stamp m_userStamp;
    QString m_toldUnreadable;
};

QVariant findAttribute(const QString &name, const QString &key, bool *found)
{
    const QVariant value = Switches::instance().attribute(name, key);
    if (found)
        *found = !value.isNull();
    return value;
}

} // namespace

namespace zcmc {

bool support(const QString &name)
{
    return boolValue(name, StateAttribute);
}

bool enable(const QString &name)
{
    return support(name);
}

bool boolValue(const QString &group, const QString &key, bool *found)
{
    return findAttribute(group, key, found).toBool();
}

int intValue(const QString &group, const QString &key, bool *found)
{
    return findAttribute(group, key, nullptr).toInt(found);
}

QStringList values(const QString &group)
{
    return Switches::instance().values(group);
}

QString value(const QString &group, const QString &key, bool *found)
{
    return findAttribute(group, key, found).toString();
}

void getConfigValid(bool *productValid, bool *oemValid, bool *backupUsed, char *details, int detailsSize)
{
    const Switches::Verdict verdict = Switches::instance().verdict();
    if (productValid)
        *productValid = verdict.shippedValid;
    if (oemValid)
        *oemValid = verdict.userValid;
    if (backupUsed)
        *backupUsed = false;
    if (details && detailsSize > 0) {
        const QJsonObject object{{"result", verdict.userValid ? "valid" : "invalid"}, {"error", verdict.userError}};
        qstrncpy(details, QJsonDocument(object).toJson(QJsonDocument::Compact).constData(), uint(detailsSize));
    }
}

QString shippedFilePath()
{
    return dirs::frameworks(QStringLiteral("config")) + FileName;
}

QString userFilePath()
{
    return os::configDir() + FileName;
}

QString damagedUserFileNotice()
{
    return Switches::instance().verdict().userNotice;
}

void reload()
{
    Switches::instance().load();
}

void follow()
{
    Switches::instance().follow();
}

} // namespace zcmc

QVariant configs::getValue(const QString &path, int)
{
    const QString group = path.section('/', 0, 0);
    const QString key = path.section('/', 1);
    const Switches &switches = Switches::instance();
    if (group.compare(QLatin1String("Support"), Qt::CaseInsensitive) != 0)
        return switches.attribute(group, key);
    const QVariant state = switches.attribute(key, StateAttribute);
    return state.isNull() ? switches.attribute(key, ValueAttribute) : state;
}

} // namespace zrt
