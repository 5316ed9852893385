/*
 * Checks the four check dialogs: codice fiscale, partita IVA, credit card and IBAN. These open
 * from the check buttons of the customer, booking, tariff and contract windows. runCheck sets a
 * whenModalOpens handler, clicks a card's button and, inside the modal dialog, records what the
 * dialog showed and clicks "Controlla". Data rows that share addOutcomeColumns are checked by
 * checkOutcome against the one message AppFixture recorded. Other tests type straight into the
 * dialog to check its input rules, the Enter-key focus path, how a long text fits on screen, and
 * each dialog's fixed look. The constants hold the exact texts the dialogs are expected to show.
 */
#include "support/AppFixture.h"

#include "app/Avvio.h"
#include "bookings/Prenotazioni.h"
#include "common/CheckDialog.h"
#include "common/Globals.h"
#include "contracts/Contratti_DID.h"
#include "contracts/MenuContrattiDID.h"
#include "customers/Clienti.h"
#include "tariffs/Tariffario.h"
#include "ui_Avvio.h"
#include "ui_Clienti.h"
#include "ui_MenuContrattiDID.h"
#include "ui_Prenotazioni.h"
#include "ui_Tariffario.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

// Registers MessageKind with the meta-type system so it can be a QTest data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(MessageKind)

namespace {

// Two line breaks that split a message into paragraphs.
const QString kBreak = QStringLiteral("\r\n\r\n");
const QString kCfValid = QStringLiteral("Il codice fiscale digitato è VALIDO.");
const QString kCfWrong = QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO.");
const QString kCfLength = QStringLiteral(
    "Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.");
const QString kPivaValid = QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.");
// %1 is filled with the office name, for example "Milano 1". The line is appended to the valid
// message only when an office is found.
const QString kPivaOffice =
    kPivaValid + kBreak + QStringLiteral("E' stato rilasciato dall'Ufficio IVA del Comune di %1.");
const QString kPivaWrong =
    QStringLiteral("Attenzione: il numero di partita IVA digitato risulta ERRATO!") + kBreak +
    QStringLiteral("Non è quindi possibile fornire informazioni relative all'Ufficio IVA che lo ha "
                   "rilasciato.");
const QString kPivaLength =
    QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.");
const QString kCardValid = QStringLiteral("Il numero di carta di credito %1 risulta valido.");
// Appended after kCardValid only when the number's family is known. A valid number of no family
// shows kCardValid alone.
const QString kCardFamily = kBreak + QStringLiteral("La carta di credito è del tipo %1.");
const QString kCardWrong =
    QStringLiteral("Attenzione: il numero digitato risulta ERRATO!") + kBreak +
    QStringLiteral(
        "Non è quindi possibile fornire informazioni relative al tipo di carta di credito.");
const QString kCardEmpty = QStringLiteral(
    "Attenzione: immettere il numero di carta di credito prima di premere il pulsante di "
    "controllo.");
const QString kIbanValid = QStringLiteral("L'IBAN digitato è VALIDO.");
const QString kIbanWrong = QStringLiteral("Attenzione: l'IBAN digitato è ERRATO!");
const QString kIbanLength =
    QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici.");

// Each caption begins with a space, and the checks compare the window title exactly, space
// included.
const QString kCfCaption = QStringLiteral(" Controllo codice fiscale");
const QString kPivaCaption = QStringLiteral(" Controllo partita IVA");
const QString kCardCaption = QStringLiteral(" Controllo carta di credito");
const QString kIbanCaption = QStringLiteral(" Controllo IBAN");

void click(QWidget *w)
{
    // A real mouse click, so the widget gets the same input events a user's click would send.
    QTest::mouseClick(w, Qt::LeftButton);
}

// Shows a card from its launcher tile with the whole card in view.
void openCard(AppFixture &app, QAbstractButton *tile, QWidget *card)
{
    // Logs in first, so the launcher tile opens the card.
    app.login();
    click(tile);
    QVERIFY(QTest::qWaitForWindowActive(card));
    // Takes the card out of any maximised or minimised state and places it at 1280×800, so every
    // field and button is on screen for the clicks.
    card->setWindowState(Qt::WindowNoState);
    card->setGeometry(0, 0, 1280, 800);
    QApplication::processEvents();
}

// Clears the edit and types the text key by key, so the edit's own input rules apply. For example,
// lower-case codes come out upper-cased.
void retype(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    // Delete with the whole text selected empties the edit through a keystroke instead of clear().
    QTest::keyClick(edit, Qt::Key_Delete);
    typeText(edit, text);
}

// What one run of a check dialog showed.
struct Run {
    bool opened = false;
    QString caption;
    QString editName;
    QString preset;
    bool focusInEdit = false;
    bool openAfterCheck = false;
    bool focusInEditAfterCheck = false;
};

// Clicks the card's check button, and "Controlla" in the dialog it opens.
Run runCheck(QWidget *button)
{
    Run run;
    // The handler is set before the click because the click does not return until the modal dialog
    // has closed.
    whenModalOpens([&](QWidget *w) {
        auto *d = qobject_cast<TCheckDialog *>(w);
        // Modal windows of other types are skipped, so run.opened stays false and checkOutcome
        // fails on it.
        if (!d)
            return;
        run.opened = true;
        QVERIFY(QTest::qWaitForWindowActive(d));
        run.caption = d->windowTitle();
        run.editName = d->edit()->objectName();
        run.preset = d->edit()->text();
        // The control that has the focus while the dialog is the active window.
        run.focusInEdit = d->focusWidget() == d->edit();
        click(d->btnControlla());
        // Still visible after "Controlla" means the dialog stayed open. That is expected only for
        // length or empty-input errors.
        run.openAfterCheck = d->isVisible();
        run.focusInEditAfterCheck = d->focusWidget() == d->edit();
    });
    click(button);
    return run;
}

// The five outcome columns shared by every test whose rows checkOutcome reads.
void addOutcomeColumns()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("preset");
    QTest::addColumn<MessageKind>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("staysOpen");
}

