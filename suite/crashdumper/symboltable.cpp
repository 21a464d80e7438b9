/*
 * Reads the function symbols of a 64-bit ELF file and finds the one that covers a position in the
 * file. The constructor walks the section headers, takes both the full and the dynamic symbol
 * table, and stores each function by file offset instead of by virtual address. Offsets and
 * indexes from the file are checked before use, since the file may be damaged.
 */
#include "symboltable.h"

#include "os/userfile.h"

#include <QFile>

#include <cstdlib>
#include <cstring>
#include <memory>

#include <cxxabi.h>
#include <elf.h>

namespace {

// Nothing when they do not lie wholly in the file.
template <typename Record>
std::vector<Record> readRecords(QFile &file, quint64 offset, quint64 count)
{
    const auto size = quint64(file.size());
    // The offset is checked first so that the subtraction cannot wrap, and dividing avoids a
    // product that could overflow. In a file of 1000 bytes, offset 900 leaves room for 100 / 24 =
    // 4 symbols of 24 bytes.
    if (offset > size || count > (size - offset) / sizeof(Record) || !file.seek(qint64(offset)))
        return {};
    std::vector<Record> records(count);
    file.read(reinterpret_cast<char *>(records.data()), qint64(count * sizeof(Record)));
    return records;
}

std::vector<Elf64_Shdr> readSections(QFile &file)
{
    const auto header = readRecords<Elf64_Ehdr>(file, 0, 1);
    if (header.empty() || std::memcmp(header[0].e_ident, ELFMAG, SELFMAG) != 0
        || header[0].e_ident[EI_CLASS] != ELFCLASS64)
        return {};
    return readRecords<Elf64_Shdr>(file, header[0].e_shoff, header[0].e_shnum);
}

// The demangler returns memory from malloc, hence std::free, and null for a name that it cannot
// read, which is then shown as it stands.
QString demangled(const QByteArray &name)
{
    const std::unique_ptr<char, decltype(&std::free)> plain(
        name.startsWith("_Z") ? abi::__cxa_demangle(name.constData(), nullptr, nullptr, nullptr) : nullptr, std::free);
    return QString::fromUtf8(plain ? plain.get() : name.constData());
}

} // namespace

SymbolTable::SymbolTable(const QString &path)
{
    // The crashed program may have run code from a file that something else has taken the place of since: a pipe
    // there would hold the report at the opening.
    QFile file;
    if (os::openUserFile(file, path) != os::UserFileState::Opened)
        return;
    const std::vector<Elf64_Shdr> sections = readSections(file);
    for (const Elf64_Shdr &table : sections) {
        // For a symbol table, sh_link is the index of the section that holds its names.
        if ((table.sh_type != SHT_SYMTAB && table.sh_type != SHT_DYNSYM) || table.sh_link >= sections.size())
            continue;
        auto names = readRecords<char>(file, sections[table.sh_link].sh_offset, sections[table.sh_link].sh_size);
        // Ends a last name that lacks its terminator, and keeps the list from being empty when the
        // names could not be read.
        names.push_back('\0');
        for (const auto &symbol : readRecords<Elf64_Sym>(file, table.sh_offset, table.sh_size / sizeof(Elf64_Sym))) {
            if (ELF64_ST_TYPE(symbol.st_info) != STT_FUNC || symbol.st_shndx == SHN_UNDEF
                || symbol.st_shndx >= sections.size() || symbol.st_name >= names.size())
                continue;
            // In an executable or shared library, a symbol's value is a virtual address, and its
            // section links that to the file. Value 0x401136 in a section at address 0x401040 and
            // offset 0x1040 gives 0x401136 - 0x401040 + 0x1040 = 0x1136.
            const Elf64_Shdr &code = sections[symbol.st_shndx];
            m_functions.push_back(
                {symbol.st_value - code.sh_addr + code.sh_offset, symbol.st_size, &names[symbol.st_name]});
        }
    }
}

QString SymbolTable::describe(quint64 fileOffset) const
{
    for (const Function &function : m_functions) {
        // A function at 0x1136 of size 0x30 covers 0x1152 and gives "+0x1c". One of size 0 covers
        // nothing, and where several overlap, the first one stored wins.
        if (fileOffset >= function.fileOffset && fileOffset - function.fileOffset < function.size)
            return demangled(function.name) + "+0x" + QString::number(fileOffset - function.fileOffset, 16);
    }
    return {};
}
