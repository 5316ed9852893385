/*
 * Tests the customer search window: filtering the archive into a list, Find next inside that list,
 * and picks that load a record into the window that opened the search. Archives are written
 * straight to the program folder through listdriver, and each search window is built either by
 * Search, which targets the customer card, or by the real opener's button with a whenModalOpens
 * callback. The listdriver helpers type filters, press Cerca, read the shown lines and select or
 * pick rows. Fault tables, crash helpers and permission changes produce the archive errors, and
 * the fixture's message recorder shows what the user was told.
 */
#include "support/AppFixture.h"
#include "support/FaultTable.h"
#include "support/Files.h"
#include "support/Lists.h"

#include "app/Avvio.h"
#include "bookings/Prenotazioni.h"
#include "common/Globals.h"
#include "common/Pickers.h"
#include "contracts/Contratti_DID.h"
#include "core/env/Environment.h"
#include "core/records/ArchiveFile.h"
#include "core/records/Record.h"
#include "core/records/RecordLayout.h"
#include "customers/Clienti.h"
#include "customers/TrovaClienti.h"
#include "ui_Avvio.h"
#include "ui_Clienti.h"
#include "ui_Contratti_DID.h"
#include "ui_Prenotazioni.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

using listdriver::click;
using listdriver::Filters;
using listdriver::lines;

namespace {

using listdriver::Values;

// Exact text of the plain message raised whenever the archive cannot be read, whether it is
// refused, behind a sidecar that fails, or read at pick time.
const QString kAccess = QStringLiteral(
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi di "
    "possedere i privilegi di scrittura nella cartella di installazione del programma.");
const QString kEmptyFind =
    QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");

// Path of the customer archive in the program folder; every test here reads and writes this same
// file.
QString archive()
{
    return env::ProgramFile(QStringLiteral("Clienti.pro"));
}

// Appends one TRecCliente record for each value map, in list order, so the first map is record 1.
void makeArchive(const QList<Values> &customers)
{
    listdriver::appendRecords(archive(), records::TRecCliente(), customers);
}

// A search window shown as the customer card shows it, with this keyword: a pick loads the card.
struct Search {
    // Builds the window first so lblMemory exists, then sets the keyword that decides which window
    // a pick writes into.
    explicit Search(const QString &keyword = QStringLiteral("clienti"))
    {
        w.ensureBuilt();
        w.lblMemory()->setText(keyword);
        // A pick here loads the chosen record into the customer card, built on demand.
        w.setTarget(pickers::loadInto(built(frmClienti)));
        w.show();
        // Lets the show take effect, so focus and visibility can be checked at once.
        QApplication::processEvents();
    }
    TfrmTrovaClienti w;
};

// Takes the first 30 characters of each line, the surname and name column, trimmed; "Rossi Anna"
// stays whole while the phone part further right is dropped.
QStringList surnames(const QStringList &shown)
{
    QStringList out;
    for (const QString &line : shown)
        out << line.left(30).trimmed();
    return out;
}

// The windows that open the customer search.
enum Opener { BookingCard, CustomerCard, MotoContract, ScooterContract };

// The five customers of the ordering case, in file order.
const QList<Values> kFive = {
    {{"Cognome", "rossi"}, {"Nome", "mario"}, {"ComuneRes", "Milano"}},
    {{"Cognome", "Rossi"}, {"Nome", "Anna"}, {"ComuneRes", "Roma"}},
    {{"Cognome", "_Bianchi"}, {"ComuneRes", "Milano"}, {"Note", "a   b"}},
    {{"Cognome", "\u00c8rcole"}},
    {{"Cognome", "Abate"}, {"Nome", "Ugo"}, {"ComuneRes", "Milano"}},
};

} // namespace

// Test slots for TfrmTrovaClienti, in three groups: the search, Find next and picks.
class TestTrovaClienti : public QObject {
    Q_OBJECT
private slots:
    // ---- The search

