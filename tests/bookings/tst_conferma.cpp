/*
 * Checks what the booking card produces on a fixed clock: the printed or previewed booking sheet,
 * the link opened to send a confirmation to the customer's mobile, and the mailto link. The
 * fixture's prints() and shell() lists hold the documents and URLs the card produced, and
 * messages() holds what it showed. Every case reads those after one click. openYear2024 fixes the
 * clock and opens an empty card through the launcher before each case.
 */
#include "support/AppFixture.h"
#include "support/PdfTools.h"

#include "app/Avvio.h"
#include "bookings/Prenotazioni.h"
#include "common/Globals.h"
#include "core/env/Environment.h"
#include "core/report/Renderer.h"
#include "ui_Avvio.h"
#include "ui_Prenotazioni.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Shown when the mobile edit is empty or blank. This check comes before the customer check.
const QString kNoMobile = QStringLiteral(
    "Attenzione: per inviare la conferma di prenotazione al cliente tramite WhatsApp è "
    "necessario indicare il suo numero di cellulare.");
// Shown when a mobile is given but the customer name is empty or blank.
const QString kNoCustomer = QStringLiteral(
    "Attenzione: per inviare la conferma di prenotazione è necessario indicare il nome del "
    "cliente.");

Ui::TfrmPrenotazioni *ui()
{
    return frmPrenotazioni->ui();
}

void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton);
}

// Opens the booking card on the year 2024, a new empty card.
void openYear2024(AppFixture &app)
{
    // The clock is fixed before the card opens, so the print stamp asserted in emptyBookingSheet
    // is known in advance.
    env::FixClock(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    openFromLauncher(app, frmAvvio->ui()->imgApp07, frmPrenotazioni);
    QLineEdit *anno = ui()->txtAnno;
    // Selecting all first makes the typed year replace whatever the edit held instead of adding to
    // it.
    anno->selectAll();
    anno->setFocus();
    typeText(anno, QStringLiteral("2024"));
    click(ui()->btnApri);
}

// The raw query split as the receiving page splits it, then percent-decoded as UTF-8.
QMap<QString, QString> queryOf(const QUrl &url)
{
    QMap<QString, QString> fields;
    const QByteArray raw = url.toEncoded();
    // Takes everything after the first '?' and splits it on '&' alone. A pair without '=' gives eq
    // of -1, so left(-1) yields the whole pair as the key and mid(0) the whole pair as the value.
    for (const QByteArray &pair : raw.mid(raw.indexOf('?') + 1).split('&')) {
        const qsizetype eq = pair.indexOf('=');
        fields.insert(QString::fromLatin1(pair.left(eq)),
                      QUrl::fromPercentEncoding(pair.mid(eq + 1)));
    }
    return fields;
}

} // namespace

class TestConferma : public QObject {
    Q_OBJECT
private slots:
    void emptyBookingSheet_data();
    void emptyBookingSheet();
    void sheetPrintFailure();
    void confirmationReachesTheServiceUnchanged();
    void confirmationWarnings_data();
    void confirmationWarnings();
    void email_data();
    void email();
};

void TestConferma::emptyBookingSheet_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("preview") << "cmdAnteprima";
    QTest::newRow("print") << "cmdStampa";
}

// The sheet of an empty card has the title, the year with a zero time in the date fields, and an
// empty seat count. Its PDF text is then checked for the privacy block, the signature line and the
// print stamp of the fixed clock.
void TestConferma::emptyBookingSheet()
{
    QFETCH(QString, button);
    AppFixture app;
    openYear2024(app);
    click(frmPrenotazioni->findChild<QToolButton *>(button));
    // Print and preview land in different lists of the fixture.
    const auto &docs =
        button == QLatin1String("cmdStampa") ? app.prints().printed : app.prints().previewed;
    QCOMPARE(docs.size(), 1);
    const report::Document &doc = docs.first();
    QCOMPARE(doc.find(QStringLiteral("txtTitolo"))->text,
             QStringLiteral("SCHEDA PRENOTAZIONE VEICOLO"));
    QCOMPARE(doc.find(QStringLiteral("txtCampo01"))->text, QStringLiteral("  2024  -  Ora: 00:00"));
    QCOMPARE(doc.find(QStringLiteral("txtCampo03"))->text, QStringLiteral("  -  Posti: "));
    QCOMPARE(doc.find(QStringLiteral("txtCampo14"))->text, QStringLiteral("  2024  -  Ora: 00:00"));
    QVERIFY(app.messages().entries.isEmpty());

    // On paper: the privacy text whole, the signature line's words, the footer.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scheda.pdf"));
    // Saving to PDF and extracting its text checks what actually reaches the page. simplified()
    // folds the layout's line breaks into single spaces, so phrases split across lines still
    // match.
    report::SavePdf(doc, path);
    const QString text = pdftools::text(path).simplified();
    QVERIFY(text.contains(QStringLiteral("TRATTAMENTO DEI DATI PERSONALI")));
    QVERIFY(text.contains(QStringLiteral("Ai sensi del Regolamento UE 2016/679")));
    QVERIFY(text.contains(QStringLiteral("la cancellazione dei dati che lo riguardano.")));
    QVERIFY(text.contains(QStringLiteral("Firma del Cliente per accettazione.")));
    QVERIFY(text.contains(QStringLiteral("Stampa eseguita in data 05/03/2024 alle ore 14:07:09")));
}

