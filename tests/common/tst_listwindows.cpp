/*
 * Drives the list windows of the desk through AppFixture, which supplies the program folder, the
 * messages shown and the print dialogs and reports. `particulars` gives each of six members its
 * archive, record layout, three unsorted records and expected texts. `make` builds the window and
 * `showList` opens it as the desk would, so tests write records, show the list and then read its
 * lines. The tests cover the first focus, the order and count of lines, accessibility, pixel
 * equality with the style's own delegate and scroll bars, printing and its failures, showing the
 * list again, and a log line when an archive cannot be read.
 */
#include "support/AppFixture.h"
#include "support/InstalledLog.h"
#include "support/Lists.h"

#include "bookings/ImpPrenotazioni.h"
#include "bookings/Prenotazioni.h"
#include "bookings/TrovaPrenotazioni.h"
#include "common/Globals.h"
#include "contracts/TrovaContratti_DID.h"
#include "core/env/Environment.h"
#include "core/records/RecordLayout.h"
#include "core/report/Document.h"
#include "customers/Ricontatta.h"
#include "customers/TrovaClienti.h"
#include "fleet/Scadenze.h"
#include "fleet/TrovaAutomezzi.h"
#include "tariffs/Listino.h"
#include "tariffs/TrovaTariffa.h"
#include "ui_Prenotazioni.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using listdriver::click;
using listdriver::lines;
using listdriver::Values;

