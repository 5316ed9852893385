/*
 * Checks the search dialogs that fill other windows. For each pairing of a dialog and an asking
 * window, one record is appended to the dialog's archive and the window's button opens the dialog.
 * The handler given to whenModalOpens then searches, picks the only row, and lets the checks read
 * what reached the window's controls. A second data-driven test clicks every opening button and
 * records only the opened class, its parent and its keyword label. The lookup functions are
 * indexed by the same Dialog value, and window() by Asking, so each row's integers select a
 * matching archive, layout, record and button.
 */
#include "support/AppFixture.h"
#include "support/Lists.h"

#include "bookings/ImpPrenotazioni.h"
#include "bookings/Prenotazioni.h"
#include "bookings/TrovaPrenotazioni.h"
#include "common/ControlText.h"
#include "common/Globals.h"
#include "contracts/Contratti_DID.h"
#include "core/records/RecordLayout.h"
#include "customers/Clienti.h"
#include "customers/Ricontatta.h"
#include "customers/TrovaClienti.h"
#include "fleet/Autoparco.h"
#include "fleet/TrovaAutomezzi.h"
#include "tariffs/Tariffario.h"
#include "tariffs/TrovaTariffa.h"
#include "ui_Prenotazioni.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using listdriver::click;
using listdriver::Values;

namespace {

// Each value is an index into the arrays of archiveOf, layoutOf, recordOf and openerOf, so a new
// dialog needs an entry at the same position in all four, and a value must stay within their four
// entries.
enum Dialog { Customers, Vehicles, Tariffs, Import };

const char *archiveOf(Dialog d)
{
    // Archive files the dialogs read, in Dialog order; the import entry's name starts with the
    // same 2031 that writes() types into the import dialog's year edit.
    const char *names[] = {"Clienti.pro", "Parco_Veicoli.pro", "Tariffario.pro", "2031.car"};
    return names[d];
}

const records::RecordLayout &layoutOf(Dialog d)
{
    // Addresses of the layouts the TRec functions return, in Dialog order, used to encode the
    // single record appended to each archive.
    const records::RecordLayout *layouts[] = {&records::TRecCliente(), &records::TRecVeicolo(),
                                              &records::TRecTariffa(),
                                              &records::TRecPrenotazione()};
    return *layouts[d];
}

// One record for each dialog, every field it hands on holding a telling value.
const Values &recordOf(Dialog d)
{
    // Cognome and Nome are kept apart here, while every asking window is expected to show them
    // joined as "Rossi Mario" in txtCliente.
    static const Values customer = {{"Cognome", "Rossi"},
                                    {"Nome", "Mario"},
                                    {"Sesso", "M"},
                                    {"IndirizzoRes", "Via Po 1"},
                                    {"ComuneRes", "Torino"},
                                    {"ProvRes", "TO"},
                                    {"CapRes", "10100"},
                                    {"CodFisc", "RSSMRA85T10A562S"},
                                    {"Recapito", "0612345"},
                                    {"DataNasc", "10/12/1985"},
                                    {"ComuneNasc", "Roma"},
                                    {"ProvNasc", "RM"},
                                    {"TipoPat", "A2"},
                                    {"NumPat", "U123"},
                                    {"EnteRil", "MCTC"},
                                    {"DataRil", "01/02/2010"},
                                    {"DataSca", "01/02/2030"},
                                    {"TelCel", "333"},
                                    {"Email", "r@x.it"}};
    // Alimentazione "Benzina" appears in no expected table, so a vehicle pick that copied it into
    // any listed control would fail the comparison.
    static const Values vehicle = {
        {"Tipo", "Scooter"},          {"Marca", "Vespa"},       {"Modello", "GTS"},
        {"Colore", "Rosso"},          {"Cilindrata", "125 cc"}, {"Ambiente", "Euro 5"},
        {"Alimentazione", "Benzina"}, {"Targa", "AB123"},       {"Posti", "2"}};
    static const Values tariff = {{"Tariffa", "Giornaliera"},
                                  {"Conteggio", "24 ore"},
                                  {"Eccedenza", "a ore"},
                                  {"Importo", "45,00"},
                                  {"Cauzione", "200,00 euro in contanti"},
                                  {"Assicurazioni", "RC e furto"},
                                  {"Codice", "G1"}};
    // The booking's Cliente already holds the joined name, and its Alimentazione holds the engine
    // size "125 cc" rather than a fuel.
    static const Values booking = {{"DataRit", "01/06/2031"},
                                   {"OraRit", "09:30"},
                                   {"DataRic", "03/06/2031"},
                                   {"OraRic", "18:00"},
                                   {"Veicolo", "Scooter"},
                                   {"Alimentazione", "125 cc"},
                                   {"Marca", "Vespa"},
                                   {"Modello", "GTS"},
                                   {"Colore", "Rosso"},
                                   {"Targa", "AB123"},
                                   {"Posti", "2"},
                                   {"Cliente", "Rossi Mario"},
                                   {"CodFisc", "RSSMRA85T10A562S"},
                                   {"Recapito", "0612345"},
                                   {"SedeRit", "Roma"},
                                   {"SedeRic", "Ostia"},
                                   {"TelCel", "333"},
                                   {"Email", "r@x.it"}};
    // Pointers to the four function-static records in Dialog order; static storage keeps the
    // returned reference valid across calls.
    const Values *all[] = {&customer, &vehicle, &tariff, &booking};
    return *all[d];
}

using Expected = QList<QPair<QString, QString>>; // control of the asking window, its text

// The windows that open the pickers, built.
enum Asking { CustomerCard, FleetCard, TariffCard, BookingCard, MotoContract, ScooterContract };

// Returns the built form for an Asking value, or nullptr for a value that no case names; writes()
// checks the result before using it.
QWidget *window(int asking)
{
    switch (Asking(asking)) {
    case CustomerCard:
        return built(frmClienti);
    case FleetCard:
        return built(frmAutoparco);
    case TariffCard:
        return built(frmTariffario);
    case BookingCard:
        return built(frmPrenotazioni);
    case MotoContract:
        return built(frmContratti_DID_Moto);
    case ScooterContract:
        return built(frmContratti_DID_Scooter);
    }
    return nullptr;
}

// The button of the asking windows that opens each dialog.
const char *openerOf(Dialog d)
{
    // Object names of the opening buttons, in Dialog order; writes() looks them up by exact name
    // in the asking window, so a renamed button fails its QVERIFY.
    const char *buttons[] = {"impCliente", "impVeicolo", "impTariffa", "cmdImporta"};
    return buttons[d];
}

} // namespace

