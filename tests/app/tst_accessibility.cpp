#include "support/AppFixture.h"
#include "support/Lists.h"
#include "support/ScreenReader.h"

#include "app/Avvio.h"
#include "app/WindowSet.h"
#include "common/Globals.h"
#include "core/records/RecordLayout.h"
#include "customers/ExpClienti.h"
#include "customers/TrovaClienti.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// Asks for every cell of the view a screen reader can reach, and reads it, as a screen reader
// that went over all of it; their ids.
QList<QAccessible::Id> readEveryCell(QAbstractItemView *view)
{
    QList<QAccessible::Id> read;
    QAccessibleTableInterface *table =
        QAccessible::queryAccessibleInterface(view)->tableInterface();
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column) {
            QAccessibleInterface *cell = table->cellAt(row, column);
            if (!cell)
                return {};
            cell->text(QAccessible::Name);
            read << QAccessible::uniqueId(cell);
        }
    return read;
}

} // namespace

// What a screen reader needs, checked on every window of the program as it is shown: a button
// that shows only a picture says what it does, labels read as typed, and words kept for the
// program are not read.
class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    // A screen reader that has read every cell of a long grid or every line of a long list
    // does not hold the window's closing: the window closes, and what the reader was given of
    // its cells is let go with it.
    void closingAfterEveryCellWasRead_data()
    {
        QTest::addColumn<bool>("grid");
        QTest::newRow("export grid") << true;
        QTest::newRow("search list") << false;
    }
    void closingAfterEveryCellWasRead()
    {
        QFETCH(bool, grid);
        constexpr int kCustomers = 2000;
        AppFixture app;
        QList<listdriver::Values> customers;
        for (int i = 0; i < kCustomers; ++i)
            customers.append({{QStringLiteral("Cognome"), QStringLiteral("Rossi %1").arg(i)},
                              {QStringLiteral("Nome"), QStringLiteral("Mario")}});
        listdriver::appendRecords(app.file(QStringLiteral("Clienti.pro")), records::TRecCliente(),
                                  customers);
        const ActiveScreenReader reader;
        std::unique_ptr<QDialog> window;
        QAbstractItemView *view = nullptr;
        QAbstractButton *close = nullptr;
        if (grid) {
            auto exporting = std::make_unique<TfrmExpClienti>();
            exporting->show();
            view = exporting->grid();
            close = exporting->findChild<QToolButton *>(QStringLiteral("cmdEsci"));
            window = std::move(exporting);
        } else {
            auto search = std::make_unique<TfrmTrovaClienti>();
            search->show();
            listdriver::search(search.get());
            view = search->lstRecords();
            close = search->btnChiudi();
            window = std::move(search);
        }
        QCOMPARE(view->model()->rowCount(), kCustomers);
        const QList<QAccessible::Id> read = readEveryCell(view);
        QCOMPARE(read.size(), kCustomers * view->model()->columnCount());
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(!window->isVisible());
        for (QAccessible::Id id : read)
            QVERIFY(!QAccessible::accessibleInterface(id));
        window.reset();
    }

    void pictureButtonsHaveNames()
    {
        AppFixture app;
        app.login();
        QStringList unnamed;
        for (int i = 1; i <= windowset::count(); ++i) {
            QWidget *window = windowset::at(i);
            QVERIFY(window);
            const bool wasVisible = window->isVisible();
            window->show();
            QApplication::processEvents();
            for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
                // A button no one can see or reach (a focus target of no size) is left out.
                if (!b->isVisibleTo(window) || b->width() == 0 || b->height() == 0)
                    continue;
                if (b->text().trimmed().isEmpty() && b->accessibleName().isEmpty())
                    unnamed << window->objectName() + QLatin1Char('.') + b->objectName() +
                                   QLatin1Char(' ') + QLatin1String(b->metaObject()->className());
            }
            if (!wasVisible)
                window->hide();
        }
        QCOMPARE(unnamed, QStringList());
    }

    // What the archives hold and what the desk types shows as typed: no label of any window
    // reads its text as markup.
    void labelsArePlainText()
    {
        AppFixture app;
        app.login();
        QStringList marked;
        for (int i = 1; i <= windowset::count(); ++i) {
            QWidget *window = windowset::at(i);
            const bool wasVisible = window->isVisible();
            window->show();
            QApplication::processEvents();
            for (QLabel *l : window->findChildren<QLabel *>())
                if (l->textFormat() != Qt::PlainText)
                    marked << window->objectName() + QLatin1Char('.') + l->objectName();
            if (!wasVisible)
                window->hide();
        }
        QCOMPARE(marked, QStringList());
    }

    // The hidden labels that keep a word for the program ("avvio", the asking window) are not
    // given to screen readers.
    void keywordLabelsAreNotRead()
    {
        AppFixture app;
        app.login();
        int keywordLabels = 0;
        QStringList read;
        const std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
            if (!node)
                return;
            if (node->object() && node->object()->objectName() == QLatin1String("lblMemory"))
                read << node->text(QAccessible::Name);
            for (int c = 0; c < node->childCount(); ++c)
                walk(node->child(c));
        };
        for (int i = 1; i <= windowset::count(); ++i) {
            QWidget *window = windowset::at(i);
            const bool wasVisible = window->isVisible();
            window->show();
            QApplication::processEvents();
            keywordLabels += window->findChildren<QLabel *>(QStringLiteral("lblMemory")).size();
            walk(QAccessible::queryAccessibleInterface(window));
            if (!wasVisible)
                window->hide();
        }
        QVERIFY(keywordLabels >= 3);
        QCOMPARE(read, QStringList());
    }

    // From a card's last field the Tab key goes on to its picture buttons, Salva and Esci
    // among them, and the picture that has the focus is ringed so the desk can see it.
    void keyboardReachesTheCardsButtons_data()
    {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("lastField");
        QTest::newRow("tariff card") << "imgApp05"
                                     << "frmTariffario"
                                     << "txtRequisiti";
        QTest::newRow("booking card") << "imgApp07"
                                      << "frmPrenotazioni"
                                      << "txtSedeRic";
    }
    void keyboardReachesTheCardsButtons()
    {
        QFETCH(QString, tile);
        QFETCH(QString, window);
        QFETCH(QString, lastField);
        AppFixture app;
        app.login();
        QTest::mouseClick(frmAvvio->findChild<QAbstractButton *>(tile), Qt::LeftButton);
        QWidget *card = nullptr;
        for (int i = 1; i <= windowset::count() && !card; ++i)
            if (windowset::at(i)->objectName() == window)
                card = windowset::at(i);
        QVERIFY(card && QTest::qWaitForWindowActive(card));
        if (auto *apri = card->findChild<QAbstractButton *>(QStringLiteral("btnApri")))
            QTest::mouseClick(apri, Qt::LeftButton); // the booking card's year first
        QWidget *last = card->findChild<QWidget *>(lastField);
        QVERIFY(last && last->isVisible());
        last->setFocus(Qt::TabFocusReason);
        QStringList reached;
        QWidget *ring = nullptr;
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *now = QApplication::focusWidget();
            reached << now->objectName();
            if (now->objectName() == QLatin1String("cmdSalva")) {
                ring = now->parentWidget()->findChild<QWidget *>(
                    QStringLiteral("velarionFocusRing"), Qt::FindDirectChildrenOnly);
                QVERIFY(ring && ring->isVisible());
                QVERIFY(ring->geometry().contains(now->geometry()));
            }
        }
        QVERIFY2(reached.contains(QStringLiteral("cmdSalva")), qPrintable(reached.join(' ')));
        QVERIFY(reached.contains(QStringLiteral("cmdEsci")));
        // A field takes the focus again: no ring is left standing.
        last->setFocus(Qt::TabFocusReason);
        QVERIFY(!ring->isVisible());
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
