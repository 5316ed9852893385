/*
 * Drives the contract window's print actions as a user would, then checks what reached the
 * printer. openContract fixes the clock, logs in and opens the motorbike or scooter contract
 * window through the start window and the contracts menu. runDialog clicks one of that window's
 * buttons and, in the modal window that opens, presses another. The fixture's print recorder
 * (app.prints()) supplies the print dialog's answers, failure switches, copies and an output file,
 * and records every printed or previewed report document. The message recorder (app.messages())
 * holds the messages shown, and the tests compare named items of the recorded documents, the
 * messages and the PDF files against expected text.
 */
#include "support/AppFixture.h"
#include "support/FullDisk.h"
#include "support/PdfTools.h"

#include "app/Avvio.h"
#include "app/WindowSet.h"
#include "common/Globals.h"
#include "common/services/Printing.h"
#include "contracts/Contratti_DID.h"
#include "contracts/MenuContrattiDID.h"
#include "contracts/Privacy.h"
#include "contracts/StampaContratti.h"
#include "core/env/Environment.h"
#include "core/pictures/Pictures.h"
#include "ui_Avvio.h"
#include "ui_Contratti_DID.h"
#include "ui_MenuContrattiDID.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Fixed moment for every test: the sheet's footer reads it back as 05/03/2025 at 14:07:09.
const QDateTime kNow(QDate(2025, 3, 5), QTime(14, 7, 9));

TfrmContratti_DID *openContract(AppFixture &app, bool scooter)
{
    // The clock is fixed before login, so everything the session stamps afterwards reads kNow.
    env::FixClock(kNow);
    app.login();
    // imgApp08 on the start window opens the contracts menu, and the menu's moto or scooter button
    // opens the matching contract window.
    QTest::mouseClick(frmAvvio->ui()->imgApp08, Qt::LeftButton);
    auto *menu = frmMenuContrattiDID->ui();
    QTest::mouseClick(scooter ? menu->btnContrattiScooter : menu->btnContrattiMoto, Qt::LeftButton);
    // Picks the global window of the variant that was clicked; both are handled through the shared
    // TfrmContratti_DID type.
    TfrmContratti_DID *w = scooter ? static_cast<TfrmContratti_DID *>(frmContratti_DID_Scooter)
                                   : static_cast<TfrmContratti_DID *>(frmContratti_DID_Moto);
    // Only warns, so a window that is slow to activate still lets the test run on and fail at its
    // own comparisons.
    if (!QTest::qWaitForWindowActive(w))
        qWarning("contract window not active");
    return w;
}

// Puts a text on the contract window as the desk or a picker would leave it, unsaved.
void show(QWidget *window, const QString &control, const QString &text)
{
    // Looks the control up by object name, as a line edit first and then as a combo box, whose
    // edit text takes the value; any other name fails the test.
    if (auto *edit = window->findChild<QLineEdit *>(control))
        edit->setText(text);
    else if (auto *combo = window->findChild<QComboBox *>(control))
        combo->setEditText(text);
    else
        QFAIL(qPrintable(QStringLiteral("no control ") + control));
}

QString memo(const report::Document &doc, const QString &name)
{
    const report::Item *item = doc.find(name);
    return item ? item->text : QStringLiteral("<none>");
}

// What runDialog saw of the modal window: its caption, size and parent at opening, and whether it
// was hidden right after the press.
struct Run {
    QString caption;
    QSize size;
    bool closedItself = false;
    QWidget *owner = nullptr;
};

// Clicks the contract window's button, then in the window that opens presses `press`.
Run runDialog(QAbstractButton *opener, const QString &press)
{
    // The handler is registered before the opener is clicked, so it is already in place when the
    // modal window appears.
    Run run;
    whenModalOpens([&](QWidget *w) {
        run.caption = w->windowTitle();
        run.size = w->size();
        run.owner = w->parentWidget();
        auto *button = w->findChild<QPushButton *>(press);
        QVERIFY2(button, qPrintable(press));
        QTest::mouseClick(button, Qt::LeftButton);
        // Read at once after the press, so it shows whether that button itself closed the window.
        run.closedItself = !w->isVisible();
    });
    QTest::mouseClick(opener, Qt::LeftButton);
    return run;
}

} // namespace

