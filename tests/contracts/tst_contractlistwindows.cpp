/*
 * Drives the three list windows that the motorbike and scooter contract windows open: the contract
 * search, the list of contracts still to be paid, and the spreadsheet export. The checks cover
 * what each window shows, which archive record a picked line loads, what it prints and exports,
 * and what it reports when an archive is missing or unreadable or a folder cannot be written. Each
 * slot creates an AppFixture, logs in and usually writes the variant's archive with makeArchive.
 * It then opens a list window either through a button on the contract window, using withWindow to
 * run checks while the modal window is up, or by constructing the window directly. Afterwards it
 * compares raw archive bytes, the recorded messages, the captured prints and the shell targets
 * kept by the fixture.
 */
#include "support/AppFixture.h"
#include "support/Files.h"
#include "support/FullDisk.h"
#include "support/Lists.h"
#include "support/PdfTools.h"
#include "support/Permissions.h"

#include "common/ExportWindow.h"
#include "common/Globals.h"
#include "common/Pickers.h"
#include "common/services/Printing.h"
#include "contracts/Contratti_DID.h"
#include "contracts/ExpContratti_DID.h"
#include "contracts/TrovaContratti_DID.h"
#include "core/env/Environment.h"
#include "core/records/ArchiveFile.h"
#include "core/records/Record.h"
#include "core/records/RecordLayout.h"
#include "ui_Contratti_DID.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

using listdriver::click;
using listdriver::lines;
using Values = QList<QPair<QString, QString>>;

namespace {

// Expected as a plain message when Trova is clicked on a list with no lines; both the
// missing-archive search and the emptied unpaid list end on it.
const QString kEmptyFind =
    QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");
// Compared verbatim with what the export window reports, so the line-break sequence inside it has
// to match byte for byte.
const QString kExportFailure = QStringLiteral(
    "Attenzione: il sistema non permette di esportare i dati.\n\r\n\rAccertarsi che il file "
    "di Excel non sia già aperto.");
// The unpaid value that puts a contract on the to-be-paid list; unpaidListFromTheContractWindow
// shows that "si", "SI" and an empty value do not count. The accented letter is a Unicode escape,
// so the source file's encoding cannot change it.
const QString kYes = QStringLiteral("S\u00ec");

// Each variant has its own archive file under the program folder, so a moto test never reads
// scooter records and the reverse.
QString archive(bool scooter)
{
    return env::ProgramFile(scooter ? QStringLiteral("Contratti_DID_Scooter.pro")
                                    : QStringLiteral("Contratti_DID_Moto.pro"));
}

// Appends one record per Values list, in the order given, so list entry i becomes position i+1 in
// the contract window. With an empty list the archive file is still opened (or created) and
// closed, which gives windows an existing, empty archive.
void makeArchive(bool scooter, const QList<Values> &contracts)
{
    records::ArchiveFile f(archive(scooter), records::TRecContratto());
    f.openOrCreate();
    for (const Values &values : contracts) {
        records::Record r(records::TRecContratto());
        // Each pair names a field of the contract layout; fields not named keep whatever the fresh
        // Record holds.
        for (const auto &[field, value] : values)
            r.set(field, value);
        f.append(r);
    }
    // The archive is closed before any window is opened on it.
    f.close();
}

// A contract the contract window can save again as it is.
Values contract(const QString &customer, const QString &note, const QString &unpaid = "No")
{
    // The unpaid default "No" keeps a contract off the unpaid list; passing kYes puts it on.
    // Customer and note vary per call, so two contracts can give identical list lines while their
    // stored bytes differ.
    return {{"Ditta", "ACME Noleggi"},    {"Data", "01/03/2025"},     {"Luogo", "Roma"},
            {"Cliente", customer},        {"Recapito", "3331234567"}, {"Marca", "Honda SH 125"},
            {"Targa", "AB123CD"},         {"ProvRes", "RM"},          {"Tariffa", "Giornaliera"},
            {"DataInizio", "01/03/2025"}, {"DataFine", "05/03/2025"}, {"Totale", "350,00"},
            {"DaSaldare", unpaid},        {"File01", "foto.jpg"},     {"Note", note}};
}

// Returns the global card for the variant after building and showing it; processEvents lets the
// work queued by the showing run before the caller reads or clicks anything.
TfrmContratti_DID *contractWindow(bool scooter)
{
    // Both arms are cast to the shared base type so the conditional yields one pointer type.
    TfrmContratti_DID *w = scooter ? static_cast<TfrmContratti_DID *>(frmContratti_DID_Scooter)
                                   : static_cast<TfrmContratti_DID *>(frmContratti_DID_Moto);
    built(w)->show();
    QApplication::processEvents();
    return w;
}

// Clicks the opener and runs action on the window it opens modally; afterwards the window is
// closed as its own buttons would.
template <class W, class Action>
bool withWindow(QAbstractButton *opener, Action &&action)
{
    // Set only as the last step of the callback. A failing QVERIFY or QCOMPARE inside the lambda
    // returns from the lambda early, so ran stays false and the caller's QVERIFY fails too instead
    // of passing while the checks were skipped.
    bool ran = false;
    whenModalOpens([&](QWidget *w) {
        auto *window = qobject_cast<W *>(w);
        QVERIFY2(window, w->metaObject()->className());
        // The list window must be parented to the window holding the button, so it opens over that
        // card and not over another one.
        QCOMPARE(window->parentWidget(), opener->window());
        action(window);
        ran = true;
    });
    // The callback is registered before the click because the window opens during the click.
    click(opener);
    return ran;
}

// List lines start with the customer padded to a fixed column. The first 26 characters, trimmed,
// give back the customer alone, without the columns that follow.
QStringList customers(const TListWindow *w)
{
    QStringList out;
    for (const QString &line : lines(w))
        out << line.left(26).trimmed();
    return out;
}

} // namespace

