/*
 * Checks FieldPanelStyle's drawing of a line edit's panel against a separate Fusion style drawing
 * the same option onto the same surface. Each comparison goes through `drawn`, which paints onto a
 * filled image, and `farthestApart`, which allows one step per colour channel. The first test
 * draws the field's old look, changes the option, and then draws the new look twice. Both the
 * fresh panel and the kept one must match the reference. The other tests use `keptPanels()` to
 * count what is kept: one panel per distinct look, and none for painters and fields outside the
 * usual case, which must match the reference exactly.
 */
#include "common/FieldPanels.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QtTest>

#include <memory>

// A field's panel is drawn once and laid down again: whatever the desk changes about a field
// (its size, focus, colours, whether it can be typed in), the panel on the screen must be the
// one the base style draws for it now, never one kept from before.
class TestFieldPanels : public QObject {
    Q_OBJECT

private slots:
    // Runs once before every test function, so `m_fusion` exists for all rows of all tests.
    void initTestCase();
    void panelIsTheBaseStylesForTheFieldAsItIsNow_data();
    void panelIsTheBaseStylesForTheFieldAsItIsNow();
    void aPanelIsKeptOncePerLook();
    void paintersNotForTheScreenAreDrawnDirectly_data();
    void paintersNotForTheScreenAreDrawnDirectly();

private:
    // The reference style, separate from the one each FieldPanelStyle is given, so the expected
    // image is never drawn from anything kept.
    std::unique_ptr<QStyle> m_fusion;
};

namespace {

// Each value alters one thing in `apply`. Ratio is the exception: it changes the pixel ratio of
// the image, not the option.
enum class Change { None, Focus, Disabled, ReadOnly, Wider, Taller, Colour, RightToLeft, Ratio };
// Each value sets up one case in `paintersNotForTheScreenAreDrawnDirectly`, where nothing may be
// kept.
enum class Unkept { ScaledPainter, HalfTransparentPainter, InsideCombo, Huge, PatternedBase };

// Fixes the rectangle at 180×26 and the frame values after `initFrom`, so every test draws the
// same geometry whatever size the edit itself has.
QStyleOptionFrame panelOf(QLineEdit &edit)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = QRect(0, 0, 180, 26);
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    return option;
}

// `ratio` comes by reference because the pixel ratio is not part of the option. `drawn` reads it
// to size the image.
void apply(Change change, QStyleOptionFrame &option, qreal &ratio)
{
    switch (change) {
    case Change::None:
        break;
    case Change::Focus:
        option.state |= QStyle::State_HasFocus;
        break;
    case Change::Disabled:
        // Clears the flag and also switches the palette's colour group, so both the state and the
        // colours differ from the old look.
        option.state &= ~QStyle::State_Enabled;
        option.palette.setCurrentColorGroup(QPalette::Disabled);
        break;
    case Change::ReadOnly:
        option.state |= QStyle::State_ReadOnly;
        break;
    case Change::Wider:
        option.rect.setWidth(260);
        break;
    case Change::Taller:
        option.rect.setHeight(40);
        break;
    case Change::Colour:
        option.palette.setColor(QPalette::Base, QColor(0xF0, 0xF8, 0xFF));
        option.palette.setColor(QPalette::Window, QColor(0x46, 0x82, 0xB4));
        break;
    case Change::RightToLeft:
        option.direction = Qt::RightToLeft;
        break;
    case Change::Ratio:
        ratio = 2;
        break;
    }
}

// The panel drawn at (7, 5) of a window-coloured surface, so that its antialiased corners are
// laid over something as on a card.
QImage drawn(QStyle &style, const QStyleOptionFrame &option, QLineEdit &edit, qreal ratio,
             const std::function<void(QPainter &)> &setUp = {})
{
    // Sized in device pixels: a ratio of 2 gives a 600×120 image whose logical size stays 300×60.
    QImage image(QSize(300, 60) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // The opaque fill gives the antialiased corners something to blend over. The reference and the
    // kept panel must blend the same way.
    image.fill(QColor(0xD3, 0xDC, 0xE6));
    QPainter painter(&image);
    if (setUp)
        setUp(painter);
    // A translated copy leaves the caller's option at the origin. If a kept panel is laid at the
    // wrong place, the offset shows up as differing pixels.
    QStyleOptionFrame placed(option);
    placed.rect.translate(7, 5);
    style.drawPrimitive(QStyle::PE_PanelLineEdit, &placed, &painter, &edit);
    return image;
}

// Laying a drawn panel over the surface rounds its antialiased corners once more than drawing
// it there: a channel may be one step off. A panel kept from another look is further off.
QString farthestApart(const QImage &got, const QImage &expected)
{
    // Images drawn at different ratios differ in size. This check also keeps `pixel()` inside both
    // images.
    if (got.size() != expected.size())
        return QStringLiteral("sizes differ");
    for (int y = 0; y < got.height(); ++y) {
        for (int x = 0; x < got.width(); ++x) {
            const QRgb a = got.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            // The colour channels may differ by one and alpha must be equal. For example, red 0x80
            // against 0x81 passes, but 0x80 against 0x82 fails.
            if (qAbs(qRed(a) - qRed(b)) > 1 || qAbs(qGreen(a) - qGreen(b)) > 1 ||
                qAbs(qBlue(a) - qBlue(b)) > 1 || qAlpha(a) != qAlpha(b))
                return QStringLiteral("pixel %1,%2 is %3, not %4")
                    .arg(x)
                    .arg(y)
                    .arg(QColor(a).name(QColor::HexArgb), QColor(b).name(QColor::HexArgb));
        }
    }
    // An empty string means a match. When the images differ, the QCOMPARE against QString() prints
    // the first differing pixel.
    return {};
}

} // namespace

