/*
 * Tests the date picker TfrmCalendario as opened from the date edits of the fleet card and of the
 * two contract windows. env::FixClock pins "today" to kNow. Most tests first preset the date edits
 * to 01/01/2000 so any write shows. They then send a key to one edit and work the modal picker
 * from a whenModalOpens callback. ModalWatch is used where a test must know whether any modal
 * window opened at all. The checks cover the keyword the picker receives in lblMemory, which edit
 * gets the date as dd/MM/yyyy, and that only Save writes the archive.
 */
#include "support/AppFixture.h"

#include "app/Avvio.h"
#include "common/Calendario.h"
#include "common/Globals.h"
#include "contracts/Contratti_DID.h"
#include "contracts/MenuContrattiDID.h"
#include "core/env/Environment.h"
#include "fleet/Autoparco.h"
#include "ui_Autoparco.h"
#include "ui_Avvio.h"
#include "ui_Calendario.h"
#include "ui_MenuContrattiDID.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Expected as "29/02/2024" wherever the picker writes today.
const QDateTime kNow(QDate(2024, 2, 29), QTime(9, 30));

QLineEdit *edit(const QString &name)
{
    // Looks up the fleet card through built(). The result is null for a name the card lacks.
    return built(frmAutoparco)->findChild<QLineEdit *>(name);
}

const QStringList kDateEdits{"txtLettura", "txtScadRevisione", "txtScadTagliando",
                             "txtScadAssicurazione", "txtScadBollo"};

void openCard(AppFixture &app)
{
    // The clock is fixed before the card opens, so the picker's "today" is kNow's date.
    env::FixClock(kNow);
    app.login();
    QTest::mouseClick(frmAvvio->ui()->imgApp02, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(frmAutoparco));
}

// Every date edit holds a date the picker's choice can be told from.
void presetDates()
{
    for (const QString &name : kDateEdits)
        edit(name)->setText(QStringLiteral("01/01/2000"));
}

// Watches, for the life of the object, whether a modal window opened, and closes any.
class ModalWatch {
public:
    // The timer only fires while an event loop runs, such as one run by a modal window. Any modal
    // window it finds is closed so the test does not block, and m_opened stays true once set.
    ModalWatch()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                m_opened = true;
                w->close();
            }
        });
        m_timer.start(10);
    }
    bool opened() const { return m_opened; }

private:
    QTimer m_timer;
    bool m_opened = false;
};

TfrmCalendario *picker(QWidget *w)
{
    // A modal window of another type gives null plus a warning, and the callers then fail on
    // QVERIFY(p).
    auto *p = qobject_cast<TfrmCalendario *>(w);
    if (!p)
        qWarning("the modal window is not the date picker");
    return p;
}

} // namespace

class TestCalendario : public QObject {
    Q_OBJECT
private slots:
    // A key in the road-tax date opens the picker on today; "Importa" writes today and closes.
    void keyOpensPickerOnToday()
    {
        AppFixture app;
        openCard(app);
        presetDates();
        bool checked = false, closed = false;
        whenModalOpens([&](QWidget *w) {
            TfrmCalendario *p = picker(w);
            QVERIFY(p);
            QCOMPARE(p->windowTitle(), QStringLiteral(" Importazione data"));
            QCOMPARE(p->parentWidget(), static_cast<QWidget *>(frmAutoparco));
            QCOMPARE(p->size(), QSize(253, 294));
            // Today, not the date the edit already holds.
            QCOMPARE(p->ui()->calAppuntamenti->selectedDate(), kNow.date());
            QVERIFY(!p->ui()->lblMemory->isVisible());
            QCOMPARE(p->ui()->lblMemory->text(), QStringLiteral("autoparco_scadbollo"));
            QCOMPARE(p->ui()->lblCampo001->text(), QStringLiteral("Importare una data:"));
            QCOMPARE(p->ui()->btnImportaData->text(), QStringLiteral("Importa"));
            QCOMPARE(p->ui()->btnAnnulla->text(), QStringLiteral("Annulla"));
            checked = true;
            QTest::mouseClick(p->ui()->btnImportaData, Qt::LeftButton);
            closed = !p->isVisible();
        });
        edit(QStringLiteral("txtScadBollo"))->setFocus();
        // A letter typed into a date edit opens the picker instead of reaching the text.
        QTest::keyClick(edit(QStringLiteral("txtScadBollo")), Qt::Key_A);
        QVERIFY(checked);
        QVERIFY(closed);
        // With no date chosen, Importa writes today: kNow becomes "29/02/2024", day first.
        QCOMPARE(edit(QStringLiteral("txtScadBollo"))->text(), QStringLiteral("29/02/2024"));
        // The picker lived for that one use.
        QVERIFY(built(frmAutoparco)->findChildren<TfrmCalendario *>().isEmpty());
        QVERIFY(app.messages().entries.isEmpty());
    }

