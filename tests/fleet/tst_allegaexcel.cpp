/*
 * Drives the vehicle cost ledger window (TfrmAllegaExcel) through its widgets, the way a desk user
 * would, and checks both what it shows and the bytes it writes to the per-vehicle cost archive.
 * Each test builds an AppFixture and usually seeds the cost file with writeCosts. It then opens a
 * Ledger, which first fills the fleet card because the ledger is expected to take its title and
 * cost file from that card. Messages raised by the window are recorded by the fixture and compared
 * as plain texts, and prints are captured as documents. cleanup resets the fixed clock after every
 * test so one test's date never reaches the next.
 */
#include "support/AppFixture.h"
#include "support/Files.h"
#include "support/Lists.h"
#include "support/PdfTools.h"

#include "app/Avvio.h"
#include "common/Globals.h"
#include "core/env/Environment.h"
#include "core/records/ArchiveFile.h"
#include "core/records/Record.h"
#include "core/records/RecordLayout.h"
#include "core/report/Renderer.h"
#include "fleet/AllegaExcel.h"
#include "fleet/Autoparco.h"
#include "ui_Autoparco.h"
#include "ui_Avvio.h"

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
// Expected message texts are compared verbatim against what the window raises, so any change in
// the window's wording must be made here as well.
const QString kInserted = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString kUpdated =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString kUnreadable = QStringLiteral(
    "Attenzione: l'importo di una o più voci non è leggibile e non è compreso nel totale.");
const QString kNothingToModify =
    QStringLiteral("Modifica non applicabile: la lista non contiene nessuna voce.");
const QString kSelectFirst = QStringLiteral(
    "Attenzione: selezionare una voce dall'elenco prima di premere il pulsante di modifica.");

// Path of the per-vehicle cost archive, keyed by the fleet card position; the default 12 matches
// the card that setCard and Ledger set up by default.
QString costFile(int vehicle = 12)
{
    return env::ProgramFile(QStringLiteral("Costi_Veicolo_%1.pro").arg(vehicle));
}

// One complete cost record as field name and value. Only the amount and reason vary, so equal
// calls give byte-identical records, which modifyLoadsTheChosenCost relies on.
Fields cost(const QString &amount, const QString &reason = QStringLiteral("Tagliando"))
{
    return {{"Data", "05/03/2024"},
            {"Causale", reason},
            {"Pagatore", "Mario Rossi"},
            {"Beneficiario", "Officina Bianchi"},
            {"Importo", amount}};
}

// Appends records in the cost layout before the ledger opens. saveToAnUnreachableFile calls it
// with an empty list and then must be able to set permissions on the file, so the file has to
// exist afterwards.
void writeCosts(const QList<Fields> &costs, int vehicle = 12)
{
    listdriver::appendRecords(costFile(vehicle), records::TRecCosto(), costs);
}

// Fills the card fields that the tests expect to reach the ledger: brand, model and plate appear
// in its title, and lblPosizione gives the vehicle number that picks the cost file.
void setCard(int number)
{
    Ui::TfrmAutoparco *c = built(frmAutoparco)->ui();
    c->txtMarca->setText(QStringLiteral("Piaggio"));
    c->txtModello->setText(QStringLiteral("Liberty"));
    c->txtTarga->setText(QStringLiteral("AB123CD"));
    c->lblPosizione->setText(QString::number(number));
}

// The ledger opened for the vehicle the fleet card shows.
struct Ledger {
    // The card is set before ensureBuilt so the window finds this vehicle when it is built.
    // processEvents lets show-time work finish before a test inspects the list or totals.
    explicit Ledger(int number = 12)
    {
        setCard(number);
        w.ensureBuilt();
        w.show();
        QApplication::processEvents();
    }
    // Held by value, so leaving a scope destroys the window; addSaveAndSaveAgain relies on this to
    // open a fresh ledger over the same file.
    TfrmAllegaExcel w;
};

// Replaces the whole text through keystrokes: select all and Delete first, so the field ends up
// with exactly text and the edit's key handling runs as it would for a user.
void type(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    typeText(edit, text);
}

