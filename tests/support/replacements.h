#pragma once

#include <QByteArray>
#include <QString>

namespace test {

/// Counts the new versions of a file that are put in place by a rename into its folder while this lives, as the
/// registry and the other stored records of the suite are written.
class Replacements
{
public:
    explicit Replacements(const QString &path);
    ~Replacements();
    Replacements(const Replacements &) = delete;
    Replacements &operator=(const Replacements &) = delete;

    bool isWatching() const { return m_watching; }
    /// How many times the file has been replaced so far.
    int count();
    /// How many times a file has been made under its name, rather than put there whole, so far.
    int creations();

private:
    void readEvents();

    QByteArray m_name;
    int m_fd = -1;
    bool m_watching = false;
    int m_count = 0;
    int m_creations = 0;
};

} // namespace test
