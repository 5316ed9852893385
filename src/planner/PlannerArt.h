#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QString>

// The planner's pictures, drawn at run time. Each is drawn once and shared: the twelve month
// rows use the same 31 free and 31 booked day pictures.
namespace plannerart {

const QPixmap &Day(int day, bool booked); // 24 x 33, the day number without a leading zero
QPixmap MonthTitle(int month);            // 136 x 33, "GENNAIO :"
QPixmap Pill(const QString &word);        // 135 x 43, the toolbar's command buttons
QPixmap Title();                          // 199 x 38, PLANNER
// A title in the planner's lettering, centred on white: Title() and the booked-days list's.
QPixmap Banner(const QString &words, const QSize &size);
QPixmap YearBox(); // 190 x 56, "ANNO :"
QPixmap Hand();    // 32 x 32, the chooser's pointing hand

} // namespace plannerart

// A day picture of the planner grid: a button that draws one shared picture and nothing else,
// so 732 of them stay light.
class DayPicture : public QAbstractButton {
    Q_OBJECT
public:
    DayPicture(const QPixmap &picture, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    const QPixmap &m_picture;
};
