/*
 * Builds the printable pages of a rental contract as report documents: the front page, the vehicle
 * condition sheet, the privacy notice and the general conditions. The first two pages are mostly
 * data. Static tables of titled boxes (Section) and filled memos (Field) are paired in a Layout.
 * From a Layout, AddBoxes draws each box, works out its row lines and cell rules from the fields'
 * positions, and fills each memo through the ControlText callback by control name. Each page
 * function then adds fixed items, clauses and signature lines around the boxes. Every document has
 * a single page whose items are kept in the order they are appended.
 */
#include "core/contracts/ContractPrints.h"

#include "core/text/Text.h"

#include <algorithm>
#include <tuple>

namespace contracts {
namespace {

const QColor kSteelBlue(0xB0, 0xC4, 0xDE);
const QColor kLavender(0xE6, 0xE6, 0xFA);
const QColor kGold(0xFF, 0xD7, 0x00);

// A title bar's height. A titled box starts 0.2 below the end of its bar.
constexpr qreal kBarHeight = 5.8;
// Every field memo is this tall, whatever its font size.
constexpr qreal kRowHeight = 4.6;

// A box on the page, with an optional coloured bar above it carrying the title. name prefixes the
// names of the items AddSection makes, and the geometry uses the same units as every rectangle on
// the page.
struct Section {
    const char *name;
    const char *title; // null: a box without a bar
    QColor bar;
    qreal left, width, barTop, boxHeight;
    // For titCliente on the front page, 62 + 5.8 + 0.2 puts the box top at 68, and its height of
    // 29 ends it at 97.
    qreal boxTop() const { return title ? barTop + kBarHeight + 0.2 : barTop; }
};

// A memo filled from the contract window.
struct Field {
    const char *name;
    const char *source; // null: the control of the memo's own name
    // points is the font size. The memo's height is always kRowHeight.
    qreal left, top, width, points;
    bool bold, centred;
    // Put before the value, and printed alone when the value is empty.
    const char *label; // null: the value alone
};

// A view over a static array whose length comes from the array's type, so adding a row to a table
// needs no count. It owns nothing, and the array must outlive it.
template <typename T>
struct Table {
    const T *first;
    std::size_t count;
    template <std::size_t N>
    constexpr Table(const T (&a)[N]) : first(a), count(N)
    {
    }
    const T *begin() const { return first; }
    const T *end() const { return first + count; }
};

// The sections and fields of one page, as AddBoxes takes them.
struct Layout {
    Table<Section> sections;
    Table<Field> fields;
};

// The boxes of the front page; each box starts right under its bar.
const Section kFrontSections[] = {
    {"titDitta", "DATI LOCATORE", kSteelBlue, 1, 188, 42, 11},
    {"titCliente", "DATI CLIENTE", kLavender, 1, 188, 62, 29},
    {"titVeicolo", "DATI VEICOLO LOCATO", kSteelBlue, 1, 188, 110, 28.5},
    {"titControlli", "COSTI NOLEGGIO", kLavender, 1, 188, 147, 17},
    {"titRicambi", "POLIZZE ASSICURATIVE E FRANCHIGIE", kSteelBlue, 1, 188, 172, 6},
    {"titRaccomandazioni", "TRATTAMENTO DEI DATI PERSONALI", kLavender, 1, 188, 186, 24},
    {"titStato", "TITOLARE PRIVACY", kGold, 1, 90, 219, 6},
    {"titRiconsegnato", "FORO DI COMPETENZA", kGold, 99, 90, 219, 6},
    {"titAnnotazioni", "ANNOTAZIONI", kSteelBlue, 1, 188, 260, 6},
};

// In the order the contract window's values are set.
const Field kFrontFields[] = {
    {"txtData", nullptr, 86, 9, 101, 9, false, false, "Data stipula:  "},
    {"txtLuogo", nullptr, 86, 14.5, 101, 9, false, false, "Luogo:  "},
    {"txtPagamento", nullptr, 91, 34, 96, 9, false, false, nullptr},
    {"txtDitta", nullptr, 2, 49.4, 185.9, 8, true, true, nullptr},
    {"txtNumContratto", nullptr, 2, 54, 185.9, 8, false, true, nullptr},
    {"txtCliente", nullptr, 2, 69, 108, 8, false, false, "Cognome e nome:  "},
    {"txtSesso", nullptr, 171, 69, 17, 8, false, false, "Sesso:  "},
    {"txtIndirizzoRes", nullptr, 2, 75, 83, 8, false, false, "Indirizzo:  "},
    {"txtComuneRes", nullptr, 87, 75, 65, 8, false, false, "Città:  "},
    {"txtProvRes", nullptr, 154, 75, 15, 8, false, false, "Prov.  "},
    {"txtCapRes", nullptr, 171, 75, 17, 7, false, false, "CAP:  "},
    {"txtCodFisc", nullptr, 112.5, 69, 56, 8, false, false, "Codice Fiscale:  "},
    {"txtRecapito", nullptr, 2, 80.4, 57, 8, false, false, "Tel.  "},
    {"txtDataNasc", nullptr, 61, 80.4, 32, 8, false, false, "Data nasc.  "},
    {"txtComuneNasc", nullptr, 95, 80.4, 74, 8, false, false, "Luogo nasc.  "},
    {"txtProvNasc", nullptr, 171, 80.4, 17, 8, false, false, "Prov.  "},
    {"txtTipoPat", nullptr, 2, 86, 28.5, 7, false, false, "Tipo patente:  "},
    {"txtNumPat", nullptr, 33, 86, 34, 7, false, false, "N.  "},
    {"txtEnteRil", nullptr, 68.5, 86, 55.5, 7, false, false, "Ente ril.  "},
    {"txtDataRil", nullptr, 126.2, 86, 30, 7, false, false, "Data ril.  "},
    {"txtDataSca", nullptr, 158.4, 86, 30, 7, false, false, "Data scad.  "},
    {"txtConducente", nullptr, 2, 92, 186.5, 7, false, false, "Documenti consegnati al Cliente:  "},
    {"txtVeicolo", nullptr, 2, 117, 49, 8, false, false, "Cilindrata:  "},
    {"txtMarca", nullptr, 53, 117, 98, 8, false, false, "Marca:  "},
    {"txtColore", nullptr, 2, 123, 49, 8, false, false, "Colore:  "},
    {"txtAlimentazione", nullptr, 53, 123, 60, 8, false, false, "Classe Euro:  "},
    {"txtTarga", nullptr, 153, 117, 35, 8, false, false, "Targa:  "},
    {"txtPosti", nullptr, 165.5, 123, 23, 8, false, false, "Posti:  "},
    {"txtImpianti", nullptr, 2, 139.5, 186.4, 8, false, false, "Accessori forniti al Cliente:  "},
    {"txtTariffa", nullptr, 2, 154, 60, 8, false, false, "Tipo tariffa:  "},
    {"txtConteggio", nullptr, 2, 159.5, 186, 8, false, false, "Criterio conteggio:  "},
    {"txtEccedenza", nullptr, 2, 165.5, 186, 8, false, false, "Calcolo eccedenza:  "},
    {"txtImporto", nullptr, 64, 154, 39, 8, false, false, "Imp. unitario:  € "},
    {"txtTotale", nullptr, 105, 154, 39, 8, false, false, "Imp. totale:  € "},
    {"txtDataInizio", nullptr, 40.5, 128.4, 34, 8, false, false, "Data inizio:  "},
    {"txtOraInizio", nullptr, 76.5, 128.4, 26.5, 8, false, false, "Ora inizio:  "},
    {"txtSedeRit", nullptr, 105, 128.4, 83.5, 8, false, false, "Sede ritiro:  "},
    {"txtDataFine", nullptr, 2, 134, 36, 8, false, false, "Data fine:  "},
    {"txtOraFine", nullptr, 40.5, 134, 29, 8, false, false, "Ora fine:  "},
    {"txtSedeRic", nullptr, 72, 134, 88.5, 8, false, false, "Sede riconsegna:  "},
    {"txtTotGiorni", nullptr, 162.5, 134, 25.5, 8, false, false, "Tot. giorni:  "},
    {"txtLivello", nullptr, 115, 123, 49, 8, false, false, "Livello carburante:  "},
    {"txtKmParte", nullptr, 2, 128.4, 36, 8, false, false, "Km partenza:  "},
    {"txtCauzione", nullptr, 146, 154, 42, 8, false, false, "Cauzione:  € "},
    {"txtForo", nullptr, 100, 226, 87.9, 8, false, true, nullptr},
    {"txtPrivacy", nullptr, 2, 226, 87.9, 8, false, true, nullptr},
    {"txtAssicurazioni", nullptr, 2, 179, 185.9, 7, false, false, nullptr},
    {"txtNote", nullptr, 2, 267, 185.9, 8, false, false, nullptr},
};

// Sections with a null title are bare frames: the drawing area and the kilometre row, whose
// captions ConditionSheet adds itself.
const Section kSheetSections[] = {
    {"titDitta", "DATI LOCATORE", kSteelBlue, 1, 188, 37, 11},
    {"titCliente", "DATI CLIENTE", kLavender, 1, 188, 57, 29},
    {"titVeicolo", "DATI VEICOLO LOCATO", kSteelBlue, 1, 188, 94, 22.5},
    {"shpDisegni", nullptr, QColor(), 1, 188, 124, 76},
    {"titRicambi", "DIFETTI RISCONTRATI AL RIENTRO", kSteelBlue, 1, 188, 202, 6},
    {"shpChilometri", nullptr, QColor(), 1, 188, 216, 6},
    {"titRaccomandazioni", "RESPONSABILITA' DEL CLIENTE", kLavender, 1, 188, 224, 15},
};

const Field kSheetFields[] = {
    {"txtData", nullptr, 83, 21, 104, 9, false, false, "Data stipula:  "},
    {"txtLuogo", nullptr, 83, 26.5, 104, 9, false, false, "Luogo:  "},
    {"txtDitta", nullptr, 2, 44.2, 185.9, 8, true, true, nullptr},
    {"txtNumContratto", nullptr, 2, 49, 185.9, 8, false, true, nullptr},
    {"txtCliente", nullptr, 2, 64, 107, 8, false, false, "Cognome e nome:  "},
    {"txtSesso", nullptr, 171, 64, 17, 8, false, false, "Sesso:  "},
    {"txtIndirizzoRes", nullptr, 2, 70, 83, 8, false, false, "Indirizzo:  "},
    {"txtComuneRes", nullptr, 87, 70, 65, 8, false, false, "Città:  "},
    {"txtProvRes", nullptr, 154, 70, 15, 8, false, false, "Prov.  "},
    {"txtCapRes", nullptr, 171, 70, 17, 7, false, false, "CAP:  "},
    {"txtCodFisc", nullptr, 112.5, 64, 56, 8, false, false, "Codice Fiscale:  "},
    {"txtRecapito", nullptr, 2, 75.4, 57, 8, false, false, "Tel.  "},
    {"txtDataNasc", nullptr, 61, 75.4, 32, 8, false, false, "Data nasc.  "},
    {"txtComuneNasc", nullptr, 95, 75.4, 74, 8, false, false, "Luogo nasc.  "},
    {"txtProvNasc", nullptr, 171, 75.4, 17, 8, false, false, "Prov.  "},
    {"txtTipoPat", nullptr, 2, 81, 28.5, 7, false, false, "Tipo patente:  "},
    {"txtNumPat", nullptr, 33, 81, 34, 7, false, false, "N.  "},
    {"txtEnteRil", nullptr, 68.5, 81, 55.5, 7, false, false, "Ente ril.  "},
    {"txtDataRil", nullptr, 126.2, 81, 30, 7, false, false, "Data ril.  "},
    {"txtDataSca", nullptr, 158.4, 81, 30, 7, false, false, "Data scad.  "},
    // The sheet's accessories line keeps the memo name of the front page's documents line.
    {"txtConducente", "txtImpianti", 2, 87, 186.5, 7, false, false,
     "Accessori forniti al Cliente:  "},
    {"txtVeicolo", nullptr, 2, 101, 49, 8, false, false, "Cilindrata:  "},
    {"txtMarca", nullptr, 53, 101, 98, 8, false, false, "Marca:  "},
    {"txtColore", nullptr, 2, 107, 49, 8, false, false, "Colore:  "},
    {"txtAlimentazione", nullptr, 53, 107, 60, 8, false, false, "Classe Euro:  "},
    {"txtTarga", nullptr, 153, 101, 35, 8, false, false, "Targa:  "},
    {"txtPosti", nullptr, 165.5, 107, 23, 8, false, false, "Posti:  "},
    {"txtDataInizio", nullptr, 2, 112.4, 36, 8, false, false, "Data inizio:  "},
    {"txtOraInizio", nullptr, 40.5, 112.4, 29, 8, false, false, "Ora inizio:  "},
    {"txtSedeRit", nullptr, 72, 112.4, 116.5, 8, false, false, "Sede ritiro:  "},
    {"txtDataFine", nullptr, 2, 118, 36, 8, false, false, "Data fine:  "},
    {"txtOraFine", nullptr, 40.5, 118, 29, 8, false, false, "Ora fine:  "},
    {"txtSedeRic", nullptr, 72, 118, 88.5, 8, false, false, "Sede riconsegna:  "},
    {"txtTotGiorni", nullptr, 162.5, 118, 25.5, 8, false, false, "Tot. giorni:  "},
    {"txtLivello", nullptr, 115, 107, 49, 8, false, false, "Livello carburante:  "},
    {"txtKmParte", nullptr, 32, 217, 30, 8, false, true, nullptr},
    {"txtKmRientro", nullptr, 158, 217, 30, 8, false, true, nullptr},
    {"txtDifetti", nullptr, 2, 209, 185.9, 8, false, false, nullptr},
};

// Both layouts only point into the arrays above.
const Layout kFront{kFrontSections, kFrontFields};
const Layout kSheet{kSheetSections, kSheetFields};

// The tables hold narrow literals, read here as UTF-8.
QString Utf8(const char *s)
{
    return QString::fromUtf8(s);
}

// Every text item goes through here. The default alignment is left and vertically centred.
report::Item Text(const QString &name, const QRectF &box, const QString &text, qreal points,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    report::Item item = report::Memo(name, box, text, points);
    item.alignment = alignment;
    return item;
}

// A thin vertical rule, drawn as a narrow filled box.
report::Item Rule(const QString &name, qreal left, qreal top, qreal height)
{
    // Centred on left: a box 0.2 wide starting at left - 0.1.
    return report::Box(name, QRectF(left - 0.1, top, 0.2, height), Qt::black);
}

// A titled section gets a coloured bar named name + "Barra", with the title centred at 9 points
// over the same rectangle. Every section then gets a box named name + "Riquadro" from boxTop,
// given no colour and marked as a frame.
void AddSection(QList<report::Item> &items, const Section &s)
{
    if (s.title) {
        items << report::Box(Utf8(s.name) + QStringLiteral("Barra"),
                             QRectF(s.left, s.barTop, s.width, kBarHeight), s.bar);
        items << Text(Utf8(s.name), QRectF(s.left, s.barTop, s.width, kBarHeight), Utf8(s.title), 9,
                      Qt::AlignCenter);
    }
    report::Item frame = report::Box(Utf8(s.name) + QStringLiteral("Riquadro"),
                                     QRectF(s.left, s.boxTop(), s.width, s.boxHeight), QColor());
    frame.frame = true;
    items << frame;
}

// The boxes with the rules between their rows and cells (a row is the fields sharing a top),
// then the memos filled from the contract window.
void AddBoxes(QList<report::Item> &items, const Layout &layout, const report::ControlText &controls)
{
    // n numbers the lines and rules across all sections, so every generated item name on the page
    // is distinct.
    int n = 0;
    for (const Section &s : layout.sections) {
        AddSection(items, s);
        const qreal boxBottom = s.boxTop() + s.boxHeight;
        QList<qreal> rowTops;
        // A row is each distinct field top strictly inside the box, taken from fields whose left
        // edge lies within the box's width. A field at the very top of the box is left out.
        for (const Field &f : layout.fields)
            if (f.top > s.boxTop() && f.top < boxBottom && f.left >= s.left &&
                f.left < s.left + s.width && !rowTops.contains(f.top))
                rowTops << f.top;
        std::sort(rowTops.begin(), rowTops.end());
        for (int r = 0; r < rowTops.size(); ++r) {
            const qreal top = rowTops[r];
            // A row runs down to 0.3 above the next row's top, or to the box bottom for the last
            // row. In titCliente on the front page (68 to 97) the rows start at 69, 75, 80.4, 86
            // and 92. The first row's cell rules therefore run from 68.7 to 74.7, and the last
            // row's from 91.7 to 97.
            const qreal bottom = r + 1 < rowTops.size() ? rowTops[r + 1] - 0.3 : boxBottom;
            // The first row gets no line above it: the frame's top edge is there.
            if (r > 0)
                items << report::Line(QStringLiteral("linRiga%1").arg(++n), s.left, top - 0.3,
                                      s.width);
            // A field more than 2 in from the box's left edge gets a rule 0.5 before it. Fields at
            // the box's own margin, like the left column at 2, get none. On row 69 of the client
            // box this gives rules at 112 and 170.5, before the codice fiscale and sex memos.
            for (const Field &f : layout.fields)
                if (f.top == top && f.left > s.left + 2 && f.left < s.left + s.width)
                    items << Rule(QStringLiteral("linCella%1").arg(++n), f.left - 0.5, top - 0.3,
                                  bottom - top + 0.3);
        }
    }
    // Memos come after all boxes and rules, in table order.
    for (const Field &f : layout.fields) {
        // A field with a source reads that control instead of its own name. The value is trimmed
        // before the label is put in front of it.
        const QString value = text::Trim(controls(Utf8(f.source ? f.source : f.name)));
        report::Item memo = Text(Utf8(f.name), QRectF(f.left, f.top, f.width, kRowHeight),
                                 f.label ? Utf8(f.label) + value : value, f.points,
                                 (f.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
        memo.bold = f.bold;
        items << memo;
    }
}

// Every generated contract page but the conditions starts here: a portrait document with one empty
// page, its subject repeating its name, with the given margin.
report::Document NewDocument(const QString &name, const QString &title, qreal margin)
{
    report::Document doc;
    doc.name = name;
    doc.title = title;
    doc.subject = name;
    doc.author = report::DocumentAuthor();
    doc.creator = report::DocumentAuthor();
    doc.orientation = QPageLayout::Portrait;
    doc.margin = margin;
    doc.pages.append(report::Page());
    return doc;
}

// Long texts are top-aligned and marked to wrap within their box.
report::Item Clause(const QString &name, const QRectF &box, const QString &text, qreal points)
{
    report::Item item = Text(name, box, text, points, Qt::AlignLeft | Qt::AlignTop);
    item.wordWrap = true;
    return item;
}

// Printed in 6 points on the front page, inside the privacy section's frame.
const char *const kPrivacyClause =
    "Ai sensi del Regolamento (UE) 2016/679, con la firma del presente contratto il Cliente "
    "dichiara di essere stato informato che i dati personali forniti saranno trattati per la "
    "conclusione e l'esecuzione dei contratti di noleggio veicoli, per la tenuta dell'archivio "
    "clienti e per i sistemi di pagamento concordati, e potranno essere usati per consentire "
    "alle autorità pubbliche di inoltrare al Cliente le notifiche delle violazioni al Codice "
    "della Strada e le relative sanzioni. Il trattamento avviene con mezzi che garantiscono la "
    "sicurezza e la riservatezza dei dati. Il conferimento dei dati e il consenso sono "
    "facoltativi ma necessari per la stipula del contratto. Il Cliente può in ogni momento "
    "ottenere l'aggiornamento, la rettifica o la cancellazione dei dati. Il titolare del "
    "trattamento è indicato in calce alla presente dichiarazione (riquadro \"TITOLARE "
    "PRIVACY\").";

// Printed on the condition sheet, inside its liability section.
const char *const kLiabilityClause =
    "Il Cliente risponde dei danni causati al veicolo da uso improprio o da un'usura "
    "sproporzionata ai chilometri percorsi. Il Locatore non risponde dei danni derivanti dalla "
    "mancata diligenza del Cliente nella custodia, nella manutenzione e nella guida del veicolo, "
    "e può addebitare al Cliente, a titolo di penale, i danni riconducibili a suo dolo o colpa "
    "grave. Resta salvo il diritto del Cliente di provare che i danni derivano da cause a lui "
    "non imputabili, ai sensi dell'art. 1588 del Codice Civile.";

const QColor kBeige(0xF5, 0xF5, 0xDC);

// The notice's memos: fixed texts, and the beige ones filled from the window's edits.
struct NoticeMemo {
    const char *name;
    qreal top, left, width, points;
    const char *text;   // fixed text; null for a filled memo
    const char *source; // the window's edit a filled memo shows
};

// Each entry has either text or source. A filled memo may show a control under another name, as
// txtLuogoNasc shows txtComuneNasc and txtDataSti shows txtData.
const NoticeMemo kNoticeMemos[] = {
    {"txtSottoscritto", 27, 10, 190, 9,
     "Ai sensi del Regolamento UE 2016/679 (GDPR), con la presente Informativa il Cliente:",
     nullptr},
    {"txtCliente", 32, 10, 137, 9, nullptr, "txtCliente"},
    {"Memo7", 32, 148, 24, 9, "data di nascita:", nullptr},
    {"txtDataNasc", 32, 173, 27, 9, nullptr, "txtDataNasc"},
    {"Memo10", 37, 10, 26, 9, "luogo di nascita:", nullptr},
    {"txtLuogoNasc", 37, 37, 73, 9, nullptr, "txtComuneNasc"},
    {"Memo11", 37, 111, 10, 9, "prov.", nullptr},
    {"txtProvNasc", 37, 122, 10, 9, nullptr, "txtProvNasc"},
    {"Memo13", 37, 133, 23, 9, "codice fiscale:", nullptr},
    {"txtCodFisc", 37, 157, 43, 9, nullptr, "txtCodFisc"},
    // One template serves both variants, so the sentence names the motorbike contract.
    {"Memo15", 42, 10, 124, 9,
     "sottoscrittore del Contratto di noleggio motociclo senza conducente stipulato in data:",
     nullptr},
    {"txtDataSti", 42, 135, 38, 9, nullptr, "txtData"},
    {"Memo58", 42, 175, 25, 9, "con il Locatore:", nullptr},
    {"txtDitta", 47, 10, 190, 9, nullptr, "txtDitta"},
    {"txtNumContratto", 52, 10, 190, 9, nullptr, "txtNumContratto"},
    {"Memo12", 57, 10, 190, 9,
     "dichiara di essere stato informato che i dati da lui forniti formano oggetto di "
     "trattamento nel rispetto di detto Regolamento.",
     nullptr},
    {"Memo6", 62, 10, 73, 9, "Il Titolare del Trattamento, ai sensi della Legge, è", nullptr},
    {"txtPrivacy", 62, 84, 116, 9, nullptr, "txtPrivacy"},
    {"Memo1", 265, 10, 190, 8,
     "In qualità di Cliente, dichiaro di aver ricevuto l'Informativa che precede e, alla luce "
     "dell'Informativa ricevuta, esprimo il consenso:",
     nullptr},
    {"Memo2", 270, 13, 187, 8,
     "1) al trattamento dei miei dati personali, inclusi quelli comunemente considerati come "
     "categorie particolari di dati;",
     nullptr},
    {"Memo4", 274, 13, 187, 8,
     "2) alla comunicazione dei miei dati personali ad enti pubblici e società di natura privata "
     "per le finalità indicate nell'Informativa.",
     nullptr},
};

// Placed in a single wrapped memo on the notice; its newlines separate the paragraphs.
const char *const kNoticeBody =
    "Finalità del trattamento. I dati personali forniti servono a concludere ed eseguire i "
    "contratti di noleggio di veicoli, a tenere l'archivio clienti e a gestire i sistemi di "
    "pagamento concordati; possono essere usati per consentire alle autorità pubbliche di "
    "inoltrare al Cliente le notifiche delle violazioni al Codice della Strada e delle relative "
    "sanzioni.\n"
    "Geolocalizzazione. Sul veicolo è installato e attivo un dispositivo di geolocalizzazione "
    "GPS che raccoglie: 1) la posizione del veicolo su mappa, utilizzabile in caso di furto, "
    "rapina o appropriazione indebita; 2) velocità e accelerazioni quando viene rilevato un "
    "sinistro; 3) statistiche sulle distanze percorse. Il trattamento serve a tutelare il "
    "patrimonio aziendale e a fini statistici in forma anonima, e in particolare a: prevenire "
    "reati; tutelare il Locatore da richieste fraudolente; dimostrare la corretta esecuzione "
    "del servizio; rilevare i chilometri eccedenti previsti dal contratto; programmare la "
    "manutenzione. I dati di geolocalizzazione sono conservati per cinque anni.\n"
    "Basi giuridiche. Il trattamento si fonda sul legittimo interesse del Locatore e del "
    "Titolare, sull'esecuzione del contratto e sul legittimo interesse del Locatore allo "
    "svolgimento della propria attività.\n"
    "Conservazione e comunicazione. I dati sono custoditi da società esterne specializzate, "
    "accessibili soltanto alle persone autorizzate, eventualmente in centri dati situati fuori "
    "dall'Unione Europea dopo la verifica delle garanzie offerte dal fornitore; possono essere "
    "comunicati a terzi per esigenze di servizio. Il Locatore è responsabile dei dati del "
    "Cliente e il fornitore del servizio di geolocalizzazione è nominato responsabile del "
    "trattamento.\n"
    "Natura del conferimento. Il conferimento dei dati e il consenso sono facoltativi, ma "
    "necessari per la stipula del contratto.\n"
    "Diritti dell'interessato. Il Cliente può in ogni momento ottenere: a) l'accesso ai propri "
    "dati; b) la rettifica o l'integrazione; c) la cancellazione; d) la limitazione del "
    "trattamento; e) la revoca del consenso; f) di proporre reclamo a un'autorità di "
    "controllo, rivolgendosi al Titolare del trattamento.";

// The captions sit at top, 89 wide, from 2 and 100. The two signature lines, 78 long, sit at
// lineTop from the same left edges.
void AddSignatures(QList<report::Item> &items, qreal top, qreal lineTop)
{
    items << Text(QStringLiteral("titFirmaMeccanico"), QRectF(2, top, 89, kRowHeight),
                  QStringLiteral("FIRMA DEL LOCATORE"), 9);
    items << Text(QStringLiteral("titFirmaCliente"), QRectF(100, top, 89, kRowHeight),
                  QStringLiteral("FIRMA DEL CLIENTE"), 9);
    items << report::Line(QStringLiteral("linFirmaLocatore"), 2, lineTop, 78);
    items << report::Line(QStringLiteral("linFirmaCliente"), 100, lineTop, 78);
}

} // namespace

// The front page's memo names in table order, which is the order in which the contract window's
// values are set.
QStringList ContractFrontFields()
{
    QStringList names;
    for (const Field &f : kFrontFields)
        names << Utf8(f.name);
    return names;
}

// The fixed header goes in before the layout's boxes, and the vehicle picture, privacy clause,
// signatures and footnote come after them. The variant supplies the report name, title and
// footnote, and controls fills every Field of kFront.
report::Document ContractFront(const Variant &variant, const report::ControlText &controls,
                               const QImage &logo, const QImage &vehiclePicture)
{
    report::Document doc =
        NewDocument(Utf8(variant.contractReport), Utf8(variant.contractTitle), 10);
    QList<report::Item> &items = doc.pages[0].items;

    // Logo on the left, the contract title in a steel-blue box, and the payment caption in a
    // lavender one. The caption's value is the txtPagamento field of kFront, at 34.
    items << report::Picture(QStringLiteral("imgLogo"), QRectF(1, 1, 79, 39), logo);
    items << report::Box(QStringLiteral("shpNumFatt"), QRectF(83, 1, 106, 20), kSteelBlue);
    items << Text(QStringLiteral("txtTitolo"), QRectF(86, 3.5, 101, kRowHeight),
                  Utf8(variant.contractTitle), 9);
    items << report::Box(QStringLiteral("shpBanca"), QRectF(83, 27, 106, 13), kLavender);
    items << Text(QStringLiteral("titPagamento"), QRectF(86, 29.5, 101, kRowHeight),
                  QStringLiteral("Modalità di pagamento:"), 8);
    AddBoxes(items, kFront, controls);

    // Placed in the gap between the client box, which ends at 97, and the vehicle bar at 110.
    items << report::Picture(QStringLiteral("picVeicolo"), QRectF(84, 99, 23, 10), vehiclePicture);
    // Fits the privacy box, which runs from 192 to 216.
    items << Clause(QStringLiteral("txtRaccomandazioni"), QRectF(2, 193, 185.9, 22),
                    Utf8(kPrivacyClause), 6);
    // Between the court boxes, which end at 231, and the notes bar at 260.
    AddSignatures(items, 239, 255);
    // Below the notes box, which ends at 272.
    items << Text(QStringLiteral("titPrivacy"), QRectF(2, 274, 186, 3),
                  Utf8(variant.contractFootnote), 6);
    return doc;
}

report::Document ConditionSheet(const Variant &variant, const report::ControlText &controls,
                                const QDateTime &now, const QImage &logo,
                                const QByteArray &rightSide, const QByteArray &leftSide)
{
    // The report name serves as both the name and the title.
    report::Document doc = NewDocument(Utf8(variant.sheetReport), Utf8(variant.sheetReport), 10);
    QList<report::Item> &items = doc.pages[0].items;

    items << report::Picture(QStringLiteral("imgLogo"), QRectF(1, 1, 75, 32), logo);
    items << report::Box(QStringLiteral("shpBanca"), QRectF(80, 1, 109, 9), kLavender);
    // The sheet's own heading sits in the lavender box at the top, and the contract title from the
    // variant goes in the steel-blue box below it.
    report::Item heading = Text(QStringLiteral("titPagamento"), QRectF(83, 3.2, 104, kRowHeight),
                                QStringLiteral("SCHEDA DI VERIFICA STATO VEICOLO"), 10);
    heading.bold = true;
    items << heading;
    items << report::Box(QStringLiteral("shpNumFatt"), QRectF(80, 13, 109, 20), kSteelBlue);
    items << Text(QStringLiteral("txtTitolo"), QRectF(83, 15.5, 104, kRowHeight),
                  Utf8(variant.contractTitle), 9);
    AddBoxes(items, kSheet, controls);

    items << Text(QStringLiteral("Memo1"), QRectF(2, 124.7, 186, 4),
                  QStringLiteral("Indicare a penna eventuali danni e anomalie visibili sul "
                                 "veicolo. Apporre la lettera corrispondente al danno sulla "
                                 "parte danneggiata nei grafici sottostanti:"),
                  7);
    // A rule under the instructions, inside the drawing frame that runs from 124 to 200.
    items << report::Line(QStringLiteral("linDisegni"), 1, 129, 188);
    // Each side caption starts at the left edge of the drawing below it.
    for (const auto &[name, title, left] :
         {std::tuple{"Memo3", "LATO DESTRO", 5.0}, std::tuple{"Memo4", "LATO SINISTRO", 96.6}}) {
        report::Item side =
            Text(Utf8(name), QRectF(left, 131, 89, 5), Utf8(title), 10, Qt::AlignCenter);
        side.bold = true;
        items << side;
    }
    // The Moto variant's drawings are 0.4 shorter. Both heights end above the damage legend at
    // 194: 137.4 + 55.4 = 192.8.
    const qreal drawingHeight = variant.kind == Kind::Moto ? 55.0 : 55.4;
    items << report::Drawing(QStringLiteral("Picture1"), QRectF(5, 137.4, 89, drawingHeight),
                             rightSide);
    items << report::Drawing(QStringLiteral("Picture2"), QRectF(96.6, 137.4, 89, drawingHeight),
                             leftSide);
    // The letters to write on the drawings, centred under them.
    items << Text(QStringLiteral("Memo2"), QRectF(2, 194, 186, kRowHeight),
                  QStringLiteral("A=Ammaccato   B=Bruciato   D=Distaccato   F=Forato   "
                                 "G=Graffiato   I=Imbrattato   M=Mancante   S=Spaccato   "
                                 "T=Tagliato   U=Usurato"),
                  8, Qt::AlignCenter);

    // The kilometre row: two gold captions, each before its white cell.
    for (const auto &[name, caption, left] :
         {std::tuple{"titStato", "KM PARTENZA:", 1.0},
          std::tuple{"titRiconsegnato", "KM RIENTRO:", 127.0}}) {
        // Each caption is a gold bar 30 wide, at 1 and at 127, with its text inset by 1 across and
        // 0.5 down.
        items << report::Box(Utf8(name) + QStringLiteral("Barra"), QRectF(left, 216, 30, 6), kGold);
        items << Text(Utf8(name), QRectF(left + 1, 216.5, 28, 5), Utf8(caption), 9);
    }

    // The white cell after the first caption ends where the gap before the second begins.
    items << Rule(QStringLiteral("linKm1"), 63, 216, 6);
    // Also marks the left edge of the second caption. The cells also get the rules AddBoxes draws
    // at 31.5 and 157.5, before the kilometre memos.
    items << Rule(QStringLiteral("linKm2"), 127, 216, 6);

    // Inside the liability section's frame, which runs from 230 to 245.
    items << Clause(QStringLiteral("txtRaccomandazioni"), QRectF(2, 231, 185.9, 13),
                    Utf8(kLiabilityClause), 6);
    AddSignatures(items, 248, 262);
    items << Text(QStringLiteral("titPrivacy"), QRectF(2, 264, 186, 3),
                  QStringLiteral("Il Locatore si riserva di effettuare, entro quindici giorni "
                                 "lavorativi dalla riconsegna del veicolo, l'addebito al Cliente "
                                 "di eventuali ulteriori danni non rilevati alla restituzione del "
                                 "mezzo."),
                  6);
    // The gold footer bar, with the text report::SheetFooter gives for now centred over it.
    items << report::Box(QStringLiteral("shpCalce"), QRectF(1, 270, 188, kBarHeight), kGold);
    items << Text(QStringLiteral("txtCalce"), QRectF(1, 270, 188, kBarHeight),
                  report::SheetFooter(now), 8, Qt::AlignCenter);
    return doc;
}

// A page with no margin: a beige heading, the memos of kNoticeMemos, the notice body in a white
// framed box, then place and date, the consent lines and a signature line. Every filled value is
// read from edits by name and trimmed.
report::Document PrivacyNotice(const report::ControlText &edits)
{
    report::Document doc = NewDocument(QStringLiteral("Informativa Privacy"),
                                       QStringLiteral("Informativa Privacy"), 0);
    QList<report::Item> &items = doc.pages[0].items;

    items << report::Box(QStringLiteral("shpTitolo"), QRectF(10, 10, 190, 9), kBeige);
    report::Item heading = Text(QStringLiteral("titDirettore"), QRectF(11, 10.8, 188, 7.4),
                                QStringLiteral("INFORMATIVA PER IL TRATTAMENTO DEI DATI PERSONALI"),
                                14, Qt::AlignCenter);
    heading.bold = true;
    items << heading;
    items << Text(QStringLiteral("txtDirettore"), QRectF(10, 20.1, 190, 4),
                  QStringLiteral("CON NOTIFICAZIONE RIGUARDANTE L'UTILIZZO DI SISTEMI DI "
                                 "GEOLOCALIZZAZIONE (GPS)"),
                  8, Qt::AlignCenter);
    // Separates the heading from the memos, which start at 27.
    items << report::Line(QStringLiteral("linTitolo"), 10, 24.8, 190);

    for (const NoticeMemo &m : kNoticeMemos) {
        // Every notice memo is 4.6 high, whatever its font size.
        const QRectF box(m.left, m.top, m.width, 4.6);
        if (m.text) {
            items << Text(Utf8(m.name), box, Utf8(m.text), m.points);
        } else {
            report::Item memo =
                Text(Utf8(m.name), box, text::Trim(edits(Utf8(m.source))), m.points);
            // The beige fill marks a value taken from the window.
            memo.fill = kBeige;
            items << memo;
        }
    }

    // Runs from 68 to 256, below the last memo row at 62. The body text is inset by 1 on each
    // side.
    report::Item body =
        report::Box(QStringLiteral("shpCorpo"), QRectF(10, 68, 190, 188), Qt::white);
    body.frame = true;
    items << body;
    items << Clause(QStringLiteral("picPrivacy"), QRectF(11, 69, 187, 185), Utf8(kNoticeBody), 9);

    // Place, then date, from the signature edits. With both edits empty the memo reads ", .".
    report::Item place =
        Text(QStringLiteral("txtData"), QRectF(10, 257.8, 190, 5),
             text::Trim(edits(QStringLiteral("txtLuogoFirma"))) + QStringLiteral(", ") +
                 text::Trim(edits(QStringLiteral("txtDataFirma"))) + QStringLiteral("."),
             10);
    place.bold = true;
    items << place;
    // Separates the place and date from the consent sentences, which start at 265.
    items << report::Line(QStringLiteral("linConsenso"), 10, 264.2, 190);
    // The 39 underscores are the line the client signs on.
    report::Item sign = Text(QStringLiteral("Memo3"), QRectF(10, 281, 152, 7),
                             QStringLiteral("FIRMA CLIENTE:  ") + QString(39, u'_'), 11);
    sign.bold = true;
    items << sign;
    return doc;
}

// Builds its single page by hand, with the settings NewDocument would give for this name and a
// margin of 0.
report::Document ContractConditions()
{
    static const char *const kClauses[] = {
        "1) Il Cliente dichiara di aver esaminato il veicolo e di riceverlo funzionante, con i "
        "documenti, l'assicurazione, il livello di carburante e gli accessori indicati sul fronte; "
        "segnala subito ogni difetto e lo riconsegna nello stesso stato, lavato e pulito. Il "
        "carburante mancante e la pulizia sono addebitati al Cliente.",
        "2) Il veicolo è riconsegnato alla data e all'ora indicate nel contratto. Il Locatore può "
        "risolvere anticipatamente il contratto per la violazione dei punti 2 o 3, per insolvenza "
        "o fallimento del Cliente.",
        "3) Il veicolo è guidato soltanto dal Cliente, munito di patente valida, soltanto in "
        "Italia salvo accordo scritto, e mai per usi impropri o illeciti né sotto l'effetto di "
        "alcol o sostanze stupefacenti.",
        "4) È vietata ogni manomissione; il casco è obbligatorio per conducente e passeggero; il "
        "Cliente risponde delle violazioni al Codice della Strada e non presta il veicolo ad "
        "alcuno.",
        "5) Il furto è denunciato al Locatore entro 24 ore e alle autorità; ogni sinistro è "
        "comunicato per iscritto; i danni da sinistri non denunciati sono addebitati al Cliente.",
        "6) Il Locatore non risponde degli oggetti lasciati sul veicolo; il Cliente paga i danni "
        "non coperti dall'assicurazione; il Locatore può verificare il veicolo entro 15 giorni "
        "dalla riconsegna e addebitare i danni riscontrati.",
        "7) Il Cliente resta sempre reperibile al telefono; dopo due chiamate senza risposta a "
        "un'ora di distanza il Locatore può trattenere la cauzione e far rintracciare e "
        "ritirare il veicolo.",
        "8) Si applicano le tariffe in vigore alla firma; tariffa, orari, sedi, totale e "
        "pagamento sono indicati sul fronte; il noleggio minimo è di un giorno.",
        "9) La cauzione indicata sul fronte è restituita senza interessi entro 15 giorni dalla "
        "fine del noleggio e dopo il saldo di quanto dovuto.",
        "10) Il Locatore presta assistenza tecnica in caso di guasto; un veicolo difettoso non va "
        "usato e un veicolo guasto è riportato secondo le indicazioni del Locatore.",
        "11) La piccola manutenzione e i danni da uso improprio sono a carico del Cliente.",
        "12) Multe e sanzioni stradali sono a carico del Cliente; un veicolo sottoposto a fermo "
        "o sequestro per colpa del Cliente è addebitato alla tariffa giornaliera minima.",
        "13) Il Cliente dichiara veritieri i dati forniti; si applicano le norme sul noleggio e "
        "sulla circolazione stradale; le controversie sono decise dal foro indicato sul fronte; "
        "il Cliente acconsente al trattamento dei dati personali.",
    };

    report::Document doc;
    doc.name = QStringLiteral("Condizioni contrattuali");
    doc.title = doc.name;
    doc.subject = doc.name;
    doc.author = report::DocumentAuthor();
    doc.creator = report::DocumentAuthor();
    doc.orientation = QPageLayout::Portrait;
    doc.margin = 0;
    doc.pages.append(report::Page());
    QList<report::Item> &items = doc.pages[0].items;

    // The page is drawn as text inside the frame the picture of the conditions once filled
    // (8 mm from the left, 10 mm from the top, 192 x 267 mm).
    const qreal left = 8, width = 192;
    report::Item heading = Text(QStringLiteral("titCondizioni"), QRectF(left, 10, width, 8),
                                QStringLiteral("CONDIZIONI CONTRATTUALI"), 14, Qt::AlignCenter);
    heading.bold = true;
    items << heading;

    // All clauses go into one wrapped memo, between an opening and a closing sentence, with a
    // blank line between paragraphs: fifteen paragraphs in all.
    QStringList paragraphs = {QStringLiteral(
        "Il Locatore concede in noleggio al Cliente il veicolo indicato sul fronte del presente "
        "contratto alle seguenti condizioni:")};
    for (const char *clause : kClauses)
        paragraphs << Utf8(clause);
    paragraphs << QStringLiteral("Il Cliente dichiara di aver letto, compreso e accettato ogni "
                                 "clausola delle presenti condizioni contrattuali.");
    items << Clause(QStringLiteral("txtCondizioni"), QRectF(left, 21, width, 212),
                    paragraphs.join(QStringLiteral("\n\n")), 10);

    // Left blank, to be written by hand.
    items << Text(QStringLiteral("txtLuogoData"), QRectF(left, 238, width, 6),
                  QStringLiteral("Luogo e data: ______________________________"), 10);
    items << Text(QStringLiteral("titFirmaCliente"), QRectF(left, 250, 90, 6),
                  QStringLiteral("FIRMA DEL CLIENTE"), 10, Qt::AlignCenter);
    // The right-hand pair mirrors the left. The title starts at 8 + 192 - 90 = 110 and its line at
    // 8 + 192 - 84 = 116, so each 78-long line is centred under its 90-wide title, as the left
    // line (14 to 92) sits under 8 to 98.
    items << Text(QStringLiteral("titFirmaLocatore"), QRectF(left + width - 90, 250, 90, 6),
                  QStringLiteral("FIRMA DEL LOCATORE"), 10, Qt::AlignCenter);
    items << report::Line(QStringLiteral("linFirmaCliente"), left + 6, 270, 78);
    items << report::Line(QStringLiteral("linFirmaLocatore"), left + width - 84, 270, 78);
    return doc;
}

} // namespace contracts