// Each slot builds its own AppFixture, so no printed document, message or file carries over from
// one test to the next.
class TestStampaContratti : public QObject {
    Q_OBJECT
private slots:
    void windowsOfTheWindowSet();
    void endings_data();
    void endings();
    void frontPrintsWhatTheWindowShows();
    void logoFromFileOrDefault();
    void sheetPrintsTheReturnCheck();
    void sheetDrawsTheVariantsTwoSides_data();
    void sheetDrawsTheVariantsTwoSides();
    void noticePresetAndCorrected();
    void noticeTyping();
    void noticeFailureAndClose();
    void printsToAFile_data();
    void printsToAFile();
};

// Checks that all five print windows exist once the fixture is built, that the privacy notice
// starts hidden, the button positions, and that neither Stampa button is the default button, so
// Return alone never prints.
void TestStampaContratti::windowsOfTheWindowSet()
{
    AppFixture app;
    QVERIFY(frmStampa_Scheda_Danni_Moto && frmStampa_Contratti_DID_Moto && frmPrivacy &&
            frmStampa_Contratti_DID_Scooter && frmStampa_Scheda_Danni_Scooter);
    QVERIFY(!frmPrivacy->isVisible());
    // The sheet's Stampa stands left of Annulla, the contract print's Anteprima left of Chiudi.
    auto *sheet = frmStampa_Scheda_Danni_Scooter;
    QCOMPARE(sheet->btnStampa()->geometry(), QRect(18, 250, 130, 30));
    QCOMPARE(sheet->btnAnnulla()->geometry(), QRect(216, 250, 130, 30));
    auto *front = frmStampa_Contratti_DID_Scooter;
    QCOMPARE(front->btnAnteprima()->geometry(), QRect(21, 362, 130, 30));
    QCOMPARE(front->btnAnnulla()->geometry(), QRect(213, 362, 130, 30));
    QVERIFY(!front->btnStampa()->isDefault() && !sheet->btnStampa()->isDefault());
}

// Each row names the variant, the contract-window button that opens the print window, the button
// pressed there, the answer queued for the print dialog and whether printing and preview fail. An
// empty printed, previewed or message cell means nothing of that kind is expected. For example
// "front failing" queues true and sets fail, so nothing is recorded and one DocumentPrintFailed
// message is expected.
void TestStampaContratti::endings_data()
{
    QTest::addColumn<bool>("scooter");
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("answer"); // the print dialog: print or cancel
    QTest::addColumn<bool>("fail");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("printed"); // document name printed, or empty
    QTest::addColumn<QString>("previewed");
    QTest::addColumn<QString>("message");

    const QString front = QStringLiteral("Contratto DID Moto");
    // Captions begin with a space and are compared exactly, that space included.
    const QString motoCaption = QStringLiteral(" Stampa Contratto D.I.D. Moto");
    const QString sheetCaption = QStringLiteral(" Stampa scheda verifica stato veicolo");
    QTest::newRow("front printed") << false << "cmdStampa"
                                   << "btnStampa" << true << false << motoCaption << front << ""
                                   << "";
    QTest::newRow("front cancelled") << false << "cmdStampa"
                                     << "btnStampa" << false << false << motoCaption << ""
                                     << ""
                                     << "";
    QTest::newRow("front failing") << false << "cmdStampa"
                                   << "btnStampa" << true << true << motoCaption << ""
                                   << "" << printing::DocumentPrintFailed();
    QTest::newRow("preview") << false << "cmdStampa"
                             << "btnAnteprima" << true << false << motoCaption << "" << front << "";
    QTest::newRow("preview failing") << false << "cmdStampa"
                                     << "btnAnteprima" << true << true << motoCaption << ""
                                     << "" << printing::DocumentPreviewFailed();
    QTest::newRow("conditions") << false << "cmdStampa"
                                << "btnCondizioni" << true << false << motoCaption
                                << "Condizioni contrattuali"
                                << ""
                                << "";
    // The conditions page reports PrintFailed on failure, not DocumentPrintFailed like the front
    // page and the sheet.
    QTest::newRow("conditions failing") << false << "cmdStampa"
                                        << "btnCondizioni" << true << true << motoCaption << ""
                                        << "" << printing::PrintFailed();
    QTest::newRow("print window closed") << false << "cmdStampa"
                                         << "btnAnnulla" << true << false << motoCaption << ""
                                         << ""
                                         << "";
    QTest::newRow("scooter front")
        << true << "cmdStampa"
        << "btnStampa" << true << false << " Stampa Contratto D.I.D. Scooter"
        << "Contratto DID Scooter"
        << ""
        << "";
    QTest::newRow("sheet printed")
        << false << "cmdStatoVeicolo"
        << "btnSchedaVerifica" << true << false << sheetCaption << "Scheda Verifica Stato Motociclo"
        << ""
        << "";
    // Cancelling the print dialog prints nothing and shows no message.
    QTest::newRow("sheet cancelled") << false << "cmdStatoVeicolo"
                                     << "btnSchedaVerifica" << false << false << sheetCaption << ""
                                     << ""
                                     << "";
    QTest::newRow("sheet failing") << false << "cmdStatoVeicolo"
                                   << "btnSchedaVerifica" << true << true << sheetCaption << ""
                                   << "" << printing::DocumentPrintFailed();
    QTest::newRow("sheet closed") << false << "cmdStatoVeicolo"
                                  << "btnAnnulla" << true << false << sheetCaption << ""
                                  << ""
                                  << "";
    QTest::newRow("scooter sheet")
        << true << "cmdStatoVeicolo"
        << "btnSchedaVerifica" << true << false << sheetCaption << "Scheda Verifica Stato Scooter"
        << ""
        << "";
}