class TestPickers : public QObject {
    Q_OBJECT
private slots:
    // What a pick writes into the window that asked, by keyword, and nothing else.
    void writes_data()
    {
        // The keyword is the text the dialog's memory label must show, and expected lists the
        // asking window's controls with their texts.
        QTest::addColumn<int>("dialog");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<int>("asking");
        QTest::addColumn<Expected>("expected");
        // Shared by the motorbike and scooter rows because both contracts must receive a pick the
        // same way. TelCel and Email are in the record but absent here, while the booking card row
        // does expect them.
        const Expected customerToContract = {{"txtCliente", "Rossi Mario"},
                                             {"txtSesso", "M"},
                                             {"txtIndirizzoRes", "Via Po 1"},
                                             {"txtComuneRes", "Torino"},
                                             {"txtProvRes", "TO"},
                                             {"txtCapRes", "10100"},
                                             {"txtCodFisc", "RSSMRA85T10A562S"},
                                             {"txtRecapito", "0612345"},
                                             {"txtDataNasc", "10/12/1985"},
                                             {"txtComuneNasc", "Roma"},
                                             {"txtProvNasc", "RM"},
                                             {"txtTipoPat", "A2"},
                                             {"txtNumPat", "U123"},
                                             {"txtEnteRil", "MCTC"},
                                             {"txtDataRil", "01/02/2010"},
                                             {"txtDataSca", "01/02/2030"}};
        // Marca "Vespa" and Modello "GTS" must arrive in a single control as "Vespa GTS", whereas
        // the booking card keeps them in txtMarca and txtModello.
        const Expected vehicleToContract = {
            {"txtMarca", "Vespa GTS"},      {"txtVeicolo", "125 cc"}, {"txtColore", "Rosso"},
            {"txtAlimentazione", "Euro 5"}, {"txtTarga", "AB123"},    {"txtPosti", "2"}};
        const Expected tariffToContract = {{"txtTariffa", "Giornaliera"},
                                           {"txtConteggio", "24 ore"},
                                           {"txtEccedenza", "a ore"},
                                           {"txtImporto", "45,00"},
                                           {"txtCauzione", "200,00 euro in contanti"},
                                           {"txtAssicurazioni", "RC e furto"}};
        // DataRit and OraRit go to the contract's start controls, and DataRic and OraRic to its
        // end controls. txtVeicolo takes the booking's Alimentazione "125 cc", and Marca and
        // Modello again arrive joined.
        const Expected importToContract = {{"txtDataInizio", "01/06/2031"},
                                           {"txtOraInizio", "09:30"},
                                           {"txtDataFine", "03/06/2031"},
                                           {"txtOraFine", "18:00"},
                                           {"txtVeicolo", "125 cc"},
                                           {"txtMarca", "Vespa GTS"},
                                           {"txtColore", "Rosso"},
                                           {"txtTarga", "AB123"},
                                           {"txtPosti", "2"},
                                           {"txtCliente", "Rossi Mario"},
                                           {"txtCodFisc", "RSSMRA85T10A562S"},
                                           {"txtRecapito", "0612345"},
                                           {"txtSedeRit", "Roma"},
                                           {"txtSedeRic", "Ostia"}};
        // The keyword names the asking window, not the dialog: the same customer dialog shows
        // "prenotazioni" here and "contratti_did_moto" in the next row.
        QTest::newRow("customer to the booking card")
            << int(Customers) << "prenotazioni" << int(BookingCard)
            << Expected{{"txtCliente", "Rossi Mario"},
                        {"txtCodFisc", "RSSMRA85T10A562S"},
                        {"txtRecapito", "0612345"},
                        {"txtTelCel", "333"},
                        {"txtEmail", "r@x.it"}};
        QTest::newRow("customer to the motorbike contract")
            << int(Customers) << "contratti_did_moto" << int(MotoContract) << customerToContract;
        QTest::newRow("customer to the scooter contract")
            << int(Customers) << "contratti_did_scooter" << int(ScooterContract)
            << customerToContract;
        // The booking's type edit takes the type and its "Cilindrata:" edit the engine size.
        QTest::newRow("vehicle to the booking card")
            << int(Vehicles) << "prenotazioni" << int(BookingCard)
            << Expected{
                   {"txtVeicolo", "Scooter"}, {"txtMarca", "Vespa"},          {"txtModello", "GTS"},
                   {"txtColore", "Rosso"},    {"txtAlimentazione", "125 cc"}, {"txtTarga", "AB123"},
                   {"txtPosti", "2"}};
        // The contract's engine-size list takes the engine size, its Euro class the class.
        QTest::newRow("vehicle to the motorbike contract")
            << int(Vehicles) << "contratti_did_moto" << int(MotoContract) << vehicleToContract;
        QTest::newRow("vehicle to the scooter contract")
            << int(Vehicles) << "contratti_did_scooter" << int(ScooterContract)
            << vehicleToContract;
        QTest::newRow("tariff to the motorbike contract")
            << int(Tariffs) << "contratti_did_moto" << int(MotoContract) << tariffToContract;
        QTest::newRow("tariff to the scooter contract")
            << int(Tariffs) << "contratti_did_scooter" << int(ScooterContract) << tariffToContract;
        QTest::newRow("booking to the motorbike contract")
            << int(Import) << "contratti_did_moto" << int(MotoContract) << importToContract;
        QTest::newRow("booking to the scooter contract")
            << int(Import) << "contratti_did_scooter" << int(ScooterContract) << importToContract;
    }
    void writes()
    {
        QFETCH(int, dialog);
        QFETCH(QString, keyword);
        QFETCH(int, asking);
        QFETCH(Expected, expected);
        // A new fixture per row, so the archive holds only the record appended next and the search
        // must list exactly one line.
        AppFixture app;
        const Dialog d = Dialog(dialog);
        // The record is written before any window is built, so it is already in the file when the
        // dialog searches.
        listdriver::appendRecords(app.file(archiveOf(d)), layoutOf(d), {recordOf(d)});
        QWidget *target = window(asking);
        QVERIFY(target);
        auto *button = target->findChild<QAbstractButton *>(QLatin1String(openerOf(d)));
        QVERIFY(button);
        bool picked = false;
        // The checks must run while the dialog is open, during button->click(). A check that fails
        // inside the handler only leaves the handler; picked then stays false and the QVERIFY
        // after the click fails as well.
        whenModalOpens([&](QWidget *w) {
            auto *search = qobject_cast<TSearchWindow *>(w);
            QVERIFY(search);
            QCOMPARE(search->lblMemory()->text(), keyword);
            // The import dialog first gets the year "2031", matching its archive's name, and has
            // btnApri pressed before the common search runs.
            if (auto *import = qobject_cast<TfrmImpPrenotazioni *>(search)) {
                import->txtAnno()->setText(QStringLiteral("2031"));
                click(import->btnApri());
            }
            listdriver::search(search);
            QCOMPARE(listdriver::lines(search).size(), 1);
            listdriver::pickRow(search, 0);
            // A pick counts only if it also closed the dialog.
            picked = !search->isVisible();
        });
        button->click();
        QVERIFY(picked);
        // Each listed control must exist in the asking window and hold exactly the expected text;
        // controls that are not listed are not checked.
        for (const auto &[name, text] : expected) {
            QWidget *control = target->findChild<QWidget *>(name);
            QVERIFY2(control, qPrintable(name));
            QCOMPARE(fields::textOf(control), text);
        }
        // The other asking windows are left alone.
        for (int other : {int(BookingCard), int(MotoContract), int(ScooterContract)}) {
            if (other == asking)
                continue;
            for (const auto &[name, text] : expected)
                if (QWidget *c = window(other)->findChild<QWidget *>(name))
                    QVERIFY2(fields::textOf(c) != text || text.isEmpty(), qPrintable(name));
        }
        // No message of any kind may be recorded during the pick.
        QVERIFY(app.messages().entries.isEmpty());
    }