// QFETCH reads the running test's current data row, so this works only when called from a test
// function whose _data added the outcome columns.
void checkOutcome(AppFixture &app, const Run &run)
{
    QFETCH(QString, caption);
    QFETCH(QString, preset);
    QFETCH(MessageKind, kind);
    QFETCH(QString, message);
    QFETCH(bool, staysOpen);
    QVERIFY(run.opened);
    QCOMPARE(run.caption, caption);
    QCOMPARE(run.preset, preset);
    QVERIFY(run.focusInEdit);
    // Exactly one message: the check's result, with nothing else shown along the way.
    QCOMPARE(app.messages().entries.size(), 1);
    QCOMPARE(app.messages().entries[0].kind, kind);
    QCOMPARE(app.messages().entries[0].text, message);
    QCOMPARE(run.openAfterCheck, staysOpen);
    // When the dialog stays open, the focus must be back in the edit so the user can correct the
    // code.
    if (staysOpen)
        QVERIFY(run.focusInEditAfterCheck);
}

} // namespace

class TestCheckDialogs : public QObject {
    Q_OBJECT
private slots:
    // Each check button of the customer card opens its dialog holding the card's field.
    void customerCard_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        addOutcomeColumns();
        // The button opens the dialog, and the field is the card's line edit whose text the dialog
        // receives.
        const QString cf = "btnCodFisc", txtCf = "txtCodFisc";
        QTest::newRow("codice fiscale typed in lower case")
            << cf << txtCf << "rssmra85t10a562s"
            << "RSSMRA85T10A562S" << kCfCaption << "RSSMRA85T10A562S" << MessageKind::Information
            << kCfValid << false;
        QTest::newRow("codice fiscale wrong")
            << cf << txtCf << "RSSMRA85T10A562T"
            << "RSSMRA85T10A562T" << kCfCaption << "RSSMRA85T10A562T" << MessageKind::Warning
            << kCfWrong << false;
        QTest::newRow("codice fiscale of 15")
            << cf << txtCf << "RSSMRA85T10A562"
            << "RSSMRA85T10A562" << kCfCaption << "RSSMRA85T10A562" << MessageKind::Warning
            << kCfLength << true;
        QTest::newRow("tax code empty")
            << cf << txtCf << ""
            << "" << kCfCaption << "" << MessageKind::Warning << kCfLength << true;
        // Eleven digits in the tax-code field open the partita IVA check instead: note the
        // kPivaCaption caption.
        QTest::newRow("tax code of digits: Milano 1")
            << cf << txtCf << "00743110157"
            << "00743110157" << kPivaCaption << "00743110157" << MessageKind::Information
            << kPivaOffice.arg("Milano 1") << false;
        QTest::newRow("tax code of digits: Bologna 2")
            << cf << txtCf << "01234561205"
            << "01234561205" << kPivaCaption << "01234561205" << MessageKind::Information
            << kPivaOffice.arg("Bologna 2") << false;
        // A valid number whose office is not found gives kPivaValid alone, with no office
        // paragraph.
        QTest::newRow("tax code of digits: no office")
            << cf << txtCf << "01234561031"
            << "01234561031" << kPivaCaption << "01234561031" << MessageKind::Information
            << kPivaValid << false;
        QTest::newRow("tax code of digits: wrong") << cf << txtCf << "00743110158"
                                                   << "00743110158" << kPivaCaption << "00743110158"
                                                   << MessageKind::Warning << kPivaWrong << false;
        // Thirteen digits still count as a partita IVA, so the error is the partita IVA length
        // message, not the codice fiscale one.
        QTest::newRow("tax code of 13 digits") << cf << txtCf << "0074311015700"
                                               << "0074311015700" << kPivaCaption << "0074311015700"
                                               << MessageKind::Warning << kPivaLength << true;
        QTest::newRow("partita IVA")
            << "btnPartitaIva"
            << "txtPartitaIva"
            << "00743110157"
            << "00743110157" << kPivaCaption << "00743110157" << MessageKind::Information
            << kPivaOffice.arg("Milano 1") << false;
        QTest::newRow("card Visa")
            << "btnCarta"
            << "txtCarta"
            << "4111111111111111"
            << "4111111111111111" << kCardCaption << "4111111111111111" << MessageKind::Information
            << kCardValid.arg("4111111111111111") + kCardFamily.arg("Visa") << false;
        QTest::newRow("card American Express")
            << "btnCarta"
            << "txtCarta"
            << "378282246310005"
            << "378282246310005" << kCardCaption << "378282246310005" << MessageKind::Information
            << kCardValid.arg("378282246310005") + kCardFamily.arg("American Express") << false;
        QTest::newRow("card JCB") << "btnCarta"
                                  << "txtCarta"
                                  << "3530111333300000"
                                  << "3530111333300000" << kCardCaption << "3530111333300000"
                                  << MessageKind::Information
                                  << kCardValid.arg("3530111333300000") + kCardFamily.arg("JCB")
                                  << false;
        QTest::newRow("card MasterCard 2-series")
            << "btnCarta"
            << "txtCarta"
            << "2221000000000009"
            << "2221000000000009" << kCardCaption << "2221000000000009" << MessageKind::Information
            << kCardValid.arg("2221000000000009") + kCardFamily.arg("MasterCard") << false;
        // A valid number with no known family: the message has no kCardFamily paragraph.
        QTest::newRow("card of no family")
            << "btnCarta"
            << "txtCarta"
            << "3200000000000002"
            << "3200000000000002" << kCardCaption << "3200000000000002" << MessageKind::Information
            << kCardValid.arg("3200000000000002") << false;
        QTest::newRow("card wrong") << "btnCarta"
                                    << "txtCarta"
                                    << "4111111111111112"
                                    << "4111111111111112" << kCardCaption << "4111111111111112"
                                    << MessageKind::Warning << kCardWrong << false;
        // An empty card number gets its own warning, and the dialog stays open.
        QTest::newRow("card empty")
            << "btnCarta"
            << "txtCarta"
            << ""
            << "" << kCardCaption << "" << MessageKind::Warning << kCardEmpty << true;
        QTest::newRow("IBAN typed in lower case")
            << "btnIban"
            << "txtIban"
            << "it60x0542811101000000123456"
            << "IT60X0542811101000000123456" << kIbanCaption << "IT60X0542811101000000123456"
            << MessageKind::Information << kIbanValid << false;
        QTest::newRow("IBAN wrong")
            << "btnIban"
            << "txtIban"
            << "IT60X0542811101000000123457"
            << "IT60X0542811101000000123457" << kIbanCaption << "IT60X0542811101000000123457"
            << MessageKind::Warning << kIbanWrong << false;
        QTest::newRow("IBAN of 26")
            << "btnIban"
            << "txtIban"
            << "IT60X054281110100000012345"
            << "IT60X054281110100000012345" << kIbanCaption << "IT60X054281110100000012345"
            << MessageKind::Warning << kIbanLength << true;
    }
    void customerCard()
    {
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        AppFixture app;
        // imgApp01 is the launcher tile that opens the customer card.
        openCard(app, frmAvvio->ui()->imgApp01, frmClienti);
        auto *edit = frmClienti->findChild<QLineEdit *>(field);
        retype(edit, typed);
        // Typing through retype has already upper-cased the lower-case rows, for example
        // "rssmra85t10a562s" becomes "RSSMRA85T10A562S".
        QCOMPARE(edit->text(), shown);
        const Run run = runCheck(frmClienti->findChild<QToolButton *>(button));
        checkOutcome(app, run);
        // The dialog was the card's own and lived for that one use.
        QVERIFY(frmClienti->findChildren<TCheckDialog *>().isEmpty());
        // Nothing is written back.
        QCOMPARE(edit->text(), shown);
    }

    // The booking card's tax-code button works the same way.
    void bookingCard_data()
    {
        QTest::addColumn<QString>("typed");
        addOutcomeColumns();
        QTest::newRow("codice fiscale") << "RSSMRA85T10A562S" << kCfCaption << "RSSMRA85T10A562S"
                                        << MessageKind::Information << kCfValid << false;
        QTest::newRow("partita IVA")
            << "00743110157" << kPivaCaption << "00743110157" << MessageKind::Information
            << kPivaOffice.arg("Milano 1") << false;
        QTest::newRow("13 digits") << "0074311015700" << kPivaCaption << "0074311015700"
                                   << MessageKind::Warning << kPivaLength << true;
    }
    void bookingCard()
    {
        QFETCH(QString, typed);
        AppFixture app;
        // imgApp07 opens the booking card, which must have a year open before its fields are used.
        openCard(app, frmAvvio->ui()->imgApp07, frmPrenotazioni);
        Ui::TfrmPrenotazioni *ui = frmPrenotazioni->ui();
        retype(ui->txtAnno, QStringLiteral("2024"));
        click(ui->btnApri);
        // Clears any message from opening the year, so checkOutcome's count of one message counts
        // only the check.
        app.messages().entries.clear();
        retype(ui->txtCodFisc, typed);
        checkOutcome(app, runCheck(ui->btnCodFisc));
    }

    void tariffCard_data()
    {
        QTest::addColumn<QString>("typed");
        addOutcomeColumns();
        QTest::newRow("valid") << "it60x0542811101000000123456" << kIbanCaption
                               << "IT60X0542811101000000123456" << MessageKind::Information
                               << kIbanValid << false;
        QTest::newRow("wrong") << "IT60X0542811101000000123457" << kIbanCaption
                               << "IT60X0542811101000000123457" << MessageKind::Warning
                               << kIbanWrong << false;
        QTest::newRow("26 characters")
            << "IT60X054281110100000012345" << kIbanCaption << "IT60X054281110100000012345"
            << MessageKind::Warning << kIbanLength << true;
    }
    void tariffCard()
    {
        QFETCH(QString, typed);
        AppFixture app;
        // imgApp05 opens the tariff card, whose IBAN button uses the IBAN dialog.
        openCard(app, frmAvvio->ui()->imgApp05, frmTariffario);
        retype(frmTariffario->ui()->txtIban, typed);
        checkOutcome(app, runCheck(frmTariffario->ui()->btnIban));
    }

    // The contract windows' tax-code button is the same opener.
    void contractWindows_data()
    {
        QTest::addColumn<bool>("scooter");
        QTest::addColumn<QString>("typed");
        addOutcomeColumns();
        QTest::newRow("motorbike, codice fiscale")
            << false << "RSSMRA85T10A562S" << kCfCaption << "RSSMRA85T10A562S"
            << MessageKind::Information << kCfValid << false;
        QTest::newRow("scooter, partita IVA")
            << true << "00743110157" << kPivaCaption << "00743110157" << MessageKind::Information
            << kPivaOffice.arg("Milano 1") << false;
    }
    void contractWindows()
    {
        QFETCH(bool, scooter);
        QFETCH(QString, typed);
        AppFixture app;
        app.login();
        click(frmAvvio->ui()->imgApp08);
        auto *menu = frmMenuContrattiDID->ui();
        click(scooter ? menu->btnContrattiScooter : menu->btnContrattiMoto);
        // built returns the contract window for the chosen vehicle type, which the menu button has
        // just opened.
        QWidget *w = scooter ? static_cast<QWidget *>(built(frmContratti_DID_Scooter))
                             : built(frmContratti_DID_Moto);
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto *txtCodFisc = w->findChild<QLineEdit *>(QStringLiteral("txtCodFisc"));
        // Set directly without typing, so the preset here is the raw text.
        txtCodFisc->setText(typed);
        checkOutcome(app, runCheck(w->findChild<QAbstractButton *>(QStringLiteral("btnCodFisc"))));
    }

    // What typing in each dialog does: its families and its typing limit.
    void typingInTheDialog_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("staysOpen");
        QTest::newRow("codice fiscale with a sign") << "btnCodFisc"
                                                    << "rssmra85t10a56@n"
                                                    << "RSSMRA85T10A56@N" << kCfWrong << false;
        QTest::newRow("codice fiscale stops at 16") << "btnCodFisc"
                                                    << " rssmra85t10a562sxyz"
                                                    << "RSSMRA85T10A562S" << kCfValid << false;
        // Only the digits are kept: "0074-3110 15A7xyz" becomes 0074, 3110, 15 and 7, which is
        // "00743110157". The dashes, spaces and letters are dropped.
        QTest::newRow("partita IVA takes digits only")
            << "btnPartitaIva"
            << "0074-3110 15A7xyz"
            << "00743110157" << kPivaOffice.arg("Milano 1") << false;
        QTest::newRow("partita IVA stops at 11")
            << "btnPartitaIva"
            << "007431101571234"
            << "00743110157" << kPivaOffice.arg("Milano 1") << false;
        QTest::newRow("card takes digits only")
            << "btnCarta"
            << "4111 1111-1111 1111"
            << "4111111111111111" << kCardValid.arg("4111111111111111") + kCardFamily.arg("Visa")
            << false;
        QTest::newRow("card stops at 30")
            << "btnCarta" << QString(35, u'0') << QString(30, u'0') << kCardWrong << false;
        // Two leading spaces are dropped and the text is upper-cased, giving the 27-character
        // valid IBAN.
        QTest::newRow("IBAN upper-cased and trimmed")
            << "btnIban"
            << "  it60x0542811101000000123456"
            << "IT60X0542811101000000123456" << kIbanValid << false;
        // The 28th character "9" is refused, leaving the valid IBAN.
        QTest::newRow("IBAN stops at 27") << "btnIban"
                                          << "IT60X05428111010000001234569"
                                          << "IT60X0542811101000000123456" << kIbanValid << false;
    }
    void typingInTheDialog()
    {
        QFETCH(QString, button);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        QFETCH(bool, staysOpen);
        AppFixture app;
        openCard(app, frmAvvio->ui()->imgApp01, frmClienti);
        QString seen;
        bool open = true;
        whenModalOpens([&](QWidget *w) {
            auto *d = qobject_cast<TCheckDialog *>(w);
            if (!d)
                return;
            QVERIFY(QTest::qWaitForWindowActive(d));
            // Typed into the dialog's own empty edit, so the dialog's input rules alone decide
            // what is kept.
            typeText(d->edit(), typed);
            seen = d->edit()->text();
            // Enter moves to "Controlla", and Enter there checks.
            QTest::keyClick(d->edit(), Qt::Key_Return);
            // After the first Enter no check has run yet: the focus has only moved, and no message
            // exists.
            QCOMPARE(d->focusWidget(), d->btnControlla());
            QVERIFY(app.messages().entries.isEmpty());
            QTest::keyClick(d->btnControlla(), Qt::Key_Return);
            // Read before the handler returns, while the dialog object is still reachable.
            open = d->isVisible();
        });
        click(frmClienti->findChild<QToolButton *>(button));
        QCOMPARE(seen, shown);
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].text, message);
        QCOMPARE(open, staysOpen);
    }

    // A text the card hands over longer than the typing limit stays whole, and the user can
    // shorten it.
    void presetLongerThanTheLimit()
    {
        AppFixture app;
        openCard(app, frmAvvio->ui()->imgApp01, frmClienti);
        // Thirteen digits, two more than the partita IVA limit of 11, handed to the dialog by the
        // card.
        retype(frmClienti->ui()->txtCodFisc, QStringLiteral("0074311015700"));
        QString preset, shortened;
        whenModalOpens([&](QWidget *w) {
            auto *d = qobject_cast<TCheckDialog *>(w);
            if (!d)
                return;
            QVERIFY(QTest::qWaitForWindowActive(d));
            // The preset is shown whole, even though typing could never have produced it.
            preset = d->edit()->text();
            // The edit takes only digits and the moving keys; Right ends the selection.
            QTest::keyClick(d->edit(), Qt::Key_Right);
            // Two Backspaces bring the 13 digits down to 11.
            QTest::keyClick(d->edit(), Qt::Key_Backspace);
            QTest::keyClick(d->edit(), Qt::Key_Backspace);
            // Typing cannot make it longer again.
            QTest::keyClick(d->edit(), Qt::Key_1);
            shortened = d->edit()->text();
            click(d->btnControlla());
        });
        click(frmClienti->ui()->btnCodFisc);
        // The whole 13-digit preset reached the dialog without being cut.
        QCOMPARE(preset, QStringLiteral("0074311015700"));
        QCOMPARE(shortened, QStringLiteral("00743110157"));
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].text, kPivaOffice.arg("Milano 1"));
    }

    // The desk reads the whole instruction and sees the whole code it checks, even where the
    // designed faces would need more room than the dialog gives them.
    void wholeTextInView_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("code");
        QTest::newRow("codice fiscale") << "btnCodFisc"
                                        << "txtCodFisc"
                                        << "RSSMRA80C15F839O";
        QTest::newRow("partita IVA") << "btnPartitaIva"
                                     << "txtPartitaIva"
                                     << "00743110157";
        QTest::newRow("card") << "btnCarta"
                              << "txtCarta"
                              << "3530111333300000";
        QTest::newRow("IBAN") << "btnIban"
                              << "txtIban"
                              << "IT60X0542811101000000123456";
        QTest::newRow("nothing to check") << "btnIban"
                                          << "txtIban"
                                          << "";
    }
    void wholeTextInView()
    {
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QString, code);
        AppFixture app;
        openCard(app, frmAvvio->ui()->imgApp01, frmClienti);
        retype(frmClienti->findChild<QLineEdit *>(field), code);
        bool seen = false;
        whenModalOpens([&](QWidget *w) {
            auto *d = qobject_cast<TCheckDialog *>(w);
            if (!d)
                return;
            seen = true;
            const QLabel *title = d->lblTitolo();
            // The instruction label's text must fit within the label's width, measured in the
            // label's own font.
            QVERIFY(QFontMetrics(title->font()).horizontalAdvance(title->text()) <= title->width());
            QLineEdit *edit = d->edit();
            QCOMPARE(edit->text(), code);
            // With the cursor after the last character, as the dialog opens, the first one is
            // still at the left edge: nothing has scrolled out of view.
            edit->setCursorPosition(int(code.size()));
            QCOMPARE(edit->cursorPositionAt(QPoint(4, edit->height() / 2)), 0);
            // The eight pixels allow for the edit's inner margins and frame.
            QVERIFY(QFontMetrics(edit->font()).horizontalAdvance(code) < edit->width() - 8);
            // With no code the font stays at the designed 20 points. With a code it may be
            // smaller, but the next check keeps it at 10 points or more.
            if (code.isEmpty())
                QCOMPARE(edit->font().pointSize(), 20);
            QVERIFY(edit->font().pointSizeF() >= 10);
            click(d->btnChiudi());
        });
        click(frmClienti->findChild<QToolButton *>(button));
        QVERIFY(seen);
    }

    // The four dialogs: caption, size, instruction, buttons; "Chiudi" closes without a word.
    void dialogs_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("instruction");
        QTest::addColumn<QString>("editName");
        QTest::newRow("codice fiscale")
            << "btnCodFisc" << kCfCaption << QSize(478, 254)
            << "Immettere il codice fiscale e premere il pulsante di controllo."
            << "txtCodFisc";
        QTest::newRow("partita IVA")
            << "btnPartitaIva" << kPivaCaption << QSize(480, 254)
            << "Immettere il numero di partita IVA e premere il pulsante di controllo."
            << "txtPartitaIva";
        // The card dialog's edit is named txtNumero, not txtCarta like the card's field.
        QTest::newRow("card")
            << "btnCarta" << kCardCaption << QSize(519, 254)
            << "Immettere il numero di carta di credito e premere il pulsante di controllo."
            << "txtNumero";
        // The IBAN dialog is wider and taller than the other three so the 27-character code fits.
        QTest::newRow("IBAN") << "btnIban" << kIbanCaption << QSize(608, 270)
                              << "Immettere l'IBAN e premere il pulsante di controllo."
                              << "txtIban";
    }
    void dialogs()
    {
        QFETCH(QString, button);
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        QFETCH(QString, instruction);
        QFETCH(QString, editName);
        AppFixture app;
        openCard(app, frmAvvio->ui()->imgApp01, frmClienti);
        bool checked = false, closed = false;
        whenModalOpens([&](QWidget *w) {
            auto *d = qobject_cast<TCheckDialog *>(w);
            if (!d)
                return;
            // The dialog's parent is the customer card.
            QCOMPARE(d->parentWidget(), static_cast<QWidget *>(frmClienti));
            QCOMPARE(d->windowTitle(), caption);
            QCOMPARE(d->size(), size);
            QCOMPARE(d->lblTitolo()->text(), instruction);
            QCOMPARE(d->edit()->objectName(), editName);
            // The edit must carry an accessible name so screen readers can announce it.
            QVERIFY(!d->edit()->accessibleName().isEmpty());
            QCOMPARE(d->edit()->font().family(), QStringLiteral("Courier New"));
            QCOMPARE(d->edit()->font().pointSize(), 20);
            QVERIFY(d->edit()->font().bold());
            QCOMPARE(d->btnControlla()->text(), QStringLiteral("Controlla"));
            QCOMPARE(d->btnChiudi()->text(), QStringLiteral("Chiudi"));
            checked = true;
            click(d->btnChiudi());
            // Chiudi hides the dialog, and the test then checks that no message was recorded.
            closed = !d->isVisible();
        });
        click(frmClienti->findChild<QToolButton *>(button));
        QVERIFY(checked);
        QVERIFY(closed);
        QVERIFY(app.messages().entries.isEmpty());
    }
};

// QTEST_MAIN builds the application and runs each test slot once per data row.
QTEST_MAIN(TestCheckDialogs)
#include "tst_checkdialogs.moc"