void TestStampaContratti::endings()
{
    QFETCH(bool, scooter);
    QFETCH(QString, opener);
    QFETCH(QString, press);
    QFETCH(bool, answer);
    QFETCH(bool, fail);
    QFETCH(QString, caption);
    QFETCH(QString, printed);
    QFETCH(QString, previewed);
    QFETCH(QString, message);

    AppFixture app;
    TfrmContratti_DID *w = openContract(app, scooter);
    // The answer is queued only after the contract window is open, so nothing earlier consumes it.
    app.prints().answers << answer;
    // One flag drives both failure switches; the preview rows exercise failPreview and the print
    // rows failPrint.
    app.prints().failPrint = fail;
    app.prints().failPreview = fail;
    const Run run = runDialog(w->findChild<QAbstractButton *>(opener), press);

    QCOMPARE(run.caption, caption);
    // The print window must be owned by the contract window that opened it.
    QCOMPARE(run.owner, static_cast<QWidget *>(w));
    // Every row, whether it ends in printing, cancelling, failing or closing, expects the print
    // window to have closed itself.
    QVERIFY(run.closedItself);
    QCOMPARE(app.prints().printed.size(), printed.isEmpty() ? 0 : 1);
    if (!printed.isEmpty())
        QCOMPARE(app.prints().printed.first().name, printed);
    QCOMPARE(app.prints().previewed.size(), previewed.isEmpty() ? 0 : 1);
    if (!previewed.isEmpty())
        QCOMPARE(app.prints().previewed.first().name, previewed);
    QCOMPARE(app.messages().entries.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QCOMPARE(app.messages().entries.first().text, message);
}

// Values left unsaved on the window must still reach the front page. The customer is trimmed and
// follows "Cognome e nome:" and two spaces, the total gets "€ " before it, notes pass unchanged,
// and a 250-character accessories text is printed whole after its label.
void TestStampaContratti::frontPrintsWhatTheWindowShows()
{
    AppFixture app;
    TfrmContratti_DID *w = openContract(app, false);
    show(w, QStringLiteral("txtCliente"), QStringLiteral(" Rossi Mario "));
    show(w, QStringLiteral("txtTotale"), QStringLiteral("350,00"));
    show(w, QStringLiteral("txtTotGiorni"), QStringLiteral("4"));
    show(w, QStringLiteral("txtNote"), QStringLiteral("[da verificare]"));
    show(w, QStringLiteral("txtImpianti"), QString(250, u'X'));
    runDialog(w->ui()->cmdStampa, QStringLiteral("btnStampa"));

    QCOMPARE(app.prints().printed.size(), 1);
    const report::Document &doc = app.prints().printed.first();
    QCOMPARE(memo(doc, QStringLiteral("txtCliente")),
             QStringLiteral("Cognome e nome:  Rossi Mario"));
    QCOMPARE(memo(doc, QStringLiteral("txtTotale")), QStringLiteral("Imp. totale:  € 350,00"));
    QCOMPARE(memo(doc, QStringLiteral("txtTotGiorni")), QStringLiteral("Tot. giorni:  4"));
    QCOMPARE(memo(doc, QStringLiteral("txtNote")), QStringLiteral("[da verificare]"));
    QCOMPARE(memo(doc, QStringLiteral("txtImpianti")),
             QStringLiteral("Accessori forniti al Cliente:  ") + QString(250, u'X'));
    // Nothing was saved and nothing changed on the contract window.
    QVERIFY(!QFile::exists(app.file(QStringLiteral("Contratti_DID_Moto.pro"))));
    QCOMPARE(w->ui()->txtCliente->text(), QStringLiteral(" Rossi Mario "));
}

// Three prints on one contract window in sequence: with no Logo.bmp, with a damaged one, then with
// a valid red picture.
void TestStampaContratti::logoFromFileOrDefault()
{
    AppFixture app;
    TfrmContratti_DID *w = openContract(app, false);

    // The built-in logo, in its proportions and drawn finer than the window shows it, so it
    // prints sharp.
    const auto builtIn = [](const QImage &printed) {
        // Wider than the default logo's image, with width over height within 0.01 of 297/184,
        // about 1.614.
        return printed.width() > logo::DefaultLogo().image.width() &&
               qAbs(printed.width() / qreal(printed.height()) - 297.0 / 184) < 0.01;
    };

    // No Logo.bmp: the built-in logo, silently.
    runDialog(w->ui()->cmdStampa, QStringLiteral("btnStampa"));
    QCOMPARE(app.prints().printed.size(), 1);
    const QImage fallback = app.prints().printed.last().find(QStringLiteral("imgLogo"))->picture;
    QVERIFY(builtIn(fallback));
    QVERIFY(app.messages().entries.isEmpty());

    // A damaged Logo.bmp is no fault either.
    QFile damaged(app.file(QStringLiteral("Logo.bmp")));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    // Starts with the BMP signature "BM" but holds no picture, so the file is found yet cannot be
    // read.
    damaged.write("BM not a picture");
    damaged.close();
    // The damaged file is tried through the sheet, so both print windows are shown to fall back to
    // the built-in logo.
    runDialog(w->ui()->cmdStatoVeicolo, QStringLiteral("btnSchedaVerifica"));
    QCOMPARE(app.prints().printed.size(), 2);
    QVERIFY(builtIn(app.prints().printed.last().find(QStringLiteral("imgLogo"))->picture));
    QVERIFY(app.messages().entries.isEmpty());

    // The firm's own logo, read at the next opening.
    QImage red(200, 100, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(app.file(QStringLiteral("Logo.bmp")), "BMP"));
    runDialog(w->ui()->cmdStampa, QStringLiteral("btnStampa"));
    const QImage printed = app.prints().printed.last().find(QStringLiteral("imgLogo"))->picture;
    // Only the centre pixel is compared, so any scaling of the 200 by 100 picture still passes.
    QCOMPARE(QColor(printed.pixel(printed.width() / 2, printed.height() / 2)), QColor(Qt::red));
}

// The sheet's footer is built from the fixed clock as day/month/year and hours:minutes:seconds.
void TestStampaContratti::sheetPrintsTheReturnCheck()
{
    AppFixture app;
    TfrmContratti_DID *w = openContract(app, false);
    show(w, QStringLiteral("txtImpianti"), QStringLiteral("Casco x2"));
    show(w, QStringLiteral("txtConducente"), QStringLiteral("Patente"));
    runDialog(w->ui()->cmdStatoVeicolo, QStringLiteral("btnSchedaVerifica"));

    QCOMPARE(app.prints().printed.size(), 1);
    const report::Document &doc = app.prints().printed.first();
    QCOMPARE(memo(doc, QStringLiteral("txtCalce")),
             QStringLiteral("Stampa eseguita in data 05/03/2025 alle ore 14:07:09"));
    // On the sheet, the item named txtConducente carries the accessories text typed into
    // txtImpianti, not the window's txtConducente value "Patente".
    QCOMPARE(memo(doc, QStringLiteral("txtConducente")),
             QStringLiteral("Accessori forniti al Cliente:  Casco x2"));
    // The kilometre and defect fields are printed empty, to be filled in by hand.
    for (const char *empty : {"txtKmParte", "txtKmRientro", "txtDifetti"})
        QCOMPARE(memo(doc, QString::fromLatin1(empty)), QString());
}

void TestStampaContratti::sheetDrawsTheVariantsTwoSides_data()
{
    QTest::addColumn<bool>("scooter");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("left");
    QTest::newRow("motorbike") << false << ":/img/scheda_moto_destro.svg"
                               << ":/img/scheda_moto_sinistro.svg";
    QTest::newRow("scooter") << true << ":/img/scheda_scooter_destro.svg"
                             << ":/img/scheda_scooter_sinistro.svg";
}

// The desk marks each damage on the part it is on: the sheet carries the variant's own line
// drawings of its right and of its left side, under their headings.
void TestStampaContratti::sheetDrawsTheVariantsTwoSides()
{
    // The right and left drawings are compared byte for byte with the SVG resources, so any
    // re-encoding of a drawing fails the test.
    QFETCH(bool, scooter);
    QFETCH(QString, right);
    QFETCH(QString, left);
    AppFixture app;
    TfrmContratti_DID *w = openContract(app, scooter);
    runDialog(w->ui()->cmdStatoVeicolo, QStringLiteral("btnSchedaVerifica"));
    QCOMPARE(app.prints().printed.size(), 1);
    const report::Document &doc = app.prints().printed.first();
    // Memo3 and Memo4 are the headings over the right and left drawings.
    QCOMPARE(memo(doc, QStringLiteral("Memo3")), QStringLiteral("LATO DESTRO"));
    QCOMPARE(memo(doc, QStringLiteral("Memo4")), QStringLiteral("LATO SINISTRO"));
    for (const auto &[name, resource] : {std::pair{QStringLiteral("Picture1"), right},
                                         std::pair{QStringLiteral("Picture2"), left}}) {
        QFile file(resource);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(resource));
        const report::Item *drawing = doc.find(name);
        QVERIFY(drawing);
        QCOMPARE(drawing->drawing, file.readAll());
    }
}

