#pragma once

#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QLabel;
class QWidget;

// The look of the list windows whose result panel opens with a banner and what to do: the
// contract search's results, the unpaid contracts and the booked-days list. Their controls are
// the list window's (found by name, so the look holds whatever builds them); this places them
// as those windows are drawn and adds the banner, the instruction line, the magnifying glass
// and the grounds behind the find box and the list.
namespace listlook {

struct ResultPanel {
    QPixmap banner;       // imgLogo, 817 x 53 (Banner() draws one)
    QString bannerName;   // what the banner says, for a screen reader
    QString instructions; // icoIstruzioni01: how to find a line
    QString instructionsName = QStringLiteral("icoIstruzioni01");
    QSize instructionsSize = QSize(645, 31);
};

// Lays out panContainer: banner and instructions on top, the find box on its ground beside the
// magnifying glass, the list on its ground, the hint (lblRigo03) and the count (lblTrovate)
// centred under it, "Chiudi" and "Stampa" at the bottom corners. A list without a hint reaches
// down to the ground's foot.
void layOutResultPanel(QWidget *panContainer, const ResultPanel &panel);

// A banner of words on white, with a picture at either side when given (resources).
QPixmap Banner(const QString &words, const QSize &size, const QString &leftPicture = {},
               const QString &rightPicture = {});

// A white box with a picture on the left and lines of instructions beside it: the filter
// panel's explanation (shpSpiega and imgSpiega). Returns the label that holds the lines.
QLabel *addExplanation(QWidget *panel, const QRect &box, const QRect &picture,
                       const QString &resource, const QStringList &lines);

// A rectangle with the lists' ground: a vertical gradient from top to white, framed.
QWidget *addGround(QWidget *panel, const char *name, const QRect &where, const QString &top);

} // namespace listlook