void TestFieldPanels::initTestCase()
{
    // QStyleFactory::create returns null for a style it does not know. The QVERIFY then fails the
    // test case before any test runs.
    m_fusion.reset(QStyleFactory::create(QStringLiteral("fusion")));
    QVERIFY(m_fusion);
}

void TestFieldPanels::panelIsTheBaseStylesForTheFieldAsItIsNow_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("as it was") << Change::None;
    QTest::newRow("takes the focus") << Change::Focus;
    QTest::newRow("disabled") << Change::Disabled;
    QTest::newRow("read-only") << Change::ReadOnly;
    QTest::newRow("wider") << Change::Wider;
    QTest::newRow("taller") << Change::Taller;
    QTest::newRow("other colours") << Change::Colour;
    QTest::newRow("right to left") << Change::RightToLeft;
    QTest::newRow("high-density screen") << Change::Ratio;
}

void TestFieldPanels::panelIsTheBaseStylesForTheFieldAsItIsNow()
{
    QFETCH(Change, change);
    // A new FieldPanelStyle for each row, so panels kept in an earlier row cannot satisfy a later
    // one.
    FieldPanelStyle panels(QStyleFactory::create(QStringLiteral("fusion")));
    QLineEdit edit;
    const QStyleOptionFrame before = panelOf(edit);
    qreal ratio = 1;
    // The result is thrown away. This draw only makes the old look kept, so the changed option
    // must not reuse it. With Change::None the look is the same, and both comparisons below draw
    // from what was kept.
    drawn(panels, before, edit, ratio);

    QStyleOptionFrame now(before);
    apply(change, now, ratio);
    const QImage expected = drawn(*m_fusion, now, edit, ratio);
    QCOMPARE(farthestApart(drawn(panels, now, edit, ratio), expected), QString());
    // Drawn from what was kept, the second time.
    QCOMPARE(farthestApart(drawn(panels, now, edit, ratio), expected), QString());
}

void TestFieldPanels::aPanelIsKeptOncePerLook()
{
    FieldPanelStyle panels(QStyleFactory::create(QStringLiteral("fusion")));
    QLineEdit edit;
    QStyleOptionFrame option = panelOf(edit);
    // Three draws of one option keep a single panel. Adding focus makes a second look, so the
    // count becomes 2.
    for (int i = 0; i < 3; ++i)
        drawn(panels, option, edit, 1);
    QCOMPARE(panels.keptPanels(), 1);
    option.state |= QStyle::State_HasFocus;
    drawn(panels, option, edit, 1);
    QCOMPARE(panels.keptPanels(), 2);
}

void TestFieldPanels::paintersNotForTheScreenAreDrawnDirectly_data()
{
    QTest::addColumn<Unkept>("unkept");
    QTest::newRow("scaled painter (a print of a window)") << Unkept::ScaledPainter;
    QTest::newRow("half-transparent painter") << Unkept::HalfTransparentPainter;
    QTest::newRow("edit inside a combo") << Unkept::InsideCombo;
    QTest::newRow("field larger than every kept panel together") << Unkept::Huge;
    QTest::newRow("patterned base colour") << Unkept::PatternedBase;
}

void TestFieldPanels::paintersNotForTheScreenAreDrawnDirectly()
{
    QFETCH(Unkept, unkept);
    FieldPanelStyle panels(QStyleFactory::create(QStringLiteral("fusion")));
    QComboBox combo;
    combo.setEditable(true);
    QLineEdit standalone;
    // The combo is built in every row, but its edit is drawn only for InsideCombo.
    QLineEdit &edit = unkept == Unkept::InsideCombo ? *combo.lineEdit() : standalone;
    QStyleOptionFrame option = panelOf(edit);
    std::function<void(QPainter &)> setUp;
    switch (unkept) {
    case Unkept::ScaledPainter:
        setUp = [](QPainter &p) { p.scale(1.5, 1.5); };
        break;
    case Unkept::HalfTransparentPainter:
        setUp = [](QPainter &p) { p.setOpacity(0.5); };
        break;
    case Unkept::InsideCombo:
        break;
    case Unkept::Huge:
        // Far larger than the 300×60 image, so both drawings are clipped the same way.
        option.rect.setSize(QSize(1200, 900));
        break;
    case Unkept::PatternedBase:
        option.palette.setBrush(QPalette::Base, QBrush(Qt::white, Qt::Dense4Pattern));
        break;
    }

    const QImage expected = drawn(*m_fusion, option, edit, 1, setUp);
    // Compared exactly, with no tolerance, because drawing directly should give the same pixels as
    // the reference.
    QCOMPARE(drawn(panels, option, edit, 1, setUp), expected);
    QCOMPARE(panels.keptPanels(), 0);
}

QTEST_MAIN(TestFieldPanels)
#include "tst_fieldpanels.moc"
