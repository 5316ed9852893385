#include "support/AppFixture.h"

#include "app/Avvio.h"
#include "app/WindowSet.h"
#include "common/Globals.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <functional>

// What a screen reader needs, checked on every window of the program as it is shown: a button
// that shows only a picture says what it does, labels read as typed, and words kept for the
// program are not read.
class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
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
