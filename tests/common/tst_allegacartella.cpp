/*
 * Drives the attachment dialog through the application's own windows. Each test logs in through
 * AppFixture, opens a card or contract window from its launcher, seeds the window's six labels and
 * clicks its cmdFile button. It then works the modal TfrmAllegaCartella from a whenModalOpens
 * callback. The fixture's chooser and message doubles get their answers before the click
 * (openAnswers, questionAnswers). Their recorded captions, filters, messages and shell targets are
 * checked after the dialog closes. So are the files in app.folder() plus "Documenti_Allegati" and,
 * after Save, the bytes of the card's archive.
 */
#include "support/AppFixture.h"
#include "support/Permissions.h"
#include "support/TestFiles.h"

#include "app/Avvio.h"
#include "common/AllegaCartella.h"
#include "common/Globals.h"
#include "contracts/Contratti_DID.h"
#include "contracts/MenuContrattiDID.h"
#include "core/attachments/Attachments.h"
#include "core/codec/Cp1252.h"
#include "customers/Clienti.h"
#include "fleet/Autoparco.h"
#include "tariffs/Tariffario.h"
#include "ui_AllegaCartella.h"
#include "ui_Avvio.h"
#include "ui_MenuContrattiDID.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

// The tests compare the question text whole, so the \r\n pairs and the accented letters must match
// exactly.
const QString kAsk = QStringLiteral(
    "Attenzione: nella cartella dei documenti allegati è presente un file con lo stesso "
    "nome.\r\n\r\nSi vuole sovrascrivere il file esistente?");
// Shown when the folder exists but the copy cannot be made: a read-only folder or a source path
// that is missing.
const QString kCopyFailed =
    QStringLiteral("Attenzione: non è stato possibile copiare il file nella cartella dei "
                   "documenti allegati.\r\n\r\nIl file non è stato allegato.");
// Shown when Documenti_Allegati does not exist and cannot be created.
const QString kFolderFailed =
    QStringLiteral("Attenzione: non è stato possibile creare la cartella dei documenti "
                   "allegati.\r\n\r\nIl file non è stato allegato.");

// Group g's name label sits at index 2*(g-1) and its description right after it. For example,
// group 2 is "lblFile02" at index 2 and "lblDesc02" at index 3. Every values list in the tests
// follows this order.
const QStringList kLabels = {"lblFile01", "lblDesc01", "lblFile02",
                             "lblDesc02", "lblFile03", "lblDesc03"};

// The windows that keep attachments: the three cards and the two contract windows, built.
enum Card { Customer, Fleet, Tariff, MotoContract, ScooterContract };

// Goes through built() for each case, so the window is returned even if the test never opened it.
// applyByKeyword relies on this to read the labels of all five windows.
QWidget *cardWindow(Card c)
{
    switch (c) {
    case Customer:
        return built(frmClienti);
    case Fleet:
        return built(frmAutoparco);
    case Tariff:
        return built(frmTariffario);
    case MotoContract:
        return built(frmContratti_DID_Moto);
    case ScooterContract:
        return built(frmContratti_DID_Scooter);
    }
    // Reached only when an int outside the enum is cast to Card.
    return nullptr;
}

void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton);
}

// QVERIFY2 inside this void helper only returns from the helper. A missing widget fails the test,
// but the caller keeps running until its own next check.
void typeInto(QWidget *card, const char *name, const QString &text)
{
    auto *w = card->findChild<QWidget *>(QLatin1String(name));
    QVERIFY2(w, name);
    w->setFocus();
    typeText(w, text);
}

// Opens the contract window from the contracts menu.
QWidget *openContract(AppFixture &app, bool scooter)
{
    // Login comes first because the launcher tiles are clicked next. imgApp08 opens the contracts
    // menu, and its button picks the motorbike or scooter window.
    app.login();
    click(frmAvvio->ui()->imgApp08);
    auto *menu = frmMenuContrattiDID->ui();
    click(scooter ? menu->btnContrattiScooter : menu->btnContrattiMoto);
    QWidget *w = cardWindow(scooter ? ScooterContract : MotoContract);
    // A window that does not activate only logs a warning. The test then fails on its own later
    // checks rather than here.
    if (!QTest::qWaitForWindowActive(w))
        qWarning("the contract window did not show");
    return w;
}