    void search_data()
    {
        // Columns: the filters to type (edit name to text), the surnames expected in order, and
        // the text of lblConta.
        QTest::addColumn<Filters>("filters");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("counted");
        // lblConta counts only filters with non-blank text: no filter gives "0", two real filters
        // give "2".
        QTest::newRow("no filter: all, in the list order")
            << Filters{}
            << QStringList{"Abate Ugo", "Rossi Anna", "rossi mario", "_Bianchi", "\u00c8rcole"}
            << "0";
        QTest::newRow("two filters, both must occur")
            << Filters{{"txtCognome", "ROS"}, {"txtComuneRes", "milano"}}
            << QStringList{"rossi mario"} << "2";
        // A filter of blanks alone counts as not filled, so nothing is filtered and the count
        // stays 0.
        QTest::newRow("blanks alone: not filled, all listed")
            << Filters{{"txtCognome", "   "}}
            << QStringList{"Abate Ugo", "Rossi Anna", "rossi mario", "_Bianchi", "\u00c8rcole"}
            << "0";
        // txtNote's blanks count for nothing, even though the note "a   b" contains blanks; only
        // "zzz" counts, so the count is 1 and nothing matches.
        QTest::newRow("blanks never count as found")
            << Filters{{"txtNote", "   "}, {"txtCognome", "zzz"}} << QStringList{} << "1";
        // "Rossi " needs a blank after Rossi in the surname field itself; none of the five has
        // one, so nothing is listed.
        QTest::newRow("a trailing blank must occur")
            << Filters{{"txtCognome", "Rossi "}} << QStringList{} << "1";
        // "èrc" does not find "Èrcole": case is ignored only for A to Z, so è and È stay
        // different.
        QTest::newRow("only A to Z are folded")
            << Filters{{"txtCognome", "\u00e8rc"}} << QStringList{} << "1";
    }
    void search()
    {
        QFETCH(Filters, filters);
        QFETCH(QStringList, listed);
        QFETCH(QString, counted);
        AppFixture app;
        // The five ordering customers of kFive, in file order; the expected lists show the order
        // the window sorts them into.
        makeArchive(kFive);
        Search s;
        // Before a search only the start panel is visible, with focus in the surname filter.
        QVERIFY(s.w.panAvvio()->isVisible());
        QVERIFY(!s.w.panContainer()->isVisible());
        QCOMPARE(QApplication::focusWidget(), s.w.findChild<QWidget *>("txtCognome"));
        listdriver::search(&s.w, filters);
        QCOMPARE(surnames(lines(&s.w)), listed);
        // lblTrovate and the list's accessible description both give the number of lines listed,
        // as in "… contiene 1 schede." for the two-filter row.
        QCOMPARE(s.w.lblConta()->text(), counted);
        const QString count =
            QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(listed.size());
        QCOMPARE(s.w.lblTrovate()->text(), count);
        QCOMPARE(s.w.lstRecords()->accessibleDescription(), count);
        QVERIFY(s.w.panContainer()->isVisible());
        QVERIFY(!s.w.panAvvio()->isVisible());
        // After a search the list panel replaces the start panel and focus moves to the find box.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(s.w.txtTrova()));
        QVERIFY(app.messages().entries.isEmpty());
    }

    void lineAsShown()
    {
        AppFixture app;
        makeArchive({{{"Cognome", "Rossi"},
                      {"Nome", "Mario"},
                      {"Recapito", "0612345"},
                      {"CodFisc", "RSSMRA85T10A562S"},
                      {"TipoPat", "A2"},
                      {"NumPat", "U1234"},
                      {"Note", "VIP"}}});
        Search s;
        listdriver::search(&s.w);
        // One record gives one fixed-width line of 102 characters; value(0) yields an empty
        // string, not a crash, if nothing is listed.
        const QString line = lines(&s.w).value(0);
        QCOMPARE(line.size(), qsizetype(102));
        // indexOf is 0-based, so the +1 turns each into a 1-based column: "Tel." found at index 32
        // starts in column 33.
        QCOMPARE(line.indexOf("Tel.") + 1, 33);
        QCOMPARE(line.indexOf("C.F.") + 1, 56);
        QCOMPARE(line.indexOf("Patente:") + 1, 79);
        QCOMPARE(line.indexOf("A2") + 1, 88);
        QCOMPARE(line.indexOf("VIP") + 1, 100);
        // The list's own monospaced face, black, never elided.
        QListView *list = s.w.lstRecords();
        // A fixed-pitch font keeps those columns lined up across lines.
        QVERIFY(QFontInfo(list->font()).fixedPitch());
        QCOMPARE(list->font().pointSize(), 12);
        QCOMPARE(list->palette().color(QPalette::Text), QColor(Qt::black));
        QCOMPARE(list->textElideMode(), Qt::ElideNone);
        // The items are 1600 wide, together with no elision, so no part of a line is cut.
        QCOMPARE(listdriver::itemWidth(&s.w), 1600);
    }