    void importWritesOnlyTheAskingEdit_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("byReturn"); // Return on the calendar instead of "Importa"
        QTest::newRow("lettura") << "txtLettura"
                                 << "autoparco_lettura" << false;
        QTest::newRow("lettura, Return on the calendar") << "txtLettura"
                                                         << "autoparco_lettura" << true;
        QTest::newRow("revisione") << "txtScadRevisione"
                                   << "autoparco_scadrevisione" << false;
        QTest::newRow("tagliando") << "txtScadTagliando"
                                   << "autoparco_scadtagliando" << false;
        QTest::newRow("assicurazione") << "txtScadAssicurazione"
                                       << "autoparco_scadassicurazione" << false;
        QTest::newRow("bollo") << "txtScadBollo"
                               << "autoparco_scadbollo" << false;
    }
    void importWritesOnlyTheAskingEdit()
    {
        QFETCH(QString, field);
        QFETCH(QString, keyword);
        QFETCH(bool, byReturn);
        AppFixture app;
        openCard(app);
        presetDates();
        QString sent;
        whenModalOpens([&](QWidget *w) {
            TfrmCalendario *p = picker(w);
            QVERIFY(p);
            sent = p->ui()->lblMemory->text();
            // 5 July 2023 must come back as "05/07/2023", day before month.
            p->ui()->calAppuntamenti->setSelectedDate(QDate(2023, 7, 5));
            if (byReturn) {
                p->ui()->calAppuntamenti->setFocus();
                // Return on the focused calendar must import just as the Importa button does.
                QTest::keyClick(p->focusWidget(), Qt::Key_Return);
            } else {
                QTest::mouseClick(p->ui()->btnImportaData, Qt::LeftButton);
            }
        });
        edit(field)->setFocus();
        QTest::keyClick(edit(field), Qt::Key_Space);
        // The keyword follows the edit, for example txtScadRevisione sends
        // "autoparco_scadrevisione".
        QCOMPARE(sent, keyword);
        for (const QString &name : kDateEdits)
            QCOMPARE(edit(name)->text(),
                     name == field ? QStringLiteral("05/07/2023") : QStringLiteral("01/01/2000"));
    }

    void annullaWritesNothing()
    {
        AppFixture app;
        openCard(app);
        presetDates();
        bool closed = false;
        whenModalOpens([&](QWidget *w) {
            TfrmCalendario *p = picker(w);
            QVERIFY(p);
            p->ui()->calAppuntamenti->setSelectedDate(QDate(2023, 7, 5));
            QTest::mouseClick(p->ui()->btnAnnulla, Qt::LeftButton);
            closed = !p->isVisible();
        });
        // A digit opens the picker too, and Annulla must leave the preset date untouched.
        QTest::keyClick(edit(QStringLiteral("txtScadBollo")), Qt::Key_7);
        QVERIFY(closed);
        QCOMPARE(edit(QStringLiteral("txtScadBollo"))->text(), QStringLiteral("01/01/2000"));
    }

    // Keys that do not open the picker.
    void dateFieldKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focusAfter");
        // Tab and Return move focus on to txtNote. Backspace and Delete empty the edit and keep
        // focus. Shift alone does nothing, and none of these keys opens the picker.
        QTest::newRow("tab moves on") << int(Qt::Key_Tab) << "01/01/2000"
                                      << "txtNote";
        QTest::newRow("enter moves on") << int(Qt::Key_Return) << "01/01/2000"
                                        << "txtNote";
        QTest::newRow("backspace empties") << int(Qt::Key_Backspace) << ""
                                           << "txtScadBollo";
        QTest::newRow("delete empties") << int(Qt::Key_Delete) << ""
                                        << "txtScadBollo";
        QTest::newRow("shift alone") << int(Qt::Key_Shift) << "01/01/2000"
                                     << "txtScadBollo";
    }
    void dateFieldKeys()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(QString, focusAfter);
        AppFixture app;
        openCard(app);
        presetDates();
        QLineEdit *bollo = edit(QStringLiteral("txtScadBollo"));
        bollo->setFocus();
        // The watch starts after focus is set, so only a modal window caused by the key itself is
        // counted.
        ModalWatch watch;
        QTest::keyClick(bollo, Qt::Key(key));
        QApplication::processEvents();
        QVERIFY(!watch.opened());
        QCOMPARE(bollo->text(), text);
        QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
    }

    // The edit itself never takes typed text: only the picker writes it.
    void typingNeverReachesTheEdit()
    {
        AppFixture app;
        openCard(app);
        QLineEdit *lettura = edit(QStringLiteral("txtLettura"));
        // The edit is read-only, so a typed "3" only opens the picker. The watch closes the picker
        // without Importa, which leaves the never-preset text empty.
        QVERIFY(lettura->isReadOnly());
        lettura->setFocus();
        ModalWatch watch;
        typeText(lettura, QStringLiteral("3"));
        QVERIFY(watch.opened());
        QCOMPARE(lettura->text(), QString());
    }

    // Keywords are compared whole and exactly; nobody's keyword leaves the picker open.
    void unknownKeywordKeepsPickerOpen_data()
    {
        QTest::addColumn<QString>("keyword");
        // Each row must fail the exact whole-string match: surrounding blanks, upper case, the
        // widget's name, an empty string and the attachment dialog's keyword.
        QTest::newRow("trailing blank") << "autoparco_scadbollo ";
        QTest::newRow("leading blank") << " autoparco_lettura";
        QTest::newRow("upper case") << "AUTOPARCO_SCADBOLLO";
        QTest::newRow("contract blank") << "did_moto_data ";
        QTest::newRow("design text") << "lblMemory";
        QTest::newRow("empty") << "";
        QTest::newRow("other dialog's keyword") << "autoparco";
    }
    void unknownKeywordKeepsPickerOpen()
    {
        QFETCH(QString, keyword);
        AppFixture app;
        openCard(app);
        presetDates();
        bool stillOpen = false;
        whenModalOpens([&](QWidget *w) {
            TfrmCalendario *p = picker(w);
            QVERIFY(p);
            QTest::mouseClick(p->ui()->btnImportaData, Qt::LeftButton);
            stillOpen = p->isVisible();
        });
        // The picker is opened directly with the row's keyword and target edit, bypassing the key
        // handling.
        calendario::OpenDatePicker(frmAutoparco, keyword, edit(QStringLiteral("txtScadBollo")));
        // Importa with an unknown keyword leaves the picker visible and writes into no edit.
        QVERIFY(stillOpen);
        for (const QString &name : kDateEdits)
            QCOMPARE(edit(name)->text(), QStringLiteral("01/01/2000"));
    }

    // Each date edit of a contract window opens the picker with its own keyword; the date goes
    // into that edit of that window and nowhere else.
    void contractKeywordsWriteTheirWindow_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("scooter");
        QTest::addColumn<QString>("control");
        QTest::newRow("did_moto_datainizio") << "did_moto_datainizio" << false << "txtDataInizio";
        QTest::newRow("did_moto_datafine") << "did_moto_datafine" << false << "txtDataFine";
        QTest::newRow("did_moto_data") << "did_moto_data" << false << "txtData";
        QTest::newRow("did_scooter_datainizio")
            << "did_scooter_datainizio" << true << "txtDataInizio";
        QTest::newRow("did_scooter_datafine") << "did_scooter_datafine" << true << "txtDataFine";
        QTest::newRow("did_scooter_data") << "did_scooter_data" << true << "txtData";
    }
    void contractKeywordsWriteTheirWindow()
    {
        QFETCH(QString, keyword);
        QFETCH(bool, scooter);
        QFETCH(QString, control);
        AppFixture app;
        env::FixClock(kNow);
        app.login();
        QTest::mouseClick(frmAvvio->ui()->imgApp08, Qt::LeftButton);
        auto *menu = frmMenuContrattiDID->ui();
        QTest::mouseClick(scooter ? menu->btnContrattiScooter : menu->btnContrattiMoto,
                          Qt::LeftButton);
        // The cast gives both branches of the conditional the same pointer type.
        TfrmContratti_DID *asking = scooter
                                        ? static_cast<TfrmContratti_DID *>(frmContratti_DID_Scooter)
                                        : frmContratti_DID_Moto;
        QVERIFY(QTest::qWaitForWindowActive(asking));
        // Both contract windows are built and preset, so a date written into the wrong window or
        // the wrong edit shows up.
        const QList<TfrmContratti_DID *> windows{built(frmContratti_DID_Moto),
                                                 built(frmContratti_DID_Scooter)};
        const QStringList names{"txtData", "txtDataInizio", "txtDataFine"};
        for (TfrmContratti_DID *w : windows)
            for (const QString &name : names)
                w->findChild<QLineEdit *>(name)->setText(QStringLiteral("01/01/2000"));
        QString sent;
        bool closed = false;
        whenModalOpens([&](QWidget *w) {
            TfrmCalendario *p = picker(w);
            QVERIFY(p);
            // The picker's parent is the window whose edit asked for it.
            QCOMPARE(p->parentWidget(), static_cast<QWidget *>(asking));
            sent = p->ui()->lblMemory->text();
            p->ui()->calAppuntamenti->setSelectedDate(QDate(2025, 3, 5));
            QTest::mouseClick(p->ui()->btnImportaData, Qt::LeftButton);
            closed = !p->isVisible();
        });
        QLineEdit *target = asking->findChild<QLineEdit *>(control);
        target->setFocus();
        // Space opens the picker like any other printable key.
        QTest::keyClick(target, Qt::Key_Space);
        QVERIFY(closed);
        QCOMPARE(sent, keyword);
        for (TfrmContratti_DID *w : windows)
            for (const QString &name : names)
                QCOMPARE(w->findChild<QLineEdit *>(name)->text(),
                         w == asking && name == control ? QStringLiteral("05/03/2025")
                                                        : QStringLiteral("01/01/2000"));
        QVERIFY(app.messages().entries.isEmpty());
    }

    // The picked date is only shown: the archive changes with Save alone.
    void pickedDateIsStoredBySave()
    {
        AppFixture app;
        openCard(app);
        auto *u = frmAutoparco->ui();
        // These are the fields the fleet card needs before it can be saved.
        u->txtTipo->setText(QStringLiteral("Moto"));
        u->txtMarca->setText(QStringLiteral("Ducati"));
        u->txtModello->setText(QStringLiteral("Monster"));
        u->txtTarga->setText(QStringLiteral("ZZ999"));
        whenModalOpens([](QWidget *w) {
            // No QVERIFY here, because the lambda returns nothing; a non-picker window only logs a
            // warning.
            if (TfrmCalendario *p = picker(w))
                QTest::mouseClick(p->ui()->btnImportaData, Qt::LeftButton);
        });
        QTest::keyClick(u->txtScadRevisione, Qt::Key_R);
        // Importing a date has not created the archive.
        QVERIFY(!QFile::exists(app.file(QStringLiteral("Parco_Veicoli.pro"))));
        QTest::mouseClick(u->cmdSalva, Qt::LeftButton);
        QFile f(app.file(QStringLiteral("Parco_Veicoli.pro")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The literal is split because "2" is a hex digit and would otherwise extend the escape.
        // 0x0A is 10, the length of "29/02/2024", stored at offset 1569 of the record.
        QCOMPARE(f.readAll().mid(1569, 11), QByteArray("\x0A"
                                                       "29/02/2024"));
    }
};

// QTEST_MAIN creates the application object and runs each private slot. The moc include is needed
// for the QObject class declared in this source file.
QTEST_MAIN(TestCalendario)
#include "tst_calendario.moc"
