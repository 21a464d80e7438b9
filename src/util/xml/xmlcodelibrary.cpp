/*
 * Writes the record of pinned tabs as XML bytes, reads it back, and picks the start-up buttons out
 * of a configuration, all through pugixml. One object without state serves the calls that come in
 * by zdrovxmlCode(). Each method builds or parses a document of its own and copies what it finds
 * into Qt types, so that nothing it returns points into a document that is gone. Text crosses
 * between QString and pugixml as UTF-8.
 */
#include "xmlcode.h"

#include <pugixml.hpp>

#include <sstream>

namespace {

// The pointer belongs to `buffer` and holds only until the buffer next changes. writeSnapshots()
// can use one buffer for every value because pugixml copies a string as it is set.
const char *utf8(const QString &text, QByteArray &buffer)
{
    buffer = text.toUtf8();
    return buffer.constData();
}

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

class Code final : public IZDrovXmlCode
{
public:
    QByteArray writeSnapshots(int version, const QList<xmlcode::Snapshot> &snapshots) override
    {
        pugi::xml_document document;
        pugi::xml_node declaration = document.append_child(pugi::node_declaration);
        declaration.append_attribute("version") = "1.0";
        declaration.append_attribute("encoding") = "UTF-8";
        pugi::xml_node root = document.append_child("snapshots");
        root.append_attribute("version") = version;

        QByteArray buffer;
        for (const xmlcode::Snapshot &snapshot : snapshots) {
            pugi::xml_node element = root.append_child("snapshot");
            element.append_attribute("id") = utf8(snapshot.id, buffer);
            element.append_attribute("type") = snapshot.type;
            if (!snapshot.suffix.isEmpty())
                element.append_attribute("suffix") = utf8(snapshot.suffix, buffer);
            element.append_attribute("title") = utf8(snapshot.title, buffer);
            // A `ref` equal to the title leaves no attribute, and readSnapshots() then gives an
            // empty `ref`: it does not fill in the title.
            if (snapshot.ref != snapshot.title)
                element.append_attribute("ref") = utf8(snapshot.ref, buffer);
            for (const auto &[key, value] : snapshot.extData) {
                pugi::xml_node extra = element.append_child("extData");
                extra.append_attribute("key") = utf8(key, buffer);
                extra.append_child(pugi::node_pcdata).set_value(utf8(value, buffer));
            }
        }

        std::ostringstream stream;
        // With automatic encoding pugixml writes UTF-8, as the declaration says, and it adds no
        // declaration of its own where the document has one.
        document.save(stream, "\t", pugi::format_indent, pugi::encoding_auto);
        const std::string bytes = stream.str();
        return QByteArray(bytes.data(), int(bytes.size()));
    }

    xmlcode::SnapshotsRead readSnapshots(const QByteArray &bytes) override
    {
        xmlcode::SnapshotsRead read;
        pugi::xml_document document;
        const pugi::xml_parse_result parsed =
            document.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default, pugi::encoding_auto);
        read.parsed = bool(parsed);
        if (!parsed) {
            read.error = QString::fromUtf8(parsed.description());
            return read;
        }
        const pugi::xml_node root = document.child("snapshots");
        read.hasRoot = bool(root);
        if (!root)
            return read;
        // pugixml answers for a missing attribute with the default: 0 for the numbers here, an
        // empty string for the texts below. An incomplete element is therefore still read.
        read.version = root.attribute("version").as_int(0);
        for (const pugi::xml_node element : root.children("snapshot")) {
            xmlcode::Snapshot snapshot;
            snapshot.id = text(element.attribute("id").as_string());
            snapshot.ref = text(element.attribute("ref").as_string());
            snapshot.type = element.attribute("type").as_int(0);
            snapshot.suffix = text(element.attribute("suffix").as_string());
            snapshot.title = text(element.attribute("title").as_string());
            for (const pugi::xml_node extra : element.children("extData"))
                snapshot.extData.append({text(extra.attribute("key").as_string()), text(extra.text().as_string())});
            read.snapshots.append(snapshot);
        }
        return read;
    }

    bool readStartUpButtons(const QByteArray &bytes, QList<xmlcode::StartUpButton> &buttons) override
    {
        pugi::xml_document document;
        // On failure `buttons` is left as it came.
        if (!document.load_buffer(bytes.constData(), size_t(bytes.size())))
            return false;
        const auto attribute = [](const pugi::xml_node &node, const char *name) {
            return QString::fromUtf8(node.attribute(name).value());
        };
        // The root may have any name: only its direct "key" children are looked at.
        for (const pugi::xml_node &group : document.document_element().children("key")) {
            if (attribute(group, "id") != QLatin1String("StartUpUrl"))
                continue;
            for (const pugi::xml_node &key : group.children("key")) {
                // The attribute must be there: a key without it is skipped like one with "0",
                // while "1" or an empty value lets the key through.
                if (!key.attribute("_OnStart") || attribute(key, "_OnStart") == QLatin1String("0"))
                    continue;
                buttons.append(
                    {attribute(key, "id"), attribute(key, "_Text"), attribute(key, "_Url"), attribute(key, "_Icon")});
            }
        }
        return true;
    }
};

} // namespace

IZDrovXmlCode *zdrovxmlCode()
{
    // Made at the first call and owned by the library; the interface's protected destructor keeps
    // callers from deleting it.
    static Code code;
    return &code;
}
