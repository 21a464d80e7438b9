#include "zdrovsandboxstate.h"

#include "dozovov/core/zxloggerlite.h"
#include "os/network.h"
#include "os/paths.h"
#include "os/savefile.h"
#include "os/userfile.h"
#include "util/system/aescbc.h"
#include "zrt/dirs.h"
#include "zrt/settings.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <limits>
#include <optional>

namespace {

struct FlagField
{
    int key;
    bool defaultValue;
};

// In the order in which the record lists them.
constexpr FlagField FlagFields[] = {{0, true},   {1, false},  {2, true},   {27, false}, {3, false},  {4, false},
                                    {13, false}, {12, false}, {11, false}, {9, true},   {18, false}, {19, false},
                                    {16, false}, {17, false}, {23, false}, {24, false}, {25, false}, {26, true}};
constexpr int NumberFields[] = {5, 6, 7, 8};
// The one number of 64 bits; the others have 32.
constexpr int WideNumberField = 7;
constexpr int ListFields[] = {20, 21, 22};
constexpr int ComponentsField = 20;
const QStringList DefaultComponents = {"ardo", "slyd", "calq", "pdf", "ofd", "ardooffice"};

const QString MachineSettingsGroup = QStringLiteral("sandbox");
const QString KeySetting = QStringLiteral("StateKey");
const QString VectorSetting = QStringLiteral("StateIV");

bool isFlag(int key)
{
    return std::any_of(std::begin(FlagFields), std::end(FlagFields),
                       [key](const FlagField &f) { return f.key == key; });
}

template <typename Keys>
bool isIn(const Keys &keys, int key)
{
    return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

// As the C library's decimal conversion reads it: leading blanks, a sign, digits, whatever follows ignored. Nothing
// when no digit comes or the number lies outside the range.
std::optional<qint64> leadingInteger(const QString &text, qint64 lowest, qint64 highest)
{
    int at = 0;
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    const bool negative = at < text.size() && text.at(at) == u'-';
    if (at < text.size() && (text.at(at) == u'-' || text.at(at) == u'+'))
        ++at;
    const int digits = at;
    // The magnitude, which for the lowest number is one more than the highest.
    const quint64 limit = negative ? quint64(-(lowest + 1)) + 1 : quint64(highest);
    quint64 magnitude = 0;
    for (; at < text.size() && text.at(at) >= u'0' && text.at(at) <= u'9'; ++at) {
        const unsigned digit = text.at(at).unicode() - u'0';
        if (magnitude > (limit - digit) / 10)
            return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    if (at == digits)
        return std::nullopt;
    if (!negative)
        return qint64(magnitude);
    return magnitude == 0 ? 0 : -qint64(magnitude - 1) - 1;
}

std::optional<qint64> leadingInteger(const QString &text, bool wide)
{
    return wide ? leadingInteger(text, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max())
                : leadingInteger(text, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
}

struct Cipher
{
    QByteArray key;
    QByteArray vector;
};

Cipher machineCipher()
{
    zrt::ZCommonSettings settings(QSettings::SystemScope);
    settings.beginGroup(MachineSettingsGroup);
    return {settings.value(KeySetting).toString().toUtf8(), settings.value(VectorSetting).toString().toUtf8()};
}

} // namespace

ZDrovSandboxState::ZDrovSandboxState()
{
    for (const FlagField &field : FlagFields)
        flags.insert(field.key, field.defaultValue);
    for (const int key : NumberFields)
        numbers.insert(key, 0);
    for (const int key : ListFields)
        lists.insert(key, key == ComponentsField ? DefaultComponents : QStringList());
}

QString ZDrovSandboxState::toText(const QString &machineTag) const
{
    QString text = machineTag + u';';
    for (const FlagField &field : FlagFields)
        text += QStringLiteral("%1=%2;").arg(field.key).arg(flags.value(field.key) ? "true" : "false");
    for (const int key : NumberFields)
        text += QStringLiteral("%1=%2;").arg(key).arg(numbers.value(key));
    for (const int key : ListFields) {
        text += QString::number(key) + u'=';
        for (const QString &element : lists.value(key))
            text += element + u',';
        text += u';';
    }
    return text;
}

void ZDrovSandboxState::readRecords(const QStringList &records)
{
    for (const QString &record : records) {
        const int equals = record.indexOf(u'=');
        const QString keyText = equals < 0 ? record : record.left(equals);
        const QString value = equals < 0 ? record : record.mid(equals + 1);
        const std::optional<qint64> key = leadingInteger(keyText, false);
        if (!key)
            continue;
        const int field = int(*key);
        if (isFlag(field)) {
            flags[field] = value == QLatin1String("true");
        } else if (isIn(ListFields, field)) {
            lists[field] = value.split(u',', Qt::SkipEmptyParts);
        } else if (isIn(NumberFields, field)) {
            if (const std::optional<qint64> number = leadingInteger(value, field == WideNumberField))
                numbers[field] = *number;
        }
    }
}

QString sandboxStatePath()
{
    const QString base = zrt::dirs::appData();
    if (base.isEmpty())
        return {};
    // The suite's data folder itself may not exist yet on a new account. Only a folder of the suite's own holds the
    // file: a link in its place, which may lead to a folder of the user's, is left as it is and named.
    const QString folder = base + QStringLiteral("/sandbox");
    if (!os::isPrivateDir(folder) && !os::makePrivateDir(folder))
        return {};
    return folder + QStringLiteral("/state");
}

ZDrovSandboxState readSandboxState()
{
    ZDrovSandboxState state;
    const QString path = sandboxStatePath();
    QFile file;
    if (path.isEmpty() || os::openUserFile(file, path) != os::UserFileState::Opened)
        return state;
    const Cipher cipher = machineCipher();
    const QString text = QString::fromUtf8(decryptAesCbc(cipher.key, cipher.vector, file.readAll()));
    const QStringList records = text.split(u';');
    const QString storedTag = records.first();
    const QStringList machineTags = os::hardwareAddresses();
    const bool sameMachine = storedTag.isEmpty() ? machineTags.isEmpty() : machineTags.contains(storedTag);
    if (!sameMachine)
        return state;
    state.readRecords(records.mid(1));
    return state;
}

bool writeSandboxState(const ZDrovSandboxState &state)
{
    const QString path = sandboxStatePath();
    if (path.isEmpty())
        return false;
    const Cipher cipher = machineCipher();
    const QByteArray bytes =
        encryptAesCbc(cipher.key, cipher.vector, state.toText(os::hardwareAddresses().value(0)).toUtf8());
    // A link in the file's place is written through only to a state, or to an empty file: whatever else it leads to is
    // a file of the user's.
    const os::WriteTarget target = os::writeTargetOf(path);
    if (!target)
        return false;
    if (target.throughLink) {
        const os::UserFileContents kept = os::readUserFile(path);
        if (kept.state != os::UserFileState::Opened
            || (!kept.bytes.isEmpty() && !decryptAesCbc(cipher.key, cipher.vector, kept.bytes).contains(';'))) {
            ZxLoggerLite::writeWarning(QStringLiteral("ZDrovSandboxState"),
                                       QStringLiteral("%1 is a link to %2, which holds no sandbox state; it is left "
                                                      "as it is")
                                           .arg(path, target.path));
            return false;
        }
    }
    QSaveFile file(target.path);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()
           && os::commitSaveFile(file);
}
