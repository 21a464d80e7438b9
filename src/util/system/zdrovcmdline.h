#pragma once

#include <QMap>
#include <QStringList>

// Sorts a command line into switches, "/name", "-name=value" or "/name:value", and positional arguments. Names are
// matched without case. Whether an argument that begins with '/' is a switch is the decision of os::isSwitch().
class ZDrovCmdLine
{
public:
    // Each parser returns false when there is no argument. With hasProgram, a first argument that is no switch is the
    // program; it is a positional argument too, so the first document is then at index 1.
    bool parse(const QString &commandLine, bool hasProgram);
    // Like parse(), for arguments that are split already: those of this process.
    bool parseVector(const QStringList &arguments, bool hasProgram);
    // Drops all quotes, reads only the switches before the first other argument and fills no positional list.
    bool parseList(const QStringList &arguments, bool hasProgram);

    // Empty for a switch that is absent or has no value.
    QString value(const QString &name) const;
    bool hasSwitch(const QString &name) const;
    QStringList positionalArguments() const { return m_positional; }
    QStringList arguments() const { return m_arguments; }
    QString program() const { return m_program; }

    // Splits a command-line text: blanks separate, double quotes group, and backslashes count only before a quote.
    // The first argument is a program's path, in which a backslash escapes nothing.
    static QStringList split(const QString &commandLine);

private:
    // Returns whether the first argument is the program.
    bool takeArguments(const QStringList &arguments, bool hasProgram);
    void addSwitch(const QString &argument);

    QStringList m_arguments;
    QString m_program;
    QMap<QString, QString> m_switches;
    QStringList m_positional;
};