    // Each asking button opens its dialog with its own keyword; nothing is written on closing.
    void openers_data()
    {
        // dialog is the class name expected from the meta-object, and keyword is the text of the
        // opened dialog's memory label.
        QTest::addColumn<int>("asking");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("keyword");
        QTest::newRow("customer card, Trova") << int(CustomerCard) << "cmdTrova"
                                              << "TfrmTrovaClienti"
                                              << "clienti";
        QTest::newRow("customer card, call-back") << int(CustomerCard) << "cmdRicontatta"
                                                  << "TfrmRicontatta"
                                                  << "";
        QTest::newRow("fleet card, Trova") << int(FleetCard) << "cmdTrova"
                                           << "TfrmTrovaAutomezzi"
                                           << "autoparco";
        QTest::newRow("tariff card, Trova") << int(TariffCard) << "cmdTrova"
                                            << "TfrmTrovaTariffa"
                                            << "tariffario";
        QTest::newRow("booking card, Trova") << int(BookingCard) << "cmdTrova"
                                             << "TfrmTrovaPrenotazioni"
                                             << "prenotazioni";
        // Opened from the booking card, the customer dialog carries "prenotazioni" instead of the
        // "clienti" it shows when the customer card's own Trova opens it.
        QTest::newRow("booking card, customer") << int(BookingCard) << "impCliente"
                                                << "TfrmTrovaClienti"
                                                << "prenotazioni";
        QTest::newRow("booking card, vehicle") << int(BookingCard) << "impVeicolo"
                                               << "TfrmTrovaAutomezzi"
                                               << "prenotazioni";
        QTest::newRow("motorbike contract, vehicle") << int(MotoContract) << "impVeicolo"
                                                     << "TfrmTrovaAutomezzi"
                                                     << "contratti_did_moto";
        QTest::newRow("motorbike contract, tariff") << int(MotoContract) << "impTariffa"
                                                    << "TfrmTrovaTariffa"
                                                    << "contratti_did_moto";
        QTest::newRow("motorbike contract, booking") << int(MotoContract) << "cmdImporta"
                                                     << "TfrmImpPrenotazioni"
                                                     << "contratti_did_moto";
        QTest::newRow("scooter contract, customer") << int(ScooterContract) << "impCliente"
                                                    << "TfrmTrovaClienti"
                                                    << "contratti_did_scooter";
        QTest::newRow("scooter contract, booking") << int(ScooterContract) << "cmdImporta"
                                                   << "TfrmImpPrenotazioni"
                                                   << "contratti_did_scooter";
    }
    void openers()
    {
        QFETCH(int, asking);
        QFETCH(QString, button);
        QFETCH(QString, dialog);
        QFETCH(QString, keyword);
        AppFixture app;
        QWidget *opener = window(asking);
        auto *b = opener->findChild<QAbstractButton *>(button);
        QVERIFY(b);
        // memory starts at a value that no row expects, so the keyword check fails if the handler
        // never records a label.
        QString opened, memory = QStringLiteral("<none>");
        QWidget *owner = nullptr;
        whenModalOpens([&](QWidget *w) {
            // metaObject() is virtual, so this gives the most-derived Q_OBJECT class of the opened
            // widget.
            opened = QString::fromLatin1(w->metaObject()->className());
            owner = w->parentWidget();
            if (auto *list = qobject_cast<TListWindow *>(w))
                memory = list->lblMemory() ? list->lblMemory()->text() : QString();
        });
        b->click();
        QCOMPARE(opened, dialog);
        // The dialog must be a child of the window whose button opened it.
        QCOMPARE(owner, opener);
        QCOMPARE(memory, keyword);
        // The dialog was freed after its run.
        QVERIFY(opener->findChildren<TListWindow *>().isEmpty());
        QVERIFY(app.messages().entries.isEmpty());
    }
};

QTEST_MAIN(TestPickers)
#include "tst_pickers.moc"