// Each slot builds its own AppFixture and logs in before touching any window.
class TestContractListWindows : public QObject {
    Q_OBJECT
private slots:
    // ---- The search

    // Two equal lines: each loads its own record, whole, and Salva then updates only it.
    void searchPicksItsOwnRecord_data()
    {
        // Both variants, each picking one of the two matching lines.
        QTest::addColumn<bool>("scooter");
        QTest::addColumn<int>("row");
        // Row indexes the filtered list: row 0 maps to the first archived record, row 1 to the
        // third, because the second record does not match the customer filter.
        QTest::newRow("moto, first") << false << 0;
        QTest::newRow("moto, second") << false << 1;
        QTest::newRow("scooter, second") << true << 1;
    }
    void searchPicksItsOwnRecord()
    {
        QFETCH(bool, scooter);
        QFETCH(int, row);
        AppFixture app;
        app.login();
        // Three records. The first and third have the same customer and differ in note and unpaid
        // flag; only the first is saved as unpaid. The second record is there so that the search
        // must filter it out.
        makeArchive(scooter, {contract("Rossi Mario", "uno", kYes), contract("Bianchi Anna", "due"),
                              contract("Rossi Mario", "tre")});
        TfrmContratti_DID *card = contractWindow(scooter);
        // Raw archive bytes before any save, kept to compare record by record after Salva.
        const QByteArray before = readAll(archive(scooter));
        QVERIFY(withWindow<TfrmTrovaContratti_DID>(
            card->ui()->cmdTrova, [&](TfrmTrovaContratti_DID *s) {
                // The window titles begin with a space and are compared as such.
                QCOMPARE(s->windowTitle(), scooter ? " Trova contratti D.I.D. scooter in archivio"
                                                   : " Trova contratti D.I.D. moto in archivio");
                // lblMemory carries the variant's keyword that the card handed to the search
                // window.
                QCOMPARE(s->lblMemory()->text(),
                         scooter ? "contratti_did_scooter" : "contratti_did_moto");
                listdriver::search(s, {{"txtCliente", "ROSSI"}});
                QCOMPARE(s->lblConta()->text(), QStringLiteral("1"));
                QCOMPARE(customers(s), (QStringList{"Rossi Mario", "Rossi Mario"}));
                // The two lines are identical text, so loading by line content could not tell the
                // records apart; the record loaded has to follow the row's position.
                QCOMPARE(lines(s)[0], lines(s)[1]);
                // Picking a row closes the search window, as the next check confirms.
                listdriver::pickRow(s, row);
                QVERIFY(!s->isVisible());
            }));
        Ui::TfrmContratti_DID *u = card->ui();
        // Archive position of the picked record: 1 for row 0, 3 for row 1.
        const int number = row == 0 ? 1 : 3;
        QCOMPARE(u->lblPosizione->text(), QString::number(number));
        QCOMPARE(u->txtNote->text(), row == 0 ? "uno" : "tre");
        // The box is checked only for the first record, the only one saved with kYes.
        QCOMPARE(u->chkDaSaldare->isChecked(), row == 0);
        QCOMPARE(u->txtDitta->text(), QStringLiteral("ACME Noleggi"));
        QCOMPARE(u->txtProvRes->currentText(), QStringLiteral("RM"));
        QCOMPARE(u->txtTariffa->currentText(), QStringLiteral("Giornaliera"));
        // Fields that the list never shows still arrive, so the whole record is loaded and not
        // only the listed columns.
        QCOMPARE(u->lblFile01->text(), QStringLiteral("foto.jpg"));

        // A field absent from contract() is filled so the saved record differs from the stored
        // one.
        u->txtKmParte->setText(QStringLiteral("12500"));
        click(u->cmdSalva);
        const QByteArray after = readAll(archive(scooter));
        // Records are stored back to back at this fixed size, so record i occupies bytes i*size to
        // (i+1)*size.
        const int size = records::TRecContratto().size();
        // An unchanged file size means the save rewrote a record in place and appended nothing.
        QCOMPARE(after.size(), before.size());
        // Only the record at index number-1 may differ. For example, row 1 gives number 3, so
        // index 2 changes while indexes 0 and 1 must stay byte-identical.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(after.mid(i * size, size) == before.mid(i * size, size), i != number - 1);
    }

