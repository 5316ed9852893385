/*
 * Checks the report builders for the customer, tariff and booking information sheets and for the
 * vehicle sheet, plus the link helpers that compose the booking confirmation text, the messaging
 * URL and the mail link. Each sheet is built from a ControlText callback over a hash of control
 * texts, a fixed print moment and a picture. The resulting Document is then probed item by item:
 * boxes in millimetres, the text of each numbered row and, for the wrapped privacy memos, the
 * pixels actually rendered. The link checks read the encoded URL bytes the way a receiving side
 * splits and decodes them.
 */
#include "core/links/Links.h"
#include "core/report/Renderer.h"
#include "core/report/Sheets.h"

#include <QHash>
#include <QTest>
#include <QUrlQuery>

using namespace report;

namespace {

// A fixed print moment keeps the footer predictable; kFooter is this moment written as
// day/month/year and hours:minutes:seconds, the form every sheet footer is compared against.
const QDateTime kNow(QDate(2024, 3, 5), QTime(14, 7, 9));
const QString kFooter = QStringLiteral("Stampa eseguita in data 05/03/2024 alle ore 14:07:09");

// A card's controls as a table of texts; a control not in it is empty.
ControlText card(const QHash<QString, QString> &texts)
{
    // The hash is captured by value, so the callback stays usable after the caller's hash is gone;
    // QHash::value yields an empty string for any name it does not hold, which is how unset
    // controls reach the builders.
    return [texts](const QString &name) { return texts.value(name); };
}

QString value(const Document &doc, int row)
{
    const Item *item = doc.find(QStringLiteral("txtCampo%1").arg(row, 2, 10, QChar(u'0')));
    return item ? item->text : QStringLiteral("<none>");
}

QString title(const Document &doc, int row)
{
    // Same lookup as value() but for the row's caption, "titCampo" plus the two-digit row number.
    const Item *item = doc.find(QStringLiteral("titCampo%1").arg(row, 2, 10, QChar(u'0')));
    return item ? item->text : QStringLiteral("<none>");
}

using Texts = QHash<QString, QString>;
using Rows = QHash<int, QString>;

} // namespace

class TestSheets : public QObject {
    Q_OBJECT
private slots:
    void infoSheetFrame_data();
    void infoSheetFrame();
    void sheetRows_data();
    void sheetRows();
    void bookingSheetPrivacyTextStaysInItsBox();
    void vehicleSheet();
    void confirmationText();
    void confirmationUrl_data();
    void confirmationUrl();
    void mailTo_data();
    void mailTo();
};

void TestSheets::infoSheetFrame_data()
{
    // kind picks the builder (0 customer, 1 tariff, 2 booking); rows is how many numbered rows
    // that sheet must have: 24, 24 and 15.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<int>("rows");
    QTest::newRow("customer") << 0 << "SCHEDA ANAGRAFICA CLIENTE" << 24;
    QTest::newRow("tariff") << 1 << "SCHEDA TARIFFA NOLEGGIO VEICOLO" << 24;
    QTest::newRow("booking") << 2 << "SCHEDA PRENOTAZIONE VEICOLO" << 15;
}

