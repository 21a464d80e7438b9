#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

/// The XML that the shell reads and writes: the record of pinned tabs and a deployment's configuration of tab-like
/// buttons. A start to the start page reads neither, so the code, over pugixml, lies in a library of its own, which the
/// shell loads when it first needs it (xmlCode()), and pugixml with it.
namespace xmlcode {

/// One "snapshot" element of the record of pinned tabs, as it is written and read.
struct Snapshot
{
    QString id;
    int type = 0;
    QString suffix;
    QString title;
    QString ref;
    /// The "extData" children, key and text, in their order.
    QList<QPair<QString, QString>> extData;
};

struct SnapshotsRead
{
    /// False when the bytes are no XML document; `error` says why.
    bool parsed = false;
    QString error;
    /// Whether the document has a root "snapshots".
    bool hasRoot = false;
    int version = 0;
    QList<Snapshot> snapshots;
};

/// One key of a deployment's "StartUpUrl" group that is shown from the start.
struct StartUpButton
{
    QString id;
    QString text;
    QString url;
    QString icon;
};

} // namespace xmlcode

class IZDrovXmlCode
{
public:
    /// The record of pinned tabs, with its declaration, indented by tabs. Empty and optional attributes are the
    /// caller's to leave empty: "suffix" is written when it is not empty, "ref" when it differs from "title".
    virtual QByteArray writeSnapshots(int version, const QList<xmlcode::Snapshot> &snapshots) = 0;
    virtual xmlcode::SnapshotsRead readSnapshots(const QByteArray &bytes) = 0;
    /// The keys of the "StartUpUrl" groups under the root that have an "_OnStart" other than "0"; false when the
    /// bytes are no XML document.
    virtual bool readStartUpButtons(const QByteArray &bytes, QList<xmlcode::StartUpButton> &buttons) = 0;

protected:
    ~IZDrovXmlCode() = default;
};

constexpr char ZDrovXmlLibrary[] = "zdrovxml";
constexpr char ZDrovXmlEntry[] = "zdrovxmlCode";

extern "C" IZDrovXmlCode *zdrovxmlCode();

/// The XML code, loaded on first need; null when its library cannot be loaded, which is logged. The caller then
/// reads and writes nothing.
IZDrovXmlCode *xmlCode();
