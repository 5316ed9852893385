/*
 * Builds and places the parts of a list window's result panel. It finds controls among the panel's
 * direct children by object name and creates the labels and frames the look adds.
 * layOutResultPanel moves the existing controls to fixed spots and adds the banner, instructions,
 * magnifying glass and grounds. Banner paints a pixmap that callers pass in through ResultPanel.
 * Grounds and boxes are lowered, so they sit behind the controls created before them.
 */
#include "common/ListLook.h"

#include "common/Artwork.h"
#include "common/Fonts.h"
#include "common/Gradients.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace listlook {
namespace {

const QString kFrame = QStringLiteral("#9FBED8");

// Only direct children are searched: a control inside a nested widget is not found, and place and
// centre then skip it without error.
template <class T = QWidget>
T *named(QWidget *panel, const char *name)
{
    return panel->findChild<T *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

void place(QWidget *panel, const char *name, const QRect &where)
{
    if (QWidget *w = named(panel, name))
        w->setGeometry(where);
}

void centre(QWidget *panel, const char *name, const QRect &where)
{
    if (auto *l = named<QLabel>(panel, name)) {
        l->setGeometry(where);
        l->setAlignment(Qt::AlignCenter);
    }
}

QLabel *label(QWidget *panel, const QString &name, const QRect &where)
{
    auto *l = new QLabel(panel);
    // Fixed instructions, but never read as markup.
    l->setTextFormat(Qt::PlainText);
    l->setObjectName(name);
    l->setGeometry(where);
    return l;
}

} // namespace

// The stylesheet selector is the object name, so the border and gradient apply to this frame alone
// and not to its children; lower() puts it beneath every sibling already made.
QWidget *addGround(QWidget *panel, const char *name, const QRect &where, const QString &top)
{
    auto *ground = new QFrame(panel);
    ground->setObjectName(QLatin1String(name));
    ground->setGeometry(where);
    ground->setStyleSheet(QStringLiteral("#%1 { border: 1px solid %2; background: "
                                         "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %3, "
                                         "stop:1 white); }")
                              .arg(QLatin1String(name), kFrame, top));
    ground->lower();
    return ground;
}

QPixmap Banner(const QString &words, const QSize &size, const QString &leftPicture,
               const QString &rightPicture)
{
    QPixmap pm(size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Pictures are square with 4 px above and below: a 53 px high banner gives 45 x 45 pictures,
    // the left at x 12, the right ending 12 px before the right edge.
    const int side = size.height() - 8;
    if (!leftPicture.isEmpty())
        p.drawPixmap(12, 4, QIcon(leftPicture).pixmap(QSize(side, side)));
    if (!rightPicture.isEmpty())
        p.drawPixmap(size.width() - 12 - side, 4, QIcon(rightPicture).pixmap(QSize(side, side)));
    QFont f(QStringLiteral("Arial"));
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    // The text scales with the height: 53 px high gives a 30 px font.
    f.setPixelSize(size.height() * 30 / 53);
    f.setBold(true);
    const QFontMetrics fm(f);
    // The words become a path, so they get both an outline pen and a SteelBlue fill.
    QPainterPath path;
    // Centred across by advance width and down by putting the baseline so the capitals straddle
    // the middle: height 53 and cap height 20 give a baseline at 36.5.
    path.addText((size.width() - fm.horizontalAdvance(words)) / 2.0,
                 (size.height() + fm.capHeight()) / 2.0, f, words);
    p.setPen(QPen(QColor(0x10, 0x2A, 0x4C), 1.5));
    p.setBrush(forms::SteelBlue());
    p.drawPath(path);
    return pm;
}

QLabel *addExplanation(QWidget *panel, const QRect &box, const QRect &picture,
                       const QString &resource, const QStringList &lines)
{
    auto *shpSpiega = new QFrame(panel);
    shpSpiega->setObjectName(QStringLiteral("shpSpiega"));
    shpSpiega->setGeometry(box);
    shpSpiega->setStyleSheet(QStringLiteral("#shpSpiega { background: white; }"));
    shpSpiega->lower();
    // The picture is a square as high as the picture rect, at its top left; the lines start 12 px
    // past its right edge.
    auto *lente = label(panel, QStringLiteral("icoLente"),
                        QRect(picture.topLeft(), QSize(picture.height(), picture.height())));
    lente->setAlignment(Qt::AlignCenter);
    forms::setPixmapOnShow(lente, resource);
    // The lines are the picture's words: a screen reader reads them as they are written.
    auto *imgSpiega =
        label(panel, QStringLiteral("imgSpiega"), picture.adjusted(picture.height() + 12, 0, 0, 0));
    imgSpiega->setTextFormat(Qt::PlainText);
    imgSpiega->setText(lines.join(u'\n'));
    imgSpiega->setFont(forms::verdana(10, false));
    imgSpiega->setStyleSheet(QStringLiteral("color: #1F4E79;"));
    imgSpiega->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return imgSpiega;
}

void layOutResultPanel(QWidget *pan, const ResultPanel &panel)
{
    // An imgLogo the window already has is reused; otherwise one is made. Either way it is moved
    // to the banner spot.
    auto *imgLogo = named<QLabel>(pan, "imgLogo");
    if (!imgLogo)
        imgLogo = label(pan, QStringLiteral("imgLogo"), {});
    imgLogo->setGeometry(8, 8, 817, 53);
    imgLogo->setPixmap(panel.banner);
    imgLogo->setAccessibleName(panel.bannerName);

    auto *istruzioni =
        label(pan, panel.instructionsName, QRect(QPoint(8, 66), panel.instructionsSize));
    istruzioni->setTextFormat(Qt::PlainText);
    istruzioni->setText(panel.instructions);
    istruzioni->setWordWrap(true);
    istruzioni->setFont(forms::verdana(8, false));
    istruzioni->setStyleSheet(QStringLiteral("QLabel { background: white; color: #1F4E79; border: "
                                             "1px solid %1; padding: 0 6px; }")
                                  .arg(kFrame));
    if (QWidget *find = named(pan, "txtTrova"))
        find->setAccessibleDescription(panel.instructions);

    // The find box on its ground, the magnifying glass on white beside it.
    auto *shpLente = new QFrame(pan);
    shpLente->setObjectName(QStringLiteral("shpLente"));
    shpLente->setGeometry(8, 104, 81, 57);
    shpLente->setStyleSheet(
        QStringLiteral("#shpLente { background: white; border: 1px solid %1; }").arg(kFrame));
    // An existing icoTrova is taken over and renamed; without one, a new label gets the magnifying
    // glass picture.
    auto *imgLente = named<QLabel>(pan, "icoTrova");
    if (!imgLente) {
        imgLente = label(pan, QString(), {});
        forms::setPixmapOnShow(imgLente, QStringLiteral(":/img/btn_trova.svg"));
    }
    imgLente->setObjectName(QStringLiteral("imgLente"));
    imgLente->setScaledContents(false);
    imgLente->setAlignment(Qt::AlignCenter);
    imgLente->setGeometry(16, 112, 64, 41);
    addGround(pan, "shpSfondo", QRect(96, 104, 729, 57), forms::SteelBlue().name());
    place(pan, "txtTrova", QRect(112, 122, 593, 22));
    place(pan, "btnTrova", QRect(710, 117, 105, 30));

    // With a hint the list is 273 high, ending at 449 so the hint fits at 454. Without one it is
    // 297 high, ending at 473, 8 px above the ground's foot at 481.
    const bool hint = named(pan, "lblRigo03") != nullptr;
    addGround(pan, "shpLista", QRect(8, 168, 817, 313), forms::SteelBlue().name());
    place(pan, "lstRecords", QRect(16, 176, 801, hint ? 273 : 297));
    centre(pan, "lblRigo03", QRect(16, 454, 801, 22));
    centre(pan, "lblTrovate", QRect(168, 494, 497, 22));
    place(pan, "btnChiudi", QRect(8, 488, 150, 30));
    place(pan, "btnStampa", QRect(675, 488, 150, 30));
    // Lowered last, so the magnifying glass draws over its white box whichever of the two was made
    // first.
    shpLente->lower();
}

} // namespace listlook
