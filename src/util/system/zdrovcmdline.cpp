/*
 * Turns a command line into a map of switches and a list of positional arguments. A text is first
 * cut up by small readers that share one view and advance it past what they consume; the list they
 * yield is then handled like one that was split beforehand. takeArguments() replaces the stored
 * argument list, whereas switches and positional arguments are added to what the object already
 * holds.
 */
#include "zdrovcmdline.h"

#include "os/paths.h"

namespace {

constexpr QChar Quote = u'"';
constexpr QChar Backslash = u'\\';
// The length of -a=1. A shorter argument is never divided, so -a= is stored as a switch with the
// name a= and no value.
constexpr int ShortestSwitchWithValue = 4;

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// The readers take what they have read off the front of the text.

QString readProgram(QStringView &text)
{
    // A quoted program runs to the next quote and may hold blanks: from "/opt/a b" -n it reads
    // /opt/a b and leaves the blank and -n.
    const bool quoted = text.startsWith(Quote);
    const int begin = quoted ? 1 : 0;
    int end = begin;
    while (end < text.size() && (quoted ? text[end] != Quote : !isBlank(text[end])))
        ++end;
    const QString program = text.mid(begin, end - begin).toString();
    // One more character goes with the program, its closing quote or the blank after it. The bound
    // covers a program that reaches the end of the text, where there is neither.
    text = text.mid(qMin<qsizetype>(end + 1, text.size()));
    return program;
}

bool skip(QStringView &text, QChar c)
{
    if (!text.startsWith(c))
        return false;
    text = text.mid(1);
    return true;
}

// Before a quote, each pair of backslashes stands for one, and one that is left over makes the quote ordinary.
QString readBackslashes(QStringView &text)
{
    int count = 0;
    while (skip(text, Backslash))
        ++count;
    if (!text.startsWith(Quote))
        return QString(count, Backslash);
    const QString backslashes(count / 2, Backslash);
    // Three backslashes and a quote give one backslash and an ordinary quote. Two give one
    // backslash and leave the quote in the text, where readArgument() takes it as grouping.
    return count % 2 == 1 && skip(text, Quote) ? backslashes + Quote : backslashes;
}

QString readArgument(QStringView &text)
{
    QString argument;
    bool quoted = false;
    while (!text.isEmpty() && (quoted || !isBlank(text.front()))) {
        if (text.startsWith(Backslash)) {
            argument += readBackslashes(text);
        } else if (skip(text, Quote)) {
            // A doubled quote inside quotes stands for one quote and also ends the quoted stretch,
            // so "a""b c" gives a"b and then c.
            if (quoted && skip(text, Quote))
                argument += Quote;
            quoted = !quoted;
        } else {
            argument += text.front();
            text = text.mid(1);
        }
    }
    return argument;
}

} // namespace

QStringList ZDrovCmdLine::split(const QString &commandLine)
{
    // Only an empty text gives an empty list. One that begins with a blank still yields a first
    // argument, the empty program.
    if (commandLine.isEmpty())
        return {};
    QStringView rest(commandLine);
    QStringList arguments{readProgram(rest)};
    while (!rest.isEmpty()) {
        // readArgument() is called only at a character that is not blank, so it consumes at least
        // that one and the loop ends. A bare pair of quotes gives an empty argument.
        if (isBlank(rest.front()))
            rest = rest.mid(1);
        else
            arguments.append(readArgument(rest));
    }
    return arguments;
}

bool ZDrovCmdLine::parse(const QString &commandLine, bool hasProgram)
{
    return parseVector(split(commandLine), hasProgram);
}

bool ZDrovCmdLine::parseVector(const QStringList &arguments, bool hasProgram)
{
    if (arguments.isEmpty())
        return false;
    takeArguments(arguments, hasProgram);
    for (const QString &argument : arguments) {
        if (os::isSwitch(argument))
            addSwitch(argument);
        else
            m_positional.append(argument);
    }
    return true;
}

bool ZDrovCmdLine::parseList(const QStringList &arguments, bool hasProgram)
{
    if (arguments.isEmpty())
        return false;
    // replaceInStrings() changes the list it is called on, hence the copy. With a program, app -a
    // x -b stores only the switch a, as x ends the loop.
    const int first = takeArguments(QStringList(arguments).replaceInStrings(Quote, QString()), hasProgram) ? 1 : 0;
    for (int index = first; index < m_arguments.size() && os::isSwitch(m_arguments.at(index)); ++index)
        addSwitch(m_arguments.at(index));
    return true;
}

QString ZDrovCmdLine::value(const QString &name) const
{
    // addSwitch() stores names in lower case, so a lookup must lower its name too.
    return m_switches.value(name.toLower());
}

bool ZDrovCmdLine::hasSwitch(const QString &name) const
{
    return m_switches.contains(name.toLower());
}

bool ZDrovCmdLine::takeArguments(const QStringList &arguments, bool hasProgram)
{
    m_arguments = arguments;
    // first() needs a list that is not empty; both callers have returned by then if it is.
    if (!hasProgram || os::isSwitch(arguments.first()))
        return false;
    m_program = arguments.first();
    return true;
}

void ZDrovCmdLine::addSwitch(const QString &argument)
{
    // An equals sign anywhere wins over a colon: /f:a=b has the name f:a and the value b. The
    // value keeps its case, and a repeated switch replaces the earlier one.
    int separator = -1;
    if (argument.size() >= ShortestSwitchWithValue)
        separator = argument.indexOf(argument.contains(u'=') ? u'=' : u':');
    if (separator < 0)
        m_switches.insert(argument.mid(1).toLower(), {});
    else
        m_switches.insert(argument.mid(1, separator - 1).toLower(), argument.mid(separator + 1));
}
