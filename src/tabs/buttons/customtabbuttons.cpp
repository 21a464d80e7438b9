#include "customtabbuttons.h"

#include "zdrovcustomtabbutton.h"
#include "zrt/dirs.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>

#include <pugixml.hpp>

namespace {

QList<CustomTabButtonItem> &items()
{
    static QList<CustomTabButtonItem> list;
    return list;
}

QString attribute(const pugi::xml_node &node, const char *name)
{
    return QString::fromUtf8(node.attribute(name).value());
}

// Everything after the first comma of a data address, as an image of whatever format it is.
QIcon iconOf(const QString &data)
{
    const int comma = data.indexOf(',');
    const QByteArray bytes = QByteArray::fromBase64(comma < 0 ? QByteArray() : data.mid(comma + 1).toLatin1());
    QImage image;
    if (bytes.isEmpty() || !image.loadFromData(bytes))
        return {};
    return QIcon(QPixmap::fromImage(image));
}

} // namespace

void loadCustomTabButtonConfig()
{
    // A file that fails once is not read again.
    static bool loaded = false;
    if (std::exchange(loaded, true))
        return;

    const QDir dir(QDir::cleanPath(zrt::dirs::resources() + "/.."));
    QFile file(dir.filePath("oem/config.xml"));
    if (!dir.exists("oem") || !file.open(QIODevice::ReadOnly))
        return;
    const QByteArray text = file.readAll();
    file.close();
    pugi::xml_document document;
    if (!document.load_buffer(text.constData(), size_t(text.size())))
        return;
    for (const pugi::xml_node &group : document.document_element().children("key")) {
        if (attribute(group, "id") != QLatin1String("StartUpUrl"))
            continue;
        for (const pugi::xml_node &key : group.children("key")) {
            if (!key.attribute("_OnStart") || attribute(key, "_OnStart") == QLatin1String("0"))
                continue;
            items().append(
                {attribute(key, "id"), attribute(key, "_Text"), attribute(key, "_Url"), attribute(key, "_Icon")});
        }
    }
}

int customTabButtonListSize()
{
    return items().size();
}

QWidget *createCustomTabButton(int index, QWidget *parent)
{
    if (index < 0 || index >= items().size())
        return nullptr;
    const CustomTabButtonItem &item = items().at(index);
    auto *button = new ZDrovCustomTabButton(parent, item.id, item.text, item.url, item.iconData);
    button->setText(item.text);
    button->setIcon(iconOf(item.iconData));
    QObject::connect(button, &ZDrovCustomTabButton::clicked, button, &ZDrovCustomTabButton::onBtnClicked);
    return button;
}
