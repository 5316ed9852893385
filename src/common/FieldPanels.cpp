/*
 * Keeps Fusion's drawing of a line edit's panel as pixmaps, keyed on everything that drawing
 * reads, so later repaints of fields that look the same copy a picture instead of stroking the
 * frame again. drawPrimitive first checks every condition under which a copy matches direct
 * drawing, and anything else goes straight to the base style. A miss draws the panel once at the
 * origin on a transparent pixmap and keeps it with its size in kilobytes as its cost. Past the
 * cache's limit, QCache drops the least recently used panels.
 */
#include "common/FieldPanels.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCache>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// Everything the base style reads to draw a field's panel.
struct PanelKey {
    QSize size;
    // Device pixel ratio: the same logical size on a 2x screen needs a pixmap with four times the
    // pixels, so the two are kept apart.
    qreal ratio = 1;
    int state = 0;
    int lineWidth = 0;
    int midLineWidth = 0;
    int features = 0;
    // The palette's cache key identifies its contents, so a change to any colour gives a different
    // key and a new panel.
    qint64 palette = 0;
    bool rightToLeft = false;

    bool operator==(const PanelKey &other) const
    {
        return size == other.size && ratio == other.ratio && state == other.state &&
               lineWidth == other.lineWidth && midLineWidth == other.midLineWidth &&
               features == other.features && palette == other.palette &&
               rightToLeft == other.rightToLeft;
    }
};

// Hashes every member that operator== compares, so equal keys always hash alike, as QCache
// requires.
size_t qHash(const PanelKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.size.width(), key.size.height(), key.ratio, key.state,
                      key.lineWidth, key.midLineWidth, key.features, key.palette, key.rightToLeft);
}

// A copy is only taken when every role the panel may paint with is a flat colour; any other brush
// style sends the panel to the base style.
bool solid(const QPalette &palette)
{
    for (QPalette::ColorRole role :
         {QPalette::Base, QPalette::Window, QPalette::Button, QPalette::Highlight, QPalette::Shadow,
          QPalette::Dark, QPalette::Light, QPalette::Mid, QPalette::Midlight}) {
        if (palette.brush(role).style() != Qt::SolidPattern)
            return false;
    }
    return true;
}

// An edit that is part of a combo or spin box: its box draws the frame, and the base style
// looks at the box to decide what the edit's panel is.
bool insideAnotherControl(const QWidget *widget)
{
    const QWidget *parent = widget ? widget->parentWidget() : nullptr;
    return qobject_cast<const QComboBox *>(parent) ||
           qobject_cast<const QAbstractSpinBox *>(parent);
}

// The painter lays pixels 1:1 on a raster surface, as a shown window's painter does.
bool plainScreenPainter(const QPainter *painter)
{
    // Only the raster engine qualifies, so a printer or another engine draws directly; only
    // translation is allowed, because the pixmap is laid at the rect's corner and a scale or
    // rotation would resample it.
    const QPaintEngine *engine = painter->paintEngine();
    return engine && engine->type() == QPaintEngine::Raster &&
           painter->transform().type() <= QTransform::TxTranslate && painter->opacity() == 1.0 &&
           painter->compositionMode() == QPainter::CompositionMode_SourceOver;
}

} // namespace

struct FieldPanelStyle::Panels {
    // Kilobytes of panels: about a hundred fields' worth, a few windows' fields at once.
    QCache<PanelKey, QPixmap> kept{3 * 1024};
    bool fusion = false;
};

// The style's name decides once, here, whether panels are ever kept; over any other base style
// every panel is drawn by that style.
FieldPanelStyle::FieldPanelStyle(QStyle *base)
    : QProxyStyle(base), m_panels(std::make_unique<Panels>())
{
    m_panels->fusion =
        baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

FieldPanelStyle::~FieldPanelStyle() = default;

int FieldPanelStyle::keptPanels() const
{
    return int(m_panels->kept.size());
}

void FieldPanelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                    QPainter *painter, const QWidget *widget) const
{
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    // Kept only for a framed, non-empty panel of a standalone line edit, painted 1:1 with flat
    // colours over Fusion.
    if (element != PE_PanelLineEdit || !m_panels->fusion || !frame || frame->lineWidth <= 0 ||
        !qobject_cast<const QLineEdit *>(widget) || insideAnotherControl(widget) ||
        option->rect.isEmpty() || !plainScreenPainter(painter) || !solid(option->palette)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }

    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    const QSize pixels = option->rect.size() * ratio;
    // Four bytes a pixel, and at least 1 so a tiny panel still costs something. For example, a
    // 200×24 field at ratio 1.5 is 300×36 pixels: 300*36*4/1024 = 42 kilobytes.
    const qint64 kilobytes = qMax<qint64>(1, qint64(pixels.width()) * pixels.height() * 4 / 1024);
    if (kilobytes > m_panels->kept.maxCost()) {
        // Larger than all the kept panels together: drawn as before, nothing kept.
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const PanelKey key{option->rect.size(),        ratio,
                       int(option->state),         frame->lineWidth,
                       frame->midLineWidth,        int(frame->features),
                       option->palette.cacheKey(), option->direction == Qt::RightToLeft};
    const QPixmap *panel = m_panels->kept.object(key);
    if (!panel) {
        // Drawn at the origin on a transparent pixmap, so the same picture can be laid at any
        // field's position and the corners the frame leaves open stay see-through.
        auto *drawn = new QPixmap(pixels);
        drawn->setDevicePixelRatio(ratio);
        drawn->fill(Qt::transparent);
        QStyleOptionFrame at0(*frame);
        at0.rect = QRect(QPoint(0, 0), option->rect.size());
        {
            QPainter onPanel(drawn);
            QProxyStyle::drawPrimitive(element, &at0, &onPanel, widget);
        }
        // The cache now owns the pixmap; because its cost was checked against maxCost above,
        // insert keeps it, so the pointer stays valid for the draw below.
        m_panels->kept.insert(key, drawn, kilobytes);
        panel = drawn;
    }
    painter->drawPixmap(option->rect.topLeft(), *panel);
}

namespace forms {

void installFieldPanels()
{
    // A second call finds the proxy already in place and returns, so proxies never stack.
    if (dynamic_cast<FieldPanelStyle *>(QApplication::style()))
        return;
    // A fresh instance of the current style, made by name and owned by the proxy; QApplication
    // disposes of the style it replaces.
    QStyle *base = QStyleFactory::create(QApplication::style()->name());
    // A name the factory does not know leaves the current style in place.
    if (!base)
        return;
    QApplication::setStyle(new FieldPanelStyle(base));
}

} // namespace forms