void TestSheets::infoSheetFrame()
{
    QFETCH(int, kind);
    QFETCH(QString, heading);
    QFETCH(int, rows);
    QImage logo(40, 30, QImage::Format_RGB32);
    // The three builders take the same arguments, so the nested conditional yields one function
    // pointer whichever is chosen; sheetRows picks its builder the same way.
    const auto build = kind == 0 ? CustomerSheet : kind == 1 ? TariffSheet : BookingSheet;
    // An empty card, since only the frame and the fixed captions are checked here; the logo's
    // pixels are never set because only its box matters.
    const Document doc = build(card({}), kNow, logo);

    QCOMPARE(doc.name, QStringLiteral("Scheda informativa"));
    QCOMPARE(doc.pages.size(), 1);
    QCOMPARE(doc.orientation, QPageLayout::Portrait);
    QCOMPARE(doc.margin, 10.0);
    QCOMPARE(doc.find(QStringLiteral("txtTitolo"))->text, heading);
    QCOMPARE(doc.find(QStringLiteral("txtTitolo"))->box, QRectF(23, 3, 165, 9));
    QCOMPARE(doc.find(QStringLiteral("imgLogo"))->box, QRectF(3, 3, 17, 13));
    QCOMPARE(doc.find(QStringLiteral("txtCalce"))->text, kFooter);
    QCOMPARE(doc.find(QStringLiteral("txtCalce"))->box, QRectF(3, 269, 185, 6));
    for (int n = 1; n <= rows; ++n) {
        // Rows start 24 mm down and are 10 mm apart: row 1 at 24, row 15 at 164, row 24 at 254,
        // each 6 mm high, which leaves the footer at 269 clear of the last row.
        const qreal top = 24 + 10 * (n - 1);
        QCOMPARE(doc.find(QStringLiteral("titCampo%1").arg(n, 2, 10, QChar(u'0')))->box,
                 QRectF(3, top, 52, 6));
        const Item *v = doc.find(QStringLiteral("txtCampo%1").arg(n, 2, 10, QChar(u'0')));
        QCOMPARE(v->box, QRectF(60, top, 128, 6));
        QVERIFY(!v->wordWrap);
    }
    // No row follows the last; the unpadded number works here because rows + 1 is 16 or 25,
    // already two digits.
    QVERIFY(!doc.find(QStringLiteral("titCampo%1").arg(rows + 1)));
}

void TestSheets::sheetRows_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Texts>("texts");
    QTest::addColumn<Rows>("rows");

    // With nothing filled the separators stay. Row 1 is surname, a blank and name, so " ". Row 16
    // joins "N. ", the card number, "  -  Scadenza: " and the expiry, giving "N.   -  Scadenza: ".
    // Rows 13 and 24 hold single values and come out empty.
    QTest::newRow("empty customer card") << 0 << Texts{} << Rows{{1, " "},
                                                                 {3, " "},
                                                                 {7, " "},
                                                                 {13, ""},
                                                                 {16, "N.   -  Scadenza: "},
                                                                 {21, "  -  Scadenza: "},
                                                                 {24, ""}};
    // Values are trimmed before joining (the padded surname, the expiry with a trailing blank),
    // and a bracketed word in the notes is printed as written rather than replaced. The sex and
    // postcode entries only fill the card; their rows are not checked.
    QTest::newRow("customer, trimmed and joined")
        << 0
        << Texts{{"txtCognome", "  Rossi "},
                 {"txtNome", "Mario"},
                 {"txtComuneNasc", "Roma"},
                 {"txtProvNasc", "RM"},
                 {"txtCarta", "4111111111111111"},
                 {"txtScadeCarta", "12/26 "},
                 {"txtDataRil", "01/01/2020"},
                 {"txtDataSca", "01/01/2030"},
                 {"txtNote", "[Date] resta testo"},
                 {"txtSesso", "M"},
                 {"txtCapRes", "00100"}}
        << Rows{{1, "Rossi Mario"},
                {3, "Roma RM"},
                {16, "N. 4111111111111111  -  Scadenza: 12/26"},
                {21, "01/01/2020  -  Scadenza: 01/01/2030"},
                {24, "[Date] resta testo"}};
    // Row 8 joins the class and the seats; row 1 of the tariff sheet reads a control this card
    // does not hold, so it stays empty.
    QTest::newRow("tariff: class and seats, brackets literal")
        << 1 << Texts{{"txtClasse", "Euro 5"}, {"txtPosti", "2"}, {"txtNote", "[Date] ok"}}
        << Rows{{8, "Euro 5  -  Posti: 2"}, {20, "[Date] ok"}, {1, ""}};
    QTest::newRow("tariff: empty class and seats") << 1 << Texts{} << Rows{{8, "  -  Posti: "}};
    // The date rows join day, month and year with blanks and then the time. With day and month
    // empty, the pickup row begins with two blanks before the year, and the return row 14 is built
    // the same way. Rows 4 and 15 stay empty.
    QTest::newRow("empty booking of 2024")
        << 2 << Texts{{"lblAnnoRit", "2024"}, {"lblAnnoRic", "2024"}, {"txtOreRit", "00"},
                      {"txtMinutiRit", "00"}, {"txtOreRic", "00"},    {"txtMinutiRic", "00"}}
        << Rows{{1, "  2024  -  Ora: 00:00"},
                {3, "  -  Posti: "},
                {14, "  2024  -  Ora: 00:00"},
                {4, ""},
                {15, ""}};
    // Make and model go to separate rows 4 and 5, while the vehicle type shares row 3 with the
    // seats.
    QTest::newRow("booking, make and model apart")
        << 2
        << Texts{{"txtGiornoRit", "07"},      {"txtMeseRit", "Agosto"},  {"lblAnnoRit", "2024"},
                 {"txtOreRit", "09"},         {"txtMinutiRit", "30"},    {"txtMarca", "Vespa"},
                 {"txtModello", "Primavera"}, {"txtVeicolo", "Scooter"}, {"txtPosti", "2"}}
        << Rows{{1, "07 Agosto 2024  -  Ora: 09:30"},
                {3, "Scooter  -  Posti: 2"},
                {4, "Vespa"},
                {5, "Primavera"}};
}

