#pragma once

#include <QProxyStyle>

#include <memory>

// The desk's style: the system's own, with the panel of every input field drawn once per look.
//
// Fusion strokes a field's rounded, antialiased frame anew at every repaint, and a card step
// repaints every field whose value changed: drawing the frames cost twice what the values cost.
// A field's panel depends only on its size, state and colours, so the drawn panel is kept and
// laid down again while those stay the same. Anything the panels were not drawn for (another
// base style, a printer, a scaled or translucent painter, patterned colours, an edit inside a
// combo or spin box) is drawn by the base style as before.
class FieldPanelStyle : public QProxyStyle {
public:
    // Takes `base` as its own, as QProxyStyle does.
    explicit FieldPanelStyle(QStyle *base);
    ~FieldPanelStyle() override;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;

    // Panels kept now: at most a few dozen, one per size, state and colours seen.
    int keptPanels() const;

private:
    struct Panels;
    std::unique_ptr<Panels> m_panels;
};

namespace forms {

// Installs the desk's style on the application, over the style it has now, once.
void installFieldPanels();

} // namespace forms
