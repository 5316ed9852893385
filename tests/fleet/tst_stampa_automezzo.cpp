/*
 * Checks printing and previewing of a vehicle card from the fleet window. Each run clicks the
 * card's print or preview button, lets the modal document dialog open, presses one of its buttons,
 * and inspects what the fixture's print and message recorders caught. runDialog is the shared path
 * and records the dialog's caption, action text, size and centring while the dialog is open. The
 * big-photo test saves the printed document as PDF and renders it, checking the text and where a
 * 6000 x 4000 photo lands. The data-driven endings cover preview, the two kinds of cancelling, and
 * failing output with its warning.
 */
#include "support/AppFixture.h"
#include "support/PdfTools.h"

#include "app/Avvio.h"
#include "app/WindowSet.h"
#include "common/Globals.h"
#include "core/report/Renderer.h"
#include "fleet/AnteprimaAutomezzo.h"
#include "fleet/Autoparco.h"
#include "fleet/StampaAutomezzo.h"
#include "ui_Autoparco.h"
#include "ui_Avvio.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

Ui::TfrmAutoparco *ui()
{
    return frmAutoparco->ui();
}

void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton);
}

// Every caption the printed card must contain; each is checked on its own against the PDF text, so
// a failure names the missing one.
const QStringList kCaptions = {"TIPO VEICOLO",
                               "DESTINAZIONE ED USO",
                               "MARCA",
                               "MODELLO",
                               "TARGA",
                               "IMMATRICOLAZIONE",
                               "COLORE",
                               "TELAIO",
                               "CLASSE EURO",
                               "CHILOMETRI PERCORSI",
                               "DATA LETTURA",
                               "PNEUMATICI",
                               "ALIMENTAZIONE",
                               "CILINDRATA",
                               "kW",
                               "PORTATA MASSIMA",
                               "STATO VEICOLO",
                               "NUMERO POSTI",
                               "COMPAGNIA ASSICURATIVA",
                               "TEL. ASSICURATORE",
                               "IMPORTO POLIZZA",
                               "RESPONSABILE",
                               "TEL. RESPONSABILE",
                               "MECCANICO",
                               "TEL. MECCANICO",
                               "SCADENZA REVISIONE",
                               "SCADENZA TAGLIANDO",
                               "SCAD. ASSICURAZIONE",
                               "SCADENZA BOLLO",
                               "PROPRIETARIO",
                               "INCIDENTI SUBITI",
                               "NOTE"};

// What runDialog saw while the dialog was open; closedItself is read right after the press, so it
// tells whether that button alone closed the dialog.
struct Run {
    QString caption, action;
    QSize size;
    bool closedItself = false;
    bool centred = false;
};

// Clicks the card's button, then in the dialog that opens presses `press`.
Run runDialog(QWidget *cardButton, const char *press)
{
    Run run;
    // The handler is set before the click that opens the modal dialog and runs on it while it is
    // shown; a failed check inside returns from the handler only.
    whenModalOpens([&](QWidget *w) {
        auto *dialog = qobject_cast<TDocumentDialog *>(w);
        QVERIFY(dialog);
        QCOMPARE(dialog->parentWidget(), static_cast<QWidget *>(frmAutoparco));
        run.caption = dialog->windowTitle();
        run.action = dialog->btnStampa()->text();
        run.size = dialog->size();
        // Centred means within 2 pixels of the parent's centre, counted as x plus y distance: an
        // offset of (1, 1) passes, while (2, 1) fails.
        run.centred = (dialog->frameGeometry().center() - frmAutoparco->frameGeometry().center())
                          .manhattanLength() <= 2;
        // The button is found by its object name, so press must name a child of the dialog.
        click(dialog->findChild<QPushButton *>(QString::fromLatin1(press)));
        run.closedItself = !dialog->isVisible();
    });
    click(cardButton);
    return run;
}

} // namespace

class TestStampaAutomezzo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void dialogsOfTheWindowSet();
    void bigPhotoPrints();
    void endings_data();
    void endings();
    void noPhotoPrintsThePlaceholder();

private:
    QTemporaryDir m_dir;
    QString m_bigPhoto;
};

