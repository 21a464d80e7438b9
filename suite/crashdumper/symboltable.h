#pragma once

#include <QString>

#include <vector>

/// The functions of an ELF file, exported or not. A file that is damaged or of another kind has none.
class SymbolTable
{
public:
    explicit SymbolTable(const QString &path);

    /// "name+0x1c" for the code at this position in the file; empty when no function covers it.
    QString describe(quint64 fileOffset) const;

private:
    struct Function
    {
        quint64 fileOffset;
        quint64 size;
        QByteArray name;
    };

    std::vector<Function> m_functions;
};
