/*
 * Drives list and search windows the way a user does and reads back what they show or print.
 * Records are written straight into an archive with a given layout, and search fills the named
 * filter boxes, then presses the search button. The row helpers work on the window's record list
 * view, using column 0 of its model. printedTitle and printedLines read a finished report document
 * by item name.
 */
#include "support/Lists.h"

#include "support/Recorders.h"

#include "core/records/ArchiveFile.h"
#include "core/records/Record.h"
#include "core/records/RecordLayout.h"
#include "core/report/Document.h"

#include <QAccessible>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

namespace listdriver {

void appendRecords(const QString &path, const records::RecordLayout &layout,
                   const QList<Values> &records)
{
    records::ArchiveFile f(path, layout);
    f.openOrCreate();
    for (const Values &values : records) {
        records::Record r(layout);
        for (const auto &[field, value] : values)
            r.set(field, value);
        f.append(r);
    }
    f.close();
}

void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton);
}

void search(TSearchWindow *w, const Filters &filters)
{
    for (const auto &[name, text] : filters) {
        auto *edit = w->findChild<QLineEdit *>(name);
        // A missing box fails the test and returns at once, so the search button is never pressed.
        QVERIFY2(edit, qPrintable(name));
        edit->setFocus();
        typeText(edit, text);
    }
    QTest::mousePress(w->btnCerca(), Qt::LeftButton);
    QTest::mouseRelease(w->btnCerca(), Qt::LeftButton);
}

QStringList lines(const TListWindow *w)
{
    QStringList out;
    const QAbstractItemModel *model = w->lstRecords()->model();
    for (int i = 0; i < model->rowCount(); ++i)
        out << model->index(i, 0).data().toString();
    return out;
}

int rowCount(const TListWindow *w)
{
    return w->lstRecords()->model()->rowCount();
}

int selectedRow(const TListWindow *w)
{
    const QModelIndexList chosen = w->lstRecords()->selectionModel()->selectedIndexes();
    // Returns -1 when nothing is selected; when several rows are selected, it gives the first
    // index listed.
    return chosen.isEmpty() ? -1 : chosen.first().row();
}

int currentRow(const TListWindow *w)
{
    const QModelIndex current = w->lstRecords()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void selectRow(TListWindow *w, int row)
{
    QListView *list = w->lstRecords();
    list->setCurrentIndex(list->model()->index(row, 0));
}

QRect rowRect(const TListWindow *w, int row)
{
    QListView *list = w->lstRecords();
    return list->visualRect(list->model()->index(row, 0));
}

int itemWidth(const TListWindow *w)
{
    QListView *list = w->lstRecords();
    // Measures the size hint of row 0 alone.
    return list->sizeHintForIndex(list->model()->index(0, 0)).width();
}

void pickRow(TListWindow *w, int row)
{
    QListView *list = w->lstRecords();
    // Scrolls first so the row's rectangle lies inside the viewport, then clicks and double-clicks
    // at its centre.
    list->scrollTo(list->model()->index(row, 0));
    const QRect where = rowRect(w, row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, where.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, where.center());
}

int findNext(TListWindow *w, const QString &text)
{
    QLineEdit *edit = w->txtTrova();
    // Retypes only when the box holds other text, so repeated calls with the same text just press
    // the find button again. The answer is the selected row after the press, or -1 if none is
    // selected.
    if (edit->text() != text) {
        edit->clear();
        edit->setFocus();
        typeText(edit, text);
    }
    click(w->btnTrova());
    return selectedRow(w);
}

QString spokenName(QWidget *w)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

QString printedTitle(const report::Document &doc)
{
    const report::Item *title = doc.find(QStringLiteral("txtTitolo"));
    return title ? title->text : QString();
}

QStringList printedLines(const report::Document &doc)
{
    QStringList out;
    // Collects the lines of every txtRiepilogo item in page order, so a summary split over pages
    // reads as one list.
    for (const report::Page &page : doc.pages)
        for (const report::Item &item : page.items)
            if (item.name == QLatin1String("txtRiepilogo"))
                out += item.lines;
    return out;
}

} // namespace listdriver
