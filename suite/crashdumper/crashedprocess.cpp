/*
 * Looks into another process through /proc and process_vm_readv and gives names to its code
 * addresses. The constructor takes one snapshot of the executable file mappings; describe() then
 * goes from an address to its mapping, to a position in the mapped file and to a symbol there. If
 * the maps cannot be read, the list stays empty and addresses are described as "?".
 */
#include "crashedprocess.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/uio.h>

CrashedProcess::CrashedProcess(qint64 pid)
    : m_pid(pid)
{
    QFile maps(QString("/proc/%1/maps").arg(pid));
    if (!maps.open(QFile::ReadOnly))
        return;
    // The third permission must be x, and the path must begin with a slash, which leaves out
    // anonymous code and entries such as [vdso].
    static const QRegularExpression code(R"(^(\w+)-(\w+) ..x. (\w+) \S+ \d+ +(/.*)$)",
                                         QRegularExpression::MultilineOption);
    for (auto matches = code.globalMatch(QFile::decodeName(maps.readAll())); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        const auto number = [&](int group) { return match.captured(group).toULongLong(nullptr, 16); };
        m_modules.push_back({number(1), number(2), number(3), match.captured(4)});
    }
}

QString CrashedProcess::describe(quint64 address)
{
    for (const Module &module : m_modules) {
        if (address < module.begin || address >= module.end)
            continue;
        // A mapping that begins at 0x7f0000001000 with file offset 0x1000 turns address
        // 0x7f0000001234 into 0x1234.
        const quint64 offset = address - module.begin + module.fileOffset;
        // The symbol file is parsed on the first address in it and kept for the later ones.
        const QString function = m_symbols.try_emplace(module.path, module.path).first->second.describe(offset);
        const QString place = QFileInfo(module.path).fileName() + "+0x" + QString::number(offset, 16);
        return function.isEmpty() ? place : QString("%1 (%2)").arg(function, place);
    }
    return "?";
}

bool CrashedProcess::readBytes(const void *remote, void *local, size_t size) const
{
    const iovec from{const_cast<void *>(remote), size};
    const iovec to{local, size};
    // A read that stops short counts as failed, so read() does not return a half-filled record.
    return process_vm_readv(pid_t(m_pid), &to, 1, &from, 1, 0) == ssize_t(size);
}
