#pragma once

#include <QByteArray>
#include <QList>

namespace zpackage {

/// One entry of an archive to write. The mode holds the Unix type bits: S_IFLNK with the link's target as data makes a
/// link, and a name that ends in '/' a folder.
struct ZipItem
{
    QByteArray name;
    QByteArray data;
    quint32 mode = 0100644;
    bool deflate = true;
};

/// A ZIP archive of the items, in their order, as a Unix archiver writes it. Names go in as they stand, so that a test
/// can write what no archiver would.
QByteArray makeZip(const QList<ZipItem> &items);

} // namespace zpackage
