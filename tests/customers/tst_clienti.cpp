/*
 * Drives the customer card window end to end as the desk would. Each case starts a fresh
 * AppFixture, logs in, opens the card from its launcher tile, and then clicks, types, pastes and
 * scrolls through QTest. Results are read from the widgets, from the messages the fixture records
 * instead of showing, and from the archive file itself, taken apart at fixed record offsets.
 * Helpers write archives through the record layer. The failure cases take away write rights,
 * inject faults through a probe, lower the file-size limit or hold the archive from a second
 * handle, then check that card and file stay consistent.
 */
#include "support/AppFixture.h"
#include "support/FaultTable.h"
#include "support/FileSizeLimit.h"
#include "support/Files.h"
#include "support/InstalledLog.h"
#include "support/Wheel.h"

#include "app/Avvio.h"
#include "common/Card.h"
#include "common/ControlText.h"
#include "common/Globals.h"
#include "common/Guida.h"
#include "common/StartOfValue.h"
#include "core/env/Environment.h"
#include "core/env/Faults.h"
#include "core/records/ArchiveFile.h"
#include "core/records/Record.h"
#include "core/records/RecordLayout.h"
#include "customers/Clienti.h"
#include "ui_Avvio.h"
#include "ui_Clienti.h"
#include "ui_Guida.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <functional>

namespace {

// Bytes per customer record. Record n starts at (n - 1) × kSize, so record 3 spans bytes 6302 to
// 9452, and eleven records fill 34661 bytes.
constexpr int kSize = 3151;

// How a long value gets into a field.
enum Entry { Typed, Pasted, PastedOverASelection, PastedFromTheMenu, SetByTheProgram };

// The card's messages are compared whole against what the fixture records, so any change of
// wording or line breaks shows up.
const QString kInserted = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString kSaved =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString kEmpty = QStringLiteral("L'archivio non contiene nessuna scheda.");
const QString kAccess = QStringLiteral(
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi di "
    "possedere i privilegi di scrittura nella cartella di installazione del programma.");
const QString kNoSurname = QStringLiteral(
    "Attenzione: per salvare la scheda è necessario indicare il cognome del cliente.");
const QString kNoName =
    QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome del cliente.");
const QString kDuplicated = QStringLiteral(
    "E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\rAl termine "
    "premere Salva per inserire la scheda in archivio.");
const QString kNotYetSaved =
    QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che "
                   "questa è stata inserita in archivio.");

// The data controls in record order, which is also the Enter chain.
const QStringList kChain = {"txtCognome",    "txtNome",         "txtDitta",      "txtSesso",
                            "txtRecapito",   "txtIndirizzoRes", "txtProvRes",    "txtComuneRes",
                            "txtCapRes",     "txtDataNasc",     "txtComuneNasc", "txtProvNasc",
                            "txtTelCasa",    "txtTelUff",       "txtTelCel",     "txtPec",
                            "txtEmail",      "txtCodFisc",      "txtCarta",      "txtScadeCarta",
                            "txtPartitaIva", "txtIban",         "txtTipoPat",    "txtNumPat",
                            "txtEnteRil",    "txtDataRil",      "txtDataSca",    "txtConducente",
                            "txtQuestioni",  "txtNote",         "txtCodiceDest"};

// A one-character value per field (txtSesso takes only one), different for each.
QString letter(int i)
{
    // Index 0 to 25 gives "A" to "Z", then lower case follows: index 26 is "a", and the last of
    // the 31 fields, index 30, is "e".
    return QString(QChar(i < 26 ? u'A' + i : u'a' + i - 26));
}

QString archive()
{
    // The archive lives among the program's files, under the name the card itself uses.
    return env::ProgramFile(TfrmClienti::ArchiveName());
}

// Writes an archive of n records through the record layer; fill gives each record (1-based)
// its values. By default every record has a surname "Cognome<n>" and a name "Nome<n>".
void makeArchive(int n, const std::function<void(int, records::Record &)> &fill = {})
{
    // The file is opened, not truncated, and records are appended. Calling again on an existing
    // archive therefore extends it, which is why several cases remove the file before rebuilding
    // it.
    records::ArchiveFile f(archive(), records::TRecCliente());
    f.openOrCreate();
    for (int i = 1; i <= n; ++i) {
        records::Record r(records::TRecCliente());
        r.set(u"Cognome", QStringLiteral("Cognome%1").arg(i));
        r.set(u"Nome", QStringLiteral("Nome%1").arg(i));
        // The call-back flag is set explicitly, so every record holds a valid value before fill
        // may change it.
        r.setYesNo(u"Ricontatta", false);
        if (fill)
            fill(i, r);
        f.append(r);
    }
    f.close();
}

records::Record recordAt(const QByteArray &file, int n)
{
    records::Record r(records::TRecCliente());
    // n counts from 1; the record's bytes are cut straight from the file image at its offset.
    r.setBytes(file.mid((n - 1) * kSize, kSize));
    return r;
}

Ui::TfrmClienti *ui()
{
    return frmClienti->ui();
}

template <class T = QWidget>
T *control(const QString &name)
{
    // Looked up by object name in the built window; gives nullptr when no child of that name and
    // type exists.
    return built(frmClienti)->findChild<T *>(name);
}

void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton);
}

// Logs in and opens the customer card from its launcher tile, as the desk does. The test
// screen is smaller than the card, so the window then takes the size of a desk screen, where
// the whole card is in view and under the mouse.
void openCard(AppFixture &app)
{
    app.login();
    click(frmAvvio->ui()->imgApp01);
    QVERIFY(QTest::qWaitForWindowActive(frmClienti));
    // The maximised state is dropped first, so the fixed geometry below applies to a normal
    // window.
    frmClienti->setWindowState(Qt::WindowNoState);
    frmClienti->setGeometry(0, 0, 1280, 800);
    // Lets the resize and the layout settle before cases measure widgets or move the mouse over
    // them.
    QApplication::processEvents();
}

// The longest repetition of `unit`'s letters, of at most `most` letters, that `metrics` draws
// within `room` pixels.
QString longestWithin(const QFontMetrics &metrics, int room, const QString &unit, int most)
{
    // Grows the string one letter at a time from the cycle of unit and measures the whole string
    // each time, so kerning between neighbours counts. With unit "il" it tries "i", "il", "ili"
    // and so on.
    QString fits;
    while (fits.size() < most &&
           metrics.horizontalAdvance(fits + unit.at(fits.size() % unit.size())) <= room)
        fits += unit.at(fits.size() % unit.size());
    return fits;
}

// The card's first record shows `fits` in `edit` with the cursor at its end; after `change`,
// the same value loaded again (through the last record and back) shows its start.
void showsStartWhenLoadedAgainAfter(QLineEdit *edit, const QString &fits,
                                    const std::function<void()> &change)
{
    // The value must first show with the cursor at its end, which is how a value that fits is left
    // after loading.
    click(ui()->cmdPrimo);
    QCOMPARE(edit->text(), fits);
    QCOMPARE(edit->cursorPosition(), fits.size());
    change();
    // A failed check inside change() stops here, so no later comparison runs on a card in an
    // unknown state.
    if (QTest::currentTestFailed())
        return;
    // Going to the last record and back loads record 1 again, now measured with whatever change()
    // altered.
    click(ui()->cmdUltimo);
    click(ui()->cmdPrimo);
    QCOMPARE(edit->text(), fits);
    QCOMPARE(edit->cursorPosition(), 0);
}

const MessageRecorder::Entry &lastMessage(AppFixture &app)
{
    static const MessageRecorder::Entry none{MessageKind::Plain, QStringLiteral("<none>")};
    return app.messages().entries.isEmpty() ? none : app.messages().entries.last();
}

// Restores the rights a test took away, so the temporary folder can be removed.
struct Writable {
    QStringList paths;
    // Runs when the case leaves its scope, even after a failed check returns early, and gives the
    // owner write right back to each path.
    ~Writable()
    {
        for (const QString &p : paths)
            QFile::setPermissions(p, QFile::permissions(p) | QFileDevice::WriteOwner);
    }
};

} // namespace

class TestClienti : public QObject {
    Q_OBJECT
private slots:
    // ---- The window and its place in the program

