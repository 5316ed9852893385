/*
 * Checks the tariff price list window end to end. Each test builds an AppFixture, writes tariff
 * records into the program's archive, and opens the window either through a View or from the
 * tariff card, then drives it with clicks and keys through listdriver. The window starts on a
 * choice panel with a price list filter; Visualizza swaps it for the list panel, whose lines,
 * count, spoken names, print, find and help are then checked. Message boxes, prints and modal
 * windows go to the fixture's recorders, so an empty message log means no box appeared.
 */
#include "support/AppFixture.h"
#include "support/Files.h"
#include "support/Lists.h"
#include "support/PdfTools.h"

#include "app/Avvio.h"
#include "common/Globals.h"
#include "common/Guida.h"
#include "core/env/Environment.h"
#include "core/records/ArchiveFile.h"
#include "core/records/Record.h"
#include "core/records/RecordLayout.h"
#include "tariffs/Listino.h"
#include "tariffs/Tariffario.h"
#include "ui_Avvio.h"
#include "ui_Guida.h"
#include "ui_Tariffario.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using listdriver::click;
using listdriver::lines;

namespace {

using listdriver::Fields;

using listdriver::kAccessError;
// The box shown when the find box is used on an empty list.
const QString kEmptyFind =
    QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");
// The warning shown when "Elimina" is pressed with no line selected.
const QString kSelectFirst =
    QStringLiteral("Attenzione: selezionare dall'elenco la voce che si vuole eliminare prima di "
                   "premere il pulsante di cancellazione.");

QString archive()
{
    // The archive path comes from env::ProgramFile, so the tests and the window read and write the
    // same file.
    return env::ProgramFile(QStringLiteral("Tariffario.pro"));
}

// Tariffs A to D, in file order.
void writeTariffs()
{
    // Only tariff A fills every field. C has no price list name, so it shows only when there is no
    // filter. A ("Estate 2024") and B ("Tariffe estate") both contain "estate".
    const QList<Fields> tariffs = {
        {{"Listino", "Estate 2024"},
         {"DescList", "Scooter 125 cc - 1 giorno"},
         {"Tariffa", "Giornaliera"},
         {"Veicolo", "Scooter"},
         {"Classe", "Euro 5"},
         {"Posti", "2"},
         {"PrezzoList", "35,50"}},
        {{"Listino", "Tariffe estate"}, {"DescList", "Moto 650 weekend"}},
        {{"DescList", "Ciclomotore 50"}},
        {{"Listino", "Inverno"}, {"DescList", "Aprilia 1 giorno"}},
    };
    listdriver::appendRecords(archive(), records::TRecTariffa(), tariffs);
}

// Line A as the list draws it: the 25-character description padded with 30 blanks to 55 columns,
// then tariff, vehicle, class, seats and price in fixed columns.
const QString kLineA = QStringLiteral("Scooter 125 cc - 1 giorno") + QString(30, ' ') +
                       QStringLiteral("  Tariffa Giornaliera     Scooter               Cl. Euro 5  "
                                      "      Posti: 2     Prezzo: \u20ac 35,50");

QStringList descriptions(const TListWindow *w)
{
    // The first 55 columns hold the description, so trimming them gives it back without its
    // padding.
    QStringList out;
    for (const QString &line : lines(w))
        out << line.left(55).trimmed();
    return out;
}

// The view opened with this price list name, as the tariff card presets it.
struct View {
    explicit View(const QString &filter = QString())
    {
        // The window is built before its filter edit is filled, and shown only afterwards, as the
        // tariff card does.
        w.ensureBuilt();
        w.txtTipologia()->setText(filter);
        w.show();
        // Lets showing and focus settle before the test inspects the window.
        QApplication::processEvents();
    }
    void visualizza() { click(w.btnVisualizza()); }
    TfrmListino w;
};

} // namespace

