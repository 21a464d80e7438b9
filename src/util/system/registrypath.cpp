#include "registrypath.h"

#include <QRegularExpression>

namespace {

constexpr QChar Separator = u'\\';

QString commonValuePath(const char *valueName)
{
    return QStringLiteral(R"(HKEY_CURRENT_USER\Software\Tolvane\Rizoze\6.0\Common\)") + valueName;
}

} // namespace

std::optional<QString> regQueryValue(const os::Registry &root, const QString &subKey, const QString &valueName)
{
    os::Registry key = root;
    key.beginGroup(subKey);
    const QVariant value = key.value(valueName);
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

std::optional<QString> regQueryValueByPath(const QString &path)
{
    QString subKey = path;
    const std::optional<os::Registry> root = regParseRootKey(subKey);
    const QString valueName = regSplitValueName(subKey);
    return root ? regQueryValue(*root, subKey, valueName) : std::nullopt;
}

std::optional<os::Registry> regParseRootKey(QString &path)
{
    const QString rootName = path.contains(Separator) ? path.section(Separator, 0, 0) : QString();
    path = path.section(Separator, 1);
    return os::Registry::fromPath(rootName);
}

QString regSplitValueName(QString &path)
{
    const int separator = path.lastIndexOf(Separator);
    const QString valueName = separator < 0 ? QString() : path.mid(separator + 1);
    path.truncate(separator);
    return valueName;
}

QString regToMachinePath(const QString &path)
{
    const QLatin1String userRoot("HKEY_CURRENT_USER");
    return path.startsWith(userRoot) ? "HKEY_LOCAL_MACHINE" + path.mid(userRoot.size()) : path;
}

QString readInstalledVersion()
{
    const QString path = commonValuePath("Version");
    if (const std::optional<QString> own = regQueryValueByPath(path))
        return *own;
    return regQueryValueByPath(regToMachinePath(path)).value_or(QString());
}

QString readDistributionSource()
{
    static const QRegularExpression leadingZeros(QStringLiteral("^0+(?=[^0])"));
    static const QRegularExpression zerosAfterFirstDot(QStringLiteral(R"(^[^.]*\.\K0+(?=[^0]))"));
    QString source = regQueryValueByPath(commonValuePath("DistSrc")).value_or(QString());
    return source.remove(leadingZeros).remove(zerosAfterFirstDot);
}