// Fills the scooter contract window, opens the privacy notice through cmdPrivacy, records each
// field's preset text and the focused control, then types a new customer name and prints.
void TestStampaContratti::noticePresetAndCorrected()
{
    AppFixture app;
    TfrmContratti_DID *w = openContract(app, true);
    const QList<std::pair<const char *, const char *>> contract = {
        {"txtData", "05/03/2025"},      {"txtDitta", "Moto Srl"},
        {"txtNumContratto", "P.IVA 1"}, {"txtCliente", " Rossi Mario "},
        {"txtCodFisc", "RSSMRA80"},     {"txtDataNasc", "01/01/1980"},
        {"txtComuneNasc", "Napoli"},    {"txtProvNasc", "NA"},
        {"txtPrivacy", "Moto Srl"},     {"txtLuogo", "Roma"}};
    for (const auto &[control, text] : contract)
        show(w, QString::fromLatin1(control), QString::fromUtf8(text));

    QHash<QString, QString> preset;
    QString focused;
    // The handler reads the presets before it changes anything, so they reflect only what the
    // notice copied from the contract window.
    whenModalOpens([&](QWidget *dialog) {
        auto *notice = qobject_cast<TfrmPrivacy *>(dialog);
        QVERIFY(notice);
        for (const char *name :
             {"txtData", "txtDitta", "txtNumContratto", "txtCliente", "txtCodFisc", "txtDataNasc",
              "txtComuneNasc", "txtProvNasc", "txtPrivacy", "txtLuogoFirma", "txtDataFirma"})
            preset.insert(QString::fromLatin1(name),
                          notice->edit(QString::fromLatin1(name))->text());
        // Focus is read before the handler moves it to the customer field.
        if (QWidget *f = QApplication::focusWidget())
            focused = f->objectName();
        QLineEdit *customer = notice->edit(QStringLiteral("txtCliente"));
        // Selecting everything first makes the typed name replace the preset one instead of adding
        // to it.
        customer->selectAll();
        customer->setFocus();
        QTest::keyClicks(customer, QStringLiteral("Bianchi Anna"));
        QTest::mouseClick(notice->btnStampa(), Qt::LeftButton);
    });
    QTest::mouseClick(w->ui()->cmdPrivacy, Qt::LeftButton);

    // The customer's surrounding spaces are dropped, and the signing place comes from the
    // contract's txtLuogo.
    QCOMPARE(preset.value(QStringLiteral("txtCliente")), QStringLiteral("Rossi Mario"));
    QCOMPARE(preset.value(QStringLiteral("txtLuogoFirma")), QStringLiteral("Roma"));
    QCOMPARE(preset.value(QStringLiteral("txtDataFirma")), QStringLiteral("05/03/2025"));
    QCOMPARE(preset.value(QStringLiteral("txtData")), QStringLiteral("05/03/2025"));
    QCOMPARE(preset.value(QStringLiteral("txtProvNasc")), QStringLiteral("NA"));
    QCOMPARE(focused, QStringLiteral("btnStampa"));

    QCOMPARE(app.prints().printed.size(), 1);
    const report::Document &doc = app.prints().printed.first();
    QCOMPARE(doc.name, QStringLiteral("Informativa Privacy"));
    QCOMPARE(memo(doc, QStringLiteral("txtCliente")), QStringLiteral("Bianchi Anna"));
    // The printed date line joins the signing place and the date: "Roma, 05/03/2025."
    QCOMPARE(memo(doc, QStringLiteral("txtData")), QStringLiteral("Roma, 05/03/2025."));
    // The birthplace item is filled from the notice's txtComuneNasc field.
    QCOMPARE(memo(doc, QStringLiteral("txtLuogoNasc")), QStringLiteral("Napoli"));
    // Correcting the name on the notice leaves the contract window's own text untouched.
    QCOMPARE(w->ui()->txtCliente->text(), QStringLiteral(" Rossi Mario "));
}