void TestSheets::sheetRows()
{
    QFETCH(int, kind);
    QFETCH(Texts, texts);
    QFETCH(Rows, rows);
    const auto build = kind == 0 ? CustomerSheet : kind == 1 ? TariffSheet : BookingSheet;
    const Document doc = build(card(texts), kNow, QImage());
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        QCOMPARE(value(doc, it.key()), it.value());
    // Titles are fixed whatever the card holds.
    if (kind == 0) {
        QCOMPARE(title(doc, 1), QStringLiteral("Cognome e nome:"));
        QCOMPARE(title(doc, 13), QStringLiteral("E-mail:"));
        QCOMPARE(title(doc, 24), QStringLiteral("Note:"));
    } else if (kind == 1) {
        QCOMPARE(title(doc, 8), QStringLiteral("Classe Euro:"));
        QCOMPARE(title(doc, 16), QStringLiteral("Banca d'appoggio:"));
    } else {
        QCOMPARE(title(doc, 1), QStringLiteral("Data partenza:"));
        QCOMPARE(title(doc, 15), QStringLiteral("Sede rientro:"));
        // Row 17 of the booking sheet is a fixed heading and the signature caption a fixed line,
        // whatever the card holds.
        QCOMPARE(doc.find(QStringLiteral("txtCampo17"))->text,
                 QStringLiteral("TRATTAMENTO DEI DATI PERSONALI"));
        QCOMPARE(doc.find(QStringLiteral("txtFirma"))->text,
                 QStringLiteral("Firma del Cliente per accettazione."));
    }
}

void TestSheets::bookingSheetPrivacyTextStaysInItsBox()
{
    // Rows 16 and 18 are the two word-wrapped privacy memos, checked one at a time.
    const Document sheet = BookingSheet(card({}), kNow, QImage());
    for (const char *name : {"txtCampo16", "txtCampo18"}) {
        const Item *memo = sheet.find(QString::fromLatin1(name));
        QVERIFY(memo && memo->wordWrap);
        Document alone;
        // The memo goes alone onto a fresh document, so every non-white pixel of the rendered page
        // belongs to it.
        alone.pages.append(Page{{*memo}});
        const int dpi = 150;
        const QImage image = RenderPage(alone, 0, dpi);
        // Converts millimetres to whole pixels at the chosen resolution, truncating: 6 mm at 150
        // dpi is int(35.4) = 35.
        const auto px = [dpi](qreal mm) { return int(mm / 25.4 * dpi); };
        // top starts past the last row and bottom and right at -1, so the first ink pixel sets all
        // three; bottom stays -1 only if nothing was drawn.
        int top = image.height(), bottom = -1, right = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    right = std::max(right, x);
                }
        QVERIFY(bottom >= 0);
        // The box is shifted by 10 mm on both axes into page coordinates, the offset at which the
        // rendered page places its items.
        const QRectF box = memo->box.translated(10, 10);
        // One pixel of slack covers the truncation in px and antialiased edges.
        QVERIFY2(top >= px(box.top()) - 1 && bottom <= px(box.bottom()) + 1, name);
        QVERIFY2(right <= px(box.right()) + 1, name);
        // The whole text is there: more than one line was needed.
        QVERIFY(bottom - top > px(6));
    }
}

