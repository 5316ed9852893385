#include "support/AppFixture.h"

#include "app/WindowSet.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

// What a screen reader needs, checked on every window of the program as it is shown: a button
// that shows only a picture says what it does.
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
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