// A notice opened on its own, not from a contract, so these rules hold for the notice's fields by
// themselves.
void TestStampaContratti::noticeTyping()
{
    AppFixture app;
    TfrmPrivacy notice;
    notice.show();
    QVERIFY(QTest::qWaitForWindowExposed(&notice));

    QLineEdit *taxCode = notice.edit(QStringLiteral("txtCodFisc"));
    QCOMPARE(taxCode->accessibleName(), QStringLiteral("Codice fiscale"));
    taxCode->setFocus();
    QTest::keyClicks(taxCode, QStringLiteral(" rssmra "));
    // Spaces are dropped and letters uppercased: " rssmra " becomes "RSSMRA".
    QCOMPARE(taxCode->text(), QStringLiteral("RSSMRA"));
    QLineEdit *province = notice.edit(QStringLiteral("txtProvNasc"));
    province->setFocus();
    QTest::keyClicks(province, QStringLiteral("rmx"));
    // The province takes at most two letters, uppercased: "rmx" becomes "RM".
    QCOMPARE(province->text(), QStringLiteral("RM"));
    QLineEdit *date = notice.edit(QStringLiteral("txtData"));
    date->setFocus();
    QTest::keyClicks(date, QStringLiteral("05/03/20255"));
    // The date stops at ten characters, so the extra fifth digit of the year is dropped.
    QCOMPARE(date->text(), QStringLiteral("05/03/2025"));

    QLineEdit *last = notice.edit(QStringLiteral("txtDataFirma"));
    last->setFocus();
    // Return moves to the next field; from the last one, txtDataFirma, it wraps round to txtData,
    // and from txtData it goes on to txtDitta.
    QTest::keyClick(last, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(date));
    QTest::keyClick(date, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(),
             static_cast<QWidget *>(notice.edit(QStringLiteral("txtDitta"))));
    notice.close();
}