// Opens the card from its launcher tile with the whole card in view.
QWidget *openCard(AppFixture &app, Card c)
{
    // Contract windows are reached through the contracts menu, not through a launcher tile.
    if (c == MotoContract || c == ScooterContract)
        return openContract(app, c == ScooterContract);
    app.login();
    // The array is indexed by Card: Customer 0 is imgApp01, Fleet 1 is imgApp02 and Tariff 2 is
    // imgApp05. Reordering the enum would click the wrong tile.
    QAbstractButton *tiles[] = {frmAvvio->ui()->imgApp01, frmAvvio->ui()->imgApp02,
                                frmAvvio->ui()->imgApp05};
    click(tiles[c]);
    QWidget *card = cardWindow(c);
    if (!QTest::qWaitForWindowActive(card))
        qWarning("the card did not show");
    // Normal state comes first so the fixed 1280x800 geometry applies. processEvents lets the
    // resize land before any widget is clicked.
    card->setWindowState(Qt::WindowNoState);
    card->setGeometry(0, 0, 1280, 800);
    QApplication::processEvents();
    return card;
}

// The fields a card needs to be saved.
void fillMandatory(QWidget *card, Card c)
{
    // The contract windows need nothing filled in, so their case only breaks.
    switch (c) {
    case Customer:
        typeInto(card, "txtCognome", "Rossi");
        typeInto(card, "txtNome", "Mario");
        break;
    case Fleet:
        typeInto(card, "txtTipo", "Scooter");
        typeInto(card, "txtMarca", "Piaggio");
        typeInto(card, "txtModello", "Liberty");
        typeInto(card, "txtTarga", "ab123cd");
        break;
    case Tariff:
        typeInto(card, "txtTariffa", "Giornaliera");
        typeInto(card, "txtDescrizione", "Noleggio giornaliero scooter");
        typeInto(card, "txtCodice", "GIO-01");
        typeInto(card, "txtListino", "Estate");
        typeInto(card, "txtDescList", "Scooter 125 un giorno");
        break;
    case MotoContract:
    case ScooterContract:
        break;
    }
}

QString label(QWidget *card, const QString &name)
{
    auto *l = card->findChild<QLabel *>(name);
    return l ? l->text() : QStringLiteral("<none>");
}

void setLabels(QWidget *card, const QStringList &values)
{
    // This assumes all six labels exist and that values has at least six entries. A missing label
    // is dereferenced as null.
    for (int i = 0; i < 6; ++i)
        card->findChild<QLabel *>(kLabels[i])->setText(values[i]);
}

QStringList labels(QWidget *card)
{
    QStringList out;
    for (const QString &name : kLabels)
        out << label(card, name);
    return out;
}

// Clicks the card's attachment button and runs inside on the dialog it opens. False when no
// attachment dialog opened.
bool withDialog(QWidget *card, const std::function<void(TfrmAllegaCartella &)> &inside)
{
    // opened becomes true only when the modal window is a TfrmAllegaCartella. Any other modal is
    // skipped by the callback, and withDialog then returns false.
    bool opened = false;
    // The handler is registered before the click so it is already in place when the click opens
    // the dialog.
    whenModalOpens([&](QWidget *w) {
        auto *d = qobject_cast<TfrmAllegaCartella *>(w);
        if (!d)
            return;
        opened = true;
        inside(*d);
    });
    click(card->findChild<QToolButton *>(QStringLiteral("cmdFile")));
    return opened;
}

} // namespace

