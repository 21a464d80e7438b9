#pragma once

#include <QBrush>
#include <QHash>
#include <QStringList>
#include <QVariantMap>

#include <optional>

/// The values of one theme, with those of its base themes merged in. The file format is described in docs/look.md.
class ZTheme
{
public:
    struct Font
    {
        int pixelSize = 0;
        int weight = 0;
        bool italic = false;
    };

    /// What a property holds: any of a colour or gradient, a number, a font and a picture.
    struct Value
    {
        std::optional<QBrush> brush;
        std::optional<int> number;
        std::optional<Font> font;
        std::optional<QString> picture;
    };

    /// Reads the theme from the first of `roots` that has a folder of its name. Fails when it or a base is missing.
    static std::optional<ZTheme> load(const QString &name, const QStringList &roots);
    /// A name with a path separator or ".." names no theme. Empty when there is none.
    static QString findFolder(const QString &name, const QStringList &roots);

    QString name() const { return m_name; }
    QString folder() const { return m_folder; }
    bool isDark() const { return m_dark; }
    /// The lines that could not be read, which were skipped.
    QStringList errors() const { return m_errors; }

    /// Lays the files of another folder over the theme.
    bool addFolder(const QString &folder);
    /// Lays values over the theme: by class and property, the text that follows "=" in a file.
    void addValues(const QMap<QString, QVariantMap> &classes);

    QColor paletteColor(const QString &name) const;
    bool hasClass(const QString &themeClass) const;
    /// Each kind of value comes from the nearest class that has it.
    Value value(const QString &themeClass, const QString &property, bool stateFallBack = true) const;
    /// An entry of the icon table.
    Value icon(const QString &name) const { return m_icons.value(name); }
    QStringList iconNames() const { return m_icons.keys(); }

private:
    struct Line
    {
        QString text;
        // The file and line number, or without a number what the value was laid over the theme as.
        QString source;
        int number = 0;

        QString place() const { return number > 0 ? source + ':' + QString::number(number) : source; }
    };
    using Section = QHash<QString, Line>;

    bool readWithBases(const QString &name, const QStringList &roots, QStringList seen);
    void readFolder(const QString &folder);
    void readFile(const QString &path);
    QStringList openSections(const QString &header);
    void resolve();
    Value parseValue(const Line &line);
    bool parseTerm(const QString &term, Value &value) const;
    QColor parseColor(const QString &text, int depth = 0) const;
    std::optional<QBrush> parseGradient(const QString &arguments) const;
    QStringList classChain(const QString &themeClass) const;

    QString m_name;
    QString m_folder;
    bool m_dark = false;
    QStringList m_errors;
    QHash<QString, Section> m_sections;
    QHash<QString, QString> m_baseClasses;

    QHash<QString, QColor> m_palette;
    QHash<QString, Value> m_icons;
    QHash<QString, QHash<QString, Value>> m_classes;
    mutable QHash<QString, QStringList> m_chains;
};
