/*
 * Builds printed sheets for single records as report Documents, reading each value from the window
 * through a ControlText callable that is given a control's name. The customer, tariff and booking
 * sheets share InfoSheet's frame: a logo and title, one caption and value pair per Row placed 10
 * mm apart, and a footer with the printing time. The booking sheet appends fixed notices and a
 * signature line below its rows. The vehicle sheet builds its own grid of framed caption-and-value
 * boxes under a photo.
 */
#include "core/report/Sheets.h"

#include "core/text/Text.h"

#include <initializer_list>

namespace report {
namespace {

const QColor kDarkOrange(0xFF, 0x8C, 0x00);
const QColor kTeal(0x00, 0x80, 0x80);
const QColor kRoyalBlue(0x41, 0x69, 0xE1);

// One piece of a row's value: a control's trimmed text, or a fixed separator.
struct Piece {
    bool control;
    const char *text;
};
constexpr Piece C(const char *name)
{
    return {true, name};
}
constexpr Piece L(const char *literal)
{
    return {false, literal};
}

// `value` refers to the braced list it was built from rather than owning it, so a Row is used only
// within the call that builds it, as InfoSheet's callers do.
struct Row {
    const char *title;
    std::initializer_list<Piece> value;
};

// Concatenates the pieces in order and adds no separators of its own: {C("txtCognome"), L(" "),
// C("txtNome")} gives the two trimmed values joined by one space.
QString Compose(const ControlText &controls, std::initializer_list<Piece> pieces)
{
    QString value;
    for (const Piece &p : pieces)
        value += p.control ? text::Trim(controls(QString::fromLatin1(p.text)))
                           : QString::fromUtf8(p.text);
    return value;
}

// Two digits, zero-padded: Numbered("txtCampo", 3) gives txtCampo03, and from 100 on the number
// grows to three digits.
QString Numbered(const char *prefix, int n)
{
    return QString::fromLatin1(prefix) + QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
}

// The frame every "Scheda informativa" shares: logo, title, the rows, footer.
Document InfoSheet(const QString &title, std::initializer_list<Row> rows,
                   const ControlText &controls, const QDateTime &now, const QImage &logo)
{
    Document doc;
    doc.name = QStringLiteral("Scheda informativa");
    doc.title = doc.name;
    doc.subject = doc.name;
    // Author and creator both come from DocumentAuthor(), and title and subject are the sheet's
    // generic name rather than its heading.
    doc.author = DocumentAuthor();
    doc.creator = DocumentAuthor();
    doc.orientation = QPageLayout::Portrait;
    doc.margin = 10;
    doc.pages.append(Page());
    QList<Item> &items = doc.pages[0].items;

    // The logo box is 17 × 13 mm, so Picture() shrinks a larger logo to at most 201 × 154 pixels
    // at its default 300 dpi.
    items << Picture(QStringLiteral("imgLogo"), QRectF(3, 3, 17, 13), logo);
    Item heading =
        Memo(QStringLiteral("txtTitolo"), QRectF(23, 3, 165, 9), title, 16, Qt::white, kDarkOrange);
    heading.alignment = Qt::AlignCenter;
    items << heading;
    items << Line(QStringLiteral("linSepara01"), 23, 16, 165);

    int n = 0;
    for (const Row &row : rows) {
        ++n;
        // Row 1 starts at 24 mm and each 6 mm-high row adds 10: the 24 rows of the customer and
        // tariff sheets end at 24 + 230 + 6 = 260 mm, above the separator at 265.
        const qreal top = 24 + 10 * (n - 1);
        // Rows are numbered from 1, so the n-th row's caption is titCampo<n> and its value is
        // txtCampo<n>.
        items << Memo(Numbered("titCampo", n), QRectF(3, top, 52, 6), QString::fromUtf8(row.title),
                      9, Qt::white, kTeal);
        items << Memo(Numbered("txtCampo", n), QRectF(60, top, 128, 6),
                      Compose(controls, row.value), 10);
    }

    items << Line(QStringLiteral("linSepara02"), 3, 265, 185);
    // The footer spans 269 to 275 mm, inside the 277 mm printable height of portrait A4 with 10 mm
    // margins.
    Item footer = Memo(QStringLiteral("txtCalce"), QRectF(3, 269, 185, 6), SheetFooter(now), 10,
                       Qt::white, kDarkOrange);
    footer.alignment = Qt::AlignCenter;
    items << footer;
    return doc;
}

} // namespace

// The fixed name that every sheet here writes as its PDF's author and creator.
QString DocumentAuthor()
{
    return QStringLiteral("Brandolin Software");
}

// Date and time both come from `now`, so the caller fixes the moment printed; their formats are
// whatever text::FormatDate and text::FormatTime produce.
QString SheetFooter(const QDateTime &now)
{
    return QStringLiteral("Stampa eseguita in data ") + text::FormatDate(now.date()) +
           QStringLiteral(" alle ore ") + text::FormatTime(now.time());
}

Document CustomerSheet(const ControlText &controls, const QDateTime &now, const QImage &logo)
{
    // 24 rows, so the value memos run from txtCampo01 to txtCampo24 in the order listed.
    return InfoSheet(
        QStringLiteral("SCHEDA ANAGRAFICA CLIENTE"),
        {
            {"Cognome e nome:", {C("txtCognome"), L(" "), C("txtNome")}},
            {"Data di nascita:", {C("txtDataNasc")}},
            {"Comune di nascita:", {C("txtComuneNasc"), L(" "), C("txtProvNasc")}},
            {"Codice Univoco:", {C("txtCodiceDest")}},
            {"Telefono preferenziale:", {C("txtRecapito")}},
            {"Indirizzo di residenza:", {C("txtIndirizzoRes")}},
            {"Comune di residenza:", {C("txtComuneRes"), L(" "), C("txtProvRes")}},
            {"Denominazione Ditta:", {C("txtDitta")}},
            {"Tel. casa:", {C("txtTelCasa")}},
            {"Tel. ufficio:", {C("txtTelUff")}},
            {"Tel. cellulare:", {C("txtTelCel")}},
            {"Indirizzo PEC:", {C("txtPec")}},
            {"E-mail:", {C("txtEmail")}},
            {"Codice fiscale:", {C("txtCodFisc")}},
            {"Partita IVA:", {C("txtPartitaIva")}},
            {"Carta di credito:",
             {L("N. "), C("txtCarta"), L("  -  Scadenza: "), C("txtScadeCarta")}},
            {"IBAN:", {C("txtIban")}},
            {"Tipo patente:", {C("txtTipoPat")}},
            {"Numero patente:", {C("txtNumPat")}},
            {"Ente di rilascio:", {C("txtEnteRil")}},
            {"Data di rilascio:", {C("txtDataRil"), L("  -  Scadenza: "), C("txtDataSca")}},
            {"Accessori richiesti:", {C("txtConducente")}},
            {"Questioni in sospeso:", {C("txtQuestioni")}},
            {"Note:", {C("txtNote")}},
        },
        controls, now, logo);
}

// Every row shows one control except Classe Euro, which joins the class and the seat count.
Document TariffSheet(const ControlText &controls, const QDateTime &now, const QImage &logo)
{
    // Every value prints literally: a tariff note such as "[Date]" is text, not a formula.
    return InfoSheet(QStringLiteral("SCHEDA TARIFFA NOLEGGIO VEICOLO"),
                     {
                         {"Tariffa:", {C("txtTariffa")}},
                         {"Descrizione:", {C("txtDescrizione")}},
                         {"Codice:", {C("txtCodice")}},
                         {"Importo unitario:", {C("txtImporto")}},
                         {"Criterio conteggio:", {C("txtConteggio")}},
                         {"Calcolo eccedenza:", {C("txtEccedenza")}},
                         {"Tipo veicolo:", {C("txtVeicolo")}},
                         {"Classe Euro:", {C("txtClasse"), L("  -  Posti: "), C("txtPosti")}},
                         {"Cilindrata:", {C("txtAlimentazione")}},
                         {"Modalità di ritiro:", {C("txtRitiro")}},
                         {"Modalità di riconsegna:", {C("txtRiconsegna")}},
                         {"Listino di appartenenza:", {C("txtListino")}},
                         {"Prezzo in listino:", {C("txtPrezzoList")}},
                         {"Descrizione in listino:", {C("txtDescList")}},
                         {"Modalità di pagamento:", {C("txtPagamento")}},
                         {"Banca d'appoggio:", {C("txtBanca")}},
                         {"Cauzione:", {C("txtCauzione")}},
                         {"IBAN:", {C("txtIban")}},
                         {"Intestatario C/C:", {C("txtIntestatario")}},
                         {"Note:", {C("txtNote")}},
                         {"Patente:", {C("txtPatente")}},
                         {"Documenti richiesti:", {C("txtDocumenti")}},
                         {"Assicurazioni:", {C("txtAssicurazioni")}},
                         {"Altri requisiti:", {C("txtRequisiti")}},
                     },
                     controls, now, logo);
}

Document BookingSheet(const ControlText &controls, const QDateTime &now, const QImage &logo)
{
    // 15 rows end at 24 + 140 + 6 = 170 mm, leaving the space from 174 mm down for the notices
    // added below.
    Document doc =
        InfoSheet(QStringLiteral("SCHEDA PRENOTAZIONE VEICOLO"),
                  {
                      {"Data partenza:",
                       {C("txtGiornoRit"), L(" "), C("txtMeseRit"), L(" "), C("lblAnnoRit"),
                        L("  -  Ora: "), C("txtOreRit"), L(":"), C("txtMinutiRit")}},
                      {"Sede partenza:", {C("txtSedeRit")}},
                      {"Tipo veicolo:", {C("txtVeicolo"), L("  -  Posti: "), C("txtPosti")}},
                      {"Marca:", {C("txtMarca")}},
                      {"Modello:", {C("txtModello")}},
                      {"Colore:", {C("txtColore")}},
                      {"Cilindrata:", {C("txtAlimentazione")}},
                      {"Targa:", {C("txtTarga")}},
                      {"Cognome e nome cliente:", {C("txtCliente")}},
                      {"Codice fiscale:", {C("txtCodFisc")}},
                      {"Telefono preferenziale:", {C("txtRecapito")}},
                      {"Tel. cellulare:", {C("txtTelCel")}},
                      {"E-mail:", {C("txtEmail")}},
                      {"Data rientro:",
                       {C("txtGiornoRic"), L(" "), C("txtMeseRic"), L(" "), C("lblAnnoRic"),
                        L("  -  Ora: "), C("txtOreRic"), L(":"), C("txtMinutiRic")}},
                      {"Sede rientro:", {C("txtSedeRic")}},
                  },
                  controls, now, logo);

    // The part the customer reads and signs.
    QList<Item> &items = doc.pages[0].items;
    items << Line(QStringLiteral("linSepara03"), 3, 174, 185);
    // Named txtCampo16 to txtCampo18, so the notices continue the numbering after the last row's
    // txtCampo15.
    Item notice = Memo(
        QStringLiteral("txtCampo16"), QRectF(3, 176, 185, 9),
        QStringLiteral(
            "La presente scheda di prenotazione veicolo ha carattere soltanto informativo e non "
            "sostituisce in alcun modo il Contratto di noleggio di autoveicolo senza conducente "
            "sottoscritto a parte dal Cliente."),
        9);
    // Wrapped rather than cut at one line; anything that overflows the 9 mm height is clipped by
    // the box.
    notice.wordWrap = true;
    items << notice;
    items << Line(QStringLiteral("linSepara04"), 3, 187, 185);
    Item heading = Memo(QStringLiteral("txtCampo17"), QRectF(3, 190, 185, 6),
                        QStringLiteral("TRATTAMENTO DEI DATI PERSONALI"), 10);
    heading.alignment = Qt::AlignCenter;
    items << heading;
    // The 53 mm box ends at 251 mm, above the signature line at 256.
    Item privacy = Memo(
        QStringLiteral("txtCampo18"), QRectF(3, 198, 186, 53),
        QStringLiteral(
            "Ai sensi del Regolamento UE 2016/679 (Regolamento Generale sulla Protezione dei "
            "Dati), il Cliente, con la sottoscrizione della presente, dichiara di essere stato "
            "informato che i dati da lui forniti potranno formare oggetto di trattamento nel "
            "rispetto di detta normativa. Il Titolare del trattamento, ai sensi della Legge, è "
            "indicato nel Contratto di noleggio di autoveicolo senza conducente sottoscritto dal "
            "Cliente. Tali dati saranno utilizzati per la conclusione ed esecuzione di contratti "
            "di noleggio autoveicoli nonché per la realizzazione di una banca dati della "
            "clientela a tali scopi e per l'attivazione degli standard internazionali dei "
            "sistemi di pagamento concordati con il Locatore. Gli stessi dati potranno essere "
            "utilizzati dal Locatore anche al fine di consentire alle autorità pubbliche di "
            "inoltrare eventuali contestazioni al Cliente responsabile di violazioni del codice "
            "della strada o di altre normative applicabili, per il pagamento delle relative "
            "sanzioni pecuniarie da parte del Cliente stesso. Il trattamento dei dati avverrà "
            "tramite strumenti idonei a garantire la sicurezza e la riservatezza degli stessi. "
            "Il conferimento dei dati da parte del Cliente ed il consenso al relativo "
            "trattamento sono liberi e sono necessariamente funzionali all'instaurazione ed "
            "allo svolgimento del presente rapporto contrattuale. In ogni caso, il Cliente può "
            "ottenere in qualsiasi momento l'aggiornamento, la rettifica o la cancellazione dei "
            "dati che lo riguardano."),
        9);
    privacy.wordWrap = true;
    // Top-aligned, so the wrapped text starts at the box's top instead of being centred vertically
    // as Item's default alignment would place it.
    privacy.alignment = Qt::AlignLeft | Qt::AlignTop;
    items << privacy;
    // The signature line and its caption take 256 to 263 mm, to the right of the page at 113 mm,
    // with the caption 1 mm under the line.
    items << Line(QStringLiteral("linFirma"), 113, 256, 75);
    items << Memo(QStringLiteral("txtFirma"), QRectF(113, 257, 75, 6),
                  QStringLiteral("Firma del Cliente per accettazione."), 8);
    return doc;
}

Document VehicleSheet(const ControlText &controls, const QImage &photo)
{
    // Unlike InfoSheet, this sheet sets no subject, so the PDF's XMP packet carries no
    // description; there is no footer or printing time either.
    Document doc;
    doc.name = QStringLiteral("Scheda Veicolo");
    doc.title = doc.name;
    doc.author = DocumentAuthor();
    doc.creator = DocumentAuthor();
    doc.orientation = QPageLayout::Portrait;
    doc.margin = 10;
    doc.pages.append(Page());
    QList<Item> &items = doc.pages[0].items;

    // The filled box comes first and the title memo, which has no fill of its own, follows in the
    // same rectangle: items paint in list order, so the text lands on the box.
    items << Box(QStringLiteral("shpTitolo"), QRectF(1, 1, 188, 8), kRoyalBlue);
    Item title = Memo(QStringLiteral("txtNome"), QRectF(1, 1, 188, 8),
                      QStringLiteral("SCHEDA VEICOLO"), 12, Qt::white);
    title.alignment = Qt::AlignCenter;
    items << title;
    // The photo takes the 188 × 87 mm area below the title; at 300 dpi, Picture() caps it at 2221
    // × 1028 pixels.
    items << Picture(QStringLiteral("imgLogo"), QRectF(1, 11, 188, 87), photo);

    // Positions are millimetres from the printable area's corner; each field is a framed box with
    // a caption strip on top and the control's value below it.
    struct Field {
        qreal top;
        const char *caption;
        const char *control;
        qreal left, width;
    };
    // Rows are 15 mm apart, and each row's boxes fill the 188 mm width with 2 mm gaps, e.g. 1 +
    // 48, 51 + 42, then 95 + 94 ending at 189.
    static const Field fields[] = {
        {100, "TIPO VEICOLO", "txtTipo", 1, 92},
        {100, "DESTINAZIONE ED USO", "txtDestinazione", 95, 94},
        {115, "MARCA", "txtMarca", 1, 92},
        {115, "MODELLO", "txtModello", 95, 94},
        {130, "TARGA", "txtTarga", 1, 48},
        {130, "IMMATRICOLAZIONE", "txtAnno", 51, 42},
        {130, "COLORE", "txtColore", 95, 94},
        {145, "TELAIO", "txtTelaio", 1, 48},
        {145, "CLASSE EURO", "txtAmbiente", 51, 42},
        {145, "CHILOMETRI PERCORSI", "txtChilometri", 95, 51},
        {145, "DATA LETTURA", "txtLettura", 148, 41},
        {160, "PNEUMATICI", "txtPneumatici", 1, 92},
        {160, "ALIMENTAZIONE", "txtAlimentazione", 95, 45},
        {160, "CILINDRATA", "txtCilindrata", 142, 47},
        {175, "kW", "txtKW", 1, 45},
        {175, "PORTATA MASSIMA", "txtPortata", 48, 45},
        {175, "STATO VEICOLO", "txtStato", 95, 94},
        {190, "NUMERO POSTI", "txtPosti", 1, 45},
        {190, "COMPAGNIA ASSICURATIVA", "txtCompagnia", 48, 141},
        {205, "TEL. ASSICURATORE", "txtTelAssicuratore", 1, 45},
        {205, "IMPORTO POLIZZA", "txtPolizza", 48, 45},
        {205, "RESPONSABILE", "txtAutista", 95, 45},
        {205, "TEL. RESPONSABILE", "txtTelAutista", 142, 47},
        {220, "MECCANICO", "txtMeccanico", 1, 45},
        {220, "TEL. MECCANICO", "txtTelMeccanico", 48, 45},
        {220, "SCADENZA REVISIONE", "txtScadRevisione", 95, 45},
        {220, "SCADENZA TAGLIANDO", "txtScadTagliando", 142, 47},
        {235, "SCAD. ASSICURAZIONE", "txtScadAssicurazione", 1, 45},
        {235, "SCADENZA BOLLO", "txtScadBollo", 48, 45},
        {235, "PROPRIETARIO", "txtProprietario", 95, 94},
        {250, "INCIDENTI SUBITI", "txtIncidenti", 1, 188},
        {265, "NOTE", "txtNote", 1, 188},
    };
    // A 4.8 mm caption plus a 6 mm value makes each frame 10.8 mm tall, leaving 4.2 mm to the next
    // row; the last, NOTE at 265, ends at 275.8.
    constexpr qreal kCaption = 4.8;
    constexpr qreal kValue = 6;
    for (const Field &f : fields) {
        const QString control = QString::fromLatin1(f.control);
        // Item names replace the control's first three characters: txtTipo gives shpTipo for the
        // frame and titTipo for the caption, while the value memo keeps txtTipo.
        Item frame = Box(QStringLiteral("shp") + control.mid(3),
                         QRectF(f.left, f.top, f.width, kCaption + kValue), Qt::white);
        // The frame's fill and outline are drawn before the caption and value, which then paint
        // over it in list order.
        frame.frame = true;
        frame.stroke = kRoyalBlue;
        items << frame;
        Item caption =
            Memo(QStringLiteral("tit") + control.mid(3), QRectF(f.left, f.top, f.width, kCaption),
                 QString::fromUtf8(f.caption), 8, Qt::white, kRoyalBlue);
        caption.bold = true;
        items << caption;
        // A value memo is single-line by default, so a long trimmed value is cut at the box's edge
        // rather than wrapped.
        items << Memo(control, QRectF(f.left, f.top + kCaption, f.width, kValue),
                      text::Trim(controls(control)), 8);
    }
    return doc;
}

} // namespace report