    void opensFromTheLauncherAndReturns_data()
    {
        // byName picks the tile's name button instead of its picture; both must open the same
        // card.
        QTest::addColumn<bool>("byName");
        QTest::newRow("tile picture") << false;
        QTest::newRow("tile name") << true;
    }
    void opensFromTheLauncherAndReturns()
    {
        QFETCH(bool, byName);
        AppFixture app;
        app.login();
        click(byName ? frmAvvio->ui()->btnAoo01 : frmAvvio->ui()->imgApp01);
        QVERIFY(QTest::qWaitForWindowActive(frmClienti));
        QVERIFY(frmClienti->isVisible());
        QVERIFY(!frmAvvio->isVisible());
        // The card opens maximised, ready for a new card, with focus on the surname and no record
        // number.
        QVERIFY(frmClienti->windowState() & Qt::WindowMaximized);
        QCOMPARE(frmClienti->windowTitle(), QStringLiteral(" Velarion - Anagrafica Clienti"));
        QCOMPARE(ui()->panInfo->text(),
                 QStringLiteral("Pronto per archiviare una nuova scheda..."));
        QCOMPARE(ui()->lblPosizione->text(), QString());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ui()->txtCognome));

        // Exit hides the card and shows the launcher again without any message.
        click(ui()->cmdEsci);
        QVERIFY(!frmClienti->isVisible());
        QVERIFY(frmAvvio->isVisible());
        QVERIFY(app.messages().entries.isEmpty());
    }

    void everyShowingStartsOnANewCard()
    {
        AppFixture app;
        // Both records carry a residence province, an attachment and a ticked call-back flag, so
        // any of them left on screen would show that the card was not emptied.
        makeArchive(2, [](int, records::Record &r) {
            r.set(u"ProvRes", QStringLiteral("MI"));
            r.set(u"File01", QStringLiteral("C:\\patente.pdf"));
            r.setYesNo(u"Ricontatta", true);
        });
        openCard(app);
        // A birth province is picked before loading; its index survives loading, closing and
        // showing again, although the fields read empty.
        ui()->txtProvNasc->setCurrentIndex(5);
        click(ui()->cmdUltimo);
        QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("2"));
        QVERIFY(ui()->chkRicontatta->isChecked());
        // Closed through the window rather than through Exit, then shown again from the tile.
        frmClienti->close();
        click(frmAvvio->ui()->imgApp01);
        QVERIFY(QTest::qWaitForWindowActive(frmClienti));
        for (const QString &name : kChain)
            QVERIFY2(fields::textOf(control(name)).isEmpty(), qPrintable(name));
        QVERIFY(!ui()->chkRicontatta->isChecked());
        QCOMPARE(ui()->lblFile01->text(), QString());
        QCOMPARE(ui()->lblPosizione->text(), QString());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ui()->txtCognome));
        // Showing keeps the province lists' selection; only New forgets it.
        QCOMPARE(ui()->txtProvNasc->currentIndex(), 5);
    }

    void newEmptiesTheCardAndTheProvinceSelection()
    {
        AppFixture app;
        // The loaded record's ticked flag and attachment description must both be cleared by New.
        makeArchive(1, [](int, records::Record &r) {
            r.set(u"Desc02", QStringLiteral("Carta d'identità"));
            r.setYesNo(u"Ricontatta", true);
        });
        openCard(app);
        click(ui()->cmdPrimo);
        ui()->txtProvRes->setCurrentIndex(3);
        // Focus is moved away so that New is seen to put it back on the surname.
        ui()->txtNote->setFocus();
        click(ui()->cmdNuovo);
        for (const QString &name : kChain)
            QVERIFY2(fields::textOf(control(name)).isEmpty(), qPrintable(name));
        // Unlike showing the card again, New also clears the province combos' selected index.
        QCOMPARE(ui()->txtProvRes->currentIndex(), -1);
        QVERIFY(!ui()->chkRicontatta->isChecked());
        QCOMPARE(ui()->lblDesc02->text(), QString());
        QCOMPARE(ui()->lblPosizione->text(), QString());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ui()->txtCognome));
        QVERIFY(app.messages().entries.isEmpty());
    }

    void layoutAsDesigned()
    {
        AppFixture app;
        openCard(app);
        // The designed panel keeps its fixed size and sits centred, within one pixel, in the 1280
        // × 800 window that openCard sets.
        QCOMPARE(ui()->panContainer->size(), QSize(995, 692));
        const QPoint offset = ui()->panContainer->geometry().center() - frmClienti->rect().center();
        QVERIFY(qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1);

        // The command column from top to bottom, then the decorative picture.
        const QStringList commands = {"cmdNuovo",      "cmdDuplica",   "cmdFile",   "cmdSalva",
                                      "cmdTrova",      "cmdAnteprima", "cmdStampa", "cmdPDF",
                                      "cmdRicontatta", "cmdEsporta",   "cmdGuida",  "cmdEsci"};
        // Starting at -1 lets the first button's y pass; each following button must sit strictly
        // lower.
        int y = -1;
        for (const QString &name : commands) {
            auto *b = control<QToolButton>(name);
            QVERIFY2(b, qPrintable(name));
            QCOMPARE(b->parentWidget(), static_cast<QWidget *>(ui()->panComandi));
            QVERIFY2(b->y() > y, qPrintable(name));
            y = b->y();
        }
        QVERIFY(ui()->icoDecoro->y() > y);

        // The navigation bar: first, previous, number, next, last.
        QCOMPARE(ui()->lblPosizione->width(), 82);
        QCOMPARE(ui()->lblPosizione->font().family(), QStringLiteral("Verdana"));
        QCOMPARE(ui()->lblPosizione->font().pointSize(), 12);
        QVERIFY(ui()->lblPosizione->font().bold());
        QCOMPARE(ui()->lblPosizione->alignment(), Qt::AlignCenter);
        QVERIFY(ui()->cmdPrimo->x() < ui()->cmdIndietro->x());
        QVERIFY(ui()->cmdIndietro->x() < ui()->lblPosizione->x());
        QVERIFY(ui()->lblPosizione->x() < ui()->cmdAvanti->x());
        QVERIFY(ui()->cmdAvanti->x() < ui()->cmdUltimo->x());
        QVERIFY(ui()->panInfo->mapTo(frmClienti, QPoint()).x() <
                ui()->cmdPrimo->mapTo(frmClienti, QPoint()).x());

        // Each check button right after its field, the envelope right before the e-mail.
        const QList<std::pair<QWidget *, QWidget *>> after = {
            {ui()->txtCodFisc, ui()->btnCodFisc},       {ui()->txtCarta, ui()->btnCarta},
            {ui()->txtPartitaIva, ui()->btnPartitaIva}, {ui()->txtIban, ui()->btnIban},
            {ui()->txtEmail, ui()->btnEmail},           {ui()->icoEmail, ui()->txtEmail}};
        // Each right-hand widget shares its field's parent, starts within 24 pixels after the
        // field's right edge, and is centred on the same row.
        for (const auto &[field, next] : after) {
            QCOMPARE(next->parentWidget(), field->parentWidget());
            QVERIFY2(next->x() > field->geometry().right() &&
                         next->x() - field->geometry().right() < 24,
                     qPrintable(next->objectName()));
            QCOMPARE(next->geometry().center().y(), field->geometry().center().y());
        }

        for (const QString &name : kChain) {
            QWidget *field = control(name);
            QCOMPARE(field->font().family(), QStringLiteral("Verdana"));
            QCOMPARE(field->font().pointSize(), 12);
            QVERIFY(field->font().bold());
            // The highlight: 4 pixels larger on every side, behind the field.
            QWidget *eff = control(QStringLiteral("eff") + name.mid(3));
            QVERIFY2(eff, qPrintable(name));
            QCOMPARE(eff->geometry(), field->geometry().adjusted(-4, -4, 4, 4));
        }
        QCOMPARE(ui()->txtSesso->alignment(), Qt::AlignCenter);
        QCOMPARE(ui()->txtDataNasc->alignment(), Qt::AlignCenter);
        // Both province combos are editable and list the same 112 codes, from AG to VV, with EE at
        // index 31.
        for (QComboBox *c : {ui()->txtProvRes, ui()->txtProvNasc}) {
            QVERIFY(c->isEditable());
            QCOMPARE(c->count(), 112);
            QCOMPARE(c->itemText(0), QStringLiteral("AG"));
            QCOMPARE(c->findText(QStringLiteral("EE")), 31);
            QCOMPARE(c->itemText(111), QStringLiteral("VV"));
        }
        // The attachment labels exist but stay hidden; they still carry data into the record.
        for (const char *name :
             {"lblFile01", "lblFile02", "lblFile03", "lblDesc01", "lblDesc02", "lblDesc03"})
            QVERIFY(!control(QLatin1String(name))->isVisible());
    }

    // Nothing overlaps and no text is cut: fields, buttons and labels, at the size the
    // program runs in.
    void nothingOverlapsAndNoTextIsCut()
    {
        AppFixture app;
        openCard(app);
        const QList<QWidget *> panels = {
            ui()->panAnagrafica, ui()->panRecapiti, ui()->panDatiFiscali, ui()->panPatente,
            ui()->panQuestioni,  ui()->panComandi,  ui()->shpInfo,        ui()->panNavigazione};
        // The main panels must not overlap each other.
        for (int i = 0; i < panels.size(); ++i)
            for (int j = i + 1; j < panels.size(); ++j)
                QVERIFY2(!panels[i]->geometry().intersects(panels[j]->geometry()),
                         qPrintable(panels[i]->objectName() + " " + panels[j]->objectName()));
        for (QWidget *panel : panels) {
            QList<QWidget *> solid, labels, highlights;
            // Sorts each panel's direct children into highlights, labels that are not icons, and
            // solid widgets (everything else); every child must lie inside its panel.
            for (QWidget *w : panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                QVERIFY2(panel->rect().contains(w->geometry()), qPrintable(w->objectName()));
                if (w->objectName().startsWith(QLatin1String("eff")))
                    highlights << w;
                else if (qobject_cast<QLabel *>(w) && !w->objectName().startsWith("ico"))
                    labels << w;
                else
                    solid << w;
            }
            for (int i = 0; i < solid.size(); ++i)
                for (int j = i + 1; j < solid.size(); ++j)
                    QVERIFY2(!solid[i]->geometry().intersects(solid[j]->geometry()),
                             qPrintable(solid[i]->objectName() + " " + solid[j]->objectName()));
            // A highlight may cover only its own field, found by the same name rule, and never
            // another solid widget.
            for (QWidget *eff : highlights)
                for (QWidget *w : solid)
                    if (w->objectName() != QStringLiteral("txt") + eff->objectName().mid(3))
                        QVERIFY2(!eff->geometry().intersects(w->geometry()),
                                 qPrintable(eff->objectName() + " " + w->objectName()));
            for (QWidget *l : labels) {
                auto *label = static_cast<QLabel *>(l);
                for (QWidget *w : solid)
                    QVERIFY2(!label->geometry().intersects(w->geometry()),
                             qPrintable(label->objectName() + " " + w->objectName()));
                // The status line and the record number change their text at run time, so only the
                // fixed labels must fit their width.
                if (label != ui()->panInfo && label != ui()->lblPosizione)
                    QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <=
                                 label->width(),
                             qPrintable(label->objectName()));
            }
        }
        // The call-back check box must have room for its box and caption.
        const int check = ui()->chkRicontatta->sizeHint().width();
        QVERIFY(check <= ui()->chkRicontatta->width());
        // The longest hint fits the status line.
        for (QWidget *w : built(frmClienti)->findChildren<QWidget *>()) {
            // Each hint is shown in the status line on mouse-over, so the longest must fit the
            // line's width.
            const QString hint = w->accessibleDescription();
            if (!hint.isEmpty())
                QVERIFY2(ui()->panInfo->fontMetrics().horizontalAdvance(hint) <=
                             ui()->panInfo->width(),
                         qPrintable(hint));
        }
    }

    void labels_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        // One caption per field, in kChain order, so each row pairs a field with the label whose
        // buddy it is.
        const QStringList texts = {"Cognome:",
                                   "Nome:",
                                   "Denominazione Ditta:",
                                   "Sesso:",
                                   "Telefono preferenziale:",
                                   "Residente in Via / Piazza e numero civico:",
                                   "Prov.",
                                   "Comune di residenza:",
                                   "CAP:",
                                   "Data di nascita:",
                                   "Comune di nascita:",
                                   "Prov.",
                                   "Tel. casa:",
                                   "Tel. ufficio:",
                                   "Tel. cellulare:",
                                   "Indirizzo PEC:",
                                   "E-mail:",
                                   "Codice fiscale:",
                                   "Carta di credito n.",
                                   "Scadenza:",
                                   "Partita IVA:",
                                   "IBAN:",
                                   "Tipo patente:",
                                   "Numero:",
                                   "Ente di rilascio:",
                                   "Data di rilascio:",
                                   "Data di scadenza:",
                                   "Accessori richiesti:",
                                   "Questioni in sospeso:",
                                   "Note:",
                                   "Codice Univoco (7 caratteri):"};
        for (int i = 0; i < kChain.size(); ++i)
            QTest::newRow(qPrintable(kChain[i])) << kChain[i] << texts[i];
    }
    void labels()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        AppFixture app;
        QWidget *edit = control(field);
        QLabel *label = nullptr;
        // The caption is found through its buddy link; if several labels point at the field, the
        // last one found is kept.
        for (QLabel *l : built(frmClienti)->findChildren<QLabel *>())
            if (l->buddy() == edit)
                label = l;
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        // Each field must have an accessible name for screen readers.
        QVERIFY(!edit->accessibleName().isEmpty());
        QCOMPARE(ui()->chkRicontatta->text(), QStringLiteral("Da ricontattare"));
    }

    void highlightFollowsTheFocus()
    {
        AppFixture app;
        openCard(app);
        // Focusing a field shows only its own highlight; a text field, a combo and the last field
        // of the chain are tried.
        for (const QString &name : {QStringLiteral("txtCognome"), QStringLiteral("txtProvRes"),
                                    QStringLiteral("txtCodiceDest")}) {
            control(name)->setFocus();
            for (const QString &other : kChain)
                QCOMPARE(control(QStringLiteral("eff") + other.mid(3))->isVisible(), other == name);
        }
        // A control outside the chain shows no highlight at all.
        ui()->chkRicontatta->setFocus();
        for (const QString &other : kChain)
            QVERIFY(!control(QStringLiteral("eff") + other.mid(3))->isVisible());
    }

    // ---- Save

    void saveWritesTheRecordByteByByte()
    {
        AppFixture app;
        openCard(app);
        // The surname is typed with blanks around it and saved trimmed.
        typeText(ui()->txtCognome, QStringLiteral("  Rossi  "));
        typeText(ui()->txtNome, QStringLiteral("Mario"));
        click(ui()->chkRicontatta);
        QVERIFY(ui()->chkRicontatta->isChecked());
        click(ui()->cmdSalva);
        QCOMPARE(lastMessage(app).kind, MessageKind::Information);
        QCOMPARE(lastMessage(app).text, kInserted);
        QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("1"));
        QByteArray file = readAll(archive());
        QCOMPARE(file.size(), kSize);
        // Each text field is stored as a length byte followed by its characters; the surname takes
        // 1 + 50 bytes, so the name starts at offset 51.
        QCOMPARE(file.mid(0, 6), QByteArray("\x05Rossi"));
        QCOMPARE(file.mid(51, 6), QByteArray("\x05Mario"));
        // The call-back flag sits at offset 1642: a length byte of 2, then the two-character yes
        // value.
        QCOMPARE(file.mid(1642, 3), QByteArray("\x02\x53\xEC"));

        // Saving a card that already has a number rewrites it in place: the size stays one record,
        // the number stays 1, and the flag turns to "No".
        click(ui()->chkRicontatta);
        click(ui()->cmdSalva);
        QCOMPARE(lastMessage(app).kind, MessageKind::Information);
        QCOMPARE(lastMessage(app).text, kSaved);
        QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("1"));
        file = readAll(archive());
        QCOMPARE(file.size(), kSize);
        QCOMPARE(file.mid(1642, 3), QByteArray("\x02\x4E\x6F"));
        // One message per save and nothing else.
        QCOMPARE(app.messages().entries.size(), 2);
    }

    void saveStoresEveryControlInRecordOrder()
    {
        AppFixture app;
        openCard(app);
        // setTextOf sets each control directly, past the typing filters, with a different letter
        // for each field.
        for (int i = 0; i < kChain.size(); ++i)
            fields::setTextOf(control(kChain[i]), letter(i));
        // The attachment labels are hidden, yet what they hold is saved with the record.
        ui()->lblFile03->setText(QStringLiteral("C:\\doc.pdf"));
        ui()->lblDesc01->setText(QStringLiteral("Patente"));
        click(ui()->cmdSalva);
        const records::Record r = recordAt(readAll(archive()), 1);
        // The record's first field names follow kChain, so the i-th name holds the i-th control's
        // letter.
        const QStringList names = records::TRecCliente().fieldNames();
        for (int i = 0; i < kChain.size(); ++i)
            QCOMPARE(r.get(names[i]), letter(i));
        // The untouched check box is stored as No.
        QCOMPARE(r.getYesNo(u"Ricontatta"), std::optional<bool>(false));
        QCOMPARE(r.get(u"File03"), QStringLiteral("C:\\doc.pdf"));
        QCOMPARE(r.get(u"Desc01"), QStringLiteral("Patente"));
    }

    void mandatoryFields_data()
    {
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("focus");
        // Blanks alone count as missing, and the surname is checked before the name, so a card
        // lacking both warns about the surname.
        QTest::newRow("surname of blanks") << "   "
                                           << "Mario" << kNoSurname << "txtCognome";
        QTest::newRow("no surname, no name") << ""
                                             << "" << kNoSurname << "txtCognome";
        QTest::newRow("no name") << "Rossi"
                                 << "" << kNoName << "txtNome";
        QTest::newRow("name of blanks") << "Rossi"
                                        << "  " << kNoName << "txtNome";
    }
    void mandatoryFields()
    {
        QFETCH(QString, surname);
        QFETCH(QString, name);
        QFETCH(QString, warning);
        QFETCH(QString, focus);
        AppFixture app;
        openCard(app);
        typeText(ui()->txtCognome, surname);
        typeText(ui()->txtNome, name);
        // Focus is put elsewhere so the warning is seen to move it to the missing field.
        ui()->txtNote->setFocus();
        click(ui()->cmdSalva);
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(lastMessage(app).kind, MessageKind::Warning);
        QCOMPARE(lastMessage(app).text, warning);
        QCOMPARE(QApplication::focusWidget(), control(focus));
        // A refused save creates no archive and gives no number.
        QVERIFY(!QFileInfo::exists(archive()));
        QCOMPARE(ui()->lblPosizione->text(), QString());
    }

    void saveOnATenRecordArchive()
    {
        AppFixture app;
        makeArchive(10);
        openCard(app);
        // New clears the card before the new customer is typed, so the save appends.
        click(ui()->cmdNuovo);
        typeText(ui()->txtCognome, QStringLiteral("Verdi"));
        typeText(ui()->txtNome, QStringLiteral("Anna"));
        click(ui()->cmdSalva);
        QCOMPARE(lastMessage(app).text, kInserted);
        QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("11"));
        QByteArray before = readAll(archive());
        // The new card becomes record 11: 11 × 3151 = 34661 bytes, with its surname at 10 × 3151.
        QCOMPARE(before.size(), 34661);
        QCOMPARE(before.mid(10 * kSize, 6), QByteArray("\x05Verdi"));

        click(ui()->cmdPrimo);
        click(ui()->cmdAvanti);
        click(ui()->cmdAvanti);
        QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("3"));
        QCOMPARE(ui()->txtCognome->text(), QStringLiteral("Cognome3"));
        // Cleared first, so the typing replaces the loaded name instead of adding to it.
        ui()->txtNome->clear();
        typeText(ui()->txtNome, QStringLiteral("Giuseppina"));
        // The tax code is typed in lower case; its field upper-cases what is typed.
        typeText(ui()->txtCodFisc, QStringLiteral("rssgpp"));
        click(ui()->cmdSalva);
        QCOMPARE(lastMessage(app).text, kSaved);
        QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("3"));
        const QByteArray after = readAll(archive());
        QCOMPARE(after.size(), before.size());
        // Only record 3, bytes 6302 to 9452, may change; everything before and after it must be
        // identical.
        QCOMPARE(after.left(6302), before.left(6302));
        QCOMPARE(after.mid(9453), before.mid(9453));
        QVERIFY(after.mid(6302, kSize) != before.mid(6302, kSize));
        const records::Record r = recordAt(after, 3);
        QCOMPARE(r.get(u"Nome"), QStringLiteral("Giuseppina"));
        QCOMPARE(r.get(u"CodFisc"), QStringLiteral("RSSGPP"));
        QCOMPARE(r.get(u"Cognome"), QStringLiteral("Cognome3"));
    }

    // A longer text than its field: typing stops at the width, a text the program sets (as
    // the search does) stays whole until the save cuts it.
    // Pasting keeps what fits, as the record would keep it.
    void longValues_data()
    {
        QTest::addColumn<int>("entry");
        QTest::newRow("typed") << int(Typed);
        QTest::newRow("pasted") << int(Pasted);
        QTest::newRow("pasted over a selection") << int(PastedOverASelection);
        QTest::newRow("pasted from the context menu") << int(PastedFromTheMenu);
        QTest::newRow("set by the program") << int(SetByTheProgram);
    }
    void longValues()
    {
        QFETCH(int, entry);
        AppFixture app;
        openCard(app);
        // Sixty letters, a to z twice and then a to h, ten more than the field's fifty.
        QString sixty;
        for (int i = 0; i < 60; ++i)
            sixty += QChar(u'a' + i % 26);
        switch (entry) {
        // Typing stops at fifty characters.
        case Typed:
            typeText(ui()->txtCognome, sixty);
            QCOMPARE(ui()->txtCognome->text(), sixty.left(50));
            break;
        case Pasted:
        case PastedOverASelection:
            if (entry == PastedOverASelection) {
                typeText(ui()->txtCognome, QStringLiteral("Rossi"));
                // Ctrl+A selects the typed surname, so the paste replaces it.
                QTest::keyClick(ui()->txtCognome, Qt::Key_A, Qt::ControlModifier);
            }
            QGuiApplication::clipboard()->setText(sixty);
            QTest::keyClick(ui()->txtCognome, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(ui()->txtCognome->text(), sixty.left(50));
            // Pasting into a full field adds nothing.
            QTest::keyClick(ui()->txtCognome, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(ui()->txtCognome->text(), sixty.left(50));
            break;
        case PastedFromTheMenu: {
            QGuiApplication::clipboard()->setText(sixty);
            bool picked = false;
            // The context menu runs its own event loop while shown, so this timer fires while it
            // is open. It triggers the "&Incolla" entry and closes the menu, and picked records
            // that the menu appeared at all.
            QTimer::singleShot(50, [&picked] {
                auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                for (QAction *a : menu ? menu->actions() : QList<QAction *>())
                    if (a->text().startsWith(QStringLiteral("&Incolla"))) {
                        picked = true;
                        a->trigger();
                    }
                if (menu)
                    menu->close();
            });
            // The menu event goes straight to the field, as a right click there would deliver it.
            QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5),
                                        ui()->txtCognome->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(ui()->txtCognome, &menuEvent);
            QVERIFY(picked);
            QCOMPARE(ui()->txtCognome->text(), sixty.left(50));
            break;
        }
        default:
            // Text set by the program keeps all sixty characters on screen.
            ui()->txtCognome->setText(sixty);
            QCOMPARE(ui()->txtCognome->text(), sixty);
            break;
        }
        typeText(ui()->txtNome, QStringLiteral("Mario"));
        click(ui()->cmdSalva);
        const QByteArray file = readAll(archive());
        // Whichever way it got in, the saved surname has the length byte 0x32, that is 50,
        // followed by its first fifty letters.
        QCOMPARE(file.at(0), char(0x32));
        QCOMPARE(file.mid(1, 50), sixty.left(50).toLatin1());
    }

    // A screen reader hears the record number with its name, and hears it change.
    void numberReadByScreenReaders()
    {
        AppFixture app;
        makeArchive(2);
        openCard(app);
        // The number label's accessible interface, read as a screen reader would read it.
        QAccessibleInterface *number = QAccessible::queryAccessibleInterface(ui()->lblPosizione);
        QVERIFY(number);
        // Without a record the name is the caption alone; with one it gains ": " and the number,
        // and it follows each change.
        QCOMPARE(number->text(QAccessible::Name), QStringLiteral("Numero della scheda"));
        typeText(ui()->txtCognome, QStringLiteral("Rossi"));
        typeText(ui()->txtNome, QStringLiteral("Mario"));
        click(ui()->cmdSalva);
        QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("3"));
        QCOMPARE(number->text(QAccessible::Name), QStringLiteral("Numero della scheda: 3"));
        click(ui()->cmdPrimo);
        QCOMPARE(number->text(QAccessible::Name), QStringLiteral("Numero della scheda: 1"));
    }

    // Scrolling over the card changes no combo the desk is not working in: neither when the
    // wheel reaches the combo, nor by the application giving it the focus on the way (the wheel
    // as the window system delivers it).
    void wheelChangesOnlyTheFocusedCombo_data()
    {
        // Each combo is tried focused and unfocused, with the event both sent straight to it and
        // delivered through the application.
        QTest::addColumn<QString>("combo");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<bool>("throughTheApplication");
        QTest::newRow("residence province, unfocused") << "txtProvRes" << false << false;
        QTest::newRow("birth province, unfocused") << "txtProvNasc" << false << false;
        QTest::newRow("residence province, focused") << "txtProvRes" << true << false;
        QTest::newRow("residence province, unfocused, real wheel") << "txtProvRes" << false << true;
        QTest::newRow("birth province, unfocused, real wheel") << "txtProvNasc" << false << true;
        QTest::newRow("residence province, focused, real wheel") << "txtProvRes" << true << true;
    }
    void wheelChangesOnlyTheFocusedCombo()
    {
        QFETCH(QString, combo);
        QFETCH(bool, focused);
        QFETCH(bool, throughTheApplication);
        AppFixture app;
        openCard(app);
        auto *c = control<QComboBox>(combo);
        // Focus comes first, since entering a province combo can drop its selection; picking MI
        // afterwards leaves a value the wheel could change.
        c->setFocus();
        c->setCurrentIndex(c->findText(QStringLiteral("MI")));
        if (!focused)
            ui()->txtCognome->setFocus();
        if (throughTheApplication) {
            // rollWheel delivers the wheel through the application, as the window system would;
            // the combo must neither gain nor lose focus by it.
            rollWheel(c, QPoint(5, 5));
            QCOMPARE(c->hasFocus(), focused);
        } else {
            // One notch down, 120 eighths of a degree, sent directly to the combo.
            QWheelEvent wheel(QPointF(5, 5), c->mapToGlobal(QPointF(5, 5)), QPoint(),
                              QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(c, &wheel);
        }
        // Only a focused combo moves off MI.
        QCOMPARE(c->currentText() == QStringLiteral("MI"), !focused);
    }

    // A long name loaded from the archive into an edit the desk is not in reads from its first
    // letter, like the paper form; the name being typed keeps the cursor where the typing is.
    void loadedValueShowsItsStart()
    {
        AppFixture app;
        const QString longName = QStringLiteral("MARIA ADDOLORATA GIOVANNA BENEDETTA LUCIA");
        // Record 2's name is longer than the name edit can show, which the check below confirms.
        makeArchive(2, [&](int i, records::Record &r) {
            if (i == 2)
                r.set(u"Nome", longName);
        });
        openCard(app);
        QLineEdit *nome = ui()->txtNome;
        QVERIFY(QFontMetrics(nome->font()).horizontalAdvance(longName) > nome->width());
        // What is in view is settled when the edit is drawn.
        const auto firstInView = [nome] {
            // Drawing the edit settles which part of the text is in view; the position 4 pixels in
            // from the left edge then gives the first character shown.
            nome->grab();
            return nome->cursorPositionAt(QPoint(4, nome->height() / 2));
        };
        // Loaded while the focus is elsewhere, the long name must show from its first letter.
        click(ui()->cmdUltimo);
        QVERIFY(!nome->hasFocus());
        QCOMPARE(nome->text(), longName);
        QCOMPARE(firstInView(), 0);
        nome->setFocus();
        nome->setCursorPosition(int(longName.size()));
        // Typing at the end scrolls the view to keep the cursor visible, so the first character
        // shown is no longer the first of the text.
        typeText(nome, QStringLiteral("X"));
        QCOMPARE(nome->cursorPosition(), nome->text().size());
        QVERIFY(firstInView() > 0);
    }

    // Right at the edge of the field, a loaded value shows its start exactly when its drawn
    // width is more than the edit has room for, whatever its letters: kerned pairs drawn
    // closer or farther apart than their letters' widths add up to, the narrowest and the
    // widest letters, accents.
    void loadedValueAtTheEdgeShowsItsStartOnlyWhenWider_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::newRow("narrow") << QStringLiteral("il");
        QTest::newRow("wide") << QStringLiteral("WM");
        QTest::newRow("drawn closer") << QStringLiteral("-YAV");
        QTest::newRow("drawn apart") << QStringLiteral("\u00ab\u00c6TT");
        QTest::newRow("accented") << QStringLiteral("N\u00ec cc\u00f2 d'A");
        QTest::newRow("quote drawn closer") << QStringLiteral("L\u201d");
        QTest::newRow("euro and dashes") << QStringLiteral("\u20ac\u2014\u2019 ");
    }
    void loadedValueAtTheEdgeShowsItsStartOnlyWhenWider()
    {
        QFETCH(QString, unit);
        AppFixture app;
        makeArchive(1);
        openCard(app);
        QLineEdit *nome = ui()->txtNome;
        const QFontMetrics metrics(nome->font());
        // The width available for text inside the edit, as the card's field helpers compute it.
        const int room = fields::textRoomOf(nome);
        // The longest repetition that fits, then the same with one letter more, within the
        // field's 50 characters.
        const QString fits = longestWithin(metrics, room, unit, 50);
        // If fifty letters fitted, no value one letter longer within the field's limit could be
        // wider than the room.
        QVERIFY2(fits.size() < 50, "the field is wider than fifty of these letters");
        // One more letter of the same cycle gives the shortest value drawn wider than the room.
        const QString wider = fits + unit.at(fits.size() % unit.size());
        // makeArchive appends, so the one-record archive is removed before the two-record one is
        // written.
        QVERIFY(QFile::remove(archive()));
        makeArchive(2, [&](int i, records::Record &r) { r.set(u"Nome", i == 1 ? fits : wider); });
        // fits, then wider, then fits again; the third load checks that the previous value's view
        // does not linger.
        for (const QString &value : {fits, wider, fits}) {
            click(value == fits ? ui()->cmdPrimo : ui()->cmdUltimo);
            QCOMPARE(nome->text(), value);
            // The cursor is at 0 exactly when the value is drawn wider than the room.
            QCOMPARE(nome->cursorPosition() == 0, metrics.horizontalAdvance(value) > room);
        }
    }

    // The room a loaded value is measured against is the edit's as it is now: a style that
    // draws the edit's frame wider leaves less room, and a value that fitted before then shows
    // its start.
    void loadedValueIsMeasuredAgainstTheRoomOfTheEditsStyleNow()
    {
        // Outlives the window that uses it.
        class WideFrame : public QProxyStyle {
        public:
            using QProxyStyle::QProxyStyle;
            int pixelMetric(PixelMetric m, const QStyleOption *o, const QWidget *w) const override
            {
                const int base = QProxyStyle::pixelMetric(m, o, w);
                // Adding 20 pixels to the frame on each side leaves 40 fewer pixels for text.
                return m == PM_DefaultFrameWidth ? base + 20 : base;
            }
        };
        WideFrame wideFrame(QStyleFactory::create(QStringLiteral("Fusion")));
        AppFixture app;
        makeArchive(1);
        openCard(app);
        QLineEdit *nome = ui()->txtNome;
        const QFontMetrics metrics(nome->font());
        const int room = fields::textRoomOf(nome);
        // "n" is repeated up to the room, so fits ends less than one letter short of it.
        const QString fits = longestWithin(metrics, room, QStringLiteral("n"), 1000);
        // fits must come within 40 pixels of the room, so losing 40 pixels makes it too wide.
        QVERIFY(metrics.horizontalAdvance(fits) > room - 40);
        QVERIFY(QFile::remove(archive()));
        makeArchive(2, [&](int i, records::Record &r) {
            // The second record only gives cmdUltimo somewhere to go.
            r.set(u"Nome", i == 1 ? fits : QStringLiteral("Ada"));
        });
        showsStartWhenLoadedAgainAfter(nome, fits, [&] {
            nome->setStyle(&wideFrame);
            QCOMPARE(fields::textRoomOf(nome), room - 40);
        });
    }

    // A loaded value is measured in the edit's font as it is now: after the edit takes a
    // larger font, a value that fitted before shows its start, and one that fits that font
    // still keeps the cursor at its end.
    void loadedValueIsMeasuredInTheEditsFontNow()
    {
        AppFixture app;
        makeArchive(1);
        openCard(app);
        QLineEdit *nome = ui()->txtNome;
        const int room = fields::textRoomOf(nome);
        const QString fits =
            longestWithin(QFontMetrics(nome->font()), room, QStringLiteral("n"), 50);
        QFont larger = nome->font();
        // Twice the point size makes fits wider than the room, as the check below confirms.
        larger.setPointSizeF(larger.pointSizeF() * 2);
        // The longest value that still fits the larger font, stored as record 2.
        const QString fitsLarger =
            longestWithin(QFontMetrics(larger), room, QStringLiteral("n"), 50);
        QVERIFY(QFontMetrics(larger).horizontalAdvance(fits) > room);
        QVERIFY(QFile::remove(archive()));
        makeArchive(3, [&](int i, records::Record &r) {
            // Record 3 is a short name, so the last record is neither of the measured values.
            r.set(u"Nome", i == 1 ? fits : i == 2 ? fitsLarger : QStringLiteral("Ada"));
        });
        showsStartWhenLoadedAgainAfter(nome, fits, [&] { nome->setFont(larger); });
        if (QTest::currentTestFailed())
            return;
        // Record 2 fits even in the larger font, so its cursor stays at its end.
        click(ui()->cmdAvanti);
        QCOMPARE(nome->text(), fitsLarger);
        QCOMPARE(nome->cursorPosition(), fitsLarger.size());
    }

    // A long note (up to its 250 characters) loaded into its edit reads from its first letter
    // exactly when it is drawn wider than the edit, whatever its letters: narrow ones, pairs
    // drawn closer, the quotes, dashes and euro sign the archives hold, accents; and the same
    // when it comes back after a short one.
    void longLoadedValueShowsItsStartOnlyWhenWider_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("length");
        QTest::newRow("words") << "Cliente abituale, preferisce lo scooter. " << 250;
        QTest::newRow("narrow") << "il.,;' " << 250;
        QTest::newRow("narrow, shorter") << "il.,;' " << 120;
        QTest::newRow("drawn closer") << "AVATAR Ty L\u201d " << 250;
        QTest::newRow("typographic")
            << "\u201cNota\u201d \u2014 l\u2019auto \u20ac 30\u2026 " << 250;
        QTest::newRow("accented") << "N\u00ec cc\u00f2 d'A " << 200;
    }
    void longLoadedValueShowsItsStartOnlyWhenWider()
    {
        QFETCH(QString, unit);
        QFETCH(int, length);
        AppFixture app;
        QString note;
        // The unit is repeated and then cut at length, so the note may end in the middle of a
        // unit.
        while (note.size() < length)
            note += unit;
        note.truncate(length);
        // The first two letters of the unit, short enough to fit.
        const QString shortNote = unit.left(2);
        makeArchive(2,
                    [&](int i, records::Record &r) { r.set(u"Note", i == 1 ? note : shortNote); });
        openCard(app);
        QLineEdit *edit = ui()->txtNote;
        const QFontMetrics metrics(edit->font());
        const int room = fields::textRoomOf(edit);
        // Note, short note, note: the long note is checked again after a short one has reset the
        // view.
        for (const QString &value : {note, shortNote, note}) {
            click(value == note ? ui()->cmdPrimo : ui()->cmdUltimo);
            QCOMPARE(edit->text(), value);
            QCOMPARE(edit->cursorPosition() == 0, metrics.horizontalAdvance(value) > room);
        }
    }

    void oversizedLengthByteLoadsTheWholeField()
    {
        AppFixture app;
        makeArchive(1);
        QByteArray file = readAll(archive());
        // A length byte of 255 claims more than the field's 50 characters.
        file[0] = char(0xFF);
        // Letters A to Z and then A to X fill the field's fifty bytes: letter 50 is 'A' + 49 mod
        // 26, which is 'X'.
        for (int i = 1; i <= 50; ++i)
            file[i] = char('A' + (i - 1) % 26);
        // The next field's length byte is 255 too, so a read past the surname's own bytes would
        // show.
        file[51] = char(0xFF);
        writeAll(archive(), file);
        openCard(app);
        click(ui()->cmdPrimo);
        // The surname is cut to its field: fifty letters ending in "WX", taking nothing from the
        // next field, and no error is shown.
        QCOMPARE(ui()->txtCognome->text().size(), 50);
        QVERIFY(
            ui()->txtCognome->text().startsWith(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZABC")));
        QCOMPARE(ui()->txtCognome->text().right(2), QStringLiteral("WX"));
        QVERIFY(app.messages().entries.isEmpty());
    }

    // ---- Navigation

    void emptyArchive_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Primo") << "cmdPrimo";
        QTest::newRow("Ultimo") << "cmdUltimo";
        QTest::newRow("Avanti") << "cmdAvanti";
        QTest::newRow("Indietro") << "cmdIndietro";
    }
    void emptyArchive()
    {
        QFETCH(QString, button);
        AppFixture app;
        openCard(app);
        // Something is typed on the new card to show that the refusal leaves the card alone.
        typeText(ui()->txtCognome, QStringLiteral("Rossi"));
        QVERIFY(!QFileInfo::exists(archive()));
        click(control(button));
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(lastMessage(app).kind, MessageKind::Information);
        QCOMPARE(lastMessage(app).text, kEmpty);
        // Navigating on a missing archive creates it empty, then reports that it holds no record.
        QVERIFY(QFileInfo::exists(archive()));
        QCOMPARE(QFileInfo(archive()).size(), 0);
        QCOMPARE(ui()->lblPosizione->text(), QString());
        QCOMPARE(ui()->txtCognome->text(), QStringLiteral("Rossi"));
    }

    // The archive was emptied behind the card's back (another folder copied in): only Next
    // forgets the number.
    void emptiedArchive_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("number");
        QTest::newRow("Avanti") << "cmdAvanti"
                                << "";
        QTest::newRow("Primo") << "cmdPrimo"
                               << "2";
        QTest::newRow("Ultimo") << "cmdUltimo"
                                << "2";
        QTest::newRow("Indietro") << "cmdIndietro"
                                  << "2";
    }
    void emptiedArchive()
    {
        QFETCH(QString, button);
        QFETCH(QString, number);
        AppFixture app;
        makeArchive(2);
        openCard(app);
        click(ui()->cmdUltimo);
        QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("2"));
        // Emptied on disk while the card shows record 2.
        writeAll(archive(), QByteArray());
        click(control(button));
        QCOMPARE(lastMessage(app).text, kEmpty);
        QCOMPARE(ui()->lblPosizione->text(), number);
        // The fields keep record 2's values; only the number differs between the buttons.
        QCOMPARE(ui()->txtCognome->text(), QStringLiteral("Cognome2"));
    }

    // The archive lost records behind the card's back (an older copy put back): Back from a
    // number past the new end is refused with the access error and leaves the card as it was;
    // First still shows record 1.
    void shortenedArchive_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("surname");
        QTest::newRow("Indietro") << "cmdIndietro" << true << "3"
                                  << "Cognome3";
        QTest::newRow("Primo") << "cmdPrimo" << false << "1"
                               << "Cognome1";
    }
    void shortenedArchive()
    {
        QFETCH(QString, button);
        QFETCH(bool, refused);
        QFETCH(QString, number);
        QFETCH(QString, surname);
        AppFixture app;
        makeArchive(3);
        openCard(app);
        click(ui()->cmdUltimo);
        QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("3"));
        // Cut down to its first record while the card shows record 3.
        writeAll(archive(), readAll(archive()).left(kSize));
        click(control(button));
        if (refused) {
            QCOMPARE(app.messages().entries.size(), 1);
            QCOMPARE(lastMessage(app).kind, MessageKind::Error);
            QCOMPARE(lastMessage(app).text, kAccess);
        } else {
            QVERIFY(app.messages().entries.isEmpty());
        }
        QCOMPARE(ui()->lblPosizione->text(), number);
        QCOMPARE(ui()->txtCognome->text(), surname);
    }

    // The card shows record 3 of an archive that meanwhile holds one record: the save must not
    // write past the end, which would leave a hole of made-up records behind.
    void saveBeyondTheEndIsRefused()
    {
        AppFixture app;
        makeArchive(3);
        openCard(app);
        click(ui()->cmdUltimo);
        QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("3"));
        // The archive keeps only record 1 while the card still shows number 3.
        const QByteArray one = readAll(archive()).left(kSize);
        writeAll(archive(), one);
        click(ui()->cmdSalva);
        QCOMPARE(lastMessage(app).kind, MessageKind::Error);
        QCOMPARE(lastMessage(app).text, kAccess);
        // The file is left byte for byte as it was, and the card keeps its number.
        QCOMPARE(readAll(archive()), one);
        QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("3"));
    }

    void navigation_data()
    {
        QTest::addColumn<QString>("start"); // number before the click ("" = new card)
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("number");  // number after
        QTest::addColumn<QString>("surname"); // surname shown after
        // From a new card, Back and Next both show record 1; at either end of the archive, Back
        // and Next stay where they are.
        QTest::newRow("Indietro on a new card") << ""
                                                << "cmdIndietro"
                                                << "1"
                                                << "Cognome1";
        QTest::newRow("Avanti on a new card") << ""
                                              << "cmdAvanti"
                                              << "1"
                                              << "Cognome1";
        QTest::newRow("Primo") << ""
                               << "cmdPrimo"
                               << "1"
                               << "Cognome1";
        QTest::newRow("Ultimo") << ""
                                << "cmdUltimo"
                                << "3"
                                << "Cognome3";
        QTest::newRow("Avanti on 1") << "1"
                                     << "cmdAvanti"
                                     << "2"
                                     << "Cognome2";
        QTest::newRow("Indietro on 2") << "2"
                                       << "cmdIndietro"
                                       << "1"
                                       << "Cognome1";
        QTest::newRow("Indietro on 3") << "3"
                                       << "cmdIndietro"
                                       << "2"
                                       << "Cognome2";
        QTest::newRow("Avanti on the last") << "3"
                                            << "cmdAvanti"
                                            << "3"
                                            << "Cognome3";
        QTest::newRow("Indietro on 1") << "1"
                                       << "cmdIndietro"
                                       << "1"
                                       << "Cognome1";
    }
    void navigation()
    {
        QFETCH(QString, start);
        QFETCH(QString, button);
        QFETCH(QString, number);
        QFETCH(QString, surname);
        AppFixture app;
        makeArchive(3);
        openCard(app);
        if (!start.isEmpty()) {
            // Walks from record 1 to the start number.
            click(ui()->cmdPrimo);
            while (ui()->lblPosizione->text() != start)
                click(ui()->cmdAvanti);
        }
        // Navigation must only read, so the file must be unchanged afterwards.
        const QByteArray file = readAll(archive());
        click(control(button));
        QCOMPARE(ui()->lblPosizione->text(), number);
        QCOMPARE(ui()->txtCognome->text(), surname);
        // Names are "Nome" plus the record number, so this checks that name and number come from
        // the same record.
        QCOMPARE(ui()->txtNome->text(), QStringLiteral("Nome") + number);
        QVERIFY(app.messages().entries.isEmpty());
        QCOMPARE(readAll(archive()), file);
    }

    void loadFillsEveryControl()
    {
        AppFixture app;
        makeArchive(1, [](int, records::Record &r) {
            const QStringList names = records::TRecCliente().fieldNames();
            // Each value is padded with blanks, and loading must show it trimmed.
            for (int i = 0; i < kChain.size(); ++i)
                r.set(names[i], QStringLiteral("  ") + letter(i) + QStringLiteral(" "));
            r.setYesNo(u"Ricontatta", true);
            r.set(u"File02", QStringLiteral("D:\\carta.jpg"));
            r.set(u"Desc03", QStringLiteral("Contratto firmato"));
        });
        openCard(app);
        click(ui()->cmdPrimo);
        for (int i = 0; i < kChain.size(); ++i)
            QCOMPARE(fields::textOf(control(kChain[i])), letter(i));
        QVERIFY(ui()->chkRicontatta->isChecked());
        QCOMPARE(ui()->lblFile02->text(), QStringLiteral("D:\\carta.jpg"));
        QCOMPARE(ui()->lblDesc03->text(), QStringLiteral("Contratto firmato"));
    }

    // A flag that is neither "Sì" nor "No" (a damaged record) must not carry the previous
    // record's tick into this one, where the next save would store it.
    void unknownCallBackFlagLoadsUnticked_data()
    {
        QTest::addColumn<QByteArray>("flag");
        // Values that are neither yes nor no: all zero bytes, the yes value without its accent,
        // lower case, and raw bytes; "No" is the ordinary case for comparison.
        QTest::newRow("empty") << QByteArray("\x00\x00\x00", 3);
        QTest::newRow("Si without accent") << QByteArray("\x02Si", 3);
        QTest::newRow("lower case") << QByteArray("\x02s\xEC", 3);
        QTest::newRow("garbage") << QByteArray("\x02\xFF\xFF", 3);
        QTest::newRow("No") << QByteArray("\x02No", 3);
    }
    void unknownCallBackFlagLoadsUnticked()
    {
        QFETCH(QByteArray, flag);
        AppFixture app;
        // Record 1 has the flag ticked and record 2 does not; record 2's flag bytes, at kSize +
        // 1642, are then replaced.
        makeArchive(2, [](int n, records::Record &r) { r.setYesNo(u"Ricontatta", n == 1); });
        QByteArray file = readAll(archive());
        file.replace(kSize + 1642, 3, flag);
        writeAll(archive(), file);
        openCard(app);
        click(ui()->cmdPrimo);
        // Record 1 ticks the box first, so a flag read as neither value would leave it ticked.
        QVERIFY(ui()->chkRicontatta->isChecked());
        click(ui()->cmdAvanti);
        QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("2"));
        QVERIFY(!ui()->chkRicontatta->isChecked());
        // The next save stores the box as shown, a plain "No".
        click(ui()->cmdSalva);
        QCOMPARE(readAll(archive()).mid(kSize + 1642, 3), QByteArray("\x02No"));
    }

    // ---- Access errors

    void readOnlyFolder_data()
    {
        QTest::addColumn<bool>("withArchive");
        QTest::newRow("archive present") << true;
        QTest::newRow("no archive") << false;
    }
    void readOnlyFolder()
    {
        QFETCH(bool, withArchive);
        AppFixture app;
        if (withArchive)
            makeArchive(1);
        const QByteArray before = readAll(archive());
        openCard(app);
        // Declared before the rights are taken away, so they are given back even when a check
        // fails.
        Writable restore;
        const QString folder = QFileInfo(archive()).absolutePath();
        if (withArchive) {
            // The archive becomes read-only for everyone.
            QVERIFY(QFile::setPermissions(archive(), QFileDevice::ReadOwner |
                                                         QFileDevice::ReadGroup |
                                                         QFileDevice::ReadOther));
            restore.paths << archive();
        }
        // The folder keeps read and enter rights for owner and group but loses write, so no file
        // in it can be created or changed.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                  QFileDevice::ReadGroup | QFileDevice::ExeGroup));
        restore.paths << folder;
        typeText(ui()->txtCognome, QStringLiteral("Rossi"));
        typeText(ui()->txtNome, QStringLiteral("Mario"));
        const QList<QWidget *> operations = {ui()->cmdSalva, ui()->cmdPrimo, ui()->cmdUltimo,
                                             ui()->cmdAvanti, ui()->cmdIndietro};
        for (QWidget *op : operations) {
            // Cleared before each operation, so exactly one message can be counted per click.
            app.messages().entries.clear();
            click(op);
            QCOMPARE(app.messages().entries.size(), 1);
            QCOMPARE(lastMessage(app).kind, MessageKind::Error);
            QCOMPARE(lastMessage(app).text, kAccess);
            // Every refusal keeps what was typed.
            QCOMPARE(ui()->txtCognome->text(), QStringLiteral("Rossi"));
        }
        // Nothing is created or changed: the archive exists only if it did before, with the same
        // bytes.
        QCOMPARE(QFileInfo::exists(archive()), withArchive);
        QCOMPARE(readAll(archive()), before);
    }

    void failedSaveNeverLandsLater_data()
    {
        QTest::addColumn<bool>("restoreRefused");
        QTest::newRow("old record put back at once") << false;
        QTest::newRow("old record put back by the next open") << true;
    }

    // The disk fails in the middle of writing the record: the desk is told the save failed,
    // and that is what it finds afterwards, the old record whole and no sidecar left.
    void failedSaveNeverLandsLater()
    {
        QFETCH(bool, restoreRefused);
        AppFixture app;
        makeArchive(2);
        const QByteArray before = readAll(archive());
        openCard(app);
        click(ui()->cmdPrimo);
        ui()->txtCognome->setFocus();
        ui()->txtCognome->selectAll();
        typeText(ui()->txtCognome, QStringLiteral("Bianchi"));
        // The probe answers each step of the save: the record write fails with EIO while inside
        // it, and in the second case so does the write that puts the old record back.
        faults::setProbe([restoreRefused](faults::Step step, faults::Moment moment) {
            if (step == faults::Step::RecordWrite && moment == faults::Moment::Inside)
                return faults::Answer{faults::Answer::Fail, EIO};
            if (restoreRefused && step == faults::Step::RestoreWrite)
                return faults::Answer{faults::Answer::Fail, EIO};
            return faults::Answer{};
        });
        click(ui()->cmdSalva);
        // The probe is cleared at once, so the navigation below runs without faults.
        faults::setProbe({});
        QCOMPARE(lastMessage(app).kind, MessageKind::Error);
        QCOMPARE(lastMessage(app).text, kAccess);

        // Last and then First reload record 1 from the disk; it must be the old record, whole,
        // with no sidecar left.
        click(ui()->cmdUltimo);
        click(ui()->cmdPrimo);
        QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("1"));
        QCOMPARE(ui()->txtCognome->text(), QStringLiteral("Cognome1"));
        QCOMPARE(readAll(archive()), before);
        QVERIFY(!QFile::exists(records::ArchiveFile::journalPath(archive())));
    }

    void halfSavedRecordIsNeverShown_data()
    {
        QTest::addColumn<faults::Step>("step");
        QTest::addColumn<int>("error");
        QTest::newRow("sidecar of a desk outside the group") << faults::Step::SidecarOpen << EACCES;
        QTest::newRow("sidecar on a bad sector") << faults::Step::SidecarRead << EIO;
    }

    // Another desk died half-way through saving the first card, and this desk cannot read the
    // sidecar that mends it: the card shows the access error, the log says that a record may
    // be half-saved, and the torn card is never shown. Once the sidecar can be read, the first
    // card shows the whole save.
    void halfSavedRecordIsNeverShown()
    {
        QFETCH(faults::Step, step);
        QFETCH(int, error);
        AppFixture app;
        makeArchive(2);
        // A full save of record 1 with a new surname and recipient code, left half-written with
        // its sidecar, as if the saving desk had stopped.
        records::Record saved = recordAt(readAll(archive()), 1);
        saved.set(u"Cognome", QStringLiteral("Bianchi"));
        saved.set(u"CodiceDest", QStringLiteral("ABC1234"));
        crashHalfWayThrough(archive(), kSize, 1, saved.bytes());
        QVERIFY(QFile::exists(records::ArchiveFile::journalPath(archive())));
        openCard(app);
        const QString log = app.file(logging::FileName());
        {
            // The log file and the fault are active only inside this block, for the first click.
            InstalledLog installed(log);
            // Opening or reading the sidecar fails with the given error before that step runs.
            const Faults failing({failAt(step, faults::Moment::Before, error)});
            click(ui()->cmdPrimo);
        }
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(lastMessage(app).kind, MessageKind::Error);
        QCOMPARE(lastMessage(app).text, kAccess);
        // The torn record is not loaded: number and fields stay empty.
        QCOMPARE(ui()->lblPosizione->text(), QString());
        QCOMPARE(ui()->txtCognome->text(), QString());
        const QStringList lines = InstalledLog::linesOf(log);
        // Exactly one log line, naming the sidecar, giving the system's text for the error, and
        // warning that a record may be half-saved.
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains(records::ArchiveFile::journalPath(archive())) &&
                     lines[0].contains(qt_error_string(error)) &&
                     lines[0].contains(QStringLiteral("a record may be half-saved")),
                 qPrintable(lines[0]));

        // With the faults gone, the same click reads the sidecar and shows the whole save, with no
        // new message.
        click(ui()->cmdPrimo);
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("1"));
        QCOMPARE(ui()->txtCognome->text(), QStringLiteral("Bianchi"));
        QCOMPARE(ui()->txtCodiceDest->text(), QStringLiteral("ABC1234"));
        // Record 1 in the file is then exactly the saved record.
        QCOMPARE(recordAt(readAll(archive()), 1).bytes(), saved.bytes());
    }

    // The desk runs under a file-size limit smaller than the archive: saving the last record
    // is refused by the system before a byte of it is written. The desk is told the save
    // failed, and the archive stays open to it: the first and the next card show their records
    // under the same limit.
    void saveRefusedBySizeLimitLeavesTheCardWorking()
    {
        AppFixture app;
        makeArchive(5);
        const QByteArray before = readAll(archive());
        openCard(app);
        click(ui()->cmdUltimo);
        QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("5"));
        ui()->txtCognome->setFocus();
        ui()->txtCognome->selectAll();
        typeText(ui()->txtCognome, QStringLiteral("Bianchi"));
        // The record size is taken from the layout itself, so the limit stays below the archive
        // whatever its size.
        const int size = records::TRecCliente().size();
        // Three records' worth, while the archive holds five; the limit lasts until the case ends.
        const FileSizeLimit limit(rlim_t(3 * size));
        // If the limit could not be set, the rest would prove nothing.
        QVERIFY(limit.active());
        app.messages().entries.clear();
        click(ui()->cmdSalva);
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(lastMessage(app).kind, MessageKind::Error);
        QCOMPARE(lastMessage(app).text, kAccess);

        // Reading stays possible under the limit: the first and the next card load with no
        // message.
        app.messages().entries.clear();
        click(ui()->cmdPrimo);
        QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("1"));
        QCOMPARE(ui()->txtCognome->text(), QStringLiteral("Cognome1"));
        click(ui()->cmdAvanti);
        QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("2"));
        QCOMPARE(ui()->txtCognome->text(), QStringLiteral("Cognome2"));
        QVERIFY(app.messages().entries.isEmpty());
        // The file is as it was before the failed save, and there is no sidecar.
        QCOMPARE(readAll(archive()), before);
        QVERIFY(!QFile::exists(records::ArchiveFile::journalPath(archive())));
    }

    // Another copy of the program holds the archive (stopped in the middle of an operation):
    // every operation gives up after the wait with the access error and leaves the file as it
    // was; once the other copy lets go, the desk goes on.
    void archiveHeldByAnotherCopy()
    {
        AppFixture app;
        makeArchive(2);
        const QByteArray before = readAll(archive());
        openCard(app);
        click(ui()->cmdPrimo);
        ui()->txtCognome->setFocus();
        // The typed letter goes after the loaded surname, so the later save must store
        // "Cognome1X".
        typeText(ui()->txtCognome, QStringLiteral("X"));
        const auto savedLimit = records::lockWaitLimit();
        // A short wait limit keeps each refused operation to about 200 ms; the previous limit is
        // put back afterwards.
        records::setLockWaitLimit(std::chrono::milliseconds(200));
        {
            // A second open file description of the archive conflicts like another process.
            records::ArchiveFile other(archive(), records::TRecCliente());
            // The second handle holds the archive until it leaves this block.
            other.openOrCreate();
            for (QWidget *op : QList<QWidget *>{ui()->cmdSalva, ui()->cmdUltimo}) {
                app.messages().entries.clear();
                click(op);
                QCOMPARE(app.messages().entries.size(), 1);
                QCOMPARE(lastMessage(app).kind, MessageKind::Error);
                QCOMPARE(lastMessage(app).text, kAccess);
                QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("1"));
                // The busy cursor of the wait is gone again.
                QCOMPARE(QApplication::overrideCursor(), nullptr);
            }
            QCOMPARE(readAll(archive()), before);
        }
        // The limit is restored after the other handle is gone, and the save then goes through.
        records::setLockWaitLimit(savedLimit);
        app.messages().entries.clear();
        click(ui()->cmdSalva);
        QCOMPARE(lastMessage(app).text, kSaved);
        QCOMPARE(recordAt(readAll(archive()), 1).get(u"Cognome"), QStringLiteral("Cognome1X"));
    }

    // ---- Typing

    void typing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Each field has its own filter. Provinces upper-case and stop at two letters. The surname
        // refuses "&" and the listed accented letters and signs, while letters outside that list
        // pass. Mobile, postcode, card and VAT fields keep digits only, unlike the home and office
        // phones. Coded fields upper-case and drop blanks.
        QTest::newRow("province upper-cased") << "txtProvRes"
                                              << "mi"
                                              << "MI";
        QTest::newRow("birth province upper-cased") << "txtProvNasc"
                                                    << "rm"
                                                    << "RM";
        QTest::newRow("province one letter") << "txtProvRes"
                                             << "m"
                                             << "M";
        QTest::newRow("province limit") << "txtProvRes"
                                        << "mil"
                                        << "MI";
        QTest::newRow("& refused in surname") << "txtCognome"
                                              << "a&b"
                                              << "ab";
        QTest::newRow("& accepted in company") << "txtDitta"
                                               << "a&b"
                                               << "a&b";
        QTest::newRow("company still filtered") << "txtDitta"
                                                << "è/<>x"
                                                << "x";
        QTest::newRow("accents and signs refused")
            << "txtCognome" << QString::fromUtf8("èàòùìÇ£°/<>x") << "x";
        QTest::newRow("letters outside the set pass")
            << "txtCognome" << QString::fromUtf8("ãåÆßÿ€") << QString::fromUtf8("ãåÆßÿ€");
        QTest::newRow("address filtered") << "txtIndirizzoRes"
                                          << "Via 5/A"
                                          << "Via 5A";
        QTest::newRow("letters refused in mobile") << "txtTelCel"
                                                   << "3a4 7-+"
                                                   << "347";
        QTest::newRow("letters refused in CAP") << "txtCapRes"
                                                << "2a0 1x00"
                                                << "20100";
        QTest::newRow("digits only in card") << "txtCarta"
                                             << "4111-x1"
                                             << "41111";
        QTest::newRow("digits only in VAT") << "txtPartitaIva"
                                            << "IT0123"
                                            << "0123";
        QTest::newRow("home phone takes anything") << "txtTelCasa"
                                                   << "+39 06/1"
                                                   << "+39 06/1";
        QTest::newRow("office phone takes anything") << "txtTelUff"
                                                     << "06-1 x"
                                                     << "06-1 x";
        QTest::newRow("sex upper-cased") << "txtSesso"
                                         << "m"
                                         << "M";
        QTest::newRow("sex one character") << "txtSesso"
                                           << "fm"
                                           << "F";
        QTest::newRow("tax code blank removed") << "txtCodFisc"
                                                << "rss "
                                                << "RSS";
        QTest::newRow("tax code limit") << "txtCodFisc"
                                        << "rssmra80b01f205xy"
                                        << "RSSMRA80B01F205X";
        QTest::newRow("PEC upper-cased") << "txtPec"
                                         << "Mario@Pec.it"
                                         << "MARIO@PEC.IT";
        QTest::newRow("e-mail keeps its case") << "txtEmail"
                                               << "Mario@Mail.it"
                                               << "Mario@Mail.it";
        QTest::newRow("e-mail trimmed") << "txtEmail"
                                        << " mario "
                                        << "mario";
        QTest::newRow("IBAN upper-cased") << "txtIban"
                                          << "it60 x"
                                          << "IT60X";
        // The recipient code drops the blank, upper-cases and stops at seven characters: "abc
        // defgh" gives "ABCDEFG".
        QTest::newRow("recipient code") << "txtCodiceDest"
                                        << "abc defgh"
                                        << "ABCDEFG";
        QTest::newRow("birth date free") << "txtDataNasc"
                                         << "1/2/80 è" << QString::fromUtf8("1/2/80 è");
        QTest::newRow("birth town unfiltered")
            << "txtComuneNasc" << QString::fromUtf8("Forlì") << QString::fromUtf8("Forlì");
    }
    void typing()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        AppFixture app;
        openCard(app);
        // Focus is set first, so the typing goes to this field.
        QWidget *w = control(field);
        w->setFocus();
        typeText(w, typed);
        QCOMPARE(fields::textOf(w), shown);
    }

    void provinceTidiedOnLeaving()
    {
        AppFixture app;
        openCard(app);
        // A pick from the list, then other text typed over it.
        ui()->txtProvNasc->setCurrentIndex(2);
        ui()->txtProvNasc->setEditText(QStringLiteral(" x"));
        ui()->txtProvNasc->setFocus();
        // Entering forgets the selection but keeps the text.
        QCOMPARE(ui()->txtProvNasc->currentIndex(), -1);
        QCOMPARE(ui()->txtProvNasc->currentText(), QStringLiteral(" x"));
        ui()->txtTelCasa->setFocus();
        // Leaving trims and upper-cases the typed text: " x" becomes "X".
        QCOMPARE(ui()->txtProvNasc->currentText(), QStringLiteral("X"));
        // Picking from the list is as good as typing.
        ui()->txtProvRes->setFocus();
        // Down in an empty combo picks the first code, just as typing it would.
        QTest::keyClick(ui()->txtProvRes, Qt::Key_Down);
        QCOMPARE(ui()->txtProvRes->currentText(), QStringLiteral("AG"));
    }

    void emailTrimmedOnLeaving()
    {
        AppFixture app;
        openCard(app);
        // Set by the program with blanks around it; entering the field and leaving it trims them.
        ui()->txtEmail->setText(QStringLiteral("  a@b.it  "));
        ui()->txtEmail->setFocus();
        ui()->txtCodFisc->setFocus();
        QCOMPARE(ui()->txtEmail->text(), QStringLiteral("a@b.it"));
    }

    void tabLeavesDigitsOnlyFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("CAP") << "txtCapRes";
        QTest::newRow("mobile") << "txtTelCel";
        QTest::newRow("card") << "txtCarta";
        QTest::newRow("VAT") << "txtPartitaIva";
    }
    void tabLeavesDigitsOnlyFields()
    {
        QFETCH(QString, field);
        AppFixture app;
        openCard(app);
        QWidget *w = control(field);
        w->setFocus();
        // The digit filter must let Tab through, so Tab moves to the next field in the chain and
        // Shift+Tab moves back twice.
        QTest::keyClick(w, Qt::Key_Tab);
        QWidget *next = QApplication::focusWidget();
        QVERIFY(next != w);
        QCOMPARE(next, control(kChain[kChain.indexOf(field) + 1]));
        QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), w);
        QTest::keyClick(w, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), control(kChain[kChain.indexOf(field) - 1]));
    }

    void enterWalksTheChainInRecordOrder()
    {
        AppFixture app;
        openCard(app);
        QCOMPARE(QApplication::focusWidget(), control(kChain[0]));
        // Enter moves along the chain; after the last field it comes back to the first, hence the
        // index taken modulo the chain's length.
        for (int i = 1; i <= kChain.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget()->objectName(), kChain[i % kChain.size()]);
        }
        // Enter in a combo moves on without adding its text to the list.
        ui()->txtProvRes->setFocus();
        // "zz" is typed into the province combo; Enter must move on without adding it as a new
        // item, so the count stays 112.
        typeText(ui()->txtProvRes, QStringLiteral("zz"));
        QTest::keyClick(ui()->txtProvRes, Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ui()->txtComuneRes));
        QCOMPARE(ui()->txtProvRes->count(), 112);
    }

    // ---- Duplicate

    void duplicateOfANewCardIsRefused()
    {
        AppFixture app;
        openCard(app);
        // A new card, never saved, so there is nothing to duplicate.
        typeText(ui()->txtCognome, QStringLiteral("Rossi"));
        click(ui()->cmdDuplica);
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(lastMessage(app).kind, MessageKind::Warning);
        QCOMPARE(lastMessage(app).text, kNotYetSaved);
        QCOMPARE(ui()->txtCognome->text(), QStringLiteral("Rossi"));
        // Nothing is written; the archive is not even created.
        QVERIFY(!QFileInfo::exists(archive()));
    }

    void duplicateAppendsACopyWithoutAttachments()
    {
        AppFixture app;
        // Both records share the same data except the flag, ticked on record 2, and attachments
        // numbered after their record.
        makeArchive(2, [](int n, records::Record &r) {
            r.set(u"CodFisc", QStringLiteral("RSSMRA80A01H501U"));
            r.set(u"ProvRes", QStringLiteral("RM"));
            r.setYesNo(u"Ricontatta", n == 2);
            for (const char16_t *a :
                 {u"File01", u"File02", u"File03", u"Desc01", u"Desc02", u"Desc03"})
                r.set(a, QStringLiteral("allegato %1").arg(n));
        });
        const QByteArray before = readAll(archive());
        openCard(app);
        click(ui()->cmdPrimo);
        click(ui()->cmdAvanti);
        // Record 2 is shown, with its attachments.
        QCOMPARE(ui()->lblFile01->text(), QStringLiteral("allegato 2"));
        ui()->txtNote->setFocus();
        click(ui()->cmdDuplica);
        QCOMPARE(lastMessage(app).kind, MessageKind::Information);
        QCOMPARE(lastMessage(app).text, kDuplicated);
        // The duplicate is a new card: no number and focus on the surname, with the record's
        // values and flag kept and the six attachment labels empty.
        QCOMPARE(ui()->lblPosizione->text(), QString());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ui()->txtCognome));
        QCOMPARE(ui()->txtCognome->text(), QStringLiteral("Cognome2"));
        QVERIFY(ui()->chkRicontatta->isChecked());
        for (QLabel *l : {ui()->lblFile01, ui()->lblFile02, ui()->lblFile03, ui()->lblDesc01,
                          ui()->lblDesc02, ui()->lblDesc03})
            QCOMPARE(l->text(), QString());

        click(ui()->cmdSalva);
        QCOMPARE(lastMessage(app).text, kInserted);
        QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("3"));
        const QByteArray after = readAll(archive());
        // Saving appends it as record 3 and leaves the first two records as they were.
        QCOMPARE(after.size(), 3 * kSize);
        QCOMPARE(after.left(2 * kSize), before);
        const records::Record copy = recordAt(after, 3);
        const records::Record original = recordAt(after, 2);
        // The copy equals record 2 field by field, except the File and Desc fields, which are
        // empty.
        for (const QString &name : records::TRecCliente().fieldNames()) {
            if (name.startsWith(QLatin1String("File")) || name.startsWith(QLatin1String("Desc")))
                QCOMPARE(copy.get(name), QString());
            else
                QCOMPARE(copy.get(name), original.get(name));
        }
    }

    // ---- Hints, pictures, help and e-mail

    void hints_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hint");
        QTest::newRow("cmdNuovo")
            << "cmdNuovo"
            << "Prepara la schermata per la registrazione di una nuova scheda.";
        QTest::newRow("cmdDuplica") << "cmdDuplica"
                                    << "Prepara la schermata per la registrazione di una nuova "
                                       "scheda duplicando i dati correnti.";
        QTest::newRow("cmdFile") << "cmdFile"
                                 << "Allega file alla scheda corrente.";
        QTest::newRow("cmdSalva") << "cmdSalva"
                                  << "Salva la scheda corrente in archivio.";
        QTest::newRow("cmdTrova") << "cmdTrova"
                                  << "Trova una scheda in archivio.";
        QTest::newRow("cmdAnteprima") << "cmdAnteprima"
                                      << "Visualizza l'anteprima di stampa.";
        QTest::newRow("cmdStampa") << "cmdStampa"
                                   << "Stampa la scheda corrente.";
        QTest::newRow("cmdPDF") << "cmdPDF"
                                << "Esporta la scheda in formato PDF.";
        QTest::newRow("cmdRicontatta") << "cmdRicontatta"
                                       << "Visualizza l'elenco dei Clienti da ricontattare.";
        QTest::newRow("cmdEsporta")
            << "cmdEsporta"
            << "Esporta le schede in archivio in un file di Microsoft Excel.";
        QTest::newRow("cmdGuida") << "cmdGuida"
                                  << "Visualizza la pagina della guida sensibile al contesto.";
        QTest::newRow("cmdEsci") << "cmdEsci"
                                 << "Esci da questa schermata di lavoro.";
        QTest::newRow("cmdPrimo") << "cmdPrimo"
                                  << "Visualizza la prima scheda in archivio.";
        QTest::newRow("cmdIndietro") << "cmdIndietro"
                                     << "Visualizza la scheda precedente in archivio.";
        QTest::newRow("cmdAvanti") << "cmdAvanti"
                                   << "Visualizza la scheda successiva in archivio.";
        QTest::newRow("cmdUltimo") << "cmdUltimo"
                                   << "Visualizza l'ultima scheda in archivio.";
        QTest::newRow("btnCodFisc") << "btnCodFisc"
                                    << "Controlla il codice fiscale.";
        QTest::newRow("btnPartitaIva") << "btnPartitaIva"
                                       << "Controlla il numero di partita IVA.";
        QTest::newRow("btnCarta") << "btnCarta"
                                  << "Controlla il numero di carta di credito.";
        QTest::newRow("btnIban") << "btnIban"
                                 << "Controlla l'IBAN.";
        QTest::newRow("btnEmail") << "btnEmail"
                                  << "Invia una e-mail all'indirizzo indicato.";
        QTest::newRow("chkRicontatta")
            << "chkRicontatta"
            << QString::fromUtf8("Annota che il cliente è da ricontattare per questioni in "
                                 "sospeso.");
    }
    void hints()
    {
        QFETCH(QString, name);
        QFETCH(QString, hint);
        AppFixture app;
        openCard(app);
        QWidget *w = control(name);
        // Hovering the widget puts its hint in the status line; the same hint is also its
        // accessible description.
        QTest::mouseMove(w);
        QCOMPARE(ui()->panInfo->text(), hint);
        QCOMPARE(w->accessibleDescription(), hint);
        // The window's background, the number and the decorative picture empty the line.
        for (QWidget *area : {static_cast<QWidget *>(ui()->lblPosizione),
                              static_cast<QWidget *>(ui()->icoDecoro)}) {
            // The pointer goes back to the widget before each move, so the line holds the hint
            // when the pointer leaves.
            QTest::mouseMove(w);
            QTest::mouseMove(area);
            QCOMPARE(ui()->panInfo->text(), QString());
        }
        QTest::mouseMove(w);
        // A spot near the panel's top edge where no widget is.
        QTest::mouseMove(ui()->panAnagrafica, QPoint(400, 4));
        QCOMPARE(ui()->panInfo->text(), QString());
    }

    void picturesAndNames()
    {
        AppFixture app;
        openCard(app);
        // Every tool button in the window needs an accessible name, an icon and the pointing-hand
        // cursor.
        const auto buttons = built(frmClienti)->findChildren<QToolButton *>();
        QCOMPARE(buttons.size(), 12 + 4 + 5);
        for (QToolButton *b : buttons) {
            QVERIFY2(!b->accessibleName().isEmpty(), qPrintable(b->objectName()));
            QVERIFY2(!b->icon().pixmap(QSize(24, 24)).isNull(), qPrintable(b->objectName()));
            QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
        }
        // The section icons and the decorative picture must all have a picture loaded.
        for (QLabel *l : {ui()->icoAnagrafica, ui()->icoRecapiti, ui()->icoDatiFiscali,
                          ui()->icoPatente, ui()->icoQuestioni, ui()->icoEmail, ui()->icoDecoro})
            QVERIFY2(!l->pixmap().isNull(), qPrintable(l->objectName()));
    }

    void helpOpensItsTopic()
    {
        AppFixture app;
        openCard(app);
        QString title, text;
        // The help window opens modally, so this callback reads its contents while it is open; it
        // must be a child of the card.
        whenModalOpens([&](QWidget *w) {
            auto *g = qobject_cast<TfrmGuida *>(w);
            QVERIFY(g);
            QCOMPARE(g->parentWidget(), static_cast<QWidget *>(frmClienti));
            title = g->ui()->lblTitolo->text();
            text = g->helpText();
        });
        click(ui()->cmdGuida);
        QCOMPARE(title, QStringLiteral("App Anagrafica Clienti"));
        // Paragraphs are separated by an empty line, CR LF twice.
        const QStringList paragraphs = text.split(QStringLiteral("\r\n\r\n"));
        QCOMPARE(paragraphs.size(), 10);
        QVERIFY(paragraphs[0].startsWith(
            QStringLiteral("L'app Anagrafica Clienti è utile per velocizzare")));
        // Where the pieces of a paragraph meet, and the quoted field names.
        QVERIFY(paragraphs[1].contains(
            QStringLiteral("l'indirizzo di residenza, il Codice Univoco attribuito")));
        QVERIFY(paragraphs[1].contains(QStringLiteral("cellulare, l'indirizzo e-mail e quello")));
        QVERIFY(paragraphs[1].endsWith(
            QStringLiteral("con relativa data di scadenza e l'IBAN bancario.")));
        QVERIFY(paragraphs[2].contains(QStringLiteral(
            "richiesti all'atto del noleggio di una moto o scooter. Il campo \"Note\" può")));
        QVERIFY(paragraphs[3].endsWith(QStringLiteral("le modifiche desiderate e premere Salva.")));
        QVERIFY(paragraphs[8].contains(
            QStringLiteral("numero di partita IVA. Se il numero di partita IVA è esatto")));
        QVERIFY(paragraphs[8].contains(QStringLiteral(
            "Il campo \"E-mail\" è affiancato da un pulsante che permette di lanciare "
            "l'applicazione presente sul proprio computer")));
        QCOMPARE(paragraphs[9],
                 QStringLiteral("La scheda di ogni singolo cliente può essere stampata su carta "
                                "o salvata in un file PDF, mentre l'intero archivio può essere "
                                "esportato in un file di Excel."));
        // No doubled blank anywhere, including where pieces of text are joined.
        QVERIFY(!text.contains(QStringLiteral("  ")));
    }

    void emailButton_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("url");
        // Empty gives the bare scheme; whatever follows "?" in a typed address is percent-encoded
        // into the recipient, so it cannot become a header.
        QTest::newRow("empty field") << ""
                                     << "mailto:";
        QTest::newRow("address") << "mario.rossi@example.com"
                                 << "mailto:mario.rossi@example.com";
        // The field names the recipient only: no header can ride along.
        QTest::newRow("no extra headers") << "a@b.it?cc=x@y.it"
                                          << "mailto:a@b.it%3Fcc%3Dx@y.it";
    }
    void emailButton()
    {
        QFETCH(QString, address);
        QFETCH(QString, url);
        AppFixture app;
        openCard(app);
        // Blanks around the address are trimmed before it becomes the link.
        ui()->txtEmail->setText(QStringLiteral("  ") + address + QStringLiteral(" "));
        click(ui()->btnEmail);
        // The fixture's shell records the link instead of opening a mail program; exactly one link
        // must be requested, with no message.
        QCOMPARE(app.shell().targets.size(), 1);
        const QUrl target = app.shell().targets.first();
        QCOMPARE(target.scheme(), QStringLiteral("mailto"));
        QCOMPARE(target.toString(), url);
        QVERIFY(app.messages().entries.isEmpty());
    }
};

QTEST_MAIN(TestClienti)
#include "tst_clienti.moc"
