#include "support/Lists.h"

#include "support/Recorders.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace listdriver {

void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton);
}

void search(TSearchWindow *w, const Filters &filters)
{
    for (const auto &[name, text] : filters) {
        auto *edit = w->findChild<QLineEdit *>(name);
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
    for (int i = 0; i < w->lstRecords()->count(); ++i)
        out << w->lstRecords()->item(i)->text();
    return out;
}

void pickRow(TListWindow *w, int row)
{
    QListWidget *list = w->lstRecords();
    const QRect where = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, where.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, where.center());
}

int findNext(TListWindow *w, const QString &text)
{
    QLineEdit *edit = w->txtTrova();
    if (edit->text() != text) {
        edit->clear();
        edit->setFocus();
        typeText(edit, text);
    }
    click(w->btnTrova());
    return w->lstRecords()->currentRow();
}

} // namespace listdriver
