/*
 * Turns arguments led by / or - into a lookup of lowercased names to values, skipping the rest.
 */
#include "commandline.h"

namespace updater {

CommandLine::CommandLine(const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        if (argument.size() < 2 || (argument.front() != '/' && argument.front() != '-'))
            continue;
        const QString body = argument.mid(1);
        int split = body.size();
        for (int i = 0; i < body.size(); ++i) {
            if (body.at(i) == ':' || body.at(i) == '=') {
                split = i;
                break;
            }
        }
        // Without a separator the value is empty; "/a=b:c" gives "b:c", and a repeated name keeps
        // its last value.
        m_values.insert(body.left(split).toLower(), body.mid(split + 1));
    }
}

} // namespace updater
