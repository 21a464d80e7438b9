#include "backingstoreprefault.h"

#include "os/pagepopulation.h"

#include <QBackingStore>
#include <QEvent>
#include <QImage>
#include <QWidget>

namespace {

// Lives on the widget while the thread works, and stops it before the picture can go.
class Prefault : public QObject
{
public:
    Prefault(QWidget *window, const QImage &image)
        : QObject(window)
        , m_size(window->size())
        , m_pages(const_cast<uchar *>(image.constBits()), std::size_t(image.sizeInBytes()))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The next paint of a widget of another size, or on another screen, whose pixel ratio may differ, and a new
        // native window make another picture.
        const bool replaced = (event->type() == QEvent::Resize && static_cast<QWidget *>(watched)->size() != m_size)
                              || event->type() == QEvent::ScreenChangeInternal || event->type() == QEvent::WinIdChange;
        if (replaced || !m_pages.isRunning()) {
            m_pages.stop();
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    const QSize m_size;
    os::PagePopulation m_pages;
};

} // namespace

void prefaultBackingStore(QWidget *window)
{
    QBackingStore *const store = window ? window->backingStore() : nullptr;
    const QSize size = window ? window->size() : QSize();
    // The window manager gives a maximized or full-screen window its size once it is mapped, and the first paint
    // would make another picture for it.
    const Qt::WindowStates notPaintedAtThisSize = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    if (!store || size.isEmpty() || store->size() == size || (window->windowState() & notPaintedAtThisSize))
        return;
    // The same call as the toolkit's before its first paint; at the same size it then keeps this picture.
    store->resize(size);
    const QPaintDevice *const device = store->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return;
    new Prefault(window, *static_cast<const QImage *>(device));
}
