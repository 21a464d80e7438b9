#pragma once

#include <QString>

#include <optional>

/// A link by which a web page opens a document in a desktop editor: the scheme, then either the document's address or
/// "command|u|address".
struct OfficeProtocolLink
{
    enum Action { View, Edit, NewFromTemplate };

    Action action = View;
    QString address;

    /// Nothing for another kind of text, and for a link without an address that is safe to open.
    static std::optional<OfficeProtocolLink> parse(const QString &text);
};
