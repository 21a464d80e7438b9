#pragma once

#include "pages/plugin/zdrovpluginwidget.h"

#include <QVariantMap>

/// A row of cards: one that makes a blank document of each kind, and one that opens a file. They act on the main
/// window that holds them.
class ZDocumentCards : public QWidget
{
    Q_OBJECT

public:
    /// \a source names the place in statistics.
    ZDocumentCards(const QString &source, QWidget *parent);

    /// Makes a blank document for an application name such as "calq"; false when there is no such application.
    bool createDocument(const QString &appName);
    /// Gives the keyboard to the application's card, if there is one.
    void selectCard(const QString &appName);
    /// The card of an application name such as "calq"; null when there is none.
    QWidget *card(const QString &appName) const;

signals:
    void documentCreated();

private:
    void addCard(const QString &name, const QIcon &icon, const QString &text, const std::function<void()> &action);
    void openFile();

    const QString m_source;
};