// Each field name maps to a line edit called txt plus the name, e.g. Importo to txtImporto. The
// field typed last keeps the focus, which amountStoredAsShownWhenSavedAtOnce checks for the
// amount.
void fillCost(TfrmAllegaExcel &w, const Fields &values)
{
    for (const auto &[field, value] : values)
        type(w.findChild<QLineEdit *>(QStringLiteral("txt") + field), value);
}

// Only the texts of the recorded messages, in order, so a test can compare the whole sequence in
// one QCOMPARE.
QStringList texts(AppFixture &app)
{
    QStringList out;
    for (const MessageRecorder::Entry &e : app.messages().entries)
        out << e.text;
    return out;
}

} // namespace

class TestAllegaExcel : public QObject {
    Q_OBJECT
private slots:
    // Clears any clock a test fixed, such as 28/02/2024 in todayButtonAndFind, after each test
    // function.
    void cleanup() { env::FixClock(QDateTime()); }

    // From the fleet card of a saved vehicle, as the desk opens it.
    void opensFromTheCard()
    {
        AppFixture app;
        {
            // Twelve vehicles are written so that the last one, the Piaggio reached by cmdUltimo,
            // sits at position 12 and matches the default costFile.
            records::ArchiveFile f(env::ProgramFile("Parco_Veicoli.pro"), records::TRecVeicolo());
            f.openOrCreate();
            for (int i = 1; i <= 12; ++i) {
                records::Record r(records::TRecVeicolo());
                r.set(u"Tipo", QStringLiteral("Scooter"));
                r.set(u"Marca", i == 12 ? QStringLiteral("Piaggio") : QStringLiteral("Altra"));
                r.set(u"Modello", QStringLiteral("Liberty"));
                r.set(u"Targa", i == 12 ? QStringLiteral("AB123CD") : QStringLiteral("X%1").arg(i));
                f.append(r);
            }
            f.close();
        }
        app.login();
        // imgApp02 on the start window opens the fleet card.
        QTest::mouseClick(frmAvvio->ui()->imgApp02, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(frmAutoparco));
        QTest::mouseClick(frmAutoparco->ui()->cmdUltimo, Qt::LeftButton);
        QCOMPARE(frmAutoparco->ui()->lblPosizione->text(), QStringLiteral("12"));
        bool seen = false;
        // The ledger opens modally, so its checks run inside this callback while it is up. seen
        // proves the callback ran; otherwise none of its checks would run and the test would still
        // pass.
        whenModalOpens([&](QWidget *m) {
            auto *w = qobject_cast<TfrmAllegaExcel *>(m);
            QVERIFY(w);
            seen = true;
            QCOMPARE(w->windowTitle(), QStringLiteral(" Gestione costi veicolo"));
            QCOMPARE(w->size(), QSize(863, 616));
            // Opening the ledger for a vehicle with no costs creates its cost file, empty.
            QVERIFY(QFile::exists(costFile()));
            QCOMPARE(QFile(costFile()).size(), qint64(0));
            QCOMPARE(w->lblFile()->text(), costFile());
            QCOMPARE(w->lblTitolo()->text(), QStringLiteral("Piaggio Liberty - Targa: AB123CD"));
            QCOMPARE(listdriver::spokenName(w->lblTitolo()),
                     QStringLiteral("Veicolo: Piaggio Liberty - Targa: AB123CD"));
            QCOMPARE(w->lblTotale()->text(), QStringLiteral("\u20ac 0,00"));
            QVERIFY(w->panContainer()->isVisible());
            QVERIFY(!w->panCosti()->isVisible());
            QCOMPARE(w->focusWidget(), static_cast<QWidget *>(w->txtTrova()));
            // The find line's hint is shown between the title bar and the find box.
            auto *rigo01 = w->findChild<QLabel *>(QStringLiteral("lblRigo01"));
            QVERIFY(rigo01 && rigo01->isVisible());
            QCOMPARE(rigo01->text(), QStringLiteral("Immettere una o più parole consecutive "
                                                    "presenti nella scheda in elenco da cercare "
                                                    "e premere il pulsante Trova."));
            // The hint must lie wholly between the title label and the find box, without
            // overlapping either.
            QVERIFY(rigo01->geometry().top() >= w->lblTitolo()->geometry().bottom());
            QVERIFY(rigo01->geometry().bottom() < w->txtTrova()->geometry().top());
        });
        QTest::mouseClick(frmAutoparco->ui()->btnCosti, Qt::LeftButton);
        QVERIFY(seen);
        // No message at all is expected anywhere between login and the open ledger.
        QVERIFY(app.messages().entries.isEmpty());
    }

