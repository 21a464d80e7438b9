#pragma once

#include <QString>

/// The likely cause of a crash, as a writer or presentation process has left it in the settings. Each of the two
/// applications has its own numbers.
struct CrashCategory
{
    enum : int {
        None = 0,
        Other = 512,
        WriterInputMethod = 1,
        WriterOutOfMemory = 2,
        WriterSystemLimit = 3,
        WriterOpeningDocument = 11,
        WriterPlugin = 38,
    };

    int pageType = -1;
    int number = None;

    bool isWriter(int category) const;
    /// Whether the user is offered help for it.
    bool isResolvable() const;
    /// Empty when the general message serves.
    QString message() const;
    QString helpUrl() const;
    /// Its name in statistics; only presentations have one.
    QString resolveLinkKey() const;
};

/// Whether the application has left its mark of a document being opened.
bool hasOpenDocRelateId(const QString &appName);