    // No archive is written, so the moto archive does not exist when the card and the search open.
    void searchOfAMissingArchive()
    {
        AppFixture app;
        app.login();
        TfrmContratti_DID *card = contractWindow(false);
        QVERIFY(withWindow<TfrmTrovaContratti_DID>(
            card->ui()->cmdTrova, [&](TfrmTrovaContratti_DID *s) {
                // The first filter's caption states the date format, and the customer caption's
                // buddy is the customer edit so its shortcut moves focus there.
                QCOMPARE(s->findChild<QLabel *>("lblCampo01")->text(),
                         QStringLiteral("Data inizio (gg/mm/aaaa):"));
                QCOMPARE(s->findChild<QLabel *>("lblCampo09")->buddy(),
                         s->findChild<QLineEdit *>("txtCliente"));
                // The side picture keeps the motorbike's proportions (40 x 26).
                auto *side = s->findChild<QLabel *>("imgTrova01");
                QVERIFY(side && !side->hasScaledContents());
                // Size in device-independent pixels, so the ratio check does not depend on the
                // screen's scale factor.
                const QSize shown = side->pixmap().deviceIndependentSize().toSize();
                QVERIFY(!shown.isEmpty());
                // Compares width:height with 40:26 by cross-multiplying. An exact 40×26 gives 0,
                // and being one pixel off in width or height adds 26 or 40, so the bound of 66
                // (40+26) allows one pixel of rounding on each side.
                QVERIFY(qAbs(shown.width() * 26 - shown.height() * 40) <= 66);
                // Enter runs the ring from the last filter back to the first.
                auto *note = s->findChild<QLineEdit *>("txtNote");
                // txtNote is the last filter in the Enter ring, so one Return must wrap to the
                // first, txtDataInizio.
                note->setFocus();
                QTest::keyClick(note, Qt::Key_Return);
                QCOMPARE(s->focusWidget(), s->findChild<QLineEdit *>("txtDataInizio"));
                // The wait line shows as soon as the button goes down.
                QTest::mousePress(s->btnCerca(), Qt::LeftButton);
                QVERIFY(s->lblAttendere()->isVisible());
                QTest::mouseRelease(s->btnCerca(), Qt::LeftButton);
                // After the search the results panel replaces the filter panel.
                QVERIFY(s->panContainer()->isVisible());
                QVERIFY(!s->panAvvio()->isVisible());
                // The same count sentence is shown in lblTrovate and exposed to screen readers as
                // the list's description.
                const QString count = QStringLiteral("Il presente riepilogo contiene 0 schede.");
                QCOMPARE(s->lblTrovate()->text(), count);
                QCOMPARE(s->lstRecords()->accessibleDescription(), count);
                // Trova on the empty result gives the single message checked after the window
                // closes.
                click(s->btnTrova());
            }));
        // By the end of the sequence the archive exists with zero bytes, created empty by the
        // windows that opened it.
        QVERIFY(QFile::exists(archive(false)));
        QCOMPARE(readAll(archive(false)).size(), 0);
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Plain);
        QCOMPARE(app.messages().entries[0].text, kEmptyFind);
    }

    // The panels as drawn: what to do on top, the filters in their rows, the count and the
    // hint centred under the list.
    void panelsStandWhereDrawn_data()
    {
        // Each row names a window, a panel and parallel lists: names[i] must sit at places[i] as a
        // direct child of the panel.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<QRect>>("places");
        // The eleven controls that both results panels share; resultPlaces lists their rectangles
        // in the same order, and each row appends its own extra controls to both lists.
        const QStringList results{"imgLogo",   "shpLente",  "imgLente", "shpSfondo",
                                  "txtTrova",  "btnTrova",  "shpLista", "lstRecords",
                                  "lblRigo03", "btnChiudi", "btnStampa"};
        const QList<QRect> resultPlaces{
            {8, 8, 817, 53},     {8, 104, 81, 57},    {16, 112, 64, 41},  {96, 104, 729, 57},
            {112, 122, 593, 22}, {710, 117, 105, 30}, {8, 168, 817, 313}, {16, 176, 801, 273},
            {16, 454, 801, 22},  {8, 488, 150, 30},   {675, 488, 150, 30}};
        // The filter panel of the search window, before any search is run.
        QTest::newRow("search, filters")
            << "search"
            << "panAvvio"
            << QStringList{"shpSpiega",   "shpSfondoCampi", "imgTrova01", "txtDataInizio",
                           "lblCampo01",  "effCampo01",     "txtData",    "txtCliente",
                           "txtNote",     "lblCampo04",     "btnAnnulla", "btnCerca",
                           "lblAttendere"}
            << QList<QRect>{{8, 8, 817, 78},     {8, 96, 817, 382},   {24, 112, 98, 350},
                            {144, 141, 320, 22}, {144, 120, 320, 20}, {141, 138, 326, 28},
                            {488, 141, 320, 22}, {144, 211, 320, 22}, {488, 421, 320, 22},
                            {488, 400, 320, 20}, {8, 488, 150, 30},   {675, 488, 150, 30},
                            {168, 494, 497, 20}};
        // The search results add an instruction label and the count label lblTrovate.
        QTest::newRow("search, results")
            << "search"
            << "panContainer" << (results + QStringList{"icoIstruzioni01", "lblTrovate"})
            << (resultPlaces + QList<QRect>{{8, 66, 645, 31}, {168, 494, 497, 22}});
        // The unpaid window adds only its instruction label; it has no lblTrovate, which
        // unpaidListFromTheContractWindow also checks.
        QTest::newRow("unpaid") << "unpaid"
                                << "panContainer" << (results + QStringList{"icoIstruzioni"})
                                << (resultPlaces + QList<QRect>{{8, 66, 642, 32}});
    }
    void panelsStandWhereDrawn()
    {
        QFETCH(QString, window);
        QFETCH(QString, panel);
        QFETCH(QStringList, names);
        QFETCH(QList<QRect>, places);
        AppFixture app;
        app.login();
        // Owned through the base class so either window type is destroyed when the slot returns.
        std::unique_ptr<TListWindow> w;
        if (window == u"search")
            w = std::make_unique<TfrmTrovaContratti_DID_Moto>();
        else
            w = std::make_unique<TfrmDaSaldare_DID_Moto>();
        w->show();
        QApplication::processEvents();
        // For the results panel the filters are first run through listdriver::search, but only
        // when the window is a TSearchWindow; otherwise the panel is checked as the window opened.
        if (panel == u"panContainer")
            if (auto *s = qobject_cast<TSearchWindow *>(w.get()))
                listdriver::search(s);
        auto *pan = w->findChild<QWidget *>(panel);
        QVERIFY(pan && pan->isVisible());
        for (qsizetype i = 0; i < names.size(); ++i) {
            // Only direct children count, so a control moved into a nested widget fails even at
            // the same rectangle.
            auto *c = pan->findChild<QWidget *>(names[i], Qt::FindDirectChildrenOnly);
            QVERIFY2(c, qPrintable(names[i]));
            QCOMPARE(c->geometry(), places[i]);
            // Only labels named lbl… are checked for alignment: lblCampo captions must not be
            // horizontally centred, and every other lbl label (the hint line, the count, the wait
            // line) must be.
            if (auto *l = qobject_cast<QLabel *>(c); l && names[i].startsWith(u"lbl"))
                QCOMPARE(l->alignment() & Qt::AlignHCenter,
                         names[i].startsWith(u"lblCampo") ? Qt::Alignment() : Qt::AlignHCenter);
        }
        // No brand banner over the filters: the panel says what to do.
        if (panel == u"panAvvio") {
            // The filter panel carries no logo; its explanation label spans exactly three lines
            // (two newlines) and names the Cerca button.
            QVERIFY(!pan->findChild<QWidget *>("imgLogo"));
            auto *spiega = pan->findChild<QLabel *>("imgSpiega");
            QVERIFY(spiega && spiega->isVisible());
            QCOMPARE(spiega->text().count(u'\n'), 2);
            QVERIFY(spiega->text().contains(u"Cerca"));
        } else {
            // The results panel shows a loaded logo with a screen-reader name, and its instruction
            // text names the Trova button.
            auto *logo = pan->findChild<QLabel *>("imgLogo");
            QVERIFY(!logo->pixmap().isNull());
            QVERIFY(!logo->accessibleName().isEmpty());
            auto *istruzioni =
                pan->findChild<QLabel *>(window == u"unpaid" ? "icoIstruzioni" : "icoIstruzioni01");
            QVERIFY(istruzioni->text().contains(u"Trova"));
        }
    }

    void foreignKeywordLoadsNothing()
    {
        AppFixture app;
        app.login();
        makeArchive(false, {contract("Rossi Mario", "uno")});
        // Built directly instead of through a card, with the scooter keyword written over the moto
        // one, so the keyword and the moto target disagree.
        TfrmTrovaContratti_DID_Moto s;
        s.ensureBuilt();
        s.lblMemory()->setText(QStringLiteral("contratti_did_scooter"));
        // Handed the motorbike window as its opener hands it: the keyword alone keeps it whole.
        s.setTarget(pickers::loadInto(built(frmContratti_DID_Moto)));
        s.show();
        listdriver::search(&s);
        listdriver::pickRow(&s, 0);
        QVERIFY(!s.isVisible());
        // An empty position on the moto card means no record was loaded into it; the scooter card
        // must also stay empty.
        QCOMPARE(built(frmContratti_DID_Moto)->ui()->lblPosizione->text(), QString());
        QCOMPARE(frmContratti_DID_Moto->ui()->txtCliente->text(), QString());
        QCOMPARE(built(frmContratti_DID_Scooter)->ui()->txtCliente->text(), QString());
    }

    void searchPrintsItsList()
    {
        AppFixture app;
        app.login();
        makeArchive(true, {contract("Rossi Mario", "uno"), contract("Bianchi Anna", "due")});
        TfrmTrovaContratti_DID_Scooter s;
        s.ensureBuilt();
        // The keyword is set before showing, as the card would have done when opening the search.
        s.lblMemory()->setText(QStringLiteral("contratti_did_scooter"));
        s.show();
        listdriver::search(&s);
        click(s.btnStampa());
        // Prints are captured by the fixture; exactly one is expected for one click.
        QCOMPARE(app.prints().printed.size(), 1);
        QCOMPARE(listdriver::printedTitle(app.prints().printed[0]),
                 QStringLiteral("Riepilogo contratti D.I.D. scooter"));
        // The printout carries the variant's title and exactly the lines shown on screen, in the
        // same order.
        QCOMPARE(listdriver::printedLines(app.prints().printed[0]), lines(&s));
    }

    // ---- The unpaid list

    void unpaidListFromTheContractWindow_data()
    {
        // The same sequence runs for each variant.
        QTest::addColumn<bool>("scooter");
        QTest::newRow("moto") << false;
        QTest::newRow("scooter") << true;
    }
    void unpaidListFromTheContractWindow()
    {
        QFETCH(bool, scooter);
        AppFixture app;
        app.login();
        // Six contracts with unpaid values "No", empty, lower-case "si", kYes, upper-case "SI" and
        // "No". Only the fourth is listed. The fourth and the sixth share a customer, so their
        // list lines are the same.
        makeArchive(scooter, {contract("Verdi", "a", "No"), contract("Neri", "b", ""),
                              contract("Gialli", "c", "si"), contract("Rossi Mario", "d", kYes),
                              contract("Blu", "e", "SI"), contract("Rossi Mario", "f", "No")});
        TfrmContratti_DID *card = contractWindow(scooter);
        const QString title = scooter ? "Riepilogo contratti D.I.D. scooter da saldare"
                                      : "Riepilogo contratti D.I.D. moto da saldare";
        QVERIFY(withWindow<TfrmDaSaldare_DID>(card->ui()->cmdDaSaldare, [&](TfrmDaSaldare_DID *w) {
            // The window title is a space followed by the same title the printout uses.
            QCOMPARE(w->windowTitle(), u' ' + title);
            // The unpaid window has neither a count label nor a keyword label; both accessors
            // return null.
            QVERIFY(!w->lblTrovate());
            QVERIFY(!w->lblMemory());
            QCOMPARE(
                w->lblRigo03()->text(),
                QStringLiteral("Fare doppio clic su una voce in elenco per richiamare la scheda"));
            QCOMPARE(customers(w), QStringList{"Rossi Mario"});
            // The window opens with focus on the Trova edit.
            QCOMPARE(w->focusWidget(), w->txtTrova());
            // The print is made before picking, because picking closes the window; the printout is
            // checked once withWindow returns.
            click(w->btnStampa());
            listdriver::pickRow(w, 0);
        }));
        // value(0) yields an empty entry when nothing was printed, so a missing print fails this
        // comparison instead of indexing out of range.
        QCOMPARE(listdriver::printedTitle(app.prints().printed.value(0)), title);
        Ui::TfrmContratti_DID *u = card->ui();
        // The unpaid contract itself, not the later paid one that gives the same line.
        QCOMPARE(u->lblPosizione->text(), QStringLiteral("4"));
        QCOMPARE(u->txtNote->text(), QStringLiteral("d"));
        QVERIFY(u->chkDaSaldare->isChecked());
        // Paid and saved: the list no longer holds it.
        click(u->chkDaSaldare);
        click(u->cmdSalva);
        QVERIFY(withWindow<TfrmDaSaldare_DID>(card->ui()->cmdDaSaldare, [&](TfrmDaSaldare_DID *w) {
            QCOMPARE(lines(w), QStringList());
            click(w->btnTrova());
        }));
        // Only the last message is checked, because the save before it may have added its own.
        QCOMPARE(app.messages().entries.last().text, kEmptyFind);
    }

    // Printed to a PDF file: one page a copy, and on a full disk the print warning with the
    // earlier file whole.
    void unpaidListPrintedToAFile()
    {
        AppFixture app;
        app.login();
        // A single unpaid contract, so every printed page has one known line to look for.
        makeArchive(false, {contract("Rossi Mario", "d", kYes)});
        TfrmContratti_DID *card = contractWindow(false);
        // Setting a file path and a copy count on the fixture's print service makes the print a
        // PDF with that many copies.
        app.prints().printToFile = app.file(QStringLiteral("da_saldare.pdf"));
        app.prints().copies = 3;
        QVERIFY(withWindow<TfrmDaSaldare_DID>(
            card->ui()->cmdDaSaldare, [&](TfrmDaSaldare_DID *w) { click(w->btnStampa()); }));
        // A successful print reports nothing.
        QVERIFY(app.messages().entries.isEmpty());
        QCOMPARE(pdftools::info(app.prints().printToFile).value(QStringLiteral("Pages")),
                 QStringLiteral("3"));
        // Pages are numbered from 1; each of the three copies must carry the customer's line.
        for (int page = 1; page <= 3; ++page)
            QVERIFY(pdftools::text(app.prints().printToFile, page)
                        .contains(QStringLiteral("Rossi Mario")));

        // The second print is made inside pdf.write; checkKept then checks the PDF left by the
        // first print.
        FullDiskFile pdf(app.prints().printToFile);
        pdf.write([&] {
            // withWindow's result is not checked here; the single warning below shows the print
            // was attempted.
            withWindow<TfrmDaSaldare_DID>(card->ui()->cmdDaSaldare,
                                          [&](TfrmDaSaldare_DID *w) { click(w->btnStampa()); });
        });
        pdf.checkKept();
        // Exactly one warning with the print-failure text, and no other message.
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Warning);
        QCOMPARE(app.messages().entries[0].text, printing::PrintFailed());
    }

    void unpaidListOfAnUnreadableArchiveSaysSo()
    {
        AppFixture app;
        app.login();
        makeArchive(false, {contract("Rossi Mario", "d", kYes)});
        // The archive is made read-only just for the window's opening, which is when it loads its
        // lines.
        setReadOnly(archive(false), true);
        TfrmDaSaldare_DID_Moto w;
        w.show();
        QApplication::processEvents();
        // Write access is restored before the checks, so a failing check cannot leave the file
        // read-only.
        setReadOnly(archive(false), false);
        QCOMPARE(lines(&w), QStringList());
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Plain);
        // The window stays open with no lines and reports the list access error once, as a plain
        // message.
        QCOMPARE(app.messages().entries[0].text, listdriver::kAccessError);
    }

    // ---- The export

    void exportFromTheContractWindow_data()
    {
        // The same export sequence runs for each variant.
        QTest::addColumn<bool>("scooter");
        QTest::newRow("moto") << false;
        QTest::newRow("scooter") << true;
    }
    void exportFromTheContractWindow()
    {
        QFETCH(bool, scooter);
        AppFixture app;
        app.login();
        // The note contains markup characters, so the exported file must escape them.
        makeArchive(scooter, {contract("Rossi Mario", "<b> R&D")});
        // Expected output path: the variant's spreadsheet name inside the fixture folder.
        const QString xls =
            app.file(scooter ? "Contratti_DID_Scooter.xls" : "Contratti_DID_Moto.xls");
        TfrmContratti_DID *card = contractWindow(scooter);
        QVERIFY(withWindow<TExportWindow>(card->ui()->cmdEsporta, [&](TExportWindow *w) {
            QCOMPARE(w->windowTitle(), scooter
                                           ? " Esporta archivio contratti D.I.D. scooter in Excel"
                                           : " Esporta archivio contratti D.I.D. moto in Excel");
            QAbstractItemModel *m = w->grid()->model();
            // The grid shows every contract field as one of 26 columns, with one row per archived
            // contract.
            QCOMPARE(m->columnCount(), 26);
            QCOMPARE(m->rowCount(), 1);
            QCOMPARE(m->headerData(10, Qt::Horizontal).toString(),
                     QStringLiteral("Importo totale"));
            // The grid shows the province with a leading space, while the exported cell holds it
            // without the space (checked below).
            QCOMPARE(m->index(0, 4).data().toString(), QStringLiteral(" RM"));
            QCOMPARE(m->index(0, 25).data().toString(), QStringLiteral("<b> R&D"));
            // Column 19 cannot be edited and column 20 can; the value set in column 21 must reach
            // the exported file.
            QVERIFY(!(m->flags(m->index(0, 19)) & Qt::ItemIsEditable));
            QVERIFY(m->flags(m->index(0, 20)) & Qt::ItemIsEditable);
            QVERIFY(m->setData(m->index(0, 21), QStringLiteral("12500")));
            // The export button is found by name because the card has its own cmdEsporta too.
            click(w->findChild<QAbstractButton *>("cmdEsporta"));
        }));
        const QByteArray bytes = readAll(xls);
        QVERIFY(bytes.contains(scooter ? "<x:Name>Riepilogo Contratti DID Scooter</x:Name>"
                                       : "<x:Name>Riepilogo Contratti DID Moto</x:Name>"));
        // The note is written with &, < and > escaped as entities.
        QVERIFY(bytes.contains(">&lt;b&gt; R&amp;D</td>"));
        QVERIFY(bytes.contains(">12500</td>"));
        QVERIFY(bytes.contains(">RM</td>"));
        // Exactly one target is handed to the shell, and it is the exported file.
        QCOMPARE(app.shell().targets.size(), 1);
        QVERIFY(app.shell().targets[0].toLocalFile().endsWith(QFileInfo(xls).fileName()));
        // The archive keeps its stored value.
        records::Record r(records::TRecContratto());
        // The archive holds one record, so its whole content is that record.
        r.setBytes(readAll(archive(scooter)));
        // The value edited in the grid went to the file only; the archive field stays empty.
        QCOMPARE(r.get(u"KmParte"), QString());
    }

    void exportIntoAReadOnlyFolderKeepsTheOldFile()
    {
        AppFixture app;
        app.login();
        const QString xls = app.file(QStringLiteral("Contratti_DID_Moto.xls"));
        // An existing spreadsheet with known content, to show that a failed export leaves it
        // untouched.
        writeAll(xls, "yesterday");
        // An archive with no records, so the export window opens on an existing, empty archive.
        makeArchive(false, {});
        TfrmContratti_DID *card = contractWindow(false);
        // Owner read and execute only: files in the folder can still be read, but nothing can be
        // created or replaced there.
        QVERIFY(QFile::setPermissions(app.folder(), QFile::ReadOwner | QFile::ExeOwner));
        QVERIFY(withWindow<TExportWindow>(card->ui()->cmdEsporta, [&](TExportWindow *w) {
            // With the empty archive the grid still shows 10 rows.
            QCOMPARE(w->grid()->model()->rowCount(), 10);
            click(w->findChild<QAbstractButton *>("cmdEsporta"));
        }));
        // Write access is restored before the checks, so a failing check cannot leave the folder
        // unwritable.
        QFile::setPermissions(app.folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(app.messages().entries.last().kind, MessageKind::Plain);
        QCOMPARE(app.messages().entries.last().text, kExportFailure);
        QCOMPARE(readAll(xls), QByteArray("yesterday"));
        // After a failed export nothing is handed to the shell.
        QVERIFY(app.shell().targets.isEmpty());
    }
};

// Generates main() for this test object; the moc include supplies the slot metadata that QTest
// runs.
QTEST_MAIN(TestContractListWindows)
#include "tst_contractlistwindows.moc"
