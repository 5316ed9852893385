/*
 * Checks that the print button on the tariff card prints one sheet straight away, without a
 * preview, and that the sheet's fields match what the card shows, both in the document and in the
 * text extracted from its PDF. The data-driven case sets the class combo, the seats and the note,
 * clicks print, then reads the fixture's log of printed documents. The other case first refuses
 * the print prompt, then makes printing fail, and checks that only the failure raises a message.
 */
#include "support/AppFixture.h"
#include "support/PdfTools.h"

#include "app/Avvio.h"
#include "common/Globals.h"
#include "core/env/Environment.h"
#include "core/report/Renderer.h"
#include "tariffs/Tariffario.h"
#include "ui_Avvio.h"
#include "ui_Tariffario.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Dereferences the global frmTariffario, so it is called only after the window has been opened
// from the launcher.
Ui::TfrmTariffario *ui()
{
    return frmTariffario->ui();
}

} // namespace

class TestSchedaTariffa : public QObject {
    Q_OBJECT
private slots:
    void printsWhatTheCardShows_data();
    void printsWhatTheCardShows();
    void cancelAndFailure();
};

void TestSchedaTariffa::printsWhatTheCardShows_data()
{
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("posti");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("row8");
    // The note holds a bracketed word, so the comparison shows it reaches the sheet as typed; row
    // 8 joins class and seats with "  -  Posti: ", and with both empty only that separator is
    // left.
    QTest::newRow("class and seats, brackets literal") << "Euro 5"
                                                       << "2"
                                                       << "[Date] ok"
                                                       << "Euro 5  -  Posti: 2";
    QTest::newRow("both empty") << ""
                                << ""
                                << ""
                                << "  -  Posti: ";
}

void TestSchedaTariffa::printsWhatTheCardShows()
{
    QFETCH(QString, classe);
    QFETCH(QString, posti);
    QFETCH(QString, note);
    QFETCH(QString, row8);
    AppFixture app;
    // Pins the environment clock, so the run does not depend on the wall clock.
    env::FixClock(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    openFromLauncher(app, frmAvvio->ui()->imgApp05, frmTariffario);
    // For the empty row findText("") finds no item and returns -1, which clears the selection, so
    // currentText() is "" and the next check still holds.
    ui()->txtClasse->setCurrentIndex(ui()->txtClasse->findText(classe));
    QCOMPARE(ui()->txtClasse->currentText(), classe);
    ui()->txtPosti->setText(posti);
    ui()->txtNote->setText(note);
    QTest::mouseClick(ui()->cmdStampa, Qt::LeftButton);

    // Exactly one document printed and none previewed: the sheet went straight to print.
    QCOMPARE(app.prints().printed.size(), 1);
    const report::Document &doc = app.prints().printed.first();
    QCOMPARE(doc.find(QStringLiteral("txtTitolo"))->text,
             QStringLiteral("SCHEDA TARIFFA NOLEGGIO VEICOLO"));
    QCOMPARE(doc.find(QStringLiteral("txtCampo08"))->text, row8);
    QCOMPARE(doc.find(QStringLiteral("txtCampo20"))->text, note);
    QVERIFY(app.messages().entries.isEmpty());
    QVERIFY(app.prints().previewed.isEmpty());

    QTemporaryDir dir;
    report::SavePdf(doc, dir.filePath(QStringLiteral("t.pdf")));
    // The PDF's text extraction folds runs of blanks.
    const QString text =
        pdftools::text(dir.filePath(QStringLiteral("t.pdf")), 0, true).simplified();
    // With blanks folded, "Euro 5  -  Posti: 2" becomes "Euro 5 - Posti: 2", and the empty row
    // looks for "Classe Euro: - Posti:"; the extracted text is the failure message.
    QVERIFY2(text.contains(QStringLiteral("Classe Euro: ") + row8.simplified()), qPrintable(text));
    // An empty note is skipped, because contains("") holds for any text and would prove nothing.
    if (!note.isEmpty())
        QVERIFY(text.contains(note));
}

void TestSchedaTariffa::cancelAndFailure()
{
    AppFixture app;
    openFromLauncher(app, frmAvvio->ui()->imgApp05, frmTariffario);
    // Queues one refusal for the next print prompt, so the click prints nothing and shows no
    // message.
    app.prints().answers = {false};
    QTest::mouseClick(ui()->cmdStampa, Qt::LeftButton);
    QVERIFY(app.prints().printed.isEmpty());
    QVERIFY(app.messages().entries.isEmpty());
    // With printing set to fail, the click must show exactly one message with the text below, and
    // the card must stay open.
    app.prints().failPrint = true;
    QTest::mouseClick(ui()->cmdStampa, Qt::LeftButton);
    QCOMPARE(app.messages().entries.size(), 1);
    QCOMPARE(app.messages().entries[0].text,
             QStringLiteral("Attenzione: la stampa non è andata a buon fine.\n\r\n\rSi consiglia "
                            "di controllare le impostazioni della stampante."));
    QVERIFY(frmTariffario->isVisible());
}

QTEST_MAIN(TestSchedaTariffa)
#include "tst_scheda_tariffa.moc"