class TestListino : public QObject {
    Q_OBJECT
private slots:
    void opensFromTheTariffCard()
    {
        AppFixture app;
        writeTariffs();
        app.login();
        // On the launcher, imgApp05 opens the tariff card once the user is logged in.
        QTest::mouseClick(frmAvvio->ui()->imgApp05, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(frmTariffario));
        // The blanks around the name are dropped on the way to the list window, which gets
        // "Estate".
        frmTariffario->ui()->txtListino->setText(QStringLiteral("  Estate "));
        bool seen = false;
        // The list window is modal, so its checks must run in this callback while it is open.
        whenModalOpens([&](QWidget *m) {
            auto *w = qobject_cast<TfrmListino *>(m);
            QVERIFY(w);
            seen = true;
            QCOMPARE(w->windowTitle(), QStringLiteral(" Velarion - Listino Tariffe Noleggio"));
            QVERIFY(w->windowState() & Qt::WindowMaximized);
            QCOMPARE(w->txtTipologia()->text(), QStringLiteral("Estate"));
            QVERIFY(w->panSelezione()->isVisible());
            QVERIFY(!w->panContainer()->isVisible());
            QCOMPARE(w->focusWidget(), static_cast<QWidget *>(w->txtTipologia()));
            click(w->btnVisualizza());
            // The match ignores case: "Estate" finds both "Tariffe estate" and "Estate 2024",
            // listed by description.
            QCOMPARE(descriptions(w),
                     (QStringList{"Moto 650 weekend", "Scooter 125 cc - 1 giorno"}));
        });
        QTest::mouseClick(frmTariffario->ui()->cmdListino, Qt::LeftButton);
        QVERIFY(seen);
        // The view only reads the archive.
        QVERIFY(app.messages().entries.isEmpty());
    }

