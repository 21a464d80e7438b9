#include "zphoto2pdfdialog.h"

#include "dozovov/app/zcoreapplication.h"
#include "dozovov/services/zclientsvrproxy.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/fixedfiledialog.h"
#include "dozovov/widgets/plainautotext.h"
#include "os/filemodes.h"
#include "os/savefile.h"
#include "os/userfile.h"

#include <QBoxLayout>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QSaveFile>

#include <vector>

namespace {

constexpr int PageResolution = 150;
constexpr QSize DialogSize(420, 320);
constexpr QSize FileDialogSize(900, 560);

// Only a file is read, without waiting: a pipe that bears a picture's name would hold the dialog, and a device would
// give bytes without end.
QImage readPicture(const QString &path)
{
    QFile file;
    if (os::openUserFile(file, path) != os::UserFileState::Opened)
        return {};
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    return reader.read();
}

// Draws the picture as large as the page allows, keeping its proportions, in the page's middle.
void drawFitted(QPainter &painter, const QImage &picture, const QRect &page)
{
    const QSize size = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
    const QRect target(page.x() + (page.width() - size.width()) / 2, page.y() + (page.height() - size.height()) / 2,
                       size.width(), size.height());
    painter.drawImage(target, picture);
}

} // namespace

ZPhoto2PdfDialog::ZPhoto2PdfDialog(QWidget *parent)
    : QDialog(parent)
    , m_list(new QListWidget(this))
    , m_emptyHint(new QLabel(tr("No pictures yet. Click Add Pictures... to choose them."), m_list->viewport()))
    , m_message(new QLabel(this))
    , m_make(new QPushButton(tr("Make PDF"), this))
{
    setObjectName("ZPhoto2PdfDialog");
    setWindowTitle(tr("Pictures to PDF"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    m_message->setObjectName("photo2pdfMessage");
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->hide();

    // The hint fills the empty list's view, where the pictures will show; it goes with the first of them.
    m_emptyHint->setObjectName("photo2pdfEmptyHint");
    m_emptyHint->setAlignment(Qt::AlignCenter);
    m_emptyHint->setWordWrap(true);
    m_emptyHint->setEnabled(false);
    m_emptyHint->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *hintLayout = new QVBoxLayout(m_list->viewport());
    hintLayout->addWidget(m_emptyHint);
    auto *add = new QPushButton(tr("Add Pictures..."), this);
    // An empty list has no row to show the keyboard on and nothing to do with it: the keys go to Add Pictures...
    const auto followCount = [this, add] {
        const bool empty = m_list->count() == 0;
        m_emptyHint->setVisible(empty);
        m_list->setFocusPolicy(empty ? Qt::NoFocus : Qt::StrongFocus);
        if (empty && m_list->hasFocus())
            add->setFocus(Qt::OtherFocusReason);
    };
    followCount();
    connect(m_list->model(), &QAbstractItemModel::rowsInserted, this, followCount);
    connect(m_list->model(), &QAbstractItemModel::rowsRemoved, this, followCount);

    connect(add, &QPushButton::clicked, this, &ZPhoto2PdfDialog::addPictures);
    m_make->setDefault(true);
    // There is nothing to make before the list holds a picture.
    m_make->setEnabled(false);
    connect(m_list->model(), &QAbstractItemModel::rowsInserted, this, [this] { m_make->setEnabled(true); });
    connect(m_make, &QPushButton::clicked, this, &ZPhoto2PdfDialog::onMakePdf);

    auto *closeButton = new QPushButton(tr("Close"), this);
    closeButton->setAutoDefault(false);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addStretch();
    buttons->addWidget(m_make);
    buttons->addWidget(closeButton);
    auto *column = new QVBoxLayout(this);
    column->addWidget(new QLabel(tr("Each picture becomes one page."), this));
    column->addWidget(m_list);
    column->addWidget(m_message);
    column->addLayout(buttons);
    // Of a fixed size, so that the window manager draws no resize bar along its bottom, which no skin reaches.
    setFixedSize(ZLiteStyle::dpiScaledSize(DialogSize));
}

void ZPhoto2PdfDialog::addPicture(const QString &path)
{
    auto *item = new QListWidgetItem(QFileInfo(path).fileName(), m_list);
    item->setData(Qt::UserRole, QFileInfo(path).absoluteFilePath());
    item->setToolTip(dozovov::plainAutoText(path));
}

QStringList ZPhoto2PdfDialog::pictures() const
{
    QStringList paths;
    for (int row = 0; row < m_list->count(); ++row)
        paths << m_list->item(row)->data(Qt::UserRole).toString();
    return paths;
}

void ZPhoto2PdfDialog::addPictures()
{
    QFileDialog dialog(this, tr("Add Pictures"), QDir::homePath(), tr("Pictures (*.png *.jpg *.jpeg *.bmp *.gif)"));
    dozovov::fixFileDialog(dialog, FileDialogSize);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() != QDialog::Accepted)
        return;
    for (const QString &file : dialog.selectedFiles())
        addPicture(file);
}

QString ZPhoto2PdfDialog::makePdf()
{
    const QStringList paths = pictures();
    if (paths.isEmpty()) {
        m_message->setText(tr("Add a picture first."));
        m_message->show();
        return {};
    }

    // Every picture is read before anything is written, so that a bad one leaves no partial PDF.
    std::vector<QImage> images;
    QStringList unreadable;
    for (const QString &path : paths) {
        QImage image = readPicture(path);
        if (image.isNull())
            unreadable << QFileInfo(path).fileName();
        else
            images.push_back(std::move(image));
    }
    if (!unreadable.isEmpty()) {
        m_message->setText(tr("Cannot read %1.").arg(unreadable.join(", ")));
        m_message->show();
        return {};
    }

    const QFileInfo first(paths.first());
    const QString target = first.dir().filePath(first.completeBaseName() + ".pdf");
    QSaveFile file(target);
    // The PDF's name is the first picture's, which the user did not choose: a link that bears it, in a folder that
    // another may have filled, is not followed to wherever it leads, and no pipe or device there is replaced.
    const os::WriteTarget place = os::writeTargetOf(target);
    if (!place || place.throughLink || !file.open(QIODevice::WriteOnly)) {
        m_message->setText(tr("Cannot write %1.").arg(QDir::toNativeSeparators(target)));
        m_message->show();
        return {};
    }
    os::giveUserMode(file, target);
    {
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        writer.setResolution(PageResolution);
        writer.setTitle(first.completeBaseName());
        QPainter painter(&writer);
        for (size_t index = 0; index < images.size(); ++index) {
            if (index > 0)
                writer.newPage();
            drawFitted(painter, images[index], painter.viewport());
        }
    }
    // The PDF keeps the mode that the user's umask gives it, as what the user makes in that folder does.
    if (!os::commitSaveFile(file, os::SaveFileMode::AsSet)) {
        m_message->setText(tr("Cannot write %1.").arg(QDir::toNativeSeparators(target)));
        m_message->show();
        return {};
    }
    m_message->hide();
    return target;
}

void ZPhoto2PdfDialog::onMakePdf()
{
    const QString path = makePdf();
    if (path.isEmpty())
        return;
    if (ZClientSvrProxy *service = zcoreApp ? zcoreApp->clientService() : nullptr)
        service->launchDocument(this, path);
    close();
}
