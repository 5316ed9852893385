/*
 * Exercises the vehicle planner's two booking dialogs: the one-day dialog opened by clicking a
 * day, and the range dialog opened by the range button. Each test logs in, opens a planner year,
 * sets a hook for the modal dialog and clicks, so its checks run inside the dialog while it is
 * shown. Afterwards it reads the planner's day texts and, once the planner is closed, the year
 * file's fixed-size fields. Both dialogs share the TBookingDialog members, which lets single
 * lambdas check copy, names and the vehicle label in either. The cases cover trimming, refusals,
 * the confirm question, leap years and accessible names.
 */
#include "support/AppFixture.h"
#include "support/Files.h"
#include "support/PlannerDriver.h"

#include "common/Globals.h"
#include "core/planner/PlannerYear.h"
#include "planner/Giorno.h"
#include "planner/Intervallo.h"
#include "planner/Planning.h"
#include "ui_Planning.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

using plannerdriver::clickDay;
using plannerdriver::fieldAt;

namespace {

int day(const char *key)
{
    return planner::IndexOfKey(QString::fromLatin1(key));
}

// Clicks the day as the clerk does and runs act inside the one-day dialog it opens. Tells
// whether a dialog opened.
bool inDayDialog(int index, const std::function<void(TfrmGiorno &)> &act)
{
    // opened is set before act runs, so a failing check inside act still reports that a dialog
    // opened; a dialog of another type fails the cast and leaves opened false.
    bool opened = false;
    whenModalOpens([&](QWidget *w) {
        auto *d = qobject_cast<TfrmGiorno *>(w);
        QVERIFY(d);
        opened = true;
        act(*d);
    });
    // The hook has to be set before this click, because the click is what shows the modal dialog.
    clickDay(index);
    return opened;
}

// Same pattern as inDayDialog for the range dialog, which opens from the planner's range button
// and needs no day.
bool inRangeDialog(const std::function<void(TfrmIntervallo &)> &act)
{
    bool opened = false;
    whenModalOpens([&](QWidget *w) {
        auto *d = qobject_cast<TfrmIntervallo *>(w);
        QVERIFY(d);
        opened = true;
        act(*d);
    });
    QTest::mouseClick(frmPlanning->ui()->cmdIntervallo, Qt::LeftButton);
    return opened;
}

// A pick from the list: the list's own item becomes the combo's text.
void pick(QComboBox *combo, const QString &item)
{
    // Focus comes first even for an empty item, so an empty pick only visits the combo and leaves
    // it with no choice.
    combo->setFocus(Qt::TabFocusReason);
    if (item.isEmpty())
        return;
    // Exact text match; an item missing from the list fails the test with the item as its message.
    const int i = combo->findText(item);
    QVERIFY2(i >= 0, qPrintable(item));
    combo->setCurrentIndex(i);
}

void fillRange(TfrmIntervallo &d, const QStringList &dates, const QString &name)
{
    // dates.value gives an empty string past the list's end, so a short list leaves the later
    // combos unchosen: {"05", "Marzo", "06"} picks no end month.
    pick(d.txtGiornoInizio, dates.value(0));
    pick(d.txtMeseInizio, dates.value(1));
    pick(d.txtGiornoFine, dates.value(2));
    pick(d.txtMeseFine, dates.value(3));
    // The name is typed key by key after the dates, in the same order a clerk fills the form.
    d.txtPrenotazione->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(d.txtPrenotazione, name);
}

// What a screen reader says of a control.
QString spoken(QWidget *w)
{
    // A control without an accessible interface is spoken as an empty string.
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

int dayOffset(int index)
{
    // Offset of a day's field in the year file: fields start at 184 and lie 51 bytes apart, so
    // index 0 is at 184 and index 2 at 286.
    return 184 + 51 * index;
}

} // namespace

class TestBookingDialogs : public QObject {
    Q_OBJECT
private slots:
    void dayDialogOpensOnTheDay_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("heading");
        // Free and booked cells open on the same heading; 29 February appears as a day only in the
        // leap year 2024.
        QTest::newRow("free 5 March") << "2025"
                                      << "mar_05"
                                      << ""
                                      << "Prenotazione del 5 marzo 2025";
        QTest::newRow("booked 5 March") << "2025"
                                        << "mar_05"
                                        << "Rossi"
                                        << "Prenotazione del 5 marzo 2025";
        QTest::newRow("29 February 2024") << "2024"
                                          << "feb_29"
                                          << "Neri"
                                          << "Prenotazione del 29 febbraio 2024";
    }
    void dayDialogOpensOnTheDay()
    {
        QFETCH(QString, year);
        QFETCH(QString, key);
        QFETCH(QString, cell);
        AppFixture app;
        app.login();
        plannerdriver::open(year);
        const int index = planner::IndexOfKey(key);
        // The cell is filled directly, without a dialog, so the test sees how the dialog opens on
        // an already booked day.
        frmPlanning->setDay(index, cell);
        const bool booked = !cell.isEmpty();
        QVERIFY(inDayDialog(index, [&](TfrmGiorno &d) {
            QCOMPARE(d.parentWidget(), frmPlanning);
            // Each click builds its own dialog instead of reusing the global frmGiorno.
            QVERIFY(&d != frmGiorno);
            QCOMPARE(d.windowTitle(), QStringLiteral(" Prenotazione noleggio veicolo"));
            QCOMPARE(d.size(), QSize(660, 425));
            // The hidden label carries the day's key, and Applica writes the cell that key names
            // (see keyIsTrimmedThenComparedExactly).
            QCOMPARE(d.lblMemory->text(), key);
            QVERIFY(!d.lblMemory->isVisible());
            QTEST(d.infGiorno->text(), "heading");
            QCOMPARE(d.infCamera->text(), QStringLiteral("Piaggio Liberty 125"));
            QCOMPARE(d.txtPrenotazione->text(), cell);
            QCOMPARE(d.focusWidget(), d.txtPrenotazione);
            // The booked icons and the free icons are shown in exact opposition, following whether
            // the cell had text.
            QCOMPARE(d.icoOccupata->isVisible(), booked);
            QCOMPARE(d.icnOccupata->isVisible(), booked);
            QCOMPARE(d.icoLibera->isVisible(), !booked);
            QCOMPARE(d.icnLibera->isVisible(), !booked);
            // Neither button is a default one, so Return in the text field presses nothing (see
            // editTakesFiftyAndEnterAppliesNothing).
            QVERIFY(!d.btnChiudi->autoDefault() && !d.btnChiudi->isDefault());
            QVERIFY(!d.btnAnnulla->autoDefault() && !d.btnAnnulla->isDefault());
        }));
        QVERIFY(app.messages().entries.isEmpty());
    }

