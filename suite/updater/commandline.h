#pragma once

#include <QHash>
#include <QStringList>

namespace updater {

// The updater's switches: "/from:manual" and "/from=manual" are one, names are matched without case.
class CommandLine
{
public:
    explicit CommandLine(const QStringList &arguments);

    QString value(const QString &name) const { return m_values.value(name.toLower()); }
    bool has(const QString &name) const { return m_values.contains(name.toLower()); }

private:
    QHash<QString, QString> m_values;
};

} // namespace updater