    void addSaveAndSaveAgain()
    {
        AppFixture app;
        // Holds the file as it is after the second save, for a size check.
        QByteArray afterFirst;
        {
            Ledger l;
            click(l.w.btnAggiungi());
            QVERIFY(l.w.panCosti()->isVisible());
            QVERIFY(!l.w.panContainer()->isVisible());
            QCOMPARE(l.w.txtImporto()->text(), QStringLiteral("0,00"));
            QCOMPARE(l.w.lblPosizione()->text(), QString());
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(l.w.txtData()));
            fillCost(l.w, {{"Data", "05/03/2024"},
                           {"Causale", "Tagliando"},
                           {"Pagatore", "Mario Rossi"},
                           {"Beneficiario", "Officina Bianchi"},
                           {"Importo", "120,5"}});
            // Letters do not go into the amount; Enter leaves it for the date, normalised.
            typeText(l.w.txtImporto(), QStringLiteral("x"));
            // The typed x is rejected, so the amount stays 120,5. Return then moves the focus on
            // to txtData and pads the amount to two decimals, 120,5 becoming 120,50.
            QTest::keyClick(l.w.txtImporto(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(l.w.txtData()));
            QCOMPARE(l.w.txtImporto()->text(), QStringLiteral("120,50"));
            click(l.w.btnSalva());
            QCOMPARE(texts(app), QStringList{kInserted});
            QCOMPARE(app.messages().entries[0].kind, MessageKind::Information);
            const QByteArray bytes = readAll(costFile());
            // Each record is 122 bytes of length-prefixed text fields. Byte 0 is 10, the length of
            // the date 05/03/2024 that follows. Byte 106 is 6, the length of the amount 120,50
            // stored from byte 107.
            QCOMPARE(bytes.size(), 122);
            QCOMPARE(bytes.at(0), char(0x0A));
            QCOMPARE(bytes.mid(1, 10), QByteArray("05/03/2024"));
            QCOMPARE(bytes.at(106), char(0x06));
            QCOMPARE(bytes.mid(107, 6), QByteArray("120,50"));
            // After the insert the label shows position 1. The next save reports kUpdated and
            // leaves a single record of 122 bytes.
            QCOMPARE(l.w.lblPosizione()->text(), QStringLiteral("1"));
            // The window stays on the edit panel; a second save overwrites the same cost.
            QVERIFY(l.w.panCosti()->isVisible());
            type(l.w.txtCausale(), QStringLiteral("Tagliando 10000 km"));
            click(l.w.btnSalva());
            QCOMPARE(texts(app).last(), kUpdated);
            afterFirst = readAll(costFile());
            QCOMPARE(afterFirst.size(), 122);
            click(l.w.cmdClose());
            QVERIFY(!l.w.isVisible());
        }
        // A new window over the same file must list the changed reason, showing the overwrite
        // reached the file.
        Ledger again;
        // List lines pad each field to a fixed width: Mario Rossi (11) plus 15 spaces, Officina
        // Bianchi (16) plus 10, and Tagliando 10000 km (18) plus 22. That adds up to the 149
        // characters checked next.
        QCOMPARE(lines(&again.w), QStringList{"Data: 05/03/2024   Da: Mario Rossi" +
                                              QString(15, ' ') + "   A: Officina Bianchi" +
                                              QString(10, ' ') + "  Causale: Tagliando 10000 km" +
                                              QString(22, ' ') + "  Costo: \u20ac 120,50"});
        QCOMPARE(lines(&again.w)[0].size(), qsizetype(149));
        QCOMPARE(again.w.lblTotale()->text(), QStringLiteral("\u20ac 120,50"));
    }

