#pragma once

#include "symboltable.h"

#include <map>
#include <optional>

/// Looks into a process that waits in its crash handler.
class CrashedProcess
{
public:
    /// Code that is mapped from a file.
    struct Module
    {
        quint64 begin;
        quint64 end;
        quint64 fileOffset;
        QString path;
    };

    explicit CrashedProcess(qint64 pid);

    const std::vector<Module> &modules() const { return m_modules; }
    /// The module and, as far as it is known, the function of an address.
    QString describe(quint64 address);

    /// \a remote is a pointer of that process.
    template <typename Record>
    std::optional<Record> read(const Record *remote) const
    {
        Record record;
        return readBytes(remote, &record, sizeof record) ? std::optional(record) : std::nullopt;
    }

private:
    bool readBytes(const void *remote, void *local, size_t size) const;

    const qint64 m_pid;
    std::vector<Module> m_modules;
    std::map<QString, SymbolTable> m_symbols;
};
