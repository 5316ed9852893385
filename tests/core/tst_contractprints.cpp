/*
 * Checks the printable contract documents, which are the front page, the vehicle condition sheet,
 * the privacy notice and the shared conditions back page, for the motorbike and scooter variants.
 * Each document is built from a lookup that returns a control's text by name, and the tests read
 * the texts and boxes of the items on the first page. Layout is checked in three ways: by
 * comparing item lists between variants, by rendering a wrapped item alone to find where its ink
 * really ends, and by saving PDFs and reading back their text and word boxes through the pdf
 * helpers.
 */
#include "core/contracts/ContractPrints.h"
#include "core/report/Renderer.h"
#include "support/PdfTools.h"

#include <QHash>
#include <QTemporaryDir>
#include <QTest>

// Lets whole documents pass through a QTest data column in wrappedTextsFitTheirFrames_data.
Q_DECLARE_METATYPE(report::Document)

using namespace contracts;
using report::Document;
using report::Item;
using report::ItemKind;

namespace {

using Texts = QHash<QString, QString>;

// The hash is captured by value, so the lookup outlives the caller's argument. A name missing from
// it yields an empty string, which is how the tests leave a control blank.
report::ControlText window(const Texts &texts)
{
    return [texts](const QString &name) { return texts.value(name); };
}

// A fixed print time lets the sheet's stamp line be compared exactly.
const QDateTime kNow(QDate(2025, 3, 5), QTime(14, 7, 9));

Document front(const Texts &texts, const Variant &variant = Moto())
{
    // Both images are null, so picture items are placed with no content.
    return ContractFront(variant, window(texts), QImage(), QImage());
}

Document sheet(const Texts &texts, const Variant &variant = Moto())
{
    // The image and both byte arrays are empty; only the time carries a value.
    return ConditionSheet(variant, window(texts), kNow, QImage(), QByteArray(), QByteArray());
}

QString textOf(const Document &doc, const QString &name)
{
    const Item *item = doc.find(name);
    return item ? item->text : QStringLiteral("<none>");
}

// The items of a page as "name|kind|text|box" lines, minus the names given.
QStringList describe(const Document &doc, const QStringList &skip)
{
    QStringList lines;
    // Only the first page is described; the kind is written as its number and the box as left,
    // top, width, height.
    for (const Item &item : doc.pages[0].items)
        if (!skip.contains(item.name))
            lines << QStringLiteral("%1|%2|%3|%4,%5,%6,%7")
                         .arg(item.name)
                         .arg(int(item.kind))
                         .arg(item.text)
                         .arg(item.box.left())
                         .arg(item.box.top())
                         .arg(item.box.width())
                         .arg(item.box.height());
    return lines;
}

// How far down the item's text really reaches when drawn, in millimetres of its page: the
// item is drawn alone in a box as tall as the page and the lowest inked row is found.
qreal inkBottom(const Document &doc, const Item &item)
{
    // Works on a copy so the document under test stays unchanged.
    Document alone = doc;
    Item tall = item;
    // Stretching the box down to the printable bottom lets overflowing text be drawn instead of
    // clipped, so the ink shows where the text truly ends.
    tall.box.setHeight(doc.printableSize().height() - item.box.top());
    alone.pages = {report::Page()};
    alone.pages[0].items = {tall};
    const int dpi = 150;
    const QImage image = report::RenderPage(alone, 0, dpi);
    // Scanning from the bottom row up, the first row with any pixel darker than mid grey is the
    // lowest ink. Row y lies y * MmPerInch / 150 from the sheet's top, and subtracting the margin
    // puts it in the same frame as the item boxes.
    for (int y = image.height() - 1; y >= 0; --y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return y * report::MmPerInch / dpi - doc.margin;
    // A page with no ink gives 0, which the caller reports as nothing drawn.
    return 0;
}

QString savePdf(const QTemporaryDir &dir, const Document &doc, const QString &name)
{
    const QString path = dir.filePath(name);
    report::SavePdf(doc, path);
    return path;
}

// Blanks compared loosely: pdftotext may join or split them.
QString squeezed(const QString &s)
{
    // simplified trims the ends and turns every run of whitespace into a single space.
    return s.simplified();
}

// Returns the first word whose text equals the given one, or null. The pointer points into the
// list, which must stay alive as long as the pointer is used.
const pdftools::Word *wordStarting(const QList<pdftools::Word> &words, const QString &text)
{
    for (const pdftools::Word &w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

} // namespace

class TestContractPrints : public QObject {
    Q_OBJECT

private slots:
    void frontFilling_data();
    void frontFilling();
    void frontLeavesOutReturnData();
    void frontMemosAreSingleLinesInsideTheirBoxes();
    void variantsDifferOnlyInTheirParticulars();
    void sheetFilling_data();
    void sheetFilling();
    void sheetVariantsDifferOnlyInTitleDrawingsAndName();
    void noticeFilling_data();
    void noticeFilling();
    void wrappedTextsFitTheirFrames_data();
    void wrappedTextsFitTheirFrames();
    void pdfFrontReadsAsPrinted();
    void pdfBackAndNotice();
};

void TestContractPrints::frontFilling_data()
{
    QTest::addColumn<Texts>("controls");
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("expected");

    // A labelled memo prints its label, two blanks, then the value.
    QTest::newRow("customer") << Texts{{"txtCliente", "Rossi Mario"}} << "txtCliente"
                              << "Cognome e nome:  Rossi Mario";
    // Leading and trailing blanks and tabs are trimmed.
    QTest::newRow("trimmed") << Texts{{"txtCliente", "  Rossi Mario \t"}} << "txtCliente"
                             << "Cognome e nome:  Rossi Mario";
    // Amounts get the euro sign after the label.
    QTest::newRow("total") << Texts{{"txtTotale", "350,00"}} << "txtTotale"
                           << "Imp. totale:  € 350,00";
    QTest::newRow("days") << Texts{{"txtTotGiorni", "4"}} << "txtTotGiorni"
                          << "Tot. giorni:  4";
    // Square brackets are printed as typed and are not treated as fields to fill.
    QTest::newRow("brackets") << Texts{{"txtNote", "[da verificare]"}} << "txtNote"
                              << "[da verificare]";
    QTest::newRow("not evaluated") << Texts{{"txtNote", "[x] = [Date]"}} << "txtNote"
                                   << "[x] = [Date]";
    // An empty amount still prints its label and the euro sign with its trailing blank.
    QTest::newRow("empty amount") << Texts{} << "txtImporto"
                                  << "Imp. unitario:  € ";
    QTest::newRow("empty deposit") << Texts{} << "txtCauzione"
                                   << "Cauzione:  € ";
    // This label ends with two blanks and no colon.
    QTest::newRow("empty label") << Texts{} << "txtDataNasc"
                                 << "Data nasc.  ";
    // A memo with no label prints nothing when its control is empty.
    QTest::newRow("empty value only") << Texts{} << "txtDitta"
                                      << "";
    QTest::newRow("documents") << Texts{{"txtConducente", "C.I."}} << "txtConducente"
                               << "Documenti consegnati al Cliente:  C.I.";
    QTest::newRow("accessories") << Texts{{"txtImpianti", "Casco"}} << "txtImpianti"
                                 << "Accessori forniti al Cliente:  Casco";
    QTest::newRow("date") << Texts{{"txtData", "05/03/2025"}} << "txtData"
                          << "Data stipula:  05/03/2025";
    // The payment and court memos carry only the value, trimmed.
    QTest::newRow("payment") << Texts{{"txtPagamento", " Contanti "}} << "txtPagamento"
                             << "Contanti";
    QTest::newRow("town") << Texts{{"txtComuneRes", "Forlì"}} << "txtComuneRes"
                          << "Città:  Forlì";
    QTest::newRow("court") << Texts{{"txtForo", "Roma"}} << "txtForo"
                           << "Roma";
    // The title comes from the variant, not from any control.
    QTest::newRow("title") << Texts{} << "txtTitolo"
                           << "CONTRATTO DI NOLEGGIO MOTOCICLO SENZA CONDUCENTE";
}

void TestContractPrints::frontFilling()
{
    QFETCH(Texts, controls);
    QFETCH(QString, memo);
    QFETCH(QString, expected);
    QCOMPARE(textOf(front(controls), memo), expected);
}

void TestContractPrints::frontLeavesOutReturnData()
{
    // Return-time values are fed in on purpose, and none of them may appear on the front.
    const Document doc = front({{"txtKmRientro", "12345"},
                                {"txtDifetti", "Graffio"},
                                {"chkDaSaldare", "1"},
                                {"txtAllegati", "foto.jpg"}});
    for (const Item &item : doc.pages[0].items) {
        QVERIFY2(!item.text.contains(QStringLiteral("12345")), qPrintable(item.name));
        QVERIFY2(!item.text.contains(QStringLiteral("Graffio")), qPrintable(item.name));
        QVERIFY2(!item.text.contains(QStringLiteral("foto.jpg")), qPrintable(item.name));
    }
    // The front reads 48 controls by name.
    QCOMPARE(ContractFrontFields().size(), 48);
    QCOMPARE(doc.name, QStringLiteral("Contratto DID Moto"));
    QCOMPARE(doc.orientation, QPageLayout::Portrait);
    QCOMPARE(doc.margin, 10.0);
    QVERIFY(doc.find(QStringLiteral("imgLogo")));
}

void TestContractPrints::frontMemosAreSingleLinesInsideTheirBoxes()
{
    Texts all;
    // 250 W characters are wider than any box, so this tests that no item grows or wraps with long
    // values.
    for (const QString &name : ContractFrontFields())
        all.insert(name, QString(250, u'W'));
    const Document doc = front(all);
    const QSizeF area = doc.printableSize();
    for (const Item &item : doc.pages[0].items) {
        // Allows 0.01 mm for rounding in the layout.
        QVERIFY2(item.box.right() <= area.width() + 0.01 &&
                     item.box.bottom() <= area.height() + 0.01,
                 qPrintable(item.name));
        // txtRaccomandazioni is the only memo allowed to wrap.
        if (item.kind == ItemKind::Memo && item.name != QStringLiteral("txtRaccomandazioni"))
            QVERIFY2(!item.wordWrap, qPrintable(item.name));
    }
    // The places the layout gives, unmoved by long values.
    const Item *customer = doc.find(QStringLiteral("txtCliente"));
    QCOMPARE(customer->box, QRectF(2, 69, 108, customer->box.height()));
    const Item *accessories = doc.find(QStringLiteral("txtImpianti"));
    QCOMPARE(accessories->box.left(), 2.0);
    QCOMPARE(accessories->box.top(), 139.5);
    // The right edge at 2 + 186.4 mm in the printable area is reused in the PDF test as 10 + 2 +
    // 186.4 on the sheet.
    QCOMPARE(accessories->box.width(), 186.4);
    QCOMPARE(doc.find(QStringLiteral("txtTariffa"))->box.top(), 154.0);
    // 239 mm in the printable area is 249 mm on the sheet once the 10 mm margin is added, which
    // pdfFrontReadsAsPrinted checks.
    QCOMPARE(doc.find(QStringLiteral("titFirmaCliente"))->box.topLeft(), QPointF(100, 239));
}

void TestContractPrints::variantsDifferOnlyInTheirParticulars()
{
    const Texts texts{{"txtCliente", "Rossi Mario"}};
    const Document moto = front(texts, Moto());
    const Document scooter = front(texts, Scooter());
    const QStringList particulars = {QStringLiteral("txtTitolo"), QStringLiteral("titPrivacy")};
    // Every other item, with its kind, text and box, must be the same in both variants.
    QCOMPARE(describe(moto, particulars), describe(scooter, particulars));
    QCOMPARE(textOf(scooter, QStringLiteral("txtTitolo")),
             QStringLiteral("CONTRATTO DI NOLEGGIO SCOOTER SENZA CONDUCENTE"));
    QVERIFY(textOf(scooter, QStringLiteral("titPrivacy")).contains(QStringLiteral("scooter")));
    QVERIFY(textOf(moto, QStringLiteral("titPrivacy")).contains(QStringLiteral("motociclo")));
    QCOMPARE(scooter.name, QStringLiteral("Contratto DID Scooter"));
    // The back page is one and the same for every contract.
    QCOMPARE(ContractConditions().name, QStringLiteral("Condizioni contrattuali"));
    QCOMPARE(ContractConditions().margin, 0.0);
}

void TestContractPrints::sheetFilling_data()
{
    QTest::addColumn<Texts>("controls");
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("expected");

    // The stamp writes kNow as day/month/year and 24-hour time with seconds.
    QTest::newRow("stamp") << Texts{} << "txtCalce"
                           << "Stampa eseguita in data 05/03/2025 alle ore 14:07:09";
    // On the sheet the txtConducente memo carries the accessories from txtImpianti, not the
    // documents given in txtConducente.
    QTest::newRow("accessories") << Texts{{"txtImpianti", "Casco x2"}, {"txtConducente", "C.I."}}
                                 << "txtConducente"
                                 << "Accessori forniti al Cliente:  Casco x2";
    // The kilometre and defect memos print only the value, and nothing when it is empty.
    QTest::newRow("km out empty") << Texts{} << "txtKmParte"
                                  << "";
    QTest::newRow("km back empty") << Texts{} << "txtKmRientro"
                                   << "";
    QTest::newRow("defects empty") << Texts{} << "txtDifetti"
                                   << "";
    QTest::newRow("defects") << Texts{{"txtDifetti", " Graffio "}} << "txtDifetti"
                             << "Graffio";
    QTest::newRow("km back") << Texts{{"txtKmRientro", "12.345"}} << "txtKmRientro"
                             << "12.345";
    QTest::newRow("customer") << Texts{{"txtCliente", "Rossi Mario"}} << "txtCliente"
                              << "Cognome e nome:  Rossi Mario";
    QTest::newRow("place") << Texts{{"txtLuogo", "Roma"}} << "txtLuogo"
                           << "Luogo:  Roma";
    // Memo2 is fixed text whatever the controls hold.
    QTest::newRow("legend") << Texts{} << "Memo2"
                            << "A=Ammaccato   B=Bruciato   D=Distaccato   F=Forato   "
                               "G=Graffiato   I=Imbrattato   M=Mancante   S=Spaccato   "
                               "T=Tagliato   U=Usurato";
    QTest::newRow("heading") << Texts{} << "titPagamento"
                             << "SCHEDA DI VERIFICA STATO VEICOLO";
}

void TestContractPrints::sheetFilling()
{
    QFETCH(Texts, controls);
    QFETCH(QString, memo);
    QFETCH(QString, expected);
    QCOMPARE(textOf(sheet(controls), memo), expected);
}

void TestContractPrints::sheetVariantsDifferOnlyInTitleDrawingsAndName()
{
    const Texts texts{{"txtCliente", "Rossi Mario"}, {"txtImpianti", "Casco"}};
    const Document moto = sheet(texts, Moto());
    const Document scooter = sheet(texts, Scooter());
    const QStringList particulars = {QStringLiteral("txtTitolo"), QStringLiteral("Picture1"),
                                     QStringLiteral("Picture2")};
    QCOMPARE(describe(moto, particulars), describe(scooter, particulars));
    QCOMPARE(moto.name, QStringLiteral("Scheda Verifica Stato Motociclo"));
    QCOMPARE(scooter.name, QStringLiteral("Scheda Verifica Stato Scooter"));
    QCOMPARE(moto.find(QStringLiteral("Picture1"))->box.size(), QSizeF(89, 55.0));
    QCOMPARE(scooter.find(QStringLiteral("Picture2"))->box.size(), QSizeF(89, 55.4));
    // The documents handed over and the return-only costs stay off the sheet.
    const Document withCosts = sheet({{"txtTotale", "350,00"}, {"txtNote", "nota"}});
    for (const Item &item : withCosts.pages[0].items)
        QVERIFY2(!item.text.contains(QStringLiteral("350,00")) &&
                     !item.text.contains(QStringLiteral("nota")),
                 qPrintable(item.name));
}

void TestContractPrints::noticeFilling_data()
{
    QTest::addColumn<Texts>("edits");
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("expected");

    // With both fields blank the line still keeps its comma and final period.
    QTest::newRow("place and date empty") << Texts{} << "txtData"
                                          << ", .";
    // The place is trimmed, joined to the date with ", ", and a period ends the line.
    QTest::newRow("place and date")
        << Texts{{"txtLuogoFirma", " Roma "}, {"txtDataFirma", "05/03/2025"}} << "txtData"
        << "Roma, 05/03/2025.";
    // The town of birth is read from txtComuneNasc but printed in txtLuogoNasc.
    QTest::newRow("town of birth") << Texts{{"txtComuneNasc", "Napoli"}} << "txtLuogoNasc"
                                   << "Napoli";
    // The contract date is read from txtData but printed in txtDataSti.
    QTest::newRow("contract date") << Texts{{"txtData", "01/02/2025"}} << "txtDataSti"
                                   << "01/02/2025";
    QTest::newRow("customer") << Texts{{"txtCliente", " Rossi Mario "}} << "txtCliente"
                              << "Rossi Mario";
    QTest::newRow("controller") << Texts{{"txtPrivacy", "Moto Srl"}} << "txtPrivacy"
                                << "Moto Srl";
    // PrivacyNotice takes no variant, so this sentence names the motorbike in every case.
    QTest::newRow("motorbike for every variant")
        << Texts{} << "Memo15"
        << "sottoscrittore del Contratto di noleggio motociclo senza conducente stipulato in "
           "data:";
    // The label, two blanks, then 39 underscores to sign on.
    QTest::newRow("signature") << Texts{} << "Memo3"
                               << "FIRMA CLIENTE:  " + QString(39, u'_');
}

void TestContractPrints::noticeFilling()
{
    QFETCH(Texts, edits);
    QFETCH(QString, memo);
    QFETCH(QString, expected);
    const Document doc = PrivacyNotice(window(edits));
    QCOMPARE(textOf(doc, memo), expected);
    QCOMPARE(doc.name, QStringLiteral("Informativa Privacy"));
    QCOMPARE(doc.margin, 0.0);
}

void TestContractPrints::wrappedTextsFitTheirFrames_data()
{
    QTest::addColumn<Document>("doc");
    QTest::addColumn<QString>("frame");

    // Each row carries the whole document and the name of one wrapped item in it.
    QTest::newRow("front clause") << front({}) << "txtRaccomandazioni";
    QTest::newRow("sheet clause") << sheet({}) << "txtRaccomandazioni";
    QTest::newRow("notice body") << PrivacyNotice(window({})) << "picPrivacy";
    const Document back = ContractConditions();
    // Every wrapped item of the back page gets its own row, named after the item.
    for (const Item &item : back.pages[0].items)
        if (item.wordWrap)
            QTest::newRow(qPrintable(QStringLiteral("back ") + item.name)) << back << item.name;
}

void TestContractPrints::wrappedTextsFitTheirFrames()
{
    QFETCH(Document, doc);
    QFETCH(QString, frame);
    const Item *item = doc.find(frame);
    QVERIFY(item);
    // inkBottom measures wrapped text; a single-line memo would not spread down the page.
    QVERIFY(item->wordWrap);
    const qreal bottom = inkBottom(doc, *item);
    // inkBottom gives 0 when nothing is inked, which is above any box top.
    QVERIFY2(bottom > item->box.top(), "nothing drawn");
    QVERIFY2(bottom <= item->box.bottom(),
             qPrintable(QStringLiteral("ink reaches %1, frame ends at %2")
                            .arg(bottom)
                            .arg(item->box.bottom())));
    // The back page stays within the frame the conditions were designed for.
    if (doc.margin == 0 && doc.name == QStringLiteral("Condizioni contrattuali"))
        QVERIFY(item->box.bottom() <= 10 + 267);
}

void TestContractPrints::pdfFrontReadsAsPrinted()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const Texts texts{{"txtCliente", "Rossi Mario"},
                      {"txtTotale", "350,00"},
                      {"txtTotGiorni", "4"},
                      {"txtNote", "[da verificare]"},
                      {"txtImpianti", QStringLiteral("Casco ").repeated(42)}};
    const QString path = savePdf(dir, front(texts), QStringLiteral("fronte.pdf"));
    // Spacing is squeezed so that label and value match whatever blanks pdftotext emits: "Imp.
    // totale:  € 350,00" matches with a single space.
    const QString text = squeezed(pdftools::text(path));
    for (const char *expected :
         {"CONTRATTO DI NOLEGGIO MOTOCICLO SENZA CONDUCENTE", "DATI LOCATORE", "FIRMA DEL CLIENTE",
          "Imp. totale: € 350,00", "Cognome e nome: Rossi Mario", "Tot. giorni: 4",
          "[da verificare]"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);

    const QList<pdftools::Word> words = pdftools::words(path);
    const pdftools::Word *title = wordStarting(words, QStringLiteral("CONTRATTO"));
    QVERIFY(title);
    // Word boxes are compared in the layout's millimetres, measured from the sheet's corner, so
    // layout positions have the margin added. The title's left edge must lie within 1 of 96.
    QVERIFY2(qAbs(title->box.left() - 96) <= 1, qPrintable(QString::number(title->box.left())));
    const pdftools::Word *signature = nullptr;
    // The last FIRMA right of 100 mm is kept. The customer signature title starts at 10 + 100 =
    // 110 mm.
    for (const pdftools::Word &w : words)
        if (w.text == QStringLiteral("FIRMA") && w.box.left() > 100)
            signature = &w;
    QVERIFY(signature);
    // The top of the memo is 249 mm from the sheet's top; the glyphs start a little lower.
    QVERIFY2(signature->box.top() >= 249 - 0.5 && signature->box.top() <= 249 + 3,
             qPrintable(QString::number(signature->box.top())));
    // The accessories line stays one line and stops at its memo's right edge (10 + 2 + 186.4).
    int cascos = 0;
    for (const pdftools::Word &w : words)
        if (w.text == QStringLiteral("Casco")) {
            ++cascos;
            // Allows half a millimetre past the memo's right edge at 198.4.
            QVERIFY(w.box.right() <= 10 + 2 + 186.4 + 0.5);
            // Every copy of the word sits within 2 mm of the same height, 151.8 mm down, so none
            // has moved to a second line.
            QVERIFY(qAbs(w.box.center().y() - (10 + 139.5 + 2.3)) < 2);
        }
    // Some copies are drawn but not all 42, so the text is cut at the memo's edge instead of
    // wrapping.
    QVERIFY(cascos > 5 && cascos < 42);

    const QString scooter =
        savePdf(dir, front(texts, Scooter()), QStringLiteral("fronte-scooter.pdf"));
    QVERIFY(squeezed(pdftools::text(scooter))
                .contains(QStringLiteral("CONTRATTO DI NOLEGGIO SCOOTER SENZA CONDUCENTE")));
}

void TestContractPrints::pdfBackAndNotice()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString back = savePdf(dir, ContractConditions(), QStringLiteral("retro.pdf"));
    const QString text = squeezed(pdftools::text(back));
    QVERIFY(text.contains(QStringLiteral("CONDIZIONI CONTRATTUALI")));
    // Each search starts where the previous clause was found, so all thirteen clauses must appear
    // in order.
    qsizetype at = 0;
    for (int clause = 1; clause <= 13; ++clause) {
        const qsizetype found = text.indexOf(QStringLiteral("%1) ").arg(clause), at);
        QVERIFY2(found >= 0, qPrintable(QString::number(clause)));
        at = found;
    }
    // A4 portrait: 595 points wide, 842 high.
    QVERIFY(
        pdftools::info(back).value(QStringLiteral("Page size")).startsWith(QStringLiteral("595")));

    const QString notice = savePdf(
        dir, PrivacyNotice(window({{"txtLuogoFirma", "Roma"}, {"txtDataFirma", "05/03/2025"}})),
        QStringLiteral("informativa.pdf"));
    QVERIFY(squeezed(pdftools::text(notice)).contains(QStringLiteral("Roma, 05/03/2025.")));
    // The words outlive the pointer into them.
    const QList<pdftools::Word> noticeWords = pdftools::words(notice);
    const pdftools::Word *heading = wordStarting(noticeWords, QStringLiteral("INFORMATIVA"));
    QVERIFY(heading);
    // The heading must lie between 9 and 20 mm from the top, which is 10 to 19 with 1 mm either
    // way.
    QVERIFY2(
        heading->box.top() >= 10 - 1 && heading->box.bottom() <= 19 + 1,
        qPrintable(QStringLiteral("%1..%2").arg(heading->box.top()).arg(heading->box.bottom())));
}

// QTEST_MAIN gives the test a GUI application object, which the rendering of fonts and pages
// needs.
QTEST_MAIN(TestContractPrints)
#include "tst_contractprints.moc"
