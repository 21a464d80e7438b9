#pragma once

#include "util/system/zdrovsharedmemory.h"

#include <QMap>
#include <QString>

/// Puts a remembered place where the file dialogs of the suite's processes look for it.
class ZBaseRecorder
{
public:
    using Fields = QMap<QString, QString>;

    virtual ~ZBaseRecorder() = default;
    virtual bool write(const QString &text) = 0;
    virtual bool writeMap(const Fields &fields) = 0;
};

/// For the user's last local and last cloud folder.
class ZRegisterRecorder : public ZBaseRecorder
{
public:
    /// The cloud store exists only while somebody is logged in.
    enum Store { CommonStore = 1, CloudStore = 2 };

    struct Stored
    {
        QString text;
        qint64 time = 0;
    };

    explicit ZRegisterRecorder(Store store);

    bool write(const QString &text) override;
    bool writeMap(const Fields &) override { return false; }
    Stored read() const;

private:
    const Store m_store;
};

/// For one document's folder: a shared block named after the tab, which lasts while the recorder does.
class ZSharedMemoryRecorder : public ZBaseRecorder
{
public:
    static constexpr int BlockSize = 1024;

    explicit ZSharedMemoryRecorder(const QString &key);

    bool write(const QString &text) override;
    /// Appends the values.
    bool writeMap(const Fields &fields) override;

private:
    ZDrovSharedMemory m_block;
};