void TestSheets::vehicleSheet()
{
    // The photo is far larger than its box, so the builder must scale it down.
    QImage photo(6000, 4000, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    const Document doc = VehicleSheet(
        card({{"txtTarga", " AB123CD "}, {"txtNote", "[Date] come scritto"}, {"txtKW", "11"}}),
        photo);
    QCOMPARE(doc.name, QStringLiteral("Scheda Veicolo"));
    QCOMPARE(doc.pages.size(), 1);
    QCOMPARE(doc.find(QStringLiteral("txtNome"))->text, QStringLiteral("SCHEDA VEICOLO"));
    const Item *picture = doc.find(QStringLiteral("imgLogo"));
    QCOMPARE(picture->box, QRectF(1, 11, 188, 87));
    // The bounds match the 188 × 87 mm box at 300 dots per inch: 188 / 25.4 × 300 ≈ 2220.5 and 87
    // / 25.4 × 300 ≈ 1027.6, rounded up.
    QVERIFY(picture->picture.width() <= 2221 && picture->picture.height() <= 1028);
    // The plate is trimmed, and the bracketed note, as on the other sheets, is kept literally.
    QCOMPARE(doc.find(QStringLiteral("txtTarga"))->text, QStringLiteral("AB123CD"));
    QCOMPARE(doc.find(QStringLiteral("txtNote"))->text, QStringLiteral("[Date] come scritto"));
    QCOMPARE(doc.find(QStringLiteral("txtTarga"))->box, QRectF(1, 134.8, 48, 6));
    QCOMPARE(doc.find(QStringLiteral("titTarga"))->text, QStringLiteral("TARGA"));
    QCOMPARE(doc.find(QStringLiteral("titKW"))->text, QStringLiteral("kW"));
    // Every value memo is named with "txt"; the heading txtNome is excluded, which leaves 32
    // values whether or not the card sets them.
    int values = 0;
    for (const Item &item : doc.pages[0].items)
        if (item.kind == ItemKind::Memo && item.name.startsWith(QStringLiteral("txt")) &&
            item.name != QStringLiteral("txtNome"))
            ++values;
    QCOMPARE(values, 32);
}

void TestSheets::confirmationText()
{
    // Only some controls are set. Each unset one leaves its slot empty but keeps the surrounding
    // words, so the return sentence reads "in data    entro le ore :" with day, month, year and
    // hours all blank. The customer's name is trimmed.
    const QString text = links::BookingConfirmation(card({{"txtCliente", " Rossi Mario "},
                                                          {"txtMarca", "Honda"},
                                                          {"txtModello", "SH 125"},
                                                          {"txtGiornoRit", "07"},
                                                          {"txtMeseRit", "Agosto"},
                                                          {"lblAnnoRit", "2024"},
                                                          {"txtOreRit", "09"},
                                                          {"txtMinutiRit", "30"},
                                                          {"txtSedeRit", "Roma"}}));
    // Lines end in CR LF, and each vehicle detail is a bullet indented by three blanks.
    QVERIFY(text.startsWith(QStringLiteral(
        "Gentile Cliente,\r\n\r\nla presente è per confermare la prenotazione effettuata a nome "
        "di Rossi Mario relativa al noleggio del seguente veicolo:\r\n\r\n   \u2022 Tipo: \r\n"
        "   \u2022 Marca e modello: Honda SH 125\r\n")));
    QVERIFY(text.contains(QStringLiteral("   \u2022 Colore: \r\n   \u2022 Posti: \r\n\r\n")));
    QVERIFY(text.contains(QStringLiteral(
        "Il ritiro del mezzo avverrà in data 07 Agosto 2024 alle ore 09:30 presso la sede di "
        "Roma mentre il rientro è previsto in data    entro le ore : presso la sede di .")));
    QVERIFY(text.endsWith(QStringLiteral(
        ".\r\n\r\nRingraziandola per la preferenza accordataci, le porgiamo cordiali saluti.")));
}

void TestSheets::confirmationUrl_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("text");
    // The delimiters "&", "+", "%", "#", "?" and "=" all sit inside the text, so the helper must
    // percent-encode each one or the message would be split or cut.
    QTest::newRow("delimiters in the text") << "3331234567"
                                            << "Bianchi & Figli+Co 100% #1 ?x=y";
    // The phone arrives padded with blanks and must come out trimmed; accented letters and the
    // bullet travel as UTF-8 escapes, the line break as "%0D%0A".
    QTest::newRow("accents, bullets, breaks") << " 3331234567 "
                                              << "è à \u2022 ok\r\nriga due";
}