// A failed print still closes the notice and shows PrintFailed once; then btnChiudi closes it
// without printing and adds no second message.
void TestStampaContratti::noticeFailureAndClose()
{
    AppFixture app;
    TfrmContratti_DID *w = openContract(app, false);
    app.prints().failPrint = true;
    Run run = runDialog(w->ui()->cmdPrivacy, QStringLiteral("btnStampa"));
    QVERIFY(run.closedItself);
    QCOMPARE(run.caption, QStringLiteral(" Informativa sulla Privacy"));
    QCOMPARE(app.messages().entries.size(), 1);
    QCOMPARE(app.messages().entries.first().text, printing::PrintFailed());

    // Switched off again so that the second opening can only close and cannot fail.
    app.prints().failPrint = false;
    run = runDialog(w->ui()->cmdPrivacy, QStringLiteral("btnChiudi"));
    QVERIFY(run.closedItself);
    QCOMPARE(app.prints().printed.size(), 0);
    QCOMPARE(app.messages().entries.size(), 1);
}

// The warning column repeats the failure messages of endings: PrintFailed for the conditions page
// and the privacy notice, DocumentPrintFailed for the rest.
void TestStampaContratti::printsToAFile_data()
{
    QTest::addColumn<bool>("scooter");
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("press");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("pageSize"); // pdfinfo's, in points: every page is portrait
    QTest::addColumn<QString>("title");    // the job's name, as a printer's queue shows it
    QTest::newRow("front page") << false << "cmdStampa"
                                << "btnStampa" << printing::DocumentPrintFailed() << "595"
                                << "Contratto DID Moto";
    QTest::newRow("scooter front page") << true << "cmdStampa"
                                        << "btnStampa" << printing::DocumentPrintFailed() << "595"
                                        << "Contratto DID Scooter";
    QTest::newRow("back page") << false << "cmdStampa"
                               << "btnCondizioni" << printing::PrintFailed() << "595"
                               << "Condizioni contrattuali";
    QTest::newRow("condition sheet")
        << false << "cmdStatoVeicolo"
        << "btnSchedaVerifica" << printing::DocumentPrintFailed() << "595"
        << "Scheda Verifica Stato Motociclo";
    QTest::newRow("scooter condition sheet")
        << true << "cmdStatoVeicolo"
        << "btnSchedaVerifica" << printing::DocumentPrintFailed() << "595"
        << "Scheda Verifica Stato Scooter";
    QTest::newRow("privacy notice") << false << "cmdPrivacy"
                                    << "btnStampa" << printing::PrintFailed() << "595"
                                    << "Informativa Privacy";
}

