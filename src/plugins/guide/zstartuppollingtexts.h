#pragma once

#include <QString>

/// The carousel's texts in the ten languages that it knows, by their English source text.
class ZStartupPollingTexts
{
public:
    /// \a language is a code such as "de_DE", matched exactly; an unknown one gets English.
    explicit ZStartupPollingTexts(const QString &language);

    /// The text for \a key in the language, else in English, else \a key itself.
    QString text(const QString &key) const;
    QString language() const { return m_language; }

private:
    QString m_language;
};