namespace {

// Compared exactly against the warning's text, including the `\n\r` pairs.
const QString kPrintFailed =
    QStringLiteral("Attenzione: la stampa non è andata a buon fine.\n\r\n\rSi consiglia di "
                   "controllare le impostazioni della stampante.");

// The order indexes the `particulars` table and the `names` array in `printTheList_data`. The loop
// there from Customers to Import also depends on these six values staying contiguous.
enum Member { Customers, CallBack, Vehicles, Tariffs, Bookings, Import };

// What each member of the family states: its archive, three records, its texts.
struct Particulars {
    const char *archive; // in the program folder; the bookings' year is 2031
    // Gives the layout used to write `records` into the archive.
    const records::RecordLayout &(*layout)();
    // Written in an order that is not sorted, so `listCountAndOrder` can check that the window
    // sorts its lines.
    QList<Values> records;
    // The expected window title, leading space included, compared exactly.
    const char *caption;
    const char *title;
    const char *countEnding; // null: no count line
    const char *firstFilter; // null: no filters
};

// Indexes the table by `m` with no range check: only the six Member values have rows.
const Particulars &particulars(Member m)
{
    // Bookings and Import read the same archive and records. Only their captions and titles
    // differ.
    static const Particulars table[] = {
        {"Clienti.pro",
         records::TRecCliente,
         {{{"Cognome", "Verdi"}}, {{"Cognome", "Bianchi"}}, {{"Cognome", "Rossi"}}},
         " Trova clienti in archivio",
         "Riepilogo clienti",
         " schede.",
         "txtCognome"},
        {"Clienti.pro",
         records::TRecCliente,
         {{{"Cognome", "Verdi"}, {"Ricontatta", "S\u00ec"}},
          {{"Cognome", "Bianchi"}, {"Ricontatta", "S\u00ec"}},
          {{"Cognome", "Rossi"}, {"Ricontatta", " S\u00ec"}}},
         " Riepilogo clienti da ricontattare",
         "Riepilogo clienti da ricontattare",
         nullptr,
         nullptr},
        {"Parco_Veicoli.pro",
         records::TRecVeicolo,
         {{{"Tipo", "Scooter"}}, {{"Tipo", "Moto"}}, {{"Tipo", "Quad"}}},
         " Trova schede veicoli in archivio",
         "Riepilogo schede veicoli in archivio",
         " schede",
         "txtTipo"},
        {"Tariffario.pro",
         records::TRecTariffa,
         {{{"Codice", "T3"}}, {{"Codice", "T1"}}, {{"Codice", "T2"}}},
         " Trova tariffe in listino",
         "Listino tariffario",
         " schede.",
         "txtTariffa"},
        {"2031.car",
         records::TRecPrenotazione,
         {{{"Marca", "Vespa"}}, {{"Marca", "Aprilia"}}, {{"Marca", "Honda"}}},
         " Trova prenotazioni veicoli in archivio",
         "Riepilogo prenotazioni veicoli",
         " schede.",
         "txtDataRit"},
        {"2031.car",
         records::TRecPrenotazione,
         {{{"Marca", "Vespa"}}, {{"Marca", "Aprilia"}}, {{"Marca", "Honda"}}},
         " Importa dati da archivio annuale prenotazioni",
         "Riepilogo prenotazione veicoli",
         " schede.",
         "txtDataRit"},
    };
    return table[m];
}

// Builds the window for `m`. The final null return is reached only by a value outside the enum.
std::unique_ptr<TListWindow> make(Member m)
{
    switch (m) {
    case Customers:
        return std::make_unique<TfrmTrovaClienti>();
    case CallBack:
        return std::make_unique<TfrmRicontatta>();
    case Vehicles:
        return std::make_unique<TfrmTrovaAutomezzi>();
    case Tariffs:
        return std::make_unique<TfrmTrovaTariffa>();
    case Bookings:
        return std::make_unique<TfrmTrovaPrenotazioni>();
    case Import:
        return std::make_unique<TfrmImpPrenotazioni>();
    }
    return nullptr;
}

// The booking search reads the year the booking card has open.
void openBookingYear()
{
    // Types the year into the booking card and opens it, so the booking search finds the records
    // written to 2031.car.
    Ui::TfrmPrenotazioni *u = built(frmPrenotazioni)->ui();
    u->txtAnno->setText(QStringLiteral("2031"));
    u->btnApri->click();
}

// Shows the window as its opener does and brings it to its list, as the desk would.
void showList(Member m, TListWindow *w)
{
    // Must run before the window is shown, because the booking search reads the year the card has
    // open.
    if (m == Bookings)
        openBookingYear();
    w->show();
    // Lets the work queued by show run before the window is driven further.
    QApplication::processEvents();
    // The import window lists nothing until its year is typed and opened.
    if (auto *import = qobject_cast<TfrmImpPrenotazioni *>(w)) {
        import->txtAnno()->setText(QStringLiteral("2031"));
        click(import->btnApri());
    }
    if (auto *search = qobject_cast<TSearchWindow *>(w))
        listdriver::search(search);
}

// Columns for tests run once per member. The member is stored as an int and cast back with
// Member(member).
void addMembers()
{
    QTest::addColumn<int>("member");
    QTest::newRow("customer search") << int(Customers);
    QTest::newRow("call-back list") << int(CallBack);
    QTest::newRow("vehicle search") << int(Vehicles);
    QTest::newRow("tariff search") << int(Tariffs);
    QTest::newRow("booking search") << int(Bookings);
    QTest::newRow("booking import") << int(Import);
}

// The list windows that read an archive, and how the desk has each read it.
enum class Reading { Shown, Searched, PriceList };
struct Reader {
    const char *window; // the name its log lines give it
    std::unique_ptr<TListWindow> (*make)();
    const char *archive; // in the program folder
    Reading reading;
};

// Gives each row of `kReaders` a plain function pointer for its window type.
template <class W>
std::unique_ptr<TListWindow> makeWindow()
{
    return std::make_unique<W>();
}

// Fifteen windows, more than the six members. The window name also becomes the row's name in
// `aFailedReadingNamesItsWindow_data`. The `reading` value tells that test whether to only show
// the window, run a search, or click btnVisualizza.
const Reader kReaders[] = {
    {"frmTrovaClienti", makeWindow<TfrmTrovaClienti>, "Clienti.pro", Reading::Searched},
    {"frmRicontatta", makeWindow<TfrmRicontatta>, "Clienti.pro", Reading::Shown},
    {"frmTrovaAutomezzi", makeWindow<TfrmTrovaAutomezzi>, "Parco_Veicoli.pro", Reading::Searched},
    {"frmScadRevisione", makeWindow<TfrmScadRevisione>, "Parco_Veicoli.pro", Reading::Shown},
    {"frmScadTagliando", makeWindow<TfrmScadTagliando>, "Parco_Veicoli.pro", Reading::Shown},
    {"frmScadAssicurazione", makeWindow<TfrmScadAssicurazione>, "Parco_Veicoli.pro",
     Reading::Shown},
    {"frmScadBollo", makeWindow<TfrmScadBollo>, "Parco_Veicoli.pro", Reading::Shown},
    {"frmTrovaTariffa", makeWindow<TfrmTrovaTariffa>, "Tariffario.pro", Reading::Searched},
    {"frmListino", makeWindow<TfrmListino>, "Tariffario.pro", Reading::PriceList},
    {"frmTrovaPrenotazioni", makeWindow<TfrmTrovaPrenotazioni>, "2031.car", Reading::Searched},
    {"frmImpPrenotazioni", makeWindow<TfrmImpPrenotazioni>, "2031.car", Reading::Searched},
    {"frmTrovaContratti_DID_Moto", makeWindow<TfrmTrovaContratti_DID_Moto>,
     "Contratti_DID_Moto.pro", Reading::Searched},
    {"frmTrovaContratti_DID_Scooter", makeWindow<TfrmTrovaContratti_DID_Scooter>,
     "Contratti_DID_Scooter.pro", Reading::Searched},
    {"frmDaSaldare_DID_Moto", makeWindow<TfrmDaSaldare_DID_Moto>, "Contratti_DID_Moto.pro",
     Reading::Shown},
    {"frmDaSaldare_DID_Scooter", makeWindow<TfrmDaSaldare_DID_Scooter>, "Contratti_DID_Scooter.pro",
     Reading::Shown},
};

} // namespace