    void missingArchiveIsCreatedEmpty()
    {
        AppFixture app;
        Search s;
        listdriver::search(&s.w);
        QVERIFY(lines(&s.w).isEmpty());
        QCOMPARE(s.w.lblTrovate()->text(),
                 QStringLiteral("Il presente riepilogo contiene 0 schede."));
        // Searching with no archive creates it, empty, rather than failing.
        QVERIFY(QFile::exists(archive()));
        QCOMPARE(QFile(archive()).size(), qint64(0));
    }

    void unreadableArchiveKeepsTheFilters()
    {
        AppFixture app;
        makeArchive(kFive);
        // The archive is made read-only; the window asks for write access, so the open is refused
        // with kAccess.
        QVERIFY(QFile::setPermissions(archive(), QFile::ReadOwner | QFile::ReadUser));
        Search s;
        // Press and release are separate so the wait label can be checked between them, before the
        // search runs.
        QTest::mousePress(s.w.btnCerca(), Qt::LeftButton);
        // Shown before the search runs, as soon as the button goes down.
        QVERIFY(s.w.lblAttendere()->isVisible());
        // The release runs the failing search: one plain kAccess message, the start panel back and
        // the wait label hidden.
        QTest::mouseRelease(s.w.btnCerca(), Qt::LeftButton);
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Plain);
        QCOMPARE(app.messages().entries[0].text, kAccess);
        QVERIFY(s.w.panAvvio()->isVisible());
        QVERIFY(!s.w.panContainer()->isVisible());
        QVERIFY(!s.w.lblAttendere()->isVisible());
        // Write access comes back for the fixture's cleanup of the folder.
        QFile::setPermissions(archive(), QFile::ReadOwner | QFile::WriteOwner);
    }

    // Another desk died half-way through saving a customer, and the sidecar that mends it
    // cannot be read now: the search says it cannot reach the archive instead of listing the
    // torn card; once the sidecar can be read, it lists the whole save.
    void halfSavedRecordStopsTheSearch()
    {
        AppFixture app;
        makeArchive(kFive);
        // Size in bytes of one customer record, used to cut record 1 out of the raw file.
        const int size = records::TRecCliente().size();
        records::Record saved(records::TRecCliente());
        // Record 1's bytes ("rossi mario") with only the surname changed become the save that was
        // cut off half-way.
        saved.setBytes(readAll(archive()).left(size));
        saved.set(u"Cognome", QStringLiteral("Bianchi"));
        // Leaves record 1 torn and a journal beside the archive that holds the whole save.
        crashHalfWayThrough(archive(), size, 1, saved.bytes());
        // The journal sits at the path ArchiveFile::journalPath derives from the archive.
        QVERIFY(QFile::exists(records::ArchiveFile::journalPath(archive())));
        Search s;
        {
            // Only while failing lives, reading the sidecar fails before it starts with ESTALE, so
            // just this first search hits it.
            const Faults failing(
                {failAt(faults::Step::SidecarRead, faults::Moment::Before, ESTALE)});
            listdriver::search(&s.w);
        }
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Plain);
        QCOMPARE(app.messages().entries[0].text, kAccess);
        QVERIFY(s.w.panAvvio()->isVisible());
        QVERIFY(!s.w.panContainer()->isVisible());

        // With the sidecar readable again, the search mends record 1 and lists all five, with no
        // further message.
        listdriver::search(&s.w);
        QCOMPARE(app.messages().entries.size(), 1);
        const QStringList listed = surnames(lines(&s.w));
        QCOMPARE(listed.size(), kFive.size());
        // The mended record shows the saved surname with the old name, "Bianchi mario"; the join
        // with '|' shows the list if this fails.
        QVERIFY2(listed.contains(QStringLiteral("Bianchi mario")), qPrintable(listed.join(u'|')));
        // Record 1 on disk now holds exactly the bytes of the whole save.
        QCOMPARE(readAll(archive()).left(size), saved.bytes());
    }

    void keyboardSearchShowsTheWaitLine()
    {
        AppFixture app;
        makeArchive(kFive);
        Search s;
        s.w.btnCerca()->setFocus();
        // Space pressed on the focused button shows the wait line before the release runs the
        // search, as the mouse press does.
        QTest::keyPress(s.w.btnCerca(), Qt::Key_Space);
        QVERIFY(s.w.lblAttendere()->isVisible());
        QTest::keyRelease(s.w.btnCerca(), Qt::Key_Space);
        QCOMPARE(lines(&s.w).size(), 5);
    }

    void filtersChainAndHighlight()
    {
        AppFixture app;
        Search s;
        // Filter fields in the Return order, each with an edit "txt…" and a highlight "eff…" of
        // the same name.
        const QStringList order = {"Cognome", "Ditta",      "PartitaIva", "CodFisc",   "ComuneRes",
                                   "NumPat",  "Conducente", "CodiceDest", "Questioni", "Note"};
        // Accessible names, index for index with order.
        const QStringList labels = {"Cognome cliente",      "Denominazione Ditta",
                                    "Partita IVA",          "Codice fiscale",
                                    "Comune di residenza",  "Numero patente",
                                    "Accessori richiesti",  "Codice Univoco",
                                    "Questioni in sospeso", "Note"};
        // At each step focus must already be on this edit with its yellow highlight showing;
        // Return hides the highlight and moves focus on.
        for (int i = 0; i < order.size(); ++i) {
            auto *edit = s.w.findChild<QLineEdit *>("txt" + order[i]);
            auto *eff = s.w.findChild<QWidget *>("eff" + order[i]);
            QVERIFY(edit && eff);
            QCOMPARE(edit->accessibleName(), labels[i]);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edit));
            QVERIFY(eff->isVisible());
            // Yellow around the edit.
            const QImage highlight = eff->grab().toImage();
            QCOMPARE(highlight.pixelColor(highlight.width() / 2, highlight.height() / 2),
                     QColor(0xFF, 0xFF, 0x00));
            QTest::keyClick(edit, Qt::Key_Return);
            QVERIFY(!eff->isVisible());
        }
        // Return in the last filter, Note, wraps focus back to the surname filter.
        QCOMPARE(QApplication::focusWidget(), s.w.findChild<QWidget *>("txtCognome"));
        // The two wide filters span both columns.
        QVERIFY(s.w.findChild<QWidget *>("txtNote")->width() >
                s.w.findChild<QWidget *>("txtCognome")->width() * 2);
    }

    // ---- Find next

    void findNextSteps()
    {
        AppFixture app;
        makeArchive({{{"Cognome", "A"}},
                     {{"Cognome", "Brosio"}},
                     {{"Cognome", "C"}},
                     {{"Cognome", "D"}},
                     {{"Cognome", "Eros"}}});
        Search s;
        listdriver::search(&s.w);
        QList<int> rows;
        // Three presses with the same text step through the matches and wrap: 2, 5, then 2 again.
        for (int i = 0; i < 3; ++i)
            rows << listdriver::findNext(&s.w, "ros") + 1;
        QCOMPARE(rows, (QList<int>{2, 5, 2}));
        // With the selection taken away the same text starts from the first line again, not
        // after the line the view still has current.
        s.w.lstRecords()->clearSelection();
        QCOMPARE(listdriver::selectedRow(&s.w), -1);
        QCOMPARE(listdriver::findNext(&s.w, "ros") + 1, 2);
        // A new text with line 4 selected starts again at line 1.
        listdriver::selectRow(&s.w, 3);
        QCOMPARE(listdriver::findNext(&s.w, "a") + 1, 1);
        // Nothing found: no move, no message.
        listdriver::selectRow(&s.w, 2);
        QCOMPARE(listdriver::findNext(&s.w, "zzz") + 1, 3);
        QVERIFY(app.messages().entries.isEmpty());
        // Enter in the find box only moves to "Trova".
        s.w.txtTrova()->setFocus();
        QTest::keyClick(s.w.txtTrova(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(s.w.btnTrova()));
        QCOMPARE(listdriver::selectedRow(&s.w), 2);
        // The button's own Enter finds: a new text, from the top.
        s.w.txtTrova()->setText("ros");
        QTest::keyClick(s.w.btnTrova(), Qt::Key_Return);
        QCOMPARE(listdriver::selectedRow(&s.w) + 1, 2);
        QVERIFY(s.w.isVisible());
    }

    void findInAnEmptyList()
    {
        AppFixture app;
        Search s;
        listdriver::search(&s.w);
        // Find next on a list with no lines shows the plain kEmptyFind message instead of
        // searching.
        listdriver::findNext(&s.w, "x");
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Plain);
        QCOMPARE(app.messages().entries[0].text, kEmptyFind);
    }

    // ---- Picks

    // Two equal lines: each pick loads its own record, and the card then saves over it.
    void pickLoadsTheChosenOfEqualLines_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("first") << 0;
        QTest::newRow("second") << 1;
    }
    // Two records differ only in Ditta, which the line does not show, so their lines are equal and
    // only the row picked can tell them apart.
    void pickLoadsTheChosenOfEqualLines()
    {
        QFETCH(int, row);
        AppFixture app;
        makeArchive({{{"Cognome", "Rossi"}, {"Nome", "Mario"}, {"Ditta", "Uno"}},
                     {{"Cognome", "Rossi"}, {"Nome", "Mario"}, {"Ditta", "Due"}}});
        // Logs in and opens the card from the launcher, so the search is opened by the card's own
        // button.
        app.login();
        click(frmAvvio->ui()->imgApp01);
        QVERIFY(QTest::qWaitForWindowActive(frmClienti));
        // Raw archive bytes before the pick and save, for a byte-wise compare per record.
        const QByteArray before = readAll(archive());
        // Runs when the search window opens modally: checks the card's keyword, lists the two
        // equal lines, picks the row and sees the window close.
        whenModalOpens([&](QWidget *w) {
            auto *search = qobject_cast<TfrmTrovaClienti *>(w);
            QVERIFY(search);
            QCOMPARE(search->lblMemory()->text(), QStringLiteral("clienti"));
            listdriver::search(search);
            QCOMPARE(lines(search)[0], lines(search)[1]);
            listdriver::pickRow(search, row);
            QVERIFY(!search->isVisible());
        });
        click(frmClienti->ui()->cmdTrova);
        // lblPosizione shows the 1-based record number, so row 0 loads record 1 (Ditta "Uno") and
        // row 1 loads record 2 ("Due").
        QCOMPARE(frmClienti->ui()->lblPosizione->text(), QString::number(row + 1));
        QCOMPARE(frmClienti->ui()->txtDitta->text(), row == 0 ? "Uno" : "Due");
        frmClienti->ui()->txtNote->setText("salvata");
        click(frmClienti->ui()->cmdSalva);
        const QByteArray after = readAll(archive());
        const int size = records::TRecCliente().size();
        // Saving overwrites in place, so the file keeps its size.
        QCOMPARE(after.size(), before.size());
        // Only the picked record changed.
        QCOMPARE(after.mid((1 - row) * size, size), before.mid((1 - row) * size, size));
        QVERIFY(after.mid(row * size, size) != before.mid(row * size, size));
    }

    void enterOrDoubleClickPicksTheSelectedLine()
    {
        AppFixture app;
        makeArchive(kFive);
        {
            // The keyword is passed explicitly, though it equals the default.
            Search s(QStringLiteral("clienti"));
            listdriver::search(&s.w);
            listdriver::selectRow(&s.w, 0);
            s.w.lstRecords()->setFocus();
            QTest::keyClick(s.w.lstRecords(), Qt::Key_Return);
            QVERIFY(!s.w.isVisible());
            // Row 0 of the sorted list is Abate, the fifth record of kFive, so the card shows
            // position 5.
            QCOMPARE(frmClienti->ui()->lblPosizione->text(), QStringLiteral("5"));
            QCOMPARE(frmClienti->ui()->txtCognome->text(), QStringLiteral("Abate"));
            // Closing empties the list.
            QCOMPARE(listdriver::rowCount(&s.w), 0);
        }
        // Clears the card's position so the next pick's value cannot be confused with this one.
        frmClienti->ui()->lblPosizione->setText(QString());
        {
            // A double click on the blank area under the lines picks the selected line.
            Search s(QStringLiteral("clienti"));
            listdriver::search(&s.w);
            // A click on row 1 selects Rossi Anna, which is record 2 of kFive.
            QTest::mouseClick(s.w.lstRecords()->viewport(), Qt::LeftButton, {},
                              listdriver::rowRect(&s.w, 1).center());
            QCOMPARE(listdriver::selectedRow(&s.w), 1);
            // A double click is a click and then the double click, as the desk's mouse
            // sends them.
            const QPoint blank = listdriver::rowRect(&s.w, 4).bottomLeft() + QPoint(5, 20);
            // The point is 20 pixels below the fifth line's bottom edge, in the blank area of the
            // viewport.
            QTest::mouseClick(s.w.lstRecords()->viewport(), Qt::LeftButton, {}, blank);
            QTest::mouseDClick(s.w.lstRecords()->viewport(), Qt::LeftButton, {}, blank);
            QVERIFY(!s.w.isVisible());
            // The double click on the blank area picked the selected line, so the card now shows
            // record 2: Rossi Anna.
            QCOMPARE(frmClienti->ui()->lblPosizione->text(), QStringLiteral("2"));
            QCOMPARE(frmClienti->ui()->txtCognome->text(), QStringLiteral("Rossi"));
            QCOMPARE(frmClienti->ui()->txtNome->text(), QStringLiteral("Anna"));
        }
        frmClienti->ui()->lblPosizione->setText(QString());
        {
            // With no line selected neither a double click nor Enter picks, and the window
            // stays for the choice.
            Search s(QStringLiteral("clienti"));
            listdriver::search(&s.w);
            // With the selection cleared neither the double click nor Enter picks; the list keeps
            // its five lines and the card stays unset.
            s.w.lstRecords()->clearSelection();
            const QPoint blank = listdriver::rowRect(&s.w, 4).bottomLeft() + QPoint(5, 20);
            QTest::mouseClick(s.w.lstRecords()->viewport(), Qt::LeftButton, {}, blank);
            QTest::mouseDClick(s.w.lstRecords()->viewport(), Qt::LeftButton, {}, blank);
            QVERIFY(s.w.isVisible());
            s.w.lstRecords()->setFocus();
            QTest::keyClick(s.w.lstRecords(), Qt::Key_Return);
            QVERIFY(s.w.isVisible());
            QCOMPARE(lines(&s.w).size(), 5);
            QCOMPARE(frmClienti->ui()->lblPosizione->text(), QString());
        }
        QVERIFY(app.messages().entries.isEmpty());
    }

    // The keyword in lblMemory, compared trimmed and exactly, decides whether a pick writes
    // into the window that opened the search; no other window is touched.
    void keywords_data()
    {
        // Columns: which window opens the search, the keyword then put in lblMemory, and whether
        // the booking card and the customer card must receive the pick.
        QTest::addColumn<int>("opener");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("booking");
        QTest::addColumn<bool>("card");
        // The booking card's keyword is "prenotazioni"; the trimmed row adds blanks around it and
        // must still match.
        QTest::newRow("booking card") << int(BookingCard) << "prenotazioni" << true << false;
        QTest::newRow("trimmed keyword") << int(BookingCard) << "  prenotazioni " << true << false;
        QTest::newRow("customer card") << int(CustomerCard) << "clienti" << false << true;
        QTest::newRow("motorbike contract: neither card")
            << int(MotoContract) << "contratti_did_moto" << false << false;
        QTest::newRow("scooter contract: neither card")
            << int(ScooterContract) << "contratti_did_scooter" << false << false;
        // "Clienti" differs from "clienti" only in case and matches nothing, since the compare is
        // exact.
        QTest::newRow("nobody's keyword") << int(CustomerCard) << "Clienti" << false << false;
    }
    // The opener builds its window and clicks its button; the callback then overwrites the
    // keyword, so the keyword alone decides where the pick goes.
    void keywords()
    {
        QFETCH(int, opener);
        QFETCH(QString, keyword);
        QFETCH(bool, booking);
        QFETCH(bool, card);
        AppFixture app;
        // One record with an empty Nome, so the joined name shows the trailing blank.
        makeArchive({{{"Cognome", "Rossi"},
                      {"Nome", ""},
                      {"CodFisc", "RSSMRA85T10A562S"},
                      {"Recapito", "0612345"},
                      {"TelCel", "3331234567"},
                      {"Email", "rossi@example.it"},
                      {"Sesso", "M"}}});
        QWidget *button = nullptr;
        // The Opener value comes back from an int column of the test data.
        switch (Opener(opener)) {
        case BookingCard:
            button = built(frmPrenotazioni)->ui()->impCliente;
            break;
        case CustomerCard:
            button = built(frmClienti)->ui()->cmdTrova;
            break;
        case MotoContract:
            button = built(frmContratti_DID_Moto)->ui()->impCliente;
            break;
        case ScooterContract:
            button = built(frmContratti_DID_Scooter)->ui()->impCliente;
            break;
        }
        // Set in the callback, since the modal window has closed by the time click returns.
        bool closed = false;
        whenModalOpens([&](QWidget *w) {
            auto *search = qobject_cast<TfrmTrovaClienti *>(w);
            QVERIFY(search);
            search->lblMemory()->setText(keyword);
            listdriver::search(search);
            listdriver::pickRow(search, 0);
            closed = !search->isVisible();
        });
        // The callback runs from inside this click, while the search window is modal.
        click(button);
        QVERIFY(closed);
        Ui::TfrmPrenotazioni *b = frmPrenotazioni->ui();
        // An empty name keeps the joining blank.
        QCOMPARE(b->txtCliente->text(), booking ? QStringLiteral("Rossi ") : QString());
        QCOMPARE(b->txtCodFisc->text(), booking ? QStringLiteral("RSSMRA85T10A562S") : QString());
        QCOMPARE(b->txtRecapito->text(), booking ? QStringLiteral("0612345") : QString());
        QCOMPARE(b->txtTelCel->text(), booking ? QStringLiteral("3331234567") : QString());
        QCOMPARE(b->txtEmail->text(), booking ? QStringLiteral("rossi@example.it") : QString());
        QCOMPARE(b->lblPosizione->text(), QString());
        // The customer card gets the record only for the exact "clienti" keyword, at position 1.
        QCOMPARE(frmClienti->ui()->txtCognome->text(), card ? QStringLiteral("Rossi") : QString());
        QCOMPARE(frmClienti->ui()->txtSesso->text(), card ? QStringLiteral("M") : QString());
        QCOMPARE(frmClienti->ui()->lblPosizione->text(), card ? QStringLiteral("1") : QString());
        QVERIFY(app.messages().entries.isEmpty());
    }

    // The pick reads the archive again: the window lists first, and the archive is made read-only
    // only before the pick.
    void pickOfAnUnreadableArchiveSaysSo()
    {
        AppFixture app;
        makeArchive(kFive);
        Search s;
        listdriver::search(&s.w);
        QVERIFY(QFile::setPermissions(archive(), QFile::ReadOwner | QFile::ReadUser));
        // The pick fails with kAccess and leaves the card empty.
        listdriver::pickRow(&s.w, 0);
        // Restores write access for cleanup after the pick has run.
        QFile::setPermissions(archive(), QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Plain);
        QCOMPARE(app.messages().entries[0].text, kAccess);
        QCOMPARE(built(frmClienti)->ui()->txtCognome->text(), QString());
        QCOMPARE(frmClienti->ui()->lblPosizione->text(), QString());
    }

    // The list is sorted, so row 0 is Bianchi, which is record 2 in the file.
    void pickOfAChangedRecordFindsItsLine()
    {
        AppFixture app;
        makeArchive({{{"Cognome", "Verdi"}}, {{"Cognome", "Bianchi"}}});
        Search s;
        listdriver::search(&s.w);
        // Row 0 is therefore record 2, the one about to be changed.
        QCOMPARE(surnames(lines(&s.w)), (QStringList{"Bianchi", "Verdi"}));
        // Another desk turns record 2 into a copy of record 1 meanwhile: the line "Bianchi"
        // is given by no record any more, so the pick writes nothing.
        {
            // A separate ArchiveFile overwrites record 2 with a copy of record 1, as another desk
            // would.
            records::ArchiveFile f(archive(), records::TRecCliente());
            f.openOrCreate();
            // Record numbers here are 1-based: read(1) is Verdi and overwrite(2, …) replaces
            // Bianchi.
            f.overwrite(2, f.read(1));
            f.close();
        }
        // No record now gives the "Bianchi" line, so the pick loads nothing and shows no message.
        listdriver::pickRow(&s.w, 0);
        QCOMPARE(built(frmClienti)->ui()->lblPosizione->text(), QString());
        QVERIFY(app.messages().entries.isEmpty());
    }

    void cancelWritesNothing()
    {
        AppFixture app;
        makeArchive(kFive);
        Search s;
        // Annulla closes the window without a pick; the card, built here only to be checked, stays
        // empty.
        click(s.w.btnAnnulla());
        QVERIFY(!s.w.isVisible());
        QCOMPARE(built(frmClienti)->ui()->txtCognome->text(), QString());
    }
};

QTEST_MAIN(TestTrovaClienti)
#include "tst_trovaclienti.moc"
