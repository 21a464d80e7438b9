#pragma once

#include <QBrush>
#include <QHash>
#include <QStringList>
#include <QVariantMap>
#include <QVector>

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
    Value icon(const QString &name) const { return propertyValue(m_icons, name); }
    QStringList iconNames() const;

private:
    // A file's text as read, or values laid over the theme by class and property, in the order laid.
    struct Source
    {
        QString path;
        QByteArray text;
        QMap<QString, QVariantMap> classes;
        // Why the file could not be read.
        QString failure;
    };
    // A class's or the icon table's properties, sorted by name; each names its value in m_values.
    struct Property
    {
        QString name;
        int value = 0;
    };
    using Properties = QVector<Property>;

    bool readWithBases(const QString &name, const QStringList &roots, QStringList seen);
    void readFolder(const QString &folder);
    void readFile(const QString &path);
    void resolve();
    QStringList classChain(const QString &themeClass) const;
    Value propertyValue(const Properties &properties, const QString &name) const;

    QString m_name;
    QString m_folder;
    bool m_dark = false;
    QStringList m_errors;
    // The texts are kept rather than what they say, which is read again whenever more is laid over the theme; those
    // of the look's files are read again from the files.
    QVector<Source> m_sources;
    QHash<QString, QString> m_baseClasses;

    QHash<QString, QColor> m_palette;
    // Each distinct value text once: the themes give several hundred properties a few hundred texts.
    QVector<Value> m_values;
    Properties m_icons;
    QHash<QString, Properties> m_classes;
    mutable QHash<QString, QStringList> m_chains;
};