class TestListWindows : public QObject {
    Q_OBJECT
private slots:
    void windowAndFirstFocus_data() { addMembers(); }
    // Needs no records: it checks the window as it first appears.
    void windowAndFirstFocus()
    {
        QFETCH(int, member);
        const Particulars &p = particulars(Member(member));
        AppFixture app;
        auto w = make(Member(member));
        w->show();
        QApplication::processEvents();
        QCOMPARE(w->windowTitle(), QString::fromUtf8(p.caption));
        QCOMPARE(w->size(), QSize(862, 560));
        // The count label exists exactly when the member has a count ending.
        QCOMPARE(bool(w->lblTrovate()), p.countEnding != nullptr);
        // The import window starts in its year field. Windows with filters start in the first
        // filter, and the others start in txtTrova.
        if (auto *import = qobject_cast<TfrmImpPrenotazioni *>(w.get()))
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(import->txtAnno()));
        else if (p.firstFilter)
            QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromUtf8(p.firstFilter));
        else
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->txtTrova()));
        // No button is the dialog's default: Enter on the list belongs to the list.
        for (QPushButton *b : w->findChildren<QPushButton *>())
            QVERIFY2(!b->isDefault(), qPrintable(b->objectName()));
        // The list must have an accessible name so that a screen reader can name it.
        QVERIFY(!w->lstRecords()->accessibleName().isEmpty());
    }

    void listCountAndOrder_data() { addMembers(); }
    void listCountAndOrder()
    {
        QFETCH(int, member);
        const Particulars &p = particulars(Member(member));
        AppFixture app;
        // Writes the member's three records to its archive in the fixture's folder before the
        // window reads them.
        listdriver::appendRecords(app.file(p.archive), p.layout(), p.records);
        auto w = make(Member(member));
        showList(Member(member), w.get());
        const QStringList shown = lines(w.get());
        QCOMPARE(shown.size(), 3);
        QStringList sorted = shown;
        // The shown lines must already be in `sortLines` order, so a window that lists the records
        // as written fails here.
        lists::sortLines(sorted);
        QCOMPARE(shown, sorted);
        if (p.countEnding) {
            // For customers, for example, this gives "Il presente riepilogo contiene 3 schede.",
            // which must also be the list's accessible description.
            const QString count = QStringLiteral("Il presente riepilogo contiene 3") +
                                  QString::fromUtf8(p.countEnding);
            QCOMPARE(w->lblTrovate()->text(), count);
            QCOMPARE(w->lstRecords()->accessibleDescription(), count);
        }
        QCOMPARE(listdriver::selectedRow(w.get()), 0);
        // Every row is as wide as the whole line, not just the visible part.
        QCOMPARE(listdriver::itemWidth(w.get()), 1600);
        // The columns stand under each other only in the monospaced face they are laid out for:
        // Courier New, or Liberation Mono, its same widths, where it is missing.
        const QFontInfo face(w->lstRecords()->font());
        QVERIFY(face.fixedPitch());
        QVERIFY2(face.family() == QLatin1String("Courier New") ||
                     face.family() == QLatin1String("Liberation Mono"),
                 qPrintable(face.family()));
        // Listing three good records shows no message.
        QVERIFY(app.messages().entries.isEmpty());

        // A screen reader reads the list, each of its lines, and the line selected, as the
        // keys move it.
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(w->lstRecords());
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->text(QAccessible::Name), w->lstRecords()->accessibleName());
        QCOMPARE(list->childCount(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(list->child(i)->text(QAccessible::Name), shown[i]);
        QAccessibleTableInterface *table = list->tableInterface();
        QVERIFY(table);
        // Returns an empty string unless exactly one cell is selected, so several selected cells
        // fail the comparison.
        const auto selectedText = [&] {
            const QList<QAccessibleInterface *> cells = table->selectedCells();
            return cells.size() == 1 ? cells.first()->text(QAccessible::Name) : QString();
        };
        QCOMPARE(selectedText(), shown[0]);
        w->lstRecords()->setFocus();
        // Down moves the selection from the first line to the second, and the accessible selection
        // must follow.
        QTest::keyClick(w->lstRecords(), Qt::Key_Down);
        QCOMPARE(selectedText(), shown[1]);
        QVERIFY(list->child(1)->state().selected);
    }

    // The list draws its rows itself, laying each text out once: what the desk sees must be
    // what the style draws, pixel for pixel, for the selected row, the one with the focus, rows
    // with accents and signs of the code page, an empty row, in an active and an inactive
    // window.
    void rowsAreDrawnAsTheStyleDrawsThem_data()
    {
        QTest::addColumn<bool>("focused");
        QTest::newRow("list with the focus") << true;
        QTest::newRow("focus elsewhere") << false;
    }
    void rowsAreDrawnAsTheStyleDrawsThem()
    {
        QFETCH(bool, focused);
        AppFixture app;
        // Includes an empty surname and accented or typographic characters, so both drawings have
        // to handle the same text.
        listdriver::appendRecords(
            app.file("Clienti.pro"), records::TRecCliente(),
            {{{"Cognome", "D'Ann\u00e0"}, {"Nome", "\u00c8lia"}},
             {{"Cognome", "Rossi"}, {"Note", "Sconto 10 \u20ac \u2018ok\u2019"}},
             {{"Cognome", ""}},
             {{"Cognome", "Verdi"}, {"Nome", "Gi\u00f9"}}});
        auto w = make(Customers);
        showList(Customers, w.get());
        QCOMPARE(lines(w.get()).size(), 4);
        listdriver::selectRow(w.get(), 1);
        // Focus on the list or elsewhere changes how the selected row and the focus frame are
        // drawn.
        if (focused)
            w->lstRecords()->setFocus();
        else
            w->txtTrova()->setFocus();
        QApplication::processEvents();
        const QImage own = w->lstRecords()->viewport()->grab().toImage();
        // The list's own delegate is put back before any comparison. `styled` is destroyed before
        // `w`, so the list must not be left holding it.
        QAbstractItemDelegate *const lean = w->lstRecords()->itemDelegate();
        QStyledItemDelegate styled;
        w->lstRecords()->setItemDelegate(&styled);
        const QImage theStyles = w->lstRecords()->viewport()->grab().toImage();
        w->lstRecords()->setItemDelegate(lean);
        QCOMPARE(own.size(), theStyles.size());
        QVERIFY(own == theStyles);
    }

    // The list's scroll bars look as the style's own bars would, with the same range and
    // place, also after the list scrolls and after a new search lists other lines.
    void scrollBarsAreDrawnAsTheStyleDrawsThem()
    {
        AppFixture app;
        QList<Values> customers;
        for (int i = 1; i <= 60; ++i)
            customers << Values{{"Cognome", QStringLiteral("Cliente %1").arg(i)},
                                {"Note", QString(120, QChar(u'x'))}};
        // Sixty customers with 120-character notes, so the list needs both scroll bars.
        listdriver::appendRecords(app.file("Clienti.pro"), records::TRecCliente(), customers);
        TfrmTrovaClienti w;
        showList(Customers, &w);
        QListView *const list = w.lstRecords();
        // A QVERIFY or QCOMPARE that fails inside the lambda returns only from the lambda, but the
        // test is still marked failed.
        const auto sameAsTheStyles = [](QScrollBar *bar) {
            QApplication::processEvents();
            QVERIFY(bar->isVisible());
            // A plain bar with the same parent, geometry, range, steps and value must grab to the
            // same pixels as the list's bar.
            QScrollBar plain(bar->orientation(), bar->parentWidget());
            plain.setGeometry(bar->geometry());
            plain.setRange(bar->minimum(), bar->maximum());
            plain.setPageStep(bar->pageStep());
            plain.setSingleStep(bar->singleStep());
            plain.setValue(bar->value());
            const QImage own = bar->grab().toImage();
            QCOMPARE(own.size(), plain.grab().toImage().size());
            QVERIFY(own == plain.grab().toImage());
        };
        // Each bar is checked at its start and again after moving to its maximum.
        for (QScrollBar *bar : {list->horizontalScrollBar(), list->verticalScrollBar()}) {
            sameAsTheStyles(bar);
            bar->setValue(bar->maximum());
            sameAsTheStyles(bar);
        }
        // Scrolled by its bars, the list shows its last lines.
        const QRect shown = list->viewport()->rect();
        // With both bars at their maximum, row 59 is in view and row 0 is not.
        QVERIFY(shown.intersects(list->visualRect(list->model()->index(59, 0))));
        QVERIFY(!shown.intersects(list->visualRect(list->model()->index(0, 0))));
        // Appending thirty more copies and searching again gives 90 rows, so both bars get a new
        // range.
        listdriver::appendRecords(app.file("Clienti.pro"), records::TRecCliente(),
                                  customers.mid(0, 30));
        listdriver::search(&w);
        QCOMPARE(list->model()->rowCount(), 90);
        for (QScrollBar *bar : {list->horizontalScrollBar(), list->verticalScrollBar()})
            sameAsTheStyles(bar);
    }

    void printTheList_data()
    {
        QTest::addColumn<int>("member");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("fail");
        const char *names[] = {"customer search", "call-back list", "vehicle search",
                               "tariff search",   "booking search", "booking import"};
        // Three rows per member, 18 in all. The names are indexed by the member's value.
        for (int m = Customers; m <= Import; ++m) {
            QTest::addRow("%s: printed", names[m]) << m << true << false;
            QTest::addRow("%s: dialog cancelled", names[m]) << m << false << false;
            QTest::addRow("%s: printer fails", names[m]) << m << true << true;
        }
    }
    void printTheList()
    {
        QFETCH(int, member);
        QFETCH(bool, answer);
        QFETCH(bool, fail);
        const Particulars &p = particulars(Member(member));
        AppFixture app;
        // Fixes the clock so the footer's date is exactly 06/05/2031.
        env::FixClock(QDateTime(QDate(2031, 5, 6), QTime(9, 0)));
        listdriver::appendRecords(app.file(p.archive), p.layout(), p.records);
        auto w = make(Member(member));
        showList(Member(member), w.get());
        // Sets the answer the print dialog gives and whether the printer then fails.
        app.prints().answers = {answer};
        app.prints().failPrint = fail;
        click(w->btnStampa());
        QCOMPARE(app.prints().dialogs, 1);
        // The report is printed only when the dialog is accepted and the printer works. For
        // example, accepting with a failing printer prints nothing and shows one warning.
        QCOMPARE(app.prints().printed.size(), answer && !fail ? 1 : 0);
        QCOMPARE(app.messages().entries.size(), fail ? 1 : 0);
        if (fail) {
            QCOMPARE(app.messages().entries[0].kind, MessageKind::Warning);
            QCOMPARE(app.messages().entries[0].text, kPrintFailed);
        }
        if (!app.prints().printed.isEmpty()) {
            const report::Document &doc = app.prints().printed.first();
            QCOMPARE(doc.find("txtTitolo")->text, QString::fromUtf8(p.title));
            QCOMPARE(doc.find("txtRiepilogo")->lines, lines(w.get()));
            QCOMPARE(doc.find("txtPagina")->text,
                     QStringLiteral("Stampa eseguita in data 06/05/2031"));
        }
        // The window stays as it was.
        QVERIFY(w->isVisible());
        QCOMPARE(lines(w.get()).size(), 3);
    }

    // A long list goes on over the pages of the report, in list order.
    void printALongList()
    {
        AppFixture app;
        QList<Values> customers;
        // Written from 200 down to 1 and zero-padded to three digits, so text order matches number
        // order and the sorted list starts at "Cliente 001".
        for (int i = 200; i >= 1; --i)
            customers << Values{
                {"Cognome", QStringLiteral("Cliente %1").arg(i, 3, 10, QChar('0'))}};
        listdriver::appendRecords(app.file("Clienti.pro"), records::TRecCliente(), customers);
        TfrmTrovaClienti w;
        showList(Customers, &w);
        click(w.btnStampa());
        QCOMPARE(app.prints().printed.size(), 1);
        const report::Document &doc = app.prints().printed.first();
        QCOMPARE(doc.orientation, QPageLayout::Landscape);
        // 200 lines fill four landscape pages. The title and footer each appear once in the whole
        // report, not once per page.
        QCOMPARE(doc.pages.size(), 4);
        QStringList printed;
        int titles = 0, footers = 0;
        for (const report::Page &page : doc.pages) {
            for (const report::Item &item : page.items) {
                if (item.name == "txtRiepilogo")
                    printed += item.lines;
                titles += item.name == "txtTitolo";
                footers += item.name == "txtPagina";
            }
        }
        QCOMPARE(titles, 1);
        QCOMPARE(footers, 1);
        QCOMPARE(printed.size(), 200);
        QVERIFY(printed.first().startsWith("Cliente 001"));
        QVERIFY(printed.last().startsWith("Cliente 200"));
    }

    // A list closed and shown again lists its lines as it did the first time: one under the
    // other, each a line of the list's face high and written from the left edge, the first
    // selected, each read out.
    void listShownAgainAfterClosing()
    {
        AppFixture app;
        const Particulars &p = particulars(CallBack);
        listdriver::appendRecords(app.file(p.archive), p.layout(), p.records);
        auto w = make(CallBack);
        for (int shown = 0; shown < 2; ++shown) {
            showList(CallBack, w.get());
            QCOMPARE(lines(w.get()).size(), 3);
            QCOMPARE(listdriver::selectedRow(w.get()), 0);
            // Each row is the list face's line height plus 2. For example, a 16-pixel face gives
            // rows at y 0, 18 and 36, each 1600 wide.
            const int height = w->lstRecords()->fontMetrics().height() + 2;
            for (int row = 0; row < 3; ++row)
                QCOMPARE(listdriver::rowRect(w.get(), row), QRect(0, row * height, 1600, height));
            const QImage shot = w->lstRecords()->viewport()->grab().toImage();
            bool written = false;
            // Looks for a dark pixel in the first 30 columns of the second row, which shows its
            // text starts at the left edge.
            for (int y = height; y < 2 * height && !written; ++y)
                for (int x = 0; x < 30 && !written; ++x)
                    written = shot.pixelColor(x, y).lightness() < 128;
            QVERIFY(written);
            QCOMPARE(QAccessible::queryAccessibleInterface(w->lstRecords())->childCount(), 3);
            // Closing hides the window and empties its list. The same window is then shown a
            // second time by the loop.
            click(w->btnChiudi());
            QVERIFY(!w->isVisible());
            QVERIFY(lines(w.get()).isEmpty());
        }
    }

    // An archive the list cannot read leaves a line in the log that names the window, what it
    // was doing and the archive, beside the desk's access error.
    void aFailedReadingNamesItsWindow_data()
    {
        QTest::addColumn<int>("reader");
        for (int i = 0; i < int(std::size(kReaders)); ++i)
            QTest::newRow(kReaders[i].window) << i;
    }
    void aFailedReadingNamesItsWindow()
    {
        QFETCH(int, reader);
        const Reader &r = kReaders[reader];
        AppFixture app;
        const QString archive = app.file(QString::fromLatin1(r.archive));
        // The booking archives are read only for the year the booking card has open.
        if (QString::fromLatin1(r.archive).endsWith(QLatin1String(".car")))
            openBookingYear();
        // The archive's name holds a folder.
        QFile::remove(archive);
        // A folder with the archive's name makes the read fail.
        QVERIFY(QDir().mkpath(archive));
        QTemporaryDir logFolder;
        const QString log = logFolder.filePath(logging::FileName());
        {
            InstalledLog installed(log);
            auto w = r.make();
            w->show();
            QApplication::processEvents();
            if (auto *import = qobject_cast<TfrmImpPrenotazioni *>(w.get())) {
                import->txtAnno()->setText(QStringLiteral("2031"));
                click(import->btnApri());
            }
            if (r.reading == Reading::Searched)
                listdriver::search(qobject_cast<TSearchWindow *>(w.get()));
            if (r.reading == Reading::PriceList)
                click(w->findChild<QPushButton *>(QStringLiteral("btnVisualizza")));
        }
        // Exactly one access error is shown, and exactly one log line carries the window's name
        // and the archive's path.
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].text, listdriver::kAccessError);
        const QStringList lines = InstalledLog::linesOf(log);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains(QStringLiteral(" warning: ") + QString::fromLatin1(r.window) +
                                   QStringLiteral(": ")),
                 qPrintable(lines[0]));
        QVERIFY2(lines[0].contains(archive), qPrintable(lines[0]));
    }

    void emptyListFindAndPick_data() { addMembers(); }
    void emptyListFindAndPick()
    {
        QFETCH(int, member);
        AppFixture app;
        auto w = make(Member(member));
        showList(Member(member), w.get());
        QVERIFY(lines(w.get()).isEmpty());
        // Searching an empty list shows one plain message and nothing else.
        listdriver::findNext(w.get(), QStringLiteral("x"));
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Plain);
        QCOMPARE(app.messages().entries[0].text,
                 QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
        // A double click or Enter with nothing to pick does nothing: the window stays.
        QTest::mouseDClick(w->lstRecords()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        w->lstRecords()->setFocus();
        QTest::keyClick(w->lstRecords(), Qt::Key_Return);
        QVERIFY(w->isVisible());
        QCOMPARE(app.messages().entries.size(), 1);
    }
};

QTEST_MAIN(TestListWindows)
#include "tst_listwindows.moc"
