// Loaded into the programs beside the probe, it tells what each tab of a tab bar draws where: it paints every visible
// tab onto a device that only notes the places of the texts and pictures, and writes them to the home folder's
// "tabpaint.json" a few times a second. Texts are noted as far as the painter's clip lets them show. It finds the tabs
// by their class's name and changes nothing.

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGenericPlugin>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPaintEngine>
#include <QPainter>
#include <QSaveFile>
#include <QTimer>
#include <QWidget>

namespace {

// A timer calls noteTabs, which picks the visible tabs among the program's widgets and has
// describe render each one onto a fresh NotingDevice. The device answers size questions from the
// widget and hands the painter a NotingEngine, which collects rectangles and text instead of
// pixels. describe joins these notes with the tab's properties and its buttons' places, and the
// whole list then replaces the file. All of this runs in the thread of the timer.
constexpr int IntervalMs = 250;

QJsonArray toJson(const QRect &rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

// Claims all features, so that the painter passes positions on untransformed instead of emulating
// what is lacking; each drawing method therefore maps them itself. State is read from painter() at
// the moment of drawing, which is why updateState has nothing to keep.
class NotingEngine : public QPaintEngine
{
public:
    NotingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}

    void drawPixmap(const QRectF &target, const QPixmap &, const QRectF &) override
    {
        pictures << shown(painter()->transform().mapRect(target)).toAlignedRect();
    }

    void drawImage(const QRectF &target, const QImage &, const QRectF &, Qt::ImageConversionFlags) override
    {
        pictures << shown(painter()->transform().mapRect(target)).toAlignedRect();
    }

    void drawTextItem(const QPointF &origin, const QTextItem &item) override
    {
        // The origin lies on the baseline, so the box starts one ascent above it: origin (10, 20),
        // ascent 12, descent 3 and width 40 give the box (10, 8, 40, 15).
        const QRectF box(origin.x(), origin.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        const QRect drawn = shown(painter()->transform().mapRect(box)).toAlignedRect();
        // A clipped-out text can leave a rectangle without area but with a position, and uniting
        // with that would stretch the noted box towards it.
        if (!drawn.isEmpty())
            text |= drawn;
        // Joined in drawing order with nothing in between; the clip affects the rectangle only.
        shownText += item.text();
    }

    QList<QRect> pictures;
    QRect text;
    QString shownText;

private:
    QRectF shown(const QRectF &rect) const
    {
        if (!painter()->hasClipping())
            return rect;
        // The painter gives its clip in logical coordinates, so it is mapped like the rectangle
        // before the two are intersected. A rectangle wholly outside the clip comes out empty.
        return rect & painter()->transform().mapRect(painter()->clipBoundingRect());
    }
};

class NotingDevice : public QPaintDevice
{
public:
    explicit NotingDevice(const QWidget *widget)
        : m_widget(widget)
    {
    }

    QPaintEngine *paintEngine() const override { return &m_engine; }
    NotingEngine &engine() const { return m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_widget->width();
        case PdmHeight:
            return m_widget->height();
        case PdmWidthMM:
            return m_widget->widthMM();
        case PdmHeightMM:
            return m_widget->heightMM();
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return m_widget->logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return m_widget->logicalDpiY();
        case PdmDevicePixelRatio:
            // A ratio of 1 keeps the noted places in the widget's own units on scaled screens too,
            // so they compare directly with the buttons' geometry.
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        case PdmDepth:
            return 32;
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    const QWidget *m_widget;
    // Mutable because paintEngine() is const but has to hand out an engine that can be changed.
    mutable NotingEngine m_engine;
};

bool isTab(const QWidget *widget)
{
    // Walks up the base classes, so a subclass of the tab counts too, and comparing names spares
    // linking to the class.
    for (const QMetaObject *meta = widget->metaObject(); meta; meta = meta->superClass()) {
        if (qstrcmp(meta->className(), "ZDrovTab") == 0)
            return true;
    }
    return false;
}

QJsonObject describe(QWidget *tab)
{
    NotingDevice device(tab);
    // Empty flags leave out the window background and the children, so the notes hold just what
    // the tab itself paints.
    tab->render(&device, {}, {}, QWidget::RenderFlags());
    QJsonArray pictures;
    for (const QRect &picture : device.engine().pictures) {
        // The engine also notes pictures that the clip hides entirely; they are dropped here.
        if (!picture.isEmpty())
            pictures << toJson(picture);
    }
    QJsonArray buttons;
    // Direct children only, since their geometry is relative to the tab, as the noted rectangles
    // are.
    for (const QAbstractButton *button : tab->findChildren<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (button->isVisible())
            buttons << toJson(button->geometry());
    }
    // A tab 120 wide with 40 of it scrolled out has visible bounds 80 wide, so "wholeInView" is
    // false. Without drawn text, "text" is four zeros.
    return {{"title", tab->property("titleText").toString()},
            {"checked", tab->property("checked").toBool()},
            {"wholeInView", tab->visibleRegion().boundingRect() == tab->rect()},
            {"shownText", device.engine().shownText},
            {"text", toJson(device.engine().text)},
            {"pictures", pictures},
            {"buttons", buttons}};
}

void noteTabs()
{
    QJsonArray tabs;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (widget->isVisible() && isTab(widget))
            tabs << describe(widget);
    }
    // With no tab visible, the file keeps what was last written.
    if (tabs.isEmpty())
        return;
    // The new content takes the file's place only at commit, so a reader meets the old list or the
    // new one, not half of one.
    QSaveFile file(QDir::home().filePath("tabpaint.json"));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(tabs).toJson(QJsonDocument::Compact));
        file.commit();
    }
}

} // namespace

class TabPaint : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "tabpaint.json")

public:
    QObject *create(const QString &, const QString &) override
    {
        // The timer is the plug-in's object itself: deleting it ends the noting.
        auto *timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, timer, noteTabs);
        timer->start(IntervalMs);
        return timer;
    }
};

#include "module_tabpaint.moc"