    void view_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("caption");
        // Sorted by description; the file order is Scooter, Moto, Ciclomotore, Aprilia.
        const QStringList all = {"Aprilia 1 giorno", "Ciclomotore 50", "Moto 650 weekend",
                                 "Scooter 125 cc - 1 giorno"};
        QTest::newRow("one price list, in any case")
            << "estate" << QStringList{"Moto 650 weekend", "Scooter 125 cc - 1 giorno"} << "estate";
        QTest::newRow("every tariff, also without a price list")
            << "" << all << "Tutti i listini in archivio.";
        // A filter made only of blanks counts as no filter at all.
        QTest::newRow("blanks are no name") << "   " << all << "Tutti i listini in archivio.";
        // Typed straight into the window, the filter is not trimmed, so " estate " needs a blank
        // on both sides of the word and no name has one.
        QTest::newRow("a typed blank must occur") << " estate " << QStringList{} << "estate";
        QTest::newRow("nothing matches") << "zzz" << QStringList{} << "zzz";
    }
    void view()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, listed);
        QFETCH(QString, caption);
        AppFixture app;
        writeTariffs();
        View v(filter);
        v.visualizza();
        QCOMPARE(descriptions(&v.w), listed);
        // The label shows only the number; its spoken name carries the whole sentence.
        QCOMPARE(v.w.lblTotale()->text(), QString::number(listed.size()));
        QCOMPARE(listdriver::spokenName(v.w.lblTotale()),
                 "Totale tariffe in listino: " + QString::number(listed.size()));
        QCOMPARE(v.w.titTipologia()->text(), caption);
        QCOMPARE(listdriver::spokenName(v.w.titTipologia()), "Listino selezionato: " + caption);
        QVERIFY(!v.w.panSelezione()->isVisible());
        QVERIFY(v.w.panContainer()->isVisible());
        // After Visualizza the focus lands on the find box.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(v.w.txtTrova()));
        // Scooter sorts last, so line A is the last line whenever it is listed.
        if (listed.contains("Scooter 125 cc - 1 giorno"))
            QCOMPARE(lines(&v.w).last(), kLineA);
        // Every line is given a width of 1400, whatever the filter.
        if (!listed.isEmpty())
            QCOMPARE(listdriver::itemWidth(&v.w), 1400);
        QVERIFY(app.messages().entries.isEmpty());
    }

    // "Visualizza" chooses no line for the desk: "Elimina voce selezionata" at once warns and
    // removes nothing; the keyboard's first Down chooses the first line.
    void nothingChosenAfterVisualizza()
    {
        AppFixture app;
        writeTariffs();
        View v;
        v.visualizza();
        // Filling the list neither selects a row nor makes one current.
        QCOMPARE(listdriver::selectedRow(&v.w), -1);
        QCOMPARE(listdriver::currentRow(&v.w), -1);
        click(v.w.btnElimina());
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Warning);
        QCOMPARE(app.messages().entries[0].text, kSelectFirst);
        QCOMPARE(lines(&v.w).size(), 4);
        QCOMPARE(v.w.lblTotale()->text(), QStringLiteral("4"));
        const QString first = lines(&v.w).first();
        v.w.lstRecords()->setFocus();
        // With no current row, the first Down makes row 0 current and selected.
        QTest::keyClick(v.w.lstRecords(), Qt::Key_Down);
        QCOMPARE(listdriver::selectedRow(&v.w), 0);
        click(v.w.btnElimina());
        QCOMPARE(lines(&v.w).size(), 3);
        QVERIFY(!lines(&v.w).contains(first));
        // Filled again, it chooses none again.
        v.w.btnVisualizzaClick();
        QCOMPARE(lines(&v.w).size(), 4);
        QCOMPARE(listdriver::selectedRow(&v.w), -1);
    }

    void removeFromTheViewOnly()
    {
        AppFixture app;
        writeTariffs();
        // The archive's bytes are kept so the test can show below that removing lines changes only
        // the view.
        const QByteArray before = readAll(archive());
        View v;
        v.visualizza();
        // With the selection cleared, "Elimina" only warns.
        v.w.lstRecords()->clearSelection();
        click(v.w.btnElimina());
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Warning);
        QCOMPARE(app.messages().entries[0].text, kSelectFirst);
        QCOMPARE(v.w.lblTotale()->text(), QStringLiteral("4"));
        // Cleared so that later checks count only new boxes.
        app.messages().entries.clear();

        // Row 1 is "Ciclomotore 50" in description order.
        listdriver::selectRow(&v.w, 1);
        click(v.w.btnElimina());
        QCOMPARE(descriptions(&v.w), (QStringList{"Aprilia 1 giorno", "Moto 650 weekend",
                                                  "Scooter 125 cc - 1 giorno"}));
        QCOMPARE(v.w.lblTotale()->text(), QStringLiteral("3"));
        // The first line goes too, and the rest keeps scrolling sideways.
        listdriver::selectRow(&v.w, 0);
        click(v.w.btnElimina());
        // After the first line goes, the lines left keep their 1400 width, so sideways scrolling
        // stays.
        QCOMPARE(listdriver::itemWidth(&v.w), 1400);
        // The archive is unchanged byte for byte.
        QCOMPARE(readAll(archive()), before);

        // The print shows what the view shows, with its own count.
        click(v.w.btnStampa());
        // value(0) gives an empty Document when nothing was printed, so the checks below fail
        // instead of crashing.
        const report::Document &doc = app.prints().printed.value(0);
        QCOMPARE(listdriver::printedTitle(doc),
                 QStringLiteral("Listino selezionato: Tutti i listini in archivio."));
        // The report ends with a rule of 26 dashes and the count of lines shown, 2 after the two
        // removals.
        const QStringList ending = {QString(26, '-'), "Totale tariffe in listino: 2"};
        QCOMPARE(listdriver::printedLines(doc), lines(&v.w) + ending);

        // Empties the list one line at a time; removing a selected line shows no box.
        while (listdriver::rowCount(&v.w) > 0) {
            listdriver::selectRow(&v.w, 0);
            click(v.w.btnElimina());
        }
        QCOMPARE(v.w.lblTotale()->text(), QStringLiteral("0"));
        QVERIFY(app.messages().entries.isEmpty());
        // On an empty list the find shows an information box instead of searching.
        listdriver::findNext(&v.w, "x");
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Information);
        QCOMPARE(app.messages().entries[0].text, kEmptyFind);
    }

    // The list report printed to a PDF file: one page for each copy asked, and its text reads
    // as typed ("ff", "fi" and "fl" are letters, not ligatures).
    void printedToAFile()
    {
        AppFixture app;
        // The name holds "ff", "fi" and "fl", so the pdftotext check shows these came out as plain
        // letters.
        listdriver::appendRecords(
            archive(), records::TRecTariffa(),
            {{{"Listino", "Tariffario fisso flessibile"}, {"DescList", "Scooter affittato"}}});
        View v(QStringLiteral("tariffario fisso flessibile"));
        v.visualizza();
        QCOMPARE(descriptions(&v.w), QStringList{"Scooter affittato"});
        // With printToFile set, the recorder passes the print on to the program's own printing,
        // into this PDF.
        app.prints().printToFile = app.file(QStringLiteral("listino.pdf"));
        app.prints().copies = 3;
        click(v.w.btnStampa());
        QVERIFY(app.messages().entries.isEmpty());
        // Three copies of a one-page report give three pages.
        QCOMPARE(pdftools::info(app.prints().printToFile).value(QStringLiteral("Pages")),
                 QStringLiteral("3"));
        for (int page = 1; page <= 3; ++page) {
            // The title keeps the filter as typed, in lower case.
            const QString text = pdftools::text(app.prints().printToFile, page);
            QVERIFY2(
                text.contains(QStringLiteral("Listino selezionato: tariffario fisso flessibile")),
                qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("Scooter affittato")), qPrintable(text));
        }
    }

    void enterDoesNothing()
    {
        AppFixture app;
        writeTariffs();
        View v(QStringLiteral("estate"));
        v.w.txtTipologia()->setFocus();
        // Return in the filter edit neither shows the list nor moves the focus.
        QTest::keyClick(v.w.txtTipologia(), Qt::Key_Return);
        QVERIFY(v.w.panSelezione()->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(v.w.txtTipologia()));
        v.visualizza();
        typeText(v.w.txtTrova(), QStringLiteral("moto"));
        // Return in the find box selects nothing either; only "Trova" searches.
        QTest::keyClick(v.w.txtTrova(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(v.w.txtTrova()));
        QCOMPARE(listdriver::selectedRow(&v.w), -1);
        // Within the "estate" list, "scooter" is found at row 1, after "Moto 650 weekend".
        QCOMPARE(listdriver::findNext(&v.w, "scooter"), 1);
        QVERIFY(app.messages().entries.isEmpty());
    }

    void unreadableArchiveKeepsTheChoice()
    {
        AppFixture app;
        writeTariffs();
        // Leaves only the owner's read bit on the archive before Visualizza, which then brings the
        // plain access box and keeps the choice panel.
        QVERIFY(QFile::setPermissions(archive(), QFile::ReadOwner));
        View v;
        v.visualizza();
        // The write bit comes back right after the attempt, so the second Visualizza can read the
        // archive.
        QFile::setPermissions(archive(), QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Plain);
        QCOMPARE(app.messages().entries[0].text, kAccessError);
        QVERIFY(v.w.panSelezione()->isVisible());
        QVERIFY(!v.w.panContainer()->isVisible());
        // Once the folder is right again, the same window shows the list.
        v.visualizza();
        QCOMPARE(lines(&v.w).size(), 4);
    }

    void helpAndClose_data()
    {
        QTest::addColumn<QString>("help");
        QTest::addColumn<QString>("close");
        // Each panel has its own help and exit buttons: btnGuida and imgEsci on the choice panel,
        // imgGuida and btnEsci on the list panel.
        QTest::newRow("from the choice") << "btnGuida"
                                         << "imgEsci";
        QTest::newRow("from the list") << "imgGuida"
                                       << "btnEsci";
    }
    void helpAndClose()
    {
        QFETCH(QString, help);
        QFETCH(QString, close);
        AppFixture app;
        View v;
        // imgGuida lives on the list panel, so the list is shown first.
        if (help == QLatin1String("imgGuida"))
            v.visualizza();
        QString title;
        QStringList paragraphs;
        whenModalOpens([&](QWidget *w) {
            auto *g = qobject_cast<TfrmGuida *>(w);
            QVERIFY(g);
            title = g->ui()->lblTitolo->text();
            // The help text separates paragraphs with a blank line in CR-LF form.
            paragraphs = g->helpText().split(QStringLiteral("\r\n\r\n"));
        });
        auto *helpButton = v.w.findChild<QToolButton *>(help);
        // The help button must carry an accessible name for screen readers.
        QVERIFY(!helpButton->accessibleName().isEmpty());
        click(helpButton);
        QCOMPARE(title, QStringLiteral("App Listino Tariffe Noleggio"));
        QCOMPARE(paragraphs.size(), 4);
        QVERIFY(paragraphs[0].contains(QStringLiteral("dalla lettera \"L\" nell'ambiente")));
        QVERIFY(paragraphs[1].contains(QStringLiteral("la descrizione in listino")));
        QVERIFY(paragraphs[2].startsWith(QStringLiteral("Il campo \"Listino di appartenenza\"")));
        click(v.w.findChild<QAbstractButton *>(close));
        // The exit button hides the window.
        QVERIFY(!v.w.isVisible());
    }
};

QTEST_MAIN(TestListino)
#include "tst_listino.moc"