class TestAllegaCartella : public QObject {
    Q_OBJECT
private slots:
    // The dialog starts from the card's trimmed labels; "Apri" is enabled exactly for the
    // groups that have a name.
    void opensWithTheCardsAttachments_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("values");
        // Each row gives six label texts in kLabels order. In the fleet row, "  libretto.pdf " and
        // " Libretto " must reach group 2 trimmed, and only group 2's Apri must be enabled.
        QTest::newRow("customer, none")
            << int(Customer) << "clienti" << QStringList{"", "", "", "", "", ""};
        QTest::newRow("fleet, the second")
            << int(Fleet) << "autoparco"
            << QStringList{"", "", "  libretto.pdf ", " Libretto ", "", ""};
        QTest::newRow("tariff, all three")
            << int(Tariff) << "tariffario"
            << QStringList{"a.pdf", "Prima", "b.pdf", "Seconda", "c.pdf", "Terza"};
    }
    void opensWithTheCardsAttachments()
    {
        QFETCH(int, card);
        QFETCH(QString, keyword);
        QFETCH(QStringList, values);
        AppFixture app;
        QWidget *w = openCard(app, Card(card));
        setLabels(w, values);
        bool checked = false;
        // A failing check inside the lambda returns from it early and leaves checked false.
        // QVERIFY(checked) catches a lambda that did not run to its end.
        QVERIFY(withDialog(w, [&](TfrmAllegaCartella &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral(" Allega file"));
            QCOMPARE(d.size(), QSize(634, 534));
            QCOMPARE(d.parentWidget(), w);
            // The hidden lblMemory carries the opener's keyword, for example "clienti" for the
            // customer card.
            QCOMPARE(d.ui()->lblMemory->text(), keyword);
            QVERIFY(!d.ui()->lblMemory->isVisible());
            for (int g = 1; g <= 3; ++g) {
                // The expected name is the trimmed value at 2*(g-1). For g = 3 that is index 4,
                // and index 5 holds the description.
                const QString name = values[2 * (g - 1)].trimmed();
                QCOMPARE(d.txtFile(g)->text(), name);
                QCOMPARE(d.txtDesc(g)->text(), values[2 * (g - 1) + 1].trimmed());
                QCOMPARE(d.btnApri(g)->isEnabled(), !name.isEmpty());
                QVERIFY(d.txtFile(g)->isReadOnly());
                QCOMPARE(d.btnSfoglia(g)->text(), QStringLiteral("Sfoglia..."));
                QCOMPARE(d.btnApri(g)->text(), QStringLiteral("Apri"));
                // Screen readers tell the groups apart.
                QVERIFY(d.imgCancella(g)->accessibleName().contains(QStringLiteral("%1°").arg(g)));
                QVERIFY(d.btnApri(g)->accessibleName().contains(QStringLiteral("%1°").arg(g)));
            }
            QCOMPARE(d.ui()->btnApplica->text(), QStringLiteral("Applica e chiudi"));
            QCOMPARE(d.ui()->btnAnnulla->text(), QStringLiteral("Annulla"));
            // Tab order: name, browse, open, description, group by group, then the two
            // buttons.
            QList<QWidget *> order;
            for (int g = 1; g <= 3; ++g)
                order << d.txtFile(g) << d.btnSfoglia(g) << d.btnApri(g) << d.txtDesc(g);
            order << d.ui()->btnApplica << d.ui()->btnAnnulla;
            // Each step walks the focus chain from the current widget, skipping widgets without
            // Tab focus such as labels. The first tab stop found must be the next widget in the
            // list. The list has 14 widgets, giving 13 steps, and object names make a failure
            // readable.
            for (qsizetype i = 0; i + 1 < order.size(); ++i) {
                QWidget *next = order[i]->nextInFocusChain();
                while (!(next->focusPolicy() & Qt::TabFocus))
                    next = next->nextInFocusChain();
                QCOMPARE(next->objectName(), order[i + 1]->objectName());
            }
            checked = true;
        }));
        QVERIFY(checked);
    }

    // Attach, describe, apply, save: the record holds the name and the description at their
    // bytes, and the folder holds the document byte for byte.
    void attachApplyAndSave_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("archive");
        QTest::addColumn<int>("nameAt");
        // nameAt and descAt are byte offsets in the saved archive. At each one a length byte is
        // followed by the stored text, and the offsets differ from one archive to another.
        QTest::addColumn<int>("descAt");
        QTest::addColumn<QString>("name");
        const QString plain = QStringLiteral("Patente 1.pdf");
        QTest::newRow("customer") << int(Customer) << "Clienti.pro" << 1645 << 2398 << plain;
        QTest::newRow("fleet") << int(Fleet) << "Parco_Veicoli.pro" << 1864 << 2617 << plain;
        QTest::newRow("tariff") << int(Tariff) << "Tariffario.pro" << 2712 << 3465 << plain;
        // The widest names a record keeps: as many characters, or as many bytes on the disk
        // as the folder takes in one name.
        QTest::newRow("250 characters") << int(Customer) << "Clienti.pro" << 1645 << 2398
                                        << QString(246, u'p') + QStringLiteral(".pdf");
        // 123 copies of U+00E8 plus ".pdf" make 127 characters. That is 250 bytes in UTF-8 at two
        // bytes per accented letter, but 127 bytes in cp1252 in the record.
        QTest::newRow("accented, 250 bytes") << int(Customer) << "Clienti.pro" << 1645 << 2398
                                             << QString(123, QChar(0xE8)) + QStringLiteral(".pdf");
    }
    void attachApplyAndSave()
    {
        QFETCH(int, card);
        QFETCH(QString, archive);
        QFETCH(int, nameAt);
        QFETCH(int, descAt);
        QFETCH(QString, name);
        AppFixture app;
        QTemporaryDir elsewhere;
        const QByteArray pdf = "%PDF-1.4\n% patente fronte e retro\n";
        QVERIFY(testfiles::write(elsewhere.filePath(name), pdf));
        QWidget *w = openCard(app, Card(card));
        fillMandatory(w, Card(card));
        // The chooser double answers the coming Sfoglia with this path outside the folder.
        app.files().openAnswers << elsewhere.filePath(name);
        QVERIFY(withDialog(w, [&](TfrmAllegaCartella &d) {
            click(d.btnSfoglia(1));
            QCOMPARE(d.txtFile(1)->text(), name);
            QVERIFY(d.btnApri(1)->isEnabled());
            d.txtDesc(1)->setFocus();
            typeText(d.txtDesc(1), QStringLiteral("Fronte e retro"));
            // Apri runs after the copy, so the single shell target checked below is the folder's
            // copy, not the source file.
            click(d.btnApri(1));
            click(d.ui()->btnApplica);
            // "Applica e chiudi" must hide the dialog before the labels are read.
            QVERIFY(!d.isVisible());
        }));
        // The chooser was asked exactly once, with this caption and this filter.
        QCOMPARE(app.files().captions, QStringList{"Selezionare il file da allegare:"});
        QCOMPARE(app.files().filters, QStringList{"Tutti i file (*)"});
        QCOMPARE(testfiles::read(app.folder() + "Documenti_Allegati/" + name), pdf);
        QCOMPARE(app.shell().targets,
                 QList<QUrl>{QUrl::fromLocalFile(app.folder() + "Documenti_Allegati/" + name)});
        QCOMPARE(label(w, "lblFile01"), name);
        QCOMPARE(label(w, "lblDesc01"), QStringLiteral("Fronte e retro"));
        // A successful attach shows no message at all.
        QVERIFY(app.messages().entries.isEmpty());

        click(w->findChild<QToolButton *>(QStringLiteral("cmdSalva")));
        const QByteArray bytes = testfiles::read(app.file(archive));
        // The record keeps a one-byte length followed by the cp1252 bytes. "Patente 1.pdf" is
        // stored as 13 and then 13 bytes; the 250-character name is stored as 250 and then 250
        // bytes.
        const QByteArray stored = cp1252::encode(name);
        QCOMPARE(bytes.mid(nameAt, 1 + stored.size()), char(stored.size()) + stored);
        // The literal is split because "F" is a hex digit and would otherwise extend the \x0E
        // escape. 0x0E is 14, the length of "Fronte e retro".
        QCOMPARE(bytes.mid(descAt, 15), QByteArray("\x0E"
                                                   "Fronte e retro"));
    }

    // A name already in the folder: the question; No keeps the folder's document and points
    // at it, Yes replaces it.
    void sameNameAsks_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }
    void sameNameAsks()
    {
        QFETCH(bool, yes);
        AppFixture app;
        QTemporaryDir elsewhere;
        // A document of the same name is already in the folder, so the copy must trigger the
        // question.
        QVERIFY(QDir().mkpath(app.folder() + "Documenti_Allegati"));
        const QString inFolder = app.folder() + "Documenti_Allegati/Patente 1.pdf";
        QVERIFY(testfiles::write(inFolder, "first customer's licence"));
        QVERIFY(testfiles::write(elsewhere.filePath("Patente 1.pdf"), "second customer's licence"));
        QWidget *w = openCard(app, Customer);
        app.files().openAnswers << elsewhere.filePath("Patente 1.pdf");
        // The message double answers the question: true replaces the folder's document, false
        // keeps it.
        app.messages().questionAnswers << yes;
        QVERIFY(withDialog(w, [&](TfrmAllegaCartella &d) {
            // Group 2 is used so the test can also check that group 1 stays empty.
            click(d.btnSfoglia(2));
            QCOMPARE(d.txtFile(2)->text(), QStringLiteral("Patente 1.pdf"));
            QVERIFY(d.btnApri(2)->isEnabled());
            QVERIFY(d.txtFile(1)->text().isEmpty());
        }));
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Question);
        QCOMPARE(app.messages().entries[0].text, kAsk);
        QCOMPARE(testfiles::read(inFolder), yes ? QByteArray("second customer's licence")
                                                : QByteArray("first customer's licence"));
        // With either answer only one file remains in the folder. Hidden files are listed too, so
        // no leftover copy passes unseen.
        QCOMPARE(QDir(app.folder() + "Documenti_Allegati").entryList(QDir::Files | QDir::Hidden),
                 QStringList{"Patente 1.pdf"});
    }

    // Picking the folder's own document: no question, no copy, the name is set.
    void folderOwnDocument()
    {
        AppFixture app;
        QVERIFY(QDir().mkpath(app.folder() + "Documenti_Allegati"));
        const QString inFolder = app.folder() + "Documenti_Allegati/Patente 1.pdf";
        QVERIFY(testfiles::write(inFolder, "the only copy"));
        QWidget *w = openCard(app, Customer);
        // The chosen path already lies inside the folder, so nothing needs copying.
        app.files().openAnswers << inFolder;
        QVERIFY(withDialog(w, [&](TfrmAllegaCartella &d) {
            click(d.btnSfoglia(3));
            QCOMPARE(d.txtFile(3)->text(), QStringLiteral("Patente 1.pdf"));
        }));
        // No question is asked and the document is not rewritten.
        QVERIFY(app.messages().entries.isEmpty());
        QCOMPARE(testfiles::read(inFolder), QByteArray("the only copy"));
    }

    // What cannot be attached is said, and the group keeps the name it had.
    void refusedAttachments_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("message");
        // The fault string selects the setup in refusedAttachments. An empty fault means the setup
        // is normal and the name alone is refused.
        QTest::newRow("read-only folder") << "read-only folder"
                                          << "Patente 1.pdf" << kCopyFailed;
        QTest::newRow("read-only program folder") << "read-only program folder"
                                                  << "Patente 1.pdf" << kFolderFailed;
        QTest::newRow("unreadable source") << "missing source"
                                           << "Patente 1.pdf" << kCopyFailed;
        QTest::newRow("name outside the code page")
            << ""
            << "Документ.pdf"
            << "Attenzione: il nome del file scelto contiene caratteri che l'archivio non può "
               "conservare.\r\n\r\nRinominare il file e ripetere l'operazione.";
        // 247 letters plus ".pdf" make 251 characters, one more than the 250-character name that
        // attachApplyAndSave accepts.
        QTest::newRow("name too long")
            << "" << QString(247, u'a') + ".pdf"
            << "Attenzione: il nome del file scelto supera i 250 caratteri che l'archivio può "
               "conservare.\r\n\r\nRinominare il file e ripetere l'operazione.";
    }
    void refusedAttachments()
    {
        QFETCH(QString, fault);
        QFETCH(QString, fileName);
        QFETCH(QString, message);
        AppFixture app;
        QTemporaryDir elsewhere;
        const QString folder = app.folder() + "Documenti_Allegati";
        // For "read-only program folder", Documenti_Allegati is not created. The dialog must
        // therefore try to create it inside a read-only app.folder().
        if (fault != "read-only program folder")
            QVERIFY(QDir().mkpath(folder));
        // For "missing source", the chooser returns a path to a file that was never written.
        if (fault != "missing source")
            QVERIFY(testfiles::write(elsewhere.filePath(fileName), "document"));
        QWidget *w = openCard(app, Customer);
        // The permissions are changed after the card is open and before the dialog runs.
        if (fault == "read-only folder")
            setReadOnly(folder, true);
        if (fault == "read-only program folder")
            setReadOnly(app.folder(), true);
        // Group 1 is seeded with "vecchio.pdf" so a refused pick can be seen to leave the old name
        // in place.
        setLabels(w, {"vecchio.pdf", "Vecchio", "", "", "", ""});
        app.files().openAnswers << elsewhere.filePath(fileName);
        QVERIFY(withDialog(w, [&](TfrmAllegaCartella &d) {
            click(d.btnSfoglia(1));
            QCOMPARE(d.txtFile(1)->text(), QStringLiteral("vecchio.pdf"));
        }));
        // Permissions are restored before the checks. A failing QCOMPARE returns early, and the
        // folders must still be removable afterwards.
        setReadOnly(app.folder(), false);
        setReadOnly(folder, false);
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Warning);
        QCOMPARE(app.messages().entries[0].text, message);
        // A refusal leaves no file in the folder, not even a partial copy.
        QVERIFY(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // Cancelling the chooser changes nothing; "Annulla" after a copy keeps the card's labels
    // and the copy.
    void cancelling()
    {
        AppFixture app;
        QTemporaryDir elsewhere;
        QVERIFY(testfiles::write(elsewhere.filePath("Patente 1.pdf"), "document"));
        QWidget *w = openCard(app, Customer);
        const QStringList before = {"vecchio.pdf", "Vecchio", "", "", "", ""};
        setLabels(w, before);
        // The empty answer stands for a cancelled chooser. The second answer serves the second
        // Sfoglia.
        app.files().openAnswers << QString() << elsewhere.filePath("Patente 1.pdf");
        QVERIFY(withDialog(w, [&](TfrmAllegaCartella &d) {
            click(d.btnSfoglia(1));
            QCOMPARE(d.txtFile(1)->text(), QStringLiteral("vecchio.pdf"));
            // A cancelled chooser does not even create the folder.
            QVERIFY(!QFileInfo::exists(app.folder() + "Documenti_Allegati"));
            click(d.btnSfoglia(1));
            QCOMPARE(d.txtFile(1)->text(), QStringLiteral("Patente 1.pdf"));
            click(d.ui()->btnAnnulla);
            QVERIFY(!d.isVisible());
        }));
        // "Annulla" writes nothing back to the card, but the copy made by the second Sfoglia stays
        // on disk.
        QCOMPARE(labels(w), before);
        QCOMPARE(testfiles::read(app.folder() + "Documenti_Allegati/Patente 1.pdf"),
                 QByteArray("document"));
        QVERIFY(app.messages().entries.isEmpty());
    }

    // The delete picture empties the name only; the description and the document stay.
    void deletePicture()
    {
        AppFixture app;
        QVERIFY(QDir().mkpath(app.folder() + "Documenti_Allegati"));
        QVERIFY(testfiles::write(app.folder() + "Documenti_Allegati/b.pdf", "document"));
        QWidget *w = openCard(app, Tariff);
        setLabels(w, {"a.pdf", "Prima", "b.pdf", "Seconda", "", ""});
        QVERIFY(withDialog(w, [&](TfrmAllegaCartella &d) {
            // Clicking the delete picture of group 2 clears only that group's name and disables
            // its Apri.
            click(d.imgCancella(2));
            QVERIFY(d.txtFile(2)->text().isEmpty());
            QVERIFY(!d.btnApri(2)->isEnabled());
            QVERIFY(d.btnApri(1)->isEnabled());
            QCOMPARE(d.txtDesc(2)->text(), QStringLiteral("Seconda"));
            click(d.ui()->btnApplica);
        }));
        // Only lblFile02 is emptied, and the description "Seconda" survives the apply.
        QCOMPARE(labels(w), (QStringList{"a.pdf", "Prima", "", "Seconda", "", ""}));
        QCOMPARE(testfiles::read(app.folder() + "Documenti_Allegati/b.pdf"),
                 QByteArray("document"));
    }

    // "Apri" opens only a bare name of the folder, as a file URL.
    void openOnlyBareNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("opens");
        // A blank, "#" and "%" must survive QUrl::fromLocalFile, so toLocalFile gives back the
        // same path.
        QTest::newRow("blank, hash and percent") << "conto #3 100%.pdf" << true;
        // Names with a path part are refused with a warning, and nothing reaches the shell.
        QTest::newRow("parent path") << "../Clienti.pro" << false;
        QTest::newRow("dot dot") << ".." << false;
    }
    void openOnlyBareNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, opens);
        AppFixture app;
        QWidget *w = openCard(app, Customer);
        setLabels(w, {name, "", "", "", "", ""});
        // Apri is enabled because the seeded name is not empty, whatever its form.
        QVERIFY(withDialog(w, [&](TfrmAllegaCartella &d) { click(d.btnApri(1)); }));
        if (opens) {
            QCOMPARE(app.shell().targets.size(), 1);
            QCOMPARE(app.shell().targets[0].toLocalFile(),
                     app.folder() + "Documenti_Allegati/" + name);
            QVERIFY(app.messages().entries.isEmpty());
        } else {
            QVERIFY(app.shell().targets.isEmpty());
            QCOMPARE(app.messages().entries.size(), 1);
            QCOMPARE(app.messages().entries[0].kind, MessageKind::Warning);
        }
    }

    // "Applica e chiudi" writes only into the window that opened the dialog, when its keyword
    // is one the dialog knows, compared whole after trimming; a keyword of nobody leaves the
    // dialog open and writes nothing.
    void applyByKeyword_data()
    {
        QTest::addColumn<int>("asking");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("written");
        QTest::newRow("clienti") << int(Customer) << "clienti" << true;
        QTest::newRow("autoparco") << int(Fleet) << "autoparco" << true;
        QTest::newRow("tariffario") << int(Tariff) << "tariffario" << true;
        // Blanks around the keyword are trimmed before comparing, so "  autoparco " still targets
        // the fleet card.
        QTest::newRow("blanks around") << int(Fleet) << "  autoparco " << true;
        QTest::newRow("motorbike contract") << int(MotoContract) << "contratti_did_moto" << true;
        QTest::newRow("scooter contract")
            << int(ScooterContract) << "contratti_did_scooter" << true;
        // Case matters: "Clienti" matches no window.
        QTest::newRow("upper case is nobody's") << int(Customer) << "Clienti" << false;
        QTest::newRow("nobody's") << int(Customer) << "prenotazioni" << false;
    }
    void applyByKeyword()
    {
        QFETCH(int, asking);
        QFETCH(QString, keyword);
        QFETCH(bool, written);
        AppFixture app;
        QWidget *opener = openCard(app, Card(asking));
        bool closed = false;
        QVERIFY(withDialog(opener, [&](TfrmAllegaCartella &d) {
            // The keyword is replaced after the dialog opened. Applica must pick its target from
            // lblMemory as it reads at the click.
            d.ui()->lblMemory->setText(keyword);
            // The description is expected back trimmed: " Descrizione " becomes "Descrizione" on
            // the card.
            d.txtDesc(1)->setText(QStringLiteral(" Descrizione "));
            d.txtDesc(3)->setText(QStringLiteral("Terza"));
            click(d.ui()->btnApplica);
            // For an unknown keyword the dialog stays visible, so closed stays false.
            closed = !d.isVisible();
        }));
        QCOMPARE(closed, written);
        for (Card c : {Customer, Fleet, Tariff, MotoContract, ScooterContract}) {
            QWidget *window = cardWindow(c);
            // Only the opener changes, and only when its keyword matched. Every other window must
            // keep six empty labels.
            const QStringList expected = window == opener && written
                                             ? QStringList{"", "Descrizione", "", "", "", "Terza"}
                                             : QStringList{"", "", "", "", "", ""};
            QCOMPARE(labels(window), expected);
        }
    }

    // The contract windows open the dialog with their own keyword and labels, and get the
    // values back.
    void fromContractWindows_data()
    {
        QTest::addColumn<bool>("scooter");
        QTest::addColumn<QString>("keyword");
        QTest::newRow("motorbike") << false << "contratti_did_moto";
        QTest::newRow("scooter") << true << "contratti_did_scooter";
    }
    void fromContractWindows()
    {
        QFETCH(bool, scooter);
        QFETCH(QString, keyword);
        AppFixture app;
        QWidget *w = openContract(app, scooter);
        // openContract only warns on failure, so activation is checked here.
        QVERIFY(w->isActiveWindow());
        // The leading blank in " contratto.pdf" must be trimmed both in the dialog and in the
        // label written back.
        setLabels(w, {" contratto.pdf", "Firmato", "", "", "", ""});
        QVERIFY(withDialog(w, [&](TfrmAllegaCartella &d) {
            QCOMPARE(d.ui()->lblMemory->text(), keyword);
            QCOMPARE(d.txtFile(1)->text(), QStringLiteral("contratto.pdf"));
            QVERIFY(d.btnApri(1)->isEnabled());
            d.txtDesc(2)->setText(QStringLiteral("Patente"));
            click(d.ui()->btnApplica);
        }));
        QCOMPARE(labels(w), (QStringList{"contratto.pdf", "Firmato", "", "Patente", "", ""}));
    }
};

// QTEST_MAIN creates the application object and runs each private slot. The moc include is needed
// because the QObject class is declared in this source file.
QTEST_MAIN(TestAllegaCartella)
#include "tst_allegacartella.moc"