void TestConferma::sheetPrintFailure()
{
    AppFixture app;
    openYear2024(app);
    // With failPrint set, printing must show one warning and nothing else.
    app.prints().failPrint = true;
    click(ui()->cmdStampa);
    QCOMPARE(app.messages().entries.size(), 1);
    QCOMPARE(app.messages().entries[0].kind, MessageKind::Warning);
    QCOMPARE(app.messages().entries[0].text,
             QStringLiteral("Attenzione: la stampa non è andata a buon fine.\n\r\n\rSi consiglia "
                            "di controllare le impostazioni della stampante."));
}

void TestConferma::confirmationReachesTheServiceUnchanged()
{
    AppFixture app;
    openYear2024(app);
    // These fields hold characters that mean something in a URL (&, +, %, #, ?). The raw checks
    // prove each is encoded, and the decoded query proves each comes back unchanged.
    ui()->txtCliente->setText(QStringLiteral("Bianchi & Figli+Co 100%"));
    ui()->txtTelCel->setText(QStringLiteral("3331234567"));
    ui()->txtMarca->setText(QStringLiteral("Piaggio"));
    ui()->txtModello->setText(QStringLiteral("Beverly #2"));
    ui()->txtSedeRit->setText(QStringLiteral("Città?"));
    click(ui()->btnWhatsApp);

    QVERIFY(app.messages().entries.isEmpty());
    QCOMPARE(app.shell().targets.size(), 1);
    const QUrl url = app.shell().targets.first();
    const QByteArray raw = url.toEncoded();
    QVERIFY2(raw.startsWith("https://"), raw);
    // Only one '&' is allowed, the one between phone and text; an unencoded '&' from the name
    // would add another.
    QCOMPARE(raw.count('&'), 1);
    for (const char *bad : {" ", "+", "#", "\r", "\n"})
        QVERIFY2(!raw.contains(bad), bad);
    // The message's CRLF line breaks travel percent-encoded.
    QVERIFY(raw.contains("%0D%0A"));
    const auto query = queryOf(url);
    QCOMPARE(query.value(QStringLiteral("phone")), QStringLiteral("3331234567"));
    const QString text = query.value(QStringLiteral("text"));
    QVERIFY(text.startsWith(QStringLiteral("Gentile Cliente,\r\n\r\nla presente è per confermare "
                                           "la prenotazione effettuata a nome di Bianchi & "
                                           "Figli+Co 100% relativa al noleggio del seguente "
                                           "veicolo:\r\n\r\n")));
    QVERIFY(text.contains(QStringLiteral("   \u2022 Marca e modello: Piaggio Beverly #2\r\n")));
    QVERIFY(text.contains(QStringLiteral("   \u2022 Colore: \r\n   \u2022 Posti:")));
    QVERIFY(text.contains(QStringLiteral(" 2024 alle ore 00:00 presso la sede di Città? mentre")));
    QVERIFY(text.endsWith(QStringLiteral("cordiali saluti.")));
}

void TestConferma::confirmationWarnings_data()
{
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("focus");
    // Blank-only fields count as empty. With both missing the mobile warning comes first, and
    // focus goes to the edit that needs filling.
    QTest::newRow("both empty: the mobile first") << ""
                                                  << "" << kNoMobile << "txtTelCel";
    QTest::newRow("customer but no mobile") << "  "
                                            << "Rossi" << kNoMobile << "txtTelCel";
    QTest::newRow("mobile but no customer") << "333"
                                            << " " << kNoCustomer << "txtCliente";
}

void TestConferma::confirmationWarnings()
{
    QFETCH(QString, mobile);
    QFETCH(QString, customer);
    QFETCH(QString, warning);
    QFETCH(QString, focus);
    AppFixture app;
    openYear2024(app);
    ui()->txtTelCel->setText(mobile);
    ui()->txtCliente->setText(customer);
    click(ui()->btnWhatsApp);
    QCOMPARE(app.messages().entries.size(), 1);
    QCOMPARE(app.messages().entries[0].kind, MessageKind::Warning);
    QCOMPARE(app.messages().entries[0].text, warning);
    QVERIFY(app.shell().targets.isEmpty());
    // Reads the application's focus widget, so the warning must hand focus back to the named edit.
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
}

void TestConferma::email_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("recipient");
    // The address is trimmed of blanks. A '?' in it stays in the decoded path, so the URL carries
    // no query and no extra headers. An empty address gives a bare 'mailto:'.
    QTest::newRow("address") << " mario@esempio.it "
                             << "mario@esempio.it";
    QTest::newRow("no extra headers") << "a@b.it?cc=x@y.it"
                                      << "a@b.it?cc=x@y.it";
    QTest::newRow("empty: a bare mailto") << ""
                                          << "";
}

void TestConferma::email()
{
    QFETCH(QString, address);
    QFETCH(QString, recipient);
    AppFixture app;
    openYear2024(app);
    ui()->txtEmail->setText(address);
    click(ui()->cmdEmail);
    QCOMPARE(app.shell().targets.size(), 1);
    const QUrl url = app.shell().targets.first();
    QCOMPARE(url.scheme(), QStringLiteral("mailto"));
    QVERIFY(!url.hasQuery());
    QCOMPARE(url.path(QUrl::FullyDecoded), recipient);
    if (recipient.isEmpty())
        QCOMPARE(url.toEncoded(), QByteArray("mailto:"));
    QVERIFY(app.messages().entries.isEmpty());
}

QTEST_MAIN(TestConferma)
#include "tst_conferma.moc"