void TestSheets::confirmationUrl()
{
    QFETCH(QString, phone);
    QFETCH(QString, text);
    const QUrl url = links::MessagingUrl(phone, text);
    QVERIFY(url.isValid());
    const QByteArray raw = url.toEncoded();
    // The query names the phone first and the text second, with the phone digits as given.
    QVERIFY2(raw.startsWith("https://api.whatsapp.com/send?phone=3331234567&text="), raw);
    // Exactly one "&", the one between the two pairs, so any "&" in the message must be encoded.
    QCOMPARE(raw.count('&'), 1);
    // A raw "+" would read as a blank under form decoding and "#" would start a fragment; blanks
    // and line breaks are not allowed raw in a URL.
    for (const char *bad : {" ", "+", "#", "\r", "\n"})
        QVERIFY2(!raw.contains(bad), bad);
    QVERIFY(!url.hasFragment());
    // The receiving page splits at "&" and "=", then percent-decodes as UTF-8.
    const QByteArray query = raw.mid(raw.indexOf('?') + 1);
    const QList<QByteArray> pairs = query.split('&');
    QCOMPARE(pairs.size(), 2);
    // mid(6) skips "phone=" and mid(5) skips "text="; decoding must give back the phone and the
    // message exactly.
    QCOMPARE(QUrl::fromPercentEncoding(pairs[0].mid(6)), QStringLiteral("3331234567"));
    QCOMPARE(QUrl::fromPercentEncoding(pairs[1].mid(5)), text);
    if (text.contains(u'\n'))
        QVERIFY(raw.contains("%0D%0A"));
}

void TestSheets::mailTo_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("recipient");
    // The address is trimmed. Anything after "?" stays part of the recipient, so no extra header
    // such as a copy address can be added through the field.
    QTest::newRow("plain") << " mario.rossi@esempio.it "
                           << "mario.rossi@esempio.it";
    QTest::newRow("extra headers stay in the address") << "a@b.it?cc=x@y.it"
                                                       << "a@b.it?cc=x@y.it";
    QTest::newRow("ampersand, hash, percent, blank") << "a b&c#d%e@f.it"
                                                     << "a b&c#d%e@f.it";
    QTest::newRow("empty") << ""
                           << "";
}

void TestSheets::mailTo()
{
    QFETCH(QString, address);
    QFETCH(QString, recipient);
    const QUrl url = links::MailTo(address);
    QCOMPARE(url.scheme(), QStringLiteral("mailto"));
    // With no query and no fragment the whole field ends up in the path, and fully decoding the
    // path returns it.
    QVERIFY(!url.hasQuery());
    QVERIFY(!url.hasFragment());
    QCOMPARE(url.path(QUrl::FullyDecoded), recipient);
    const QByteArray raw = url.toEncoded();
    // Each delimiter must be escaped in the encoded link, so a blank or "&" in the address cannot
    // open a query or a header.
    for (const char *bad : {"?", "&", "#", " "})
        QVERIFY2(!raw.contains(bad), raw);
    // An empty field gives just the scheme, "mailto:".
    if (recipient.isEmpty())
        QCOMPARE(raw, QByteArray("mailto:"));
}

QTEST_MAIN(TestSheets)
#include "tst_sheets.moc"