void TestStampaAutomezzo::initTestCase()
{
    // A 24-megapixel camera photo in one colour, so the page shows where it lands.
    QImage photo(6000, 4000, QImage::Format_RGB32);
    // A strong single red so the render check can tell photo pixels from paper and frame; quality
    // 90 keeps JPEG noise within the colour thresholds used below.
    photo.fill(QColor(200, 30, 30));
    m_bigPhoto = m_dir.filePath(QStringLiteral("grande.jpg"));
    QVERIFY(photo.save(m_bigPhoto, "JPG", 90));
}

void TestStampaAutomezzo::dialogsOfTheWindowSet()
{
    AppFixture app;
    // Both dialogs exist as globals once the fixture is set up, and the print dialog starts
    // hidden.
    QVERIFY(frmStampaAutomezzo && frmAnteprimaAutomezzo);
    QVERIFY(!frmStampaAutomezzo->isVisible());
    // One layout for the whole family: the action on the left, Annulla on the right.
    for (TDocumentDialog *d : {static_cast<TDocumentDialog *>(frmStampaAutomezzo),
                               static_cast<TDocumentDialog *>(frmAnteprimaAutomezzo)}) {
        QCOMPARE(d->btnStampa()->geometry(), QRect(18, 243, 137, 28));
        QCOMPARE(d->btnAnnulla()->geometry(), QRect(208, 243, 137, 28));
    }
}

void TestStampaAutomezzo::bigPhotoPrints()
{
    AppFixture app;
    // Opens the fleet window from the launcher; the queued file-dialog answer then makes the load
    // button pick the big photo.
    openFromLauncher(app, frmAvvio->ui()->imgApp02, frmAutoparco);
    app.files().openAnswers << m_bigPhoto;
    click(ui()->btnCaricaFoto);
    // The plate has blanks around it and the check only looks for the bare text; the notes hold a
    // bracketed word that must print literally.
    ui()->txtTarga->setText(QStringLiteral(" AB123CD "));
    ui()->txtNote->setText(QStringLiteral("[Date] come scritto"));

    const Run run = runDialog(ui()->cmdStampa, "btnStampa");
    QCOMPARE(run.caption, QStringLiteral(" Stampa documento"));
    QCOMPARE(run.action, QStringLiteral("Stampa"));
    QCOMPARE(run.size, QSize(364, 287));
    QVERIFY(run.centred);
    QVERIFY(run.closedItself);
    QVERIFY(app.messages().entries.isEmpty());
    // One print and no message: the big photo does not trigger the size warning.
    QCOMPARE(app.prints().printed.size(), 1);

    const report::Document &doc = app.prints().printed.first();
    const QString path = m_dir.filePath(QStringLiteral("veicolo.pdf"));
    report::SavePdf(doc, path);
    // The whole card, photo included, fits on one page.
    QCOMPARE(pdftools::info(path).value(QStringLiteral("Pages")), QStringLiteral("1"));
    const QString text = pdftools::text(path);
    QVERIFY(text.contains(QStringLiteral("SCHEDA VEICOLO")));
    QVERIFY(text.contains(QStringLiteral("AB123CD")));
    QVERIFY(text.contains(QStringLiteral("[Date] come scritto")));
    for (const QString &caption : kCaptions)
        QVERIFY2(text.contains(caption), qPrintable(caption));

    // The photo fills its frame's height and stays inside it: 188 x 87 mm at (11, 21) of the
    // paper, a 3:2 picture 130.5 mm wide, centred.
    const int dpi = 50;
    // Renders page 0 at 50 dpi; the at lambda turns millimetres into pixels, for example 105 mm /
    // 25.4 x 50 = 206.7, which becomes pixel 206.
    const QImage page = report::RenderPage(doc, 0, dpi);
    const auto at = [&](qreal xMm, qreal yMm) {
        return QColor(page.pixel(int(xMm / 25.4 * dpi), int(yMm / 25.4 * dpi)));
    };
    // The thresholds leave room for JPEG and scaling drift away from the fill colour 200, 30, 30.
    const auto isPhoto = [](const QColor &c) {
        return c.red() > 150 && c.green() < 80 && c.blue() < 80;
    };
    // Frame centre x is 11 + 188 / 2 = 105, and the photo spans 105 ± 65.25 mm (39.75 to 170.25
    // mm), so ±60 falls inside and 35 mm outside; 20 mm and 109 mm lie just beyond the frame's 21
    // to 108 mm.
    QVERIFY(isPhoto(at(105, 64)));
    QVERIFY(isPhoto(at(105 - 60, 64)));
    QVERIFY(isPhoto(at(105 + 60, 64)));
    QVERIFY(!isPhoto(at(105 - 70, 64)));
    QVERIFY(!isPhoto(at(105, 21 - 1)));
    QVERIFY(!isPhoto(at(105, 108 + 1)));
}

