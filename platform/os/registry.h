#pragma once

#include <QStringList>
#include <QVariant>

#include <optional>

namespace os {

enum class Hive { User, Machine };

// A view of one key of the suite's registry, used like QSettings. Names are matched without case and listed as they
// were first written; '\' equals '/', and a name that holds either addresses a sub-key. The empty name is the key's
// default value. Values keep their type.
//
// Making a view costs no I/O. A read sees what any process has written, and a write is visible to all of them when it
// returns; in a process that stores in the background, as soon as its thread has stored it, in the order written. The
// machine hive ships with the program and is read-only. Views on different threads need no lock.
class Registry
{
public:
    enum class Fallback { None, ToMachine };

    explicit Registry(Hive hive, const QString &key = {}, Fallback fallback = Fallback::None);
    Registry(const Registry &) = default;
    Registry &operator=(const Registry &) = default;
    virtual ~Registry();

    // The key of a path that begins with the name of a root, such as "HKEY_CURRENT_USER\Software" or "HKLM\Software".
    static std::optional<Registry> fromPath(const QString &path);
    // "Software/Tolvane/Rizoze", followed by the sub-key if one is given.
    static QString productKey(const QString &subKey = {});

    Hive hive() const { return m_hive; }
    // The full path of the current key within its hive.
    QString key() const;

    void beginGroup(const QString &name);
    void endGroup();
    QString group() const;

    QVariant value(const QString &name, const QVariant &defaultValue = {}) const;
    bool contains(const QString &name) const;
    // Whether the sub-key exists; without a name, the current key.
    bool hasGroup(const QString &name = {}) const;
    QStringList childKeys() const;
    QStringList childGroups() const;
    QStringList allKeys() const;

    // Each of these returns whether the hive now holds what was asked for.
    bool setValue(const QString &name, const QVariant &value);
    // Writes several values in one step.
    bool setValues(const QVariantMap &values);
    // Removes the value and the sub-key of this name; for the empty name, all that the current key holds.
    bool remove(const QString &name);
    bool createGroup(const QString &name = {});
    // Makes what was written survive a power cut.
    void sync();
    // Stores what writes of this process kept back from the hives' files, as a lock held by another program does, and
    // says that it is lost where even now it cannot be stored. The program's exit runs it; a program that ends without
    // its exit handlers runs it first.
    static void storeKeptChanges();
    // Waits up to \a waitMs for what writes of this process handed to the thread that stores them, and for what other
    // files' writes handed to theirs, as a program that ends on a crash does; false when it is not all stored. It takes
    // no lock and makes nothing, so that a crash handler may call it, and does not wait on a storing thread itself.
    static bool awaitHandedOverChanges(int waitMs);
    // Stores now what writes of this process handed to the thread that stores them, as a program does before it starts
    // another, which may read them as it starts. It costs nothing where nothing is handed over.
    static void storeHandedOverChanges();
    // Whether writes of this process hand what they change to a thread that stores it, so that the thread that writes,
    // as a window's, never waits for the disk. This process sees a change at once, other processes once it is stored.
    // A write answers true then as long as the last store put everything in place and the file could be read; where
    // one did not, another program holds the file, or what lies in its place cannot be read, writes store what they
    // change themselves until a store succeeds again. The program's exit, exitImmediately(), sync() and the start of
    // another program store what was handed over first; what is written after the exit handlers began is stored at
    // once.
    static void storeInBackground(bool background);

    static QString hiveFile(Hive hive);
    // Puts a writable file in the place of the shipped machine hive, for this process. Meant for tests.
    static void relocateMachineHive(const QString &file);

private:
    QStringList pathOf(const QString &name) const;

    Hive m_hive;
    Fallback m_fallback;
    QString m_root;
    QStringList m_groups;
};

} // namespace os