    // What the clerk does in the dialog, and what the cell holds afterwards.
    void dayDialogWritesItsCell_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("steps"); // T: type the text, C: Cancella, A: Applica, N: Annulla
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        // Applica trims the typed text, blanks alone free the day, Annulla discards both typing
        // and Cancella, and Applica with nothing typed keeps the cell as it was.
        QTest::newRow("book, trimmed") << ""
                                       << "TA"
                                       << "  Rossi  "
                                       << "Rossi";
        QTest::newRow("change a booking") << "Rossi"
                                          << "CTA"
                                          << "Bianchi"
                                          << "Bianchi";
        QTest::newRow("Cancella then Applica frees") << "Rossi"
                                                     << "CA"
                                                     << ""
                                                     << "";
        QTest::newRow("Cancella then Annulla keeps") << "Rossi"
                                                     << "CN"
                                                     << ""
                                                     << "Rossi";
        QTest::newRow("blanks free the day") << "Rossi"
                                             << "CTA"
                                             << "   "
                                             << "";
        QTest::newRow("typing then Annulla") << ""
                                             << "TN"
                                             << "Verdi"
                                             << "";
        QTest::newRow("unchanged text") << "Rossi"
                                        << "A"
                                        << ""
                                        << "Rossi";
    }
    void dayDialogWritesItsCell()
    {
        QFETCH(QString, cell);
        QFETCH(QString, steps);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        AppFixture app;
        app.login();
        plannerdriver::open();
        const int index = day("mar_05");
        frmPlanning->setDay(index, cell);
        // A booked neighbour confirms that only the dialog's own day is written.
        frmPlanning->setDay(day("mar_06"), QStringLiteral("Neri"));
        QVERIFY(inDayDialog(index, [&](TfrmGiorno &d) {
            for (QChar step : steps) {
                if (step == u'T')
                    QTest::keyClicks(d.txtPrenotazione, typed);
                else if (step == u'C') {
                    // Cancella empties the field, keeps the focus there and shows the free icon at
                    // once, yet the planner's cell changes only on Applica.
                    QTest::mouseClick(d.cmdCancella, Qt::LeftButton);
                    QCOMPARE(d.txtPrenotazione->text(), QString());
                    QCOMPARE(d.focusWidget(), d.txtPrenotazione);
                    QVERIFY(d.icoLibera->isVisible());
                    QCOMPARE(frmPlanning->dayText(index), cell);
                } else if (step == u'A')
                    QTest::mouseClick(d.btnChiudi, Qt::LeftButton);
                else
                    QTest::mouseClick(d.btnAnnulla, Qt::LeftButton);
            }
            // Applica and Annulla both close the dialog.
            QVERIFY(!d.isVisible());
        }));
        // After the dialog, the cell's text, its booked flag and its free picture must all agree.
        QCOMPARE(frmPlanning->dayText(index), after);
        QCOMPARE(frmPlanning->dayBooked(index), !after.isEmpty());
        QCOMPARE(frmPlanning->freePicture(index)->isVisible(), after.isEmpty());
        QCOMPARE(frmPlanning->dayText(day("mar_06")), QStringLiteral("Neri"));
        QVERIFY(app.messages().entries.isEmpty());
    }

    void keyIsTrimmedThenComparedExactly_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("written");
        // The stored key is trimmed and must then equal a day key exactly: " mar_05 " writes,
        // "Mar_05" does not, and an unknown or empty key writes no day.
        QTest::newRow("own key") << "mar_05" << true;
        QTest::newRow("blanks around") << " mar_05 " << true;
        QTest::newRow("capital") << "Mar_05" << false;
        QTest::newRow("nobody's") << "xyz" << false;
        QTest::newRow("empty") << "" << false;
    }
    void keyIsTrimmedThenComparedExactly()
    {
        QFETCH(QString, key);
        QFETCH(bool, written);
        AppFixture app;
        app.login();
        plannerdriver::open();
        const QStringList before = frmPlanning->dayTexts();
        QVERIFY(inDayDialog(day("mar_05"), [&](TfrmGiorno &d) {
            // Overwrites the key the dialog opened with, so Applica writes wherever the new key
            // points.
            d.lblMemory->setText(key);
            QTest::keyClicks(d.txtPrenotazione, QStringLiteral("Rossi"));
            QTest::mouseClick(d.btnChiudi, Qt::LeftButton);
            QVERIFY(!d.isVisible());
        }));
        QStringList expected = before;
        if (written)
            expected[day("mar_05")] = QStringLiteral("Rossi");
        // Comparing every day proves that a bad key writes nowhere, rather than to some other day.
        QCOMPARE(frmPlanning->dayTexts(), expected);
    }

    void editTakesFiftyAndEnterAppliesNothing()
    {
        AppFixture app;
        app.login();
        plannerdriver::open();
        const int index = day("mar_05");
        QVERIFY(inDayDialog(index, [&](TfrmGiorno &d) {
            // 55 characters are typed and 50 kept, since the field's length limit drops the rest.
            QTest::keyClicks(d.txtPrenotazione, QString(55, u'x'));
            QCOMPARE(d.txtPrenotazione->text(), QString(50, u'x'));
            // Typing alone switches the icon to booked before anything is applied.
            QVERIFY(d.icoOccupata->isVisible());
            // Return and keypad Enter both leave the dialog open, the focus in the field and the
            // cell empty.
            QTest::keyClick(d.txtPrenotazione, Qt::Key_Return);
            QTest::keyClick(d.txtPrenotazione, Qt::Key_Enter);
            QVERIFY(d.isVisible());
            QCOMPARE(d.focusWidget(), d.txtPrenotazione);
            QCOMPARE(frmPlanning->dayText(index), QString());
        }));
        QCOMPARE(frmPlanning->dayText(index), QString());
    }

    // The copy of both dialogs.
    void copyPutsTheTextAsTyped_data()
    {
        QTest::addColumn<bool>("range");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("copied");
        // Each case runs once per dialog, which gives six rows.
        for (bool range : {false, true}) {
            const char *which = range ? "range: " : "day: ";
            QTest::addRow("%sblanks only", which) << range << "   " << false;
            QTest::addRow("%sempty", which) << range << "" << false;
            QTest::addRow("%sblanks kept", which) << range << " Rossi " << true;
        }
    }
    void copyPutsTheTextAsTyped()
    {
        QFETCH(bool, range);
        QFETCH(QString, typed);
        QFETCH(bool, copied);
        AppFixture app;
        app.login();
        plannerdriver::open();
        // A known clipboard text shows whether a refused copy left the clipboard untouched.
        QGuiApplication::clipboard()->setText(QStringLiteral("prima"));
        // Taking a TBookingDialog lets one lambda serve both dialogs; the copy button never closes
        // the dialog, and after a refusal the focus returns to the field.
        const auto act = [&](TBookingDialog &d) {
            QTest::keyClicks(d.txtPrenotazione, typed);
            QTest::mouseClick(d.cmdClipboard, Qt::LeftButton);
            QVERIFY(d.isVisible());
            if (!copied)
                QCOMPARE(d.focusWidget(), d.txtPrenotazione);
        };
        const bool opened = range ? inRangeDialog(act) : inDayDialog(day("mar_05"), act);
        QVERIFY(opened);
        // Text is copied as typed with its blanks kept; blanks alone or nothing count as nothing
        // to copy, which gives a warning instead of the information message.
        QCOMPARE(QGuiApplication::clipboard()->text(), copied ? typed : QStringLiteral("prima"));
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].kind,
                 copied ? MessageKind::Information : MessageKind::Warning);
        QCOMPARE(app.messages().entries[0].text,
                 copied ? QStringLiteral("Il contenuto del campo di testo è stato copiato in "
                                         "memoria.")
                        : QStringLiteral("Attenzione: il campo di testo non contiene nessun dato "
                                         "da copiare in memoria."));
        // Copying never books anything: the day stays empty because the dialog was not applied.
        QCOMPARE(frmPlanning->dayText(day("mar_05")), QString());
    }

    void picturesAndDataAreNamed()
    {
        AppFixture app;
        app.login();
        plannerdriver::open();
        // These names are shared by both dialogs; the vehicle label is spoken with a "Veicolo: "
        // prefix.
        const auto shared = [](TBookingDialog &d) {
            QCOMPARE(d.cmdClipboard->accessibleName(),
                     QStringLiteral("Copia il testo negli appunti"));
            QCOMPARE(d.cmdCancella->accessibleName(), QStringLiteral("Cancella il testo"));
            QCOMPARE(spoken(d.infCamera), QStringLiteral("Veicolo: Piaggio Liberty 125"));
        };
        QVERIFY(inDayDialog(day("mar_05"), [&](TfrmGiorno &d) {
            shared(d);
            QCOMPARE(d.icoLibera->accessibleName(), QStringLiteral("Disponibile"));
            QCOMPARE(d.icoOccupata->accessibleName(), QStringLiteral("Prenotato"));
            // The day heading is spoken with a "Giorno: " prefix, and each of the range dialog's
            // year labels with its own prefix.
            QCOMPARE(spoken(d.infGiorno), QStringLiteral("Giorno: Prenotazione del 5 marzo 2025"));
        }));
        QVERIFY(inRangeDialog([&](TfrmIntervallo &d) {
            shared(d);
            QCOMPARE(spoken(d.lblAnnoInizio), QStringLiteral("Anno di inizio: 2025"));
            QCOMPARE(spoken(d.lblAnnoFine), QStringLiteral("Anno di fine: 2025"));
        }));
    }

    // A make and model holding markup show as typed in both dialogs: nothing bold, nothing
    // dropped, the "&" as it is.
    void vehicleShowsAsTyped()
    {
        AppFixture app;
        app.login();
        // Arguments are plate, make and model; the label joins make and model with one space,
        // giving "<b>x</b> & <i>".
        plannerdriver::open(QStringLiteral("2025"), QStringLiteral("AB12345"),
                            QStringLiteral("<b>x</b>"), QStringLiteral("& <i>"));
        const QString typed = QStringLiteral("<b>x</b> & <i>");
        const auto asTyped = [&](TBookingDialog &d) {
            QCOMPARE(d.infCamera->text(), typed);
            // Plain text format keeps the label from reading the tags as rich text.
            QCOMPARE(d.infCamera->textFormat(), Qt::PlainText);
            // What is drawn is the whole text, tags included.
            QVERIFY(d.infCamera->sizeHint().width() >=
                    QFontMetrics(d.infCamera->font()).horizontalAdvance(typed));
            QCOMPARE(spoken(d.infCamera), QStringLiteral("Veicolo: ") + typed);
        };
        QVERIFY(inDayDialog(day("mar_05"), [&](TfrmGiorno &d) { asTyped(d); }));
        QVERIFY(inRangeDialog([&](TfrmIntervallo &d) { asTyped(d); }));
    }

    void bookedDayReachesTheYearFile()
    {
        AppFixture app;
        app.login();
        plannerdriver::open();
        QVERIFY(inDayDialog(day("mar_05"), [](TfrmGiorno &d) {
            QTest::keyClicks(d.txtPrenotazione, QStringLiteral("  Rossi  "));
            QTest::mouseClick(d.btnChiudi, Qt::LeftButton);
        }));
        // The planner's booked and free pictures switch as soon as the dialog applies.
        QVERIFY(frmPlanning->bookedPicture(day("mar_05"))->isVisible());
        QVERIFY(!frmPlanning->freePicture(day("mar_05"))->isVisible());
        // Nothing reaches the disk before the planner closes.
        const QString path =
            planner::YearFilePath(QStringLiteral("AB12345"), QStringLiteral("2025"));
        QCOMPARE(readAll(path), QByteArray());
        plannerdriver::close();
        // After closing, the day's field holds a length byte of 5 followed by the trimmed name.
        QCOMPARE(fieldAt(readAll(path), 3448), QByteArray("\x05Rossi"));

        plannerdriver::open();
        QVERIFY(inDayDialog(day("mar_05"), [](TfrmGiorno &d) {
            // Reopening reads the year back from the file, so the dialog shows the stored name and
            // the booked icon.
            QCOMPARE(d.txtPrenotazione->text(), QStringLiteral("Rossi"));
            QVERIFY(d.icoOccupata->isVisible());
            QTest::mouseClick(d.cmdCancella, Qt::LeftButton);
            QTest::mouseClick(d.btnChiudi, Qt::LeftButton);
        }));
        plannerdriver::close();
        // A freed day is stored as a single zero byte, that is, a name of length 0.
        QCOMPARE(fieldAt(readAll(path), 3448), QByteArray(1, '\0'));
    }

    void rangeDialogOpensEmptyEachTime()
    {
        AppFixture app;
        app.login();
        plannerdriver::open();
        // Two rounds: entries left behind in the first must not show up in the second.
        for (int round = 0; round < 2; ++round) {
            QVERIFY(inRangeDialog([&](TfrmIntervallo &d) {
                QCOMPARE(d.parentWidget(), frmPlanning);
                // Each opening creates a fresh dialog, never the global frmIntervallo.
                QVERIFY(&d != frmIntervallo);
                QCOMPARE(d.windowTitle(),
                         QStringLiteral(" Prenotazione noleggio veicolo per intervallo di tempo"));
                QCOMPARE(d.size(), QSize(778, 366));
                for (QComboBox *c :
                     {d.txtGiornoInizio, d.txtMeseInizio, d.txtGiornoFine, d.txtMeseFine}) {
                    QCOMPARE(c->currentText(), QString());
                    // Index -1 with empty text means no choice at all, rather than a preselected
                    // first item.
                    QCOMPARE(c->currentIndex(), -1);
                }
                // The end month offers twelve months, and day lists start at "01".
                QCOMPARE(d.txtMeseFine->count(), 12);
                QCOMPARE(d.txtGiornoInizio->itemText(0), QStringLiteral("01"));
                // Both year labels show the planner's year; a range never leaves that year.
                QCOMPARE(d.lblAnnoInizio->text(), QStringLiteral("2025"));
                QCOMPARE(d.lblAnnoFine->text(), QStringLiteral("2025"));
                QCOMPARE(d.infCamera->text(), QStringLiteral("Piaggio Liberty 125"));
                QCOMPARE(d.txtPrenotazione->text(), QString());
                QCOMPARE(d.focusWidget(), d.txtPrenotazione);
                // Left with entries: the next opening must not see them.
                fillRange(d, {"05", "Marzo", "06", "Marzo"}, QStringLiteral("Rossi"));
                QTest::mouseClick(d.btnAnnulla, Qt::LeftButton);
            }));
        }
        // Annulla books nothing: the planner still holds kDays empty texts.
        QCOMPARE(frmPlanning->dayTexts(), QStringList(QList<QString>(planner::kDays)));
    }

    void rangeRefusalsKeepTheDialogAndTheEntries_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<QString>("name");
        QTest::addColumn<MessageKind>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Checks run in order: with nothing chosen and no name the start day is reported first,
        // and the blank name is reported only once all dates pass. Missing choices give warnings;
        // impossible or reversed dates give plain messages.
        QTest::newRow("nothing chosen")
            << "2025" << QStringList{} << "" << MessageKind::Warning
            << "Attenzione: indicare il giorno di inizio intervallo selezionandolo dall'elenco a "
               "cascata."
            << "txtGiornoInizio";
        QTest::newRow("no end month")
            << "2025" << QStringList{"05", "Marzo", "06"} << "Rossi" << MessageKind::Warning
            << "Attenzione: indicare il mese di fine intervallo selezionandolo dall'elenco a "
               "cascata."
            << "txtMeseFine";
        QTest::newRow("31 April") << "2025" << QStringList{"31", "Aprile", "05", "Maggio"}
                                  << "Rossi" << MessageKind::Plain
                                  << "Attenzione: la data 31/04/2025 di inizio intervallo non "
                                     "esiste.\n\r\n\rPer poter effettuare la prenotazione è "
                                     "necessario indicare una data valida."
                                  << "txtGiornoInizio";
        QTest::newRow("29 February 2025")
            << "2025" << QStringList{"01", "Gennaio", "29", "Febbraio"} << "Rossi"
            << MessageKind::Plain
            << "Attenzione: la data 29/02/2025 di fine intervallo "
               "non esiste.\n\r\n\rPer effettuare la prenotazione "
               "è necessario indicare una data valida."
            << "txtGiornoFine";
        // A range cannot wrap past the year's end, so December to January is refused as reversed.
        QTest::newRow("December to January")
            << "2025" << QStringList{"10", "Dicembre", "05", "Gennaio"} << "Rossi"
            << MessageKind::Plain
            << "Attenzione: la data di fine intervallo (05/01/2025) non può essere anteriore a "
               "quella di inizio intervallo (10/12/2025).\n\r\n\rPer effettuare la prenotazione "
               "è necessario indicare un intervallo di tempo valido."
            << "";
        QTest::newRow("blank name")
            << "2025" << QStringList{"05", "Marzo", "12", "Marzo"} << "   " << MessageKind::Warning
            << "Attenzione: per effettuare la prenotazione è necessario "
               "indicare il nome del cliente."
            << "txtPrenotazione";
    }
    void rangeRefusalsKeepTheDialogAndTheEntries()
    {
        QFETCH(QString, year);
        QFETCH(QStringList, dates);
        QFETCH(QString, name);
        QFETCH(QString, focus);
        AppFixture app;
        app.login();
        plannerdriver::open(year);
        // A booked day that some rows' ranges cover must survive every refusal untouched.
        frmPlanning->setDay(day("mar_06"), QStringLiteral("Neri"));
        const QStringList before = frmPlanning->dayTexts();
        QVERIFY(inRangeDialog([&](TfrmIntervallo &d) {
            fillRange(d, dates, name);
            QTest::mouseClick(d.btnChiudi, Qt::LeftButton);
            // A refusal keeps the dialog open, moves the focus to the control at fault and keeps
            // every entry as it was given.
            QVERIFY(d.isVisible());
            // The reversed range points at no single control, so its focus is left unchecked.
            if (!focus.isEmpty())
                QCOMPARE(d.focusWidget()->objectName(), focus);
            QCOMPARE(d.txtPrenotazione->text(), name);
            QCOMPARE(d.txtGiornoInizio->currentText(), dates.value(0));
            QCOMPARE(d.txtMeseFine->currentText(), dates.value(3));
        }));
        QCOMPARE(app.messages().entries.size(), 1);
        QTEST(app.messages().entries[0].kind, "kind");
        QTEST(app.messages().entries[0].text, "message");
        QCOMPARE(frmPlanning->dayTexts(), before);
    }

    void rangeBooksAfterItsQuestion_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("booked"); // the keys that end with the range's name
        // Yes books every day from start to end inclusive, and No books nothing; in 2025 the range
        // 28 February to 1 March passes over the feb_29 slot.
        QTest::newRow("March, No") << "2024" << QStringList{"05", "Marzo", "12", "Marzo"} << false
                                   << "INTERVALLO SELEZIONATO:  DAL  05/03/2024 AL "
                                      "12/03/2024.\r\n\r\nSi conferma la prenotazione?"
                                   << QStringList{};
        QTest::newRow("March, Yes")
            << "2024" << QStringList{"05", "Marzo", "12", "Marzo"} << true
            << "INTERVALLO SELEZIONATO:  DAL  05/03/2024 AL 12/03/2024.\r\n\r\nSi conferma la "
               "prenotazione?"
            << QStringList{"mar_05", "mar_06", "mar_07", "mar_08",
                           "mar_09", "mar_10", "mar_11", "mar_12"};
        QTest::newRow("leap year spans 29 February")
            << "2024" << QStringList{"28", "Febbraio", "01", "Marzo"} << true
            << "INTERVALLO SELEZIONATO:  DAL  28/02/2024 AL 01/03/2024.\r\n\r\nSi conferma la "
               "prenotazione?"
            << QStringList{"feb_28", "feb_29", "mar_01"};
        QTest::newRow("only 29 February 2024")
            << "2024" << QStringList{"29", "Febbraio", "29", "Febbraio"} << true
            << "INTERVALLO SELEZIONATO:  DAL  29/02/2024 AL 29/02/2024.\r\n\r\nSi conferma la "
               "prenotazione?"
            << QStringList{"feb_29"};
        QTest::newRow("common year leaves its 29 February")
            << "2025" << QStringList{"28", "Febbraio", "01", "Marzo"} << true
            << "INTERVALLO SELEZIONATO:  DAL  28/02/2025 AL 01/03/2025.\r\n\r\nSi conferma la "
               "prenotazione?"
            << QStringList{"feb_28", "mar_01"};
    }
    void rangeBooksAfterItsQuestion()
    {
        QFETCH(QString, year);
        QFETCH(QStringList, dates);
        QFETCH(bool, yes);
        QFETCH(QStringList, booked);
        AppFixture app;
        app.login();
        plannerdriver::open(year);
        // Neri on mar_06 lies inside the March range and is overwritten, Verdi on mar_13 lies just
        // past it and stays, and Gialli on feb_29 is overwritten only in the leap-year rows.
        frmPlanning->setDay(day("mar_06"), QStringLiteral("Neri"));
        frmPlanning->setDay(day("mar_13"), QStringLiteral("Verdi"));
        frmPlanning->setDay(day("feb_29"), QStringLiteral("Gialli"));
        QStringList expected = frmPlanning->dayTexts();
        for (const QString &key : booked)
            expected[planner::IndexOfKey(key)] = QStringLiteral("Bianchi");
        app.messages().questionAnswers = {yes};
        QVERIFY(inRangeDialog([&](TfrmIntervallo &d) {
            // The name has blanks around it, and the booked cells receive the trimmed "Bianchi".
            fillRange(d, dates, QStringLiteral(" Bianchi "));
            QTest::mouseClick(d.btnChiudi, Qt::LeftButton);
            // Yes closes the dialog; No keeps it open with the name still untrimmed.
            QCOMPARE(d.isVisible(), !yes);
            if (!yes) {
                // The answer moves the focus nowhere: it stays on the button just pressed.
                QCOMPARE(d.focusWidget(), d.btnChiudi);
                QCOMPARE(d.txtPrenotazione->text(), QStringLiteral(" Bianchi "));
            }
        }));
        // The only message is the confirm question, since valid entries raise no earlier warning.
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Question);
        QTEST(app.messages().entries[0].text, "question");
        QCOMPARE(frmPlanning->dayTexts(), expected);
        // Each day's booked flag must follow its text, for every day in the planner.
        for (int i = 0; i < planner::kDays; ++i)
            QCOMPARE(frmPlanning->dayBooked(i), !expected.at(i).isEmpty());
    }

    void wholeYearRangeReachesTheYearFile_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<int>("count");
        // 2024 books every slot, while 2025 leaves the feb_29 slot empty.
        QTest::newRow("leap year") << "2024" << 366;
        QTest::newRow("common year") << "2025" << 365;
    }
    void wholeYearRangeReachesTheYearFile()
    {
        QFETCH(QString, year);
        QFETCH(int, count);
        AppFixture app;
        app.login();
        plannerdriver::open(year);
        QVERIFY(inRangeDialog([&](TfrmIntervallo &d) {
            fillRange(d, {"01", "Gennaio", "31", "Dicembre"}, QStringLiteral("Bianchi"));
            QTest::mouseClick(d.btnChiudi, Qt::LeftButton);
        }));
        int booked = 0;
        for (int i = 0; i < planner::kDays; ++i)
            booked += frmPlanning->dayBooked(i) ? 1 : 0;
        QCOMPARE(booked, count);
        plannerdriver::close();
        const QByteArray file = readAll(planner::YearFilePath(QStringLiteral("AB12345"), year));
        // Every field reads a length byte of 7 plus "Bianchi", except feb_29 in a common year,
        // which stays a single zero byte.
        for (int i = 0; i < planner::kDays; ++i)
            QCOMPARE(fieldAt(file, dayOffset(i)), i == planner::kFebruary29 && count == 365
                                                      ? QByteArray(1, '\0')
                                                      : QByteArray("\x07"
                                                                   "Bianchi"));
    }

    void monthListAcceptsItsNameInAnyCase_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Typed month names are accepted in any case and with blanks, and kept as typed; a prefix
        // such as "Marz" is no month, so it is cleared.
        QTest::newRow("upper case and blanks") << " MARZO "
                                               << " MARZO ";
        QTest::newRow("lower case") << "marzo"
                                    << "marzo";
        QTest::newRow("no month") << "Marz"
                                  << "";
    }
    void monthListAcceptsItsNameInAnyCase()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        AppFixture app;
        app.login();
        plannerdriver::open(QStringLiteral("2024"));
        app.messages().questionAnswers = {false};
        QVERIFY(inRangeDialog([&](TfrmIntervallo &d) {
            // The start month is left unchosen so that the typed text is the only start month.
            fillRange(d, {"05", "", "06", "Marzo"}, QStringLiteral("Rossi"));
            // Focus enters, the text is set, then focus leaves; the text is accepted or cleared
            // once the focus has left the combo.
            d.txtMeseInizio->setFocus(Qt::TabFocusReason);
            d.txtMeseInizio->setEditText(typed);
            d.txtPrenotazione->setFocus(Qt::TabFocusReason);
            QCOMPARE(d.txtMeseInizio->currentText(), kept);
            QTest::mouseClick(d.btnChiudi, Qt::LeftButton);
            // An accepted month gives a start date of 05/03/2024 and reaches the question,
            // answered No so nothing is booked; a cleared month stops at the missing-month
            // warning.
            if (!kept.isEmpty())
                QCOMPARE(d.lblDataInizio->text(), QStringLiteral("05/03/2024"));
        }));
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].kind,
                 kept.isEmpty() ? MessageKind::Warning : MessageKind::Question);
    }

    void enterWalksTheRangeDialog()
    {
        AppFixture app;
        app.login();
        plannerdriver::open();
        QVERIFY(inRangeDialog([&](TfrmIntervallo &d) {
            // Return on each control moves the focus to the next one in this order.
            const QList<QWidget *> chain = {d.txtGiornoInizio, d.txtMeseInizio,   d.txtGiornoFine,
                                            d.txtMeseFine,     d.txtPrenotazione, d.btnChiudi};
            chain.first()->setFocus(Qt::TabFocusReason);
            for (qsizetype i = 0; i + 1 < chain.size(); ++i) {
                QCOMPARE(d.focusWidget(), chain[i]);
                QTest::keyClick(d.focusWidget(), Qt::Key_Return);
            }
            // Focus ends on Applica without pressing it, because Return is never sent to the
            // button, so the dialog stays open and no message appears.
            QCOMPARE(d.focusWidget(), d.btnChiudi);
            QVERIFY(d.isVisible());
        }));
        QVERIFY(app.messages().entries.isEmpty());
    }
};

QTEST_MAIN(TestBookingDialogs)
#include "tst_bookingdialogs.moc"