    // Salva clicked while the amount still has the focus: the cost reaches the file as the
    // ledger shows amounts, with two decimals.
    void amountStoredAsShownWhenSavedAtOnce_data()
    {
        // typed is what the desk enters; stored is what both the field and the file must hold. For
        // example, 12,345 rounds to 12,35 and a lone comma reads as 0,00.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("three decimals") << "12,345"
                                        << "12,35";
        QTest::newRow("one decimal") << "7,5"
                                     << "7,50";
        QTest::newRow("lone comma") << ","
                                    << "0,00";
    }
    void amountStoredAsShownWhenSavedAtOnce()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        AppFixture app;
        Ledger l;
        click(l.w.btnAggiungi());
        fillCost(l.w, cost(typed));
        // The amount still has the focus here, so the padding or rounding must come from the save
        // itself, not from leaving the field.
        QVERIFY(l.w.txtImporto()->hasFocus());
        click(l.w.btnSalva());
        QCOMPARE(texts(app), QStringList{kInserted});
        QCOMPARE(l.w.txtImporto()->text(), stored);
        const QByteArray bytes = readAll(costFile());
        // Byte 106 is the amount's length prefix, e.g. 5 for 12,35.
        QCOMPARE(bytes.at(106), char(stored.size()));
        QCOMPARE(bytes.mid(107, stored.size()), stored.toLatin1());
    }

    void mandatoryFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("warning");
        const QString start =
            QStringLiteral("Attenzione: per salvare la scheda è necessario indicare ");
        // Each row blanks one required field; every warning shares the same start and then names
        // the field.
        QTest::newRow("date") << "Data" << start + "la data del costo sostenuto.";
        QTest::newRow("reason") << "Causale" << start + "la causale del costo.";
        QTest::newRow("payer") << "Pagatore" << start + "il nome del pagatore.";
        QTest::newRow("payee") << "Beneficiario" << start + "il nome del beneficiario.";
    }
    void mandatoryFields()
    {
        QFETCH(QString, field);
        QFETCH(QString, warning);
        AppFixture app;
        // One stored record gives a baseline; the refused save must leave the file byte for byte
        // as it was.
        writeCosts({cost("10,10")});
        const QByteArray before = readAll(costFile());
        Ledger l;
        click(l.w.btnAggiungi());
        fillCost(l.w, cost("20,00"));
        auto *edit = l.w.findChild<QLineEdit *>("txt" + field);
        // Blanks count as empty.
        edit->setText(QStringLiteral("   "));
        click(l.w.btnSalva());
        QCOMPARE(texts(app), QStringList{warning});
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Warning);
        // The focus goes to the field that blocked the save.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edit));
        QCOMPARE(readAll(costFile()), before);
    }

    // Save writes the amount as leaving the field would, to two decimals, even when the
    // program set it without the field being left. (An empty amount is asked for: see above.)
    void amountSavedAsShown_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("lone comma") << "," << QByteArray("0,00");
        QTest::newRow("three decimals") << "1,239" << QByteArray("1,24");
        QTest::newRow("whole") << "12" << QByteArray("12,00");
    }
    void amountSavedAsShown()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, stored);
        AppFixture app;
        Ledger l;
        click(l.w.btnAggiungi());
        fillCost(l.w, cost("1,00"));
        // The focus is moved off the amount first, and setText changes it without any key or focus
        // event, so only the save path can normalise it: 1,239 is stored as 1,24.
        l.w.txtData()->setFocus();
        l.w.txtImporto()->setText(typed);
        click(l.w.btnSalva());
        QCOMPARE(texts(app), QStringList{kInserted});
        QCOMPARE(l.w.txtImporto()->text(), QString::fromLatin1(stored));
        // The length byte is followed by the text, e.g. 4 then 1,24.
        QCOMPARE(readAll(costFile()).mid(106, 1 + stored.size()), char(stored.size()) + stored);
    }

    // A stored figure the ledger cannot read is listed with its warning so that "Modifica
    // costo" can mend it: saving another field keeps it as stored, even when the desk passes
    // through the amount; what the desk types into it is stored normalised.
    void storedAmountKeptUnlessChanged_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("throughAmount");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("saved");
        // stored is written straight to the file. 12.50, with a dot, is a figure the ledger cannot
        // read, while 7,5 is readable but unpadded. saved is what the file and field must hold
        // after the save.
        QTest::newRow("unreadable, reason changed")
            << "12.50" << false << "" << QByteArray("12.50");
        QTest::newRow("unreadable, amount passed through")
            << "12.50" << true << "" << QByteArray("12.50");
        QTest::newRow("one decimal as stored") << "7,5" << true << "" << QByteArray("7,5");
        QTest::newRow("typed over it, saved at once")
            << "12.50" << false << "12,5" << QByteArray("12,50");
    }
    void storedAmountKeptUnlessChanged()
    {
        QFETCH(QString, stored);
        QFETCH(bool, throughAmount);
        QFETCH(QString, typed);
        QFETCH(QByteArray, saved);
        AppFixture app;
        writeCosts({cost(stored)});
        Ledger l;
        // Drops any message raised while the list loaded, such as the unreadable-amount warning,
        // so only the save's message is compared.
        app.messages().entries.clear();
        listdriver::selectRow(&l.w, 0);
        click(l.w.btnModifica());
        QCOMPARE(l.w.txtImporto()->text(), stored);
        // Passing through the amount with Return must leave a stored figure untouched, whether
        // readable or not.
        if (throughAmount) {
            l.w.txtImporto()->setFocus();
            QTest::keyClick(l.w.txtImporto(), Qt::Key_Return);
            QCOMPARE(l.w.txtImporto()->text(), stored);
        }
        type(l.w.txtCausale(), QStringLiteral("Tagliando 10000 km"));
        // Typing over the amount replaces the kept figure, and it is then padded: 12,5 is saved as
        // 12,50.
        if (!typed.isEmpty())
            type(l.w.txtImporto(), typed);
        click(l.w.btnSalva());
        QCOMPARE(texts(app), QStringList{kUpdated});
        QCOMPARE(l.w.txtImporto()->text(), QString::fromLatin1(saved));
        const QByteArray bytes = readAll(costFile());
        QCOMPARE(bytes.mid(106, 1 + saved.size()), char(saved.size()) + saved);
        QVERIFY(bytes.contains("Tagliando 10000 km"));
    }

    void totalsAndPrint_data()
    {
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<int>("listed");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QStringList>("messages");
        // 10,10 plus 20,20 summed in floating point must still show 30,30. 12.50 and 1,2,3 are
        // listed but left out of the total, with one warning for both. An empty amount hides its
        // record from the list entirely.
        QTest::newRow("a float sum to cents")
            << QStringList{"10,10", "20,20"} << 2 << "\u20ac 30,30" << QStringList{};
        QTest::newRow("an unreadable amount: listed, not summed, said once")
            << QStringList{"10,10", "12.50", "20,20", "1,2,3"} << 4 << "\u20ac 30,30"
            << QStringList{kUnreadable};
        QTest::newRow("an empty amount: neither listed nor summed")
            << QStringList{"", "1000"} << 1 << "\u20ac 1000,00" << QStringList{};
        QTest::newRow("none") << QStringList{} << 0 << "\u20ac 0,00" << QStringList{};
    }
    void totalsAndPrint()
    {
        QFETCH(QStringList, amounts);
        QFETCH(int, listed);
        QFETCH(QString, total);
        QFETCH(QStringList, messages);
        AppFixture app;
        QList<Fields> costs;
        for (const QString &a : amounts)
            costs << cost(a, QStringLiteral("Voce ") + a);
        writeCosts(costs);
        Ledger l;
        QCOMPARE(lines(&l.w).size(), listed);
        QCOMPARE(l.w.lblTotale()->text(), total);
        QCOMPARE(texts(app), messages);
        // The total is read out with its meaning.
        QCOMPARE(listdriver::spokenName(l.w.lblTotale()), "Totale dei costi sostenuti: " + total);

        click(l.w.btnStampa());
        QCOMPARE(app.prints().printed.size(), 1);
        const report::Document &doc = app.prints().printed[0];
        QCOMPARE(listdriver::printedTitle(doc),
                 QStringLiteral("Riepilogo costi sostenuti per Piaggio Liberty targata AB123CD"));
        const QStringList printed = listdriver::printedLines(doc);
        // The print holds the listed lines verbatim, then a rule of 26 dashes and the total line;
        // two listed lines make four printed ones.
        QCOMPARE(printed.size(), listed + 2);
        QCOMPARE(printed.mid(0, listed), lines(&l.w));
        QCOMPARE(printed[listed], QString(26, '-'));
        QCOMPARE(printed[listed + 1], QStringLiteral("TOTALE COSTI:      ") + total);
    }

    // The printed list read back from the PDF, as on paper.
    void printedTotalOnPaper()
    {
        AppFixture app;
        writeCosts({cost("10,10"), cost("20,20")});
        Ledger l;
        click(l.w.btnStampa());
        QCOMPARE(app.prints().printed.size(), 1);
        const QString pdf = app.file(QStringLiteral("costi.pdf"));
        // The captured document is saved as a real PDF and its text extracted, so the check covers
        // the page as printed rather than the document's line list.
        report::SavePdf(app.prints().printed[0], pdf);
        QStringList onPaper = pdftools::text(pdf, 0, true).split(u'\n');
        // Blank lines of extracted text are dropped so that the rule and the total line are
        // adjacent entries.
        onPaper.removeIf([](const QString &s) { return s.trimmed().isEmpty(); });
        QVERIFY(onPaper.size() >= 3);
        // The footer with the date of printing follows the last list line.
        const int total = int(onPaper.indexOf(QRegularExpression(".*TOTALE COSTI:.*")));
        QVERIFY(total > 0);
        QCOMPARE(onPaper[total - 1].trimmed(), QString(26, '-'));
        QCOMPARE(onPaper[total].trimmed(), QStringLiteral("TOTALE COSTI:      \u20ac 30,30"));
    }

    void modifyLoadsTheChosenCost_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("first of two equal lines") << 0;
        QTest::newRow("second of two equal lines") << 1;
        QTest::newRow("a different line") << 2;
    }
    void modifyLoadsTheChosenCost()
    {
        QFETCH(int, row);
        AppFixture app;
        // Two identical records check that Modify edits the chosen row, not the first record with
        // equal text.
        writeCosts({cost("10,10"), cost("10,10"), cost("5,00", "Bollo")});
        const QByteArray before = readAll(costFile());
        Ledger l;
        listdriver::selectRow(&l.w, row);
        click(l.w.btnModifica());
        QVERIFY(l.w.panCosti()->isVisible());
        // The position is 1-based: row 0 shows 1.
        QCOMPARE(l.w.lblPosizione()->text(), QString::number(row + 1));
        QCOMPARE(l.w.txtCausale()->text(), row == 2 ? "Bollo" : "Tagliando");
        QCOMPARE(l.w.txtImporto()->text(), row == 2 ? "5,00" : "10,10");
        QCOMPARE(l.w.txtPagatore()->text(), QStringLiteral("Mario Rossi"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(l.w.txtData()));
        type(l.w.txtBeneficiario(), QStringLiteral("Officina Verdi"));
        click(l.w.btnSalva());
        QCOMPARE(texts(app), QStringList{kUpdated});
        const QByteArray after = readAll(costFile());
        QCOMPARE(after.size(), before.size());
        // Records are 122 bytes each, so only the chosen row's slice may differ after the save.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(after.mid(i * 122, 122) == before.mid(i * 122, 122), i != row);
    }

    void modifyNeedsAChosenLine()
    {
        AppFixture app;
        {
            Ledger empty;
            // With no costs at all, Modify gives an information message, not a warning, and the
            // list panel stays up.
            click(empty.w.btnModifica());
            QCOMPARE(texts(app), QStringList{kNothingToModify});
            QCOMPARE(app.messages().entries[0].kind, MessageKind::Information);
            QVERIFY(empty.w.panContainer()->isVisible());
        }
        app.messages().entries.clear();
        writeCosts({cost("1,00"), cost("2,00")});
        Ledger l;
        // No line is chosen for the desk when the ledger fills: "Modifica costo" at once warns.
        QCOMPARE(listdriver::selectedRow(&l.w), -1);
        QCOMPARE(listdriver::currentRow(&l.w), -1);
        click(l.w.btnModifica());
        QCOMPARE(texts(app), QStringList{kSelectFirst});
        QVERIFY(l.w.panContainer()->isVisible());
        app.messages().entries.clear();
        // The keyboard's first Down chooses the first line.
        l.w.lstRecords()->setFocus();
        QTest::keyClick(l.w.lstRecords(), Qt::Key_Down);
        QCOMPARE(listdriver::selectedRow(&l.w), 0);
        l.w.lstRecords()->clearSelection();
        click(l.w.btnModifica());
        QCOMPARE(texts(app), QStringList{kSelectFirst});
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Warning);
        QVERIFY(l.w.panContainer()->isVisible());
    }

    // A cost file that cannot be reached is said so, and the window stays on its list.
    void unreachableFile_data()
    {
        QTest::addColumn<bool>("whenShown");
        QTest::newRow("when shown") << true;
        QTest::newRow("at Modify") << false;
    }
    void unreachableFile()
    {
        QFETCH(bool, whenShown);
        AppFixture app;
        writeCosts({cost("10,00")});
        // Owner-read-only permission makes the file unwritable. whenShown breaks it before the
        // window opens; otherwise it is broken after the list has loaded its one line.
        if (whenShown)
            QVERIFY(QFile::setPermissions(costFile(), QFile::ReadOwner));
        Ledger l;
        if (!whenShown) {
            QCOMPARE(lines(&l.w).size(), 1);
            QVERIFY(QFile::setPermissions(costFile(), QFile::ReadOwner));
            listdriver::selectRow(&l.w, 0);
            click(l.w.btnModifica());
        }
        // Permissions are restored before any check, because a failing QCOMPARE returns at once
        // and would leave the file read-only.
        QFile::setPermissions(costFile(), QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(texts(app), QStringList{kAccessError});
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Warning);
        QVERIFY(l.w.isVisible());
        QVERIFY(l.w.panContainer()->isVisible());
        QVERIFY(!l.w.panCosti()->isVisible());
        if (whenShown) {
            // When the file cannot be reached at show time, nothing is listed and the total stays
            // at zero.
            QVERIFY(lines(&l.w).isEmpty());
            QCOMPARE(l.w.lblTotale()->text(), QStringLiteral("\u20ac 0,00"));
        }
    }

    void saveToAnUnreachableFile()
    {
        AppFixture app;
        writeCosts({});
        Ledger l;
        click(l.w.btnAggiungi());
        fillCost(l.w, cost("3,00"));
        // The file is made read-only only after filling, so only the save meets the failure. The
        // empty file and blank position show that nothing was inserted.
        QVERIFY(QFile::setPermissions(costFile(), QFile::ReadOwner));
        click(l.w.btnSalva());
        QFile::setPermissions(costFile(), QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(texts(app), QStringList{kAccessError});
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Warning);
        QCOMPARE(QFile(costFile()).size(), qint64(0));
        QCOMPARE(l.w.lblPosizione()->text(), QString());
    }

    void todayButtonAndFind()
    {
        AppFixture app;
        // The clock is fixed so that the today button gives a known date.
        env::FixClock(QDateTime(QDate(2024, 2, 28), QTime(9, 30)));
        writeCosts({cost("1,00", "Olio"), cost("2,00", "Gomme"), cost("3,00", "Olio freni")});
        Ledger l;
        // File order, not the list order.
        QVERIFY(lines(&l.w)[1].contains("Gomme"));
        // findNext ignores case and continues after its last hit: olio matches Olio at 0, then
        // Olio freni at 2, skipping Gomme at 1.
        QCOMPARE(listdriver::findNext(&l.w, "olio"), 0);
        QCOMPARE(listdriver::findNext(&l.w, "olio"), 2);
        click(l.w.btnAggiungi());
        // The today button must carry an accessible name.
        QVERIFY(!l.w.impData()->accessibleName().isEmpty());
        click(l.w.impData());
        QCOMPARE(l.w.txtData()->text(), QStringLiteral("28/02/2024"));
        QVERIFY(app.messages().entries.isEmpty());
        // Closing empties the list.
        click(l.w.cmdClose());
        QCOMPARE(listdriver::rowCount(&l.w), 0);
    }
};

// QTEST_MAIN supplies main with an application object for the widget tests.
QTEST_MAIN(TestAllegaExcel)
#include "tst_allegaexcel.moc"
