#pragma once

#include "os/descriptor.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace os {

enum class OpenMode { CreateOrOpen, OpenExisting };

// One holder's share of an object that the user's processes know by name. The object exists while it has a holder,
// however the holders end: it is a file in the runtime folder in which each of them keeps one byte locked.
class NamedObject
{
public:
    NamedObject(const NamedObject &) = delete;
    NamedObject &operator=(const NamedObject &) = delete;

    bool isValid() const { return bool(m_file); }
    // Whether the object had a holder before this one.
    bool alreadyExisted() const { return m_alreadyExisted; }
    // The holders in all processes, this one included; 0 when it is not valid.
    int holderCount() const;

protected:
    enum class Kind { Mutex, Event, Memory };

    NamedObject() = default;
    ~NamedObject();

    // The first holder runs `initialize` before any other can see the object.
    bool open(Kind kind, const QString &name, OpenMode mode, const std::function<bool(int file)> &initialize = {});
    void close();
    int file() const { return m_file.get(); }

    bool takeOwnership(bool block);
    void dropOwnership();

private:
    Descriptor m_file;
    QByteArray m_path;
    bool m_alreadyExisted = false;
};

} // namespace os