// Every contract page printed to a PDF file: the copies asked for, the job's name as the
// document's title, and on a full disk the window's print warning with the earlier file left
// whole.
void TestStampaContratti::printsToAFile()
{
    QFETCH(bool, scooter);
    QFETCH(QString, opener);
    QFETCH(QString, press);
    QFETCH(QString, warning);
    QFETCH(QString, pageSize);
    QFETCH(QString, title);
    AppFixture app;
    TfrmContratti_DID *w = openContract(app, scooter);
    auto *button = w->findChild<QAbstractButton *>(opener);

    // Printing goes to this PDF file, with two copies asked for.
    app.prints().printToFile = app.file(QStringLiteral("contratto.pdf"));
    app.prints().copies = 2;
    QVERIFY(runDialog(button, press).closedItself);
    QVERIFY(app.messages().entries.isEmpty());
    QCOMPARE(app.prints().printed.size(), 1);
    const int pages = app.prints().printed.first().pages.size();
    const auto info = pdftools::info(app.prints().printToFile);
    // Two copies double the PDF's pages: a one-page document gives "Pages" 2.
    QCOMPARE(info.value(QStringLiteral("Pages")), QString::number(2 * pages));
    QVERIFY2(info.value(QStringLiteral("Page size")).startsWith(pageSize),
             qPrintable(info.value(QStringLiteral("Page size"))));
    QCOMPARE(info.value(QStringLiteral("Title")), title);
    // The first page of the second copy matches page 1, so the copies follow each other whole
    // rather than page by page.
    QCOMPARE(pdftools::text(app.prints().printToFile, pages + 1),
             pdftools::text(app.prints().printToFile, 1));

    // Reprinting over the same file on a full disk must leave the earlier file whole and show one
    // warning-kind message carrying this print window's failure text.
    FullDiskFile pdf(app.file(QStringLiteral("contratto.pdf")));
    // One copy is enough here; only the write failure is under test.
    app.prints().copies = 1;
    pdf.write([&] { runDialog(button, press); });
    pdf.checkKept();
    QCOMPARE(app.messages().entries.size(), 1);
    QCOMPARE(app.messages().entries.first().kind, MessageKind::Warning);
    QCOMPARE(app.messages().entries.first().text, warning);
}

// Builds the application and runs every slot; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_MAIN(TestStampaContratti)
#include "tst_stampacontratti.moc"