void TestStampaAutomezzo::endings_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("fail");
    QTest::addColumn<int>("printed");
    QTest::addColumn<int>("previewed");
    QTest::addColumn<QString>("warning");
    // The two warnings differ only in naming print or preview; the fixture must record the text
    // exactly, line breaks included.
    const QString a =
        QStringLiteral("Attenzione: la stampa del documento non è andata a buon "
                       "fine.\n\r\n\rSi consiglia di ridurre le dimensioni della foto.");
    const QString b = QStringLiteral(
        "Attenzione: la visualizzazione dell'anteprima di stampa del documento non è andata a "
        "buon fine.\n\r\n\rSi consiglia di ridurre le dimensioni della foto.");
    // answer is the print dialog's reply, fail makes both print and preview fail, and printed and
    // previewed count what reached the recorder.
    QTest::newRow("preview") << "cmdAnteprima"
                             << "btnStampa" << true << false << 0 << 1 << "";
    // A No from the print dialog, like Annulla in the document dialog, ends with nothing printed
    // and no message.
    QTest::newRow("print dialog cancelled") << "cmdStampa"
                                            << "btnStampa" << false << false << 0 << 0 << "";
    QTest::newRow("dialog cancelled") << "cmdStampa"
                                      << "btnAnnulla" << true << false << 0 << 0 << "";
    // A failed output records nothing and shows exactly one warning naming the operation.
    QTest::newRow("print fails: warning A") << "cmdStampa"
                                            << "btnStampa" << true << true << 0 << 0 << a;
    QTest::newRow("preview fails: warning B") << "cmdAnteprima"
                                              << "btnStampa" << true << true << 0 << 0 << b;
}

void TestStampaAutomezzo::endings()
{
    QFETCH(QString, button);
    QFETCH(QString, press);
    QFETCH(bool, answer);
    QFETCH(bool, fail);
    QFETCH(int, printed);
    QFETCH(int, previewed);
    QFETCH(QString, warning);
    AppFixture app;
    openFromLauncher(app, frmAvvio->ui()->imgApp02, frmAutoparco);
    // One queued answer per run; both fail flags are set together, since each row exercises only
    // one of the two outputs.
    app.prints().answers = {answer};
    app.prints().failPrint = fail;
    app.prints().failPreview = fail;
    const Run run = runDialog(frmAutoparco->findChild<QWidget *>(button), qPrintable(press));
    if (button == QLatin1String("cmdAnteprima")) {
        QCOMPARE(run.caption, QStringLiteral(" Anteprima di stampa"));
        QCOMPARE(run.action, QStringLiteral("Mostra anteprima"));
    }
    // Every ending, including Annulla and failures, leaves the dialog closed by the button that
    // was pressed.
    QVERIFY(run.closedItself);
    QCOMPARE(app.prints().printed.size(), printed);
    QCOMPARE(app.prints().previewed.size(), previewed);
    if (warning.isEmpty()) {
        QVERIFY(app.messages().entries.isEmpty());
    } else {
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Warning);
        QCOMPARE(app.messages().entries[0].text, warning);
    }
}

void TestStampaAutomezzo::noPhotoPrintsThePlaceholder()
{
    AppFixture app;
    openFromLauncher(app, frmAvvio->ui()->imgApp02, frmAutoparco);
    runDialog(ui()->cmdStampa, "btnStampa");
    QCOMPARE(app.prints().printed.size(), 1);
    // Without a loaded photo the imgLogo item still carries a picture, and the untouched plate
    // prints as empty text.
    const report::Item *photo = app.prints().printed[0].find(QStringLiteral("imgLogo"));
    QVERIFY(photo && !photo->picture.isNull());
    QCOMPARE(app.prints().printed[0].find(QStringLiteral("txtTarga"))->text, QString());
}

QTEST_MAIN(TestStampaAutomezzo)
#include "tst_stampa_automezzo.moc"
