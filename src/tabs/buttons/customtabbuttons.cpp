#include "customtabbuttons.h"

#include "os/userfile.h"
#include "util/xml/xmlcode.h"
#include "zdrovcustomtabbutton.h"
#include "zrt/dirs.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>

namespace {

QList<CustomTabButtonItem> &items()
{
    static QList<CustomTabButtonItem> list;
    return list;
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
    QFile file;
    if (!dir.exists("oem") || os::openUserFile(file, dir.filePath("oem/config.xml")) != os::UserFileState::Opened)
        return;
    const QByteArray text = file.readAll();
    file.close();
    IZDrovXmlCode *code = xmlCode();
    QList<xmlcode::StartUpButton> buttons;
    if (!code || !code->readStartUpButtons(text, buttons))
        return;
    for (const xmlcode::StartUpButton &button : qAsConst(buttons))
        items().append({button.id, button.text, button.url, button.icon});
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
