/*
 * Drives the vehicle card window through QtTest, opening it from the launcher as a user would, and
 * checks what the card leaves behind. That means the bytes of the vehicle archive
 * Parco_Veicoli.pro, the photo files Autoparco/Scheda_Veicolo_N.jpg (where N is the card's
 * position in the archive), and the messages the card shows. Every test builds its own AppFixture.
 * Paths come from app.file, shown messages are read through messages(), and file choosers take
 * queued answers from files(). The helpers reach the card's widgets through the global
 * frmAutoparco and are used after openCard has shown it; one test also reads the status line
 * before that.
 */
#include "support/AppFixture.h"
#include "support/Files.h"

#include "app/Avvio.h"
#include "common/Card.h"
#include "common/Globals.h"
#include "common/Guida.h"
#include "core/records/ArchiveFile.h"
#include "core/records/Record.h"
#include "core/records/RecordLayout.h"
#include "fleet/AllegaExcel.h"
#include "fleet/Autoparco.h"
#include "fleet/Zoom.h"
#include "ui_Autoparco.h"
#include "ui_Avvio.h"
#include "ui_Zoom.h"

#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTest>
#include <QToolButton>

namespace {

// The exact texts of the card's messages; the tests compare them whole, so a change of wording in
// the card must be copied here.
const QString kInserted = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString kUpdated =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString kCannotLoad =
    QStringLiteral("Attenzione: impossibile caricare l'immagine selezionata.");
const QString kCannotSaveCopy =
    QStringLiteral("Attenzione: impossibile salvare la foto nel file indicato.");
const QString kPhotoNotSaved = QStringLiteral(
    "Attenzione: la scheda è stata salvata in archivio, ma non è stato possibile salvare la foto "
    "del veicolo.\n\r\n\rAccertarsi di possedere i privilegi di scrittura nella cartella di "
    "installazione del programma.");
// Size of the placeholder picture that an empty card shows, and that a card saved without a photo
// gets as its photo file. The tests tell the placeholder from a real photo by this size alone, so
// the pictures made here never use it.
const QSize kPlaceholderSize(308, 173);

// Reaches the card's generated widgets through the global frmAutoparco pointer, which every helper
// below shares.
Ui::TfrmAutoparco *ui()
{
    return frmAutoparco->ui();
}

// A small picture file of one colour, in the format its extension names.
QByteArray makePicture(const QString &path, QSize size, QColor colour)
{
    // QImage::save picks the format from the file's extension, so the same helper makes .jpg and
    // .bmp files. The bytes are read back from disk so a test can later check that a stored copy
    // is identical, for example that a chosen JPEG is kept as it is.
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    img.save(path);
    return readAll(path);
}

QSize decodedSize(const QByteArray &bytes)
{
    // The bytes are copied because QBuffer needs a non-const array. If they do not decode, read
    // gives a null image, whose size matches none of the sizes the tests expect.
    QByteArray copy = bytes;
    QBuffer b(&copy);
    b.open(QIODevice::ReadOnly);
    return QImageReader(&b).read().size();
}

QString photoPath(AppFixture &app, int n)
{
    // n is the card's 1-based position, the same number lblPosizione shows, so record 1 owns
    // Scheda_Veicolo_1.jpg.
    return app.file(QStringLiteral("Autoparco/Scheda_Veicolo_%1.jpg").arg(n));
}

// Vehicles written straight into the archive, as an earlier run of the program left them.
void addVehicles(AppFixture &app, int count)
{
    // Writes through the same archive class and record layout as the program, so the card reads
    // these records as its own; no photo files are made, so each of these vehicles starts without
    // one.
    records::ArchiveFile f(app.file(QStringLiteral("Parco_Veicoli.pro")), records::TRecVeicolo());
    f.openOrCreate();
    for (int i = 1; i <= count; ++i) {
        records::Record r(records::TRecVeicolo());
        r.set(u"Tipo", QStringLiteral("Moto"));
        r.set(u"Marca", QStringLiteral("Marca %1").arg(i));
        r.set(u"Modello", QStringLiteral("Modello %1").arg(i));
        r.set(u"Targa", QStringLiteral("TG%1").arg(i));
        f.append(r);
    }
    // Closed before the card is opened, so every record is on disk when the window reads the
    // archive.
    f.close();
}

void openCard(AppFixture &app)
{
    app.login();
    // imgApp02 is the launcher picture that opens the vehicle card; the launcher hides while the
    // card is shown.
    QTest::mouseClick(frmAvvio->ui()->imgApp02, Qt::LeftButton);
    QVERIFY(frmAutoparco->isVisible());
    QVERIFY(!frmAvvio->isVisible());
    // Focus checks and typed keys only work once the card is the active window, so later steps
    // wait for that here.
    QVERIFY(QTest::qWaitForWindowActive(frmAutoparco));
}

void type(QLineEdit *edit, const QString &text)
{
    // Focus goes to the edit first, so it is the focus widget while the keys arrive, as when a
    // user types in it; tests that check where the focus moves rely on this.
    edit->setFocus();
    typeText(edit, text);
}

// Fills the four fields a save needs; the plate default is lower case so the tests also see it
// turned to capitals, "ab123cd" becoming "AB123CD".
void fillRequired(const QString &plate = QStringLiteral("ab123cd"))
{
    type(ui()->txtTipo, QStringLiteral("Scooter"));
    type(ui()->txtMarca, QStringLiteral("Piaggio"));
    type(ui()->txtModello, QStringLiteral("Liberty"));
    type(ui()->txtTarga, plate);
}

void click(QAbstractButton *b)
{
    QTest::mouseClick(b, Qt::LeftButton);
}

// Loads a picture file through the photo button, as the desk does with the file chooser.
void loadPhoto(AppFixture &app, const QString &path)
{
    // The answer is queued before the click because the chooser takes it while the button's
    // handler runs; with nothing queued the chooser acts as if cancelled.
    app.files().openAnswers << path;
    click(ui()->btnCaricaFoto);
}

QStringList texts(const AppFixture &app)
{
    QStringList out;
    // messages() is not const, hence the cast; the texts keep the order in which the messages were
    // shown.
    for (const auto &e : const_cast<AppFixture &>(app).messages().entries)
        out << e.text;
    return out;
}

} // namespace

// Each test builds its own AppFixture and reaches the card through openCard, so it starts from the
// launcher with nothing typed.
class TestAutoparco : public QObject {
    Q_OBJECT
private slots:
    void newVehicleOnEmptyFolder()
    {
        AppFixture app;
        openCard(app);
        QCOMPARE(frmAutoparco->windowTitle(), QStringLiteral(" Velarion - Parco Motocicli"));
        QVERIFY(ui()->txtTipo->hasFocus());
        fillRequired();
        // Typing lower case into the plate leaves capitals, so both the save and the record see
        // "AB123CD".
        QCOMPARE(ui()->txtTarga->text(), QStringLiteral("AB123CD"));
        click(ui()->cmdSalva);
        // Save first takes the focus away from the edit being typed in.
        QVERIFY(!ui()->txtTarga->hasFocus());

        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Information);
        QCOMPARE(app.messages().entries[0].text, kInserted);
        QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("1"));

        // Each vehicle record is 3370 bytes. Its text fields are length-prefixed strings in
        // 51-byte slots: one length byte, then the characters. So Tipo is at 0, Destinazione at
        // 51, Marca at 102, Modello at 153 and Targa at 204, and "\x07Scooter" is the length 7
        // followed by the seven letters.
        const QByteArray rec = readAll(app.file(QStringLiteral("Parco_Veicoli.pro")));
        QCOMPARE(rec.size(), 3370);
        QCOMPARE(rec.mid(0, 8), QByteArray("\x07Scooter"));
        QCOMPARE(rec.mid(102, 8), QByteArray("\x07Piaggio"));
        QCOMPARE(rec.mid(153, 8), QByteArray("\x07Liberty"));
        QCOMPARE(rec.mid(204, 8), QByteArray("\x07"
                                             "AB123CD"));
        QCOMPARE(rec.at(51), '\0'); // Destinazione left empty

        // A card saved without a photo gets the placeholder as its photo file.
        const QByteArray jpg = readAll(photoPath(app, 1));
        // FF D8 is the start-of-image marker of a JPEG file, so the placeholder is stored as JPEG.
        QVERIFY(jpg.startsWith("\xFF\xD8"));
        QCOMPARE(decodedSize(jpg), kPlaceholderSize);

        // A second save of the same card overwrites record 1.
        type(ui()->txtColore, QStringLiteral("Rosso"));
        click(ui()->cmdSalva);
        QCOMPARE(app.messages().entries.last().text, kUpdated);
        // The file keeps the size of one record: the update writes over position 1 rather than
        // adding a second record.
        QCOMPARE(QFileInfo(app.file(QStringLiteral("Parco_Veicoli.pro"))).size(), 3370);
        QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("1"));
    }

    void mandatoryFields_data()
    {
        // Each row sets the four required edits directly and names the warning expected and the
        // edit that must get the focus.
        QTest::addColumn<QStringList>("filled"); // Tipo, Marca, Modello, Targa
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("focused");
        const QString start =
            QStringLiteral("Attenzione: per salvare la scheda è necessario indicare ");
        QTest::newRow("everything empty")
            << QStringList{"", "", "", ""} << start + "il tipo di veicolo."
            << "txtTipo";
        QTest::newRow("only blanks in tipo")
            << QStringList{"   ", "Piaggio", "Liberty", "AB1"} << start + "il tipo di veicolo."
            << "txtTipo";
        // Rows with more than one empty field show that the checks run in the order Tipo, Marca,
        // Modello, Targa and stop at the first one missing; "only blanks in tipo" shows that
        // blanks alone count as empty.
        QTest::newRow("no marca") << QStringList{"Scooter", "", "", ""}
                                  << start + "la marca del veicolo."
                                  << "txtMarca";
        QTest::newRow("no modello")
            << QStringList{"Scooter", "Piaggio", "", "AB1"} << start + "il modello del veicolo."
            << "txtModello";
        QTest::newRow("no targa") << QStringList{"Scooter", "Piaggio", "Liberty", ""}
                                  << start + "la targa del veicolo."
                                  << "txtTarga";
    }
    void mandatoryFields()
    {
        QFETCH(QStringList, filled);
        QFETCH(QString, warning);
        QFETCH(QString, focused);
        AppFixture app;
        openCard(app);
        const QList<QLineEdit *> edits{ui()->txtTipo, ui()->txtMarca, ui()->txtModello,
                                       ui()->txtTarga};
        // setText skips the typing filters, so a row can put blanks into the fields.
        for (int i = 0; i < edits.size(); ++i)
            edits[i]->setText(filled[i]);
        // Focus is put on txtNote so the focus check can only pass if the failed check moves the
        // focus to the missing field.
        ui()->txtNote->setFocus();
        click(ui()->cmdSalva);
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Warning);
        QCOMPARE(app.messages().entries[0].text, warning);
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
        // Nothing is opened before the checks pass.
        QVERIFY(!QFile::exists(app.file(QStringLiteral("Parco_Veicoli.pro"))));
        QCOMPARE(ui()->lblPosizione->text(), QString());
    }

    void plateAndLimitsWhileTyping()
    {
        AppFixture app;
        openCard(app);
        // A blank typed at the end goes at once, so "1 c" becomes "1C".
        type(ui()->txtTarga, QStringLiteral(" ab/<1è c "));
        // Slashes, angle brackets, the accented letter and blanks are dropped and letters turned
        // to capitals, so " ab/<1è c " ends as "AB1C".
        QCOMPARE(ui()->txtTarga->text(), QStringLiteral("AB1C"));
        // The chassis edit keeps at most ten characters: the last two of the twelve typed are
        // refused.
        type(ui()->txtTelaio, QStringLiteral("123456789012"));
        QCOMPARE(ui()->txtTelaio->text(), QStringLiteral("1234567890"));
        // The other edits take any character.
        type(ui()->txtNote, QStringLiteral("a/b <c> è & °"));
        QCOMPARE(ui()->txtNote->text(), QStringLiteral("a/b <c> è & °"));
    }

    void enterChain_data()
    {
        // Each row names an edit and the one that Enter moves the focus to; the last row shows
        // that the chain wraps from the notes back to Tipo.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("tipo") << "txtTipo"
                              << "txtDestinazione";
        QTest::newRow("targa") << "txtTarga"
                               << "txtAnno";
        QTest::newRow("date field") << "txtLettura"
                                    << "txtAlimentazione";
        QTest::newRow("proprietario") << "txtProprietario"
                                      << "txtAutista";
        QTest::newRow("bollo") << "txtScadBollo"
                               << "txtNote";
        QTest::newRow("note back to tipo") << "txtNote"
                                           << "txtTipo";
    }
    void enterChain()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        AppFixture app;
        openCard(app);
        auto *edit = built(frmAutoparco)->findChild<QLineEdit *>(from);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), to);
        // Enter moves on without running a save or any check, so no message appears.
        QVERIFY(app.messages().entries.isEmpty());
    }

    void duplicateLeavesTheOriginalPhoto()
    {
        AppFixture app;
        openCard(app);
        // A card never saved has no position, so duplicating it is refused with a warning.
        click(ui()->cmdDuplica);
        QCOMPARE(texts(app), QStringList{QStringLiteral(
                                 "Attenzione: la duplicazione di una scheda può avvenire "
                                 "soltanto dopo che questa è stata inserita in archivio.")});

        const QString source = app.file(QStringLiteral("rossa.jpg"));
        const QByteArray sourceBytes = makePicture(source, QSize(64, 48), Qt::red);
        fillRequired();
        loadPhoto(app, source);
        click(ui()->cmdSalva);
        const QByteArray photo1 = readAll(photoPath(app, 1));
        // A JPEG the user chose is stored as it is, not encoded again.
        QCOMPARE(photo1, sourceBytes);
        // A name shown as an attachment, so the duplicate can be seen to clear it.
        ui()->lblFile01->setText(QStringLiteral("libretto.pdf"));

        app.messages().entries.clear();
        // Duplicating keeps the typed fields but clears the position and the attachment, and puts
        // the placeholder in place of the photo, so the copy becomes a new card that the next save
        // appends.
        click(ui()->cmdDuplica);
        QCOMPARE(texts(app),
                 QStringList{QStringLiteral("E' ora possibile apportare le proprie modifiche alla "
                                            "scheda corrente.\n\r\n\rAl termine premere Salva per "
                                            "inserire la scheda in archivio.")});
        QCOMPARE(ui()->lblPosizione->text(), QString());
        QCOMPARE(ui()->lblFile01->text(), QString());
        QCOMPARE(ui()->txtTarga->text(), QStringLiteral("AB123CD"));
        QCOMPARE(frmAutoparco->photo().image.size(), kPlaceholderSize);
        QCOMPARE(QApplication::focusWidget(), ui()->txtTipo);

        click(ui()->cmdSalva);
        QCOMPARE(app.messages().entries.last().text, kInserted);
        QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("2"));
        const QByteArray archive = readAll(app.file(QStringLiteral("Parco_Veicoli.pro")));
        // The second record starts at byte 3370, so its plate is at 3370 + 204 = 3574.
        QCOMPARE(archive.size(), 2 * 3370);
        QCOMPARE(archive.mid(3370 + 204, 8), QByteArray("\x07"
                                                        "AB123CD"));
        QCOMPARE(decodedSize(readAll(photoPath(app, 2))), kPlaceholderSize);
        // Saving the duplicate wrote only photo 2; the original's photo file is byte for byte the
        // same.
        QCOMPARE(readAll(photoPath(app, 1)), photo1);
    }

    // A file that is no picture, or cannot be read, leaves the photo shown alone.
    void unloadablePictureKeepsThePhoto_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty with missing = the file is not there
        QTest::addColumn<bool>("missing");
        QTest::newRow("text") << QByteArray("questa non è una foto") << false;
        QTest::newRow("empty file") << QByteArray() << false;
        // Starts like a JPEG but stops after ten bytes.
        QTest::newRow("cut jpeg") << QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10) << false;
        // Nothing is written for this row, so the chooser answers with a path that does not exist.
        QTest::newRow("missing file") << QByteArray() << true;
    }
    void unloadablePictureKeepsThePhoto()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, missing);
        AppFixture app;
        addVehicles(app, 1);
        openCard(app);
        const QString good = app.file(QStringLiteral("verde.bmp"));
        makePicture(good, QSize(40, 30), Qt::green);
        // cmdPrimo moves to stored record 1, so the save below updates it and writes photo 1.
        click(ui()->cmdPrimo);
        loadPhoto(app, good);
        click(ui()->cmdSalva);
        const QByteArray saved = readAll(photoPath(app, 1));
        const QImage shown = frmAutoparco->photo().image;
        QCOMPARE(shown.size(), QSize(40, 30));

        const QString bad = app.file(QStringLiteral("foto.jpg"));
        if (!missing)
            writeAll(bad, content);
        app.messages().entries.clear();
        loadPhoto(app, bad);
        // Each bad answer gives exactly one warning. The card keeps both the image it showed and
        // its unchanged state, so the save below has no new photo to write.
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Warning);
        QCOMPARE(app.messages().entries[0].text, kCannotLoad);
        QCOMPARE(frmAutoparco->photo().image, shown);
        QVERIFY(!frmAutoparco->photoChanged());
        // Saving afterwards keeps the good photo file.
        click(ui()->cmdSalva);
        QCOMPARE(readAll(photoPath(app, 1)), saved);
    }

    void cancelledChooserChangesNothing()
    {
        AppFixture app;
        openCard(app);
        click(ui()->btnCaricaFoto); // no answer: the user cancelled
        click(ui()->btnSalvaFoto);
        QVERIFY(app.messages().entries.isEmpty());
        // No message appeared, but both choosers were opened in order, first the one for loading
        // and then the one for saving a copy, each with its own caption.
        QCOMPARE(app.files().captions,
                 (QStringList{QStringLiteral("Selezionare un file di immagine in formato Jpeg o "
                                             "Bitmap."),
                              QStringLiteral("Selezionare la cartella in cui si desidera salvare "
                                             "il file Jpeg.")}));
        // After a cancelled load the card keeps its placeholder, and the cancelled save chooser
        // writes nothing.
        QCOMPARE(frmAutoparco->photo().image.size(), kPlaceholderSize);
    }

    void unchangedPhotoIsNotWrittenAgain()
    {
        AppFixture app;
        openCard(app);
        fillRequired();
        const QString bmp = app.file(QStringLiteral("blu.bmp"));
        makePicture(bmp, QSize(50, 20), Qt::blue);
        loadPhoto(app, bmp);
        click(ui()->cmdSalva);
        const QString path = photoPath(app, 1);
        const QByteArray first = readAll(path);
        QVERIFY(first.startsWith("\xFF\xD8")); // the bitmap was stored as JPEG
        // The JPEG keeps the bitmap's 50 by 20 pixels.
        QCOMPARE(decodedSize(first), QSize(50, 20));
        // The file's modification time is set back to a fixed past moment, so any later write,
        // even of the same bytes, would show as a new time.
        const QDateTime old(QDate(2001, 1, 1), QTime(12, 0));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
        }

        // Saving again, and saving after coming back to the record, leaves the file alone.
        type(ui()->txtColore, QStringLiteral("Blu"));
        click(ui()->cmdSalva);
        // cmdNuovo clears the card and cmdPrimo loads record 1 again, so the photo shown now comes
        // from the file rather than from memory.
        click(ui()->cmdNuovo);
        click(ui()->cmdPrimo);
        QCOMPARE(frmAutoparco->photo().image.size(), QSize(50, 20));
        click(ui()->cmdSalva);
        QCOMPARE(app.messages().entries.last().text, kUpdated);
        QCOMPARE(readAll(path), first);
        // Neither save touched the file: a photo loaded from disk and not changed since is not
        // written again.
        QCOMPARE(QFileInfo(path).lastModified(), old);

        // Clearing the photo is a change the user asked for: the next save writes it.
        click(ui()->btnCancFoto);
        QCOMPARE(frmAutoparco->photo().image.size(), kPlaceholderSize);
        QCOMPARE(readAll(path), first); // not before the save
        click(ui()->cmdSalva);
        QCOMPARE(decodedSize(readAll(path)), kPlaceholderSize);
        // The folder holds no leftover temporary file.
        QCOMPARE(QDir(app.file(QStringLiteral("Autoparco"))).entryList(QDir::Files),
                 QStringList{QStringLiteral("Scheda_Veicolo_1.jpg")});
    }

    void navigationShowsEachVehiclesPhoto()
    {
        AppFixture app;
        addVehicles(app, 3);
        QDir().mkpath(app.file(QStringLiteral("Autoparco")));
        // Eleven bytes that begin like a JPEG and then do not decode.
        const QByteArray damaged("\xFF\xD8 rovinata", 11);
        writeAll(photoPath(app, 1), damaged);
        makePicture(photoPath(app, 2), QSize(30, 60), Qt::yellow);
        openCard(app);
        // Vehicle 3 has no photo file, so it shows the placeholder.
        click(ui()->cmdUltimo);
        QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("3"));
        QCOMPARE(frmAutoparco->photo().image.size(), kPlaceholderSize);
        click(ui()->cmdIndietro);
        QCOMPARE(ui()->txtMarca->text(), QStringLiteral("Marca 2"));
        QCOMPARE(frmAutoparco->photo().image.size(), QSize(30, 60));
        // Vehicle 1's damaged file cannot be decoded, so it also shows the placeholder, with no
        // message.
        click(ui()->cmdIndietro);
        QCOMPARE(frmAutoparco->photo().image.size(), kPlaceholderSize);
        QVERIFY(app.messages().entries.isEmpty());

        // A photo file that cannot be read is shown as the placeholder but left as it is.
        click(ui()->cmdSalva);
        QCOMPARE(readAll(photoPath(app, 1)), damaged);
        // Moving to a vehicle without a photo creates no file; its next save gives it the
        // placeholder.
        click(ui()->cmdUltimo);
        QVERIFY(!QFile::exists(photoPath(app, 3)));
        click(ui()->cmdSalva);
        QCOMPARE(decodedSize(readAll(photoPath(app, 3))), kPlaceholderSize);
        // Each of the two saves showed only the update message, none about the photo.
        QCOMPARE(texts(app), (QStringList{kUpdated, kUpdated}));
    }

    // A desk told "saved" may switch the machine off at once: the photo must already be on
    // disk when the message shows, on a new card and on a changed one.
    void photoIsOnDiskBeforeTheSaveIsAnnounced()
    {
        AppFixture app;
        openCard(app);
        fillRequired();
        QList<QSize> photoWhenAnnounced;
        // onShow runs while each message is shown, so it sees the photo file as it stands at that
        // moment; a missing file is recorded as an empty size.
        app.messages().onShow = [&](const MessageRecorder::Entry &) {
            const QString path = photoPath(app, 1);
            photoWhenAnnounced << (QFile::exists(path) ? decodedSize(readAll(path)) : QSize());
        };
        const QString red = app.file(QStringLiteral("rossa.jpg"));
        makePicture(red, QSize(64, 48), Qt::red);
        loadPhoto(app, red);
        click(ui()->cmdSalva);
        const QString blue = app.file(QStringLiteral("blu.jpg"));
        makePicture(blue, QSize(30, 20), Qt::blue);
        // A new photo on the stored card, so the second save is an update that has a photo to
        // write.
        loadPhoto(app, blue);
        click(ui()->cmdSalva);
        QCOMPARE(texts(app), (QStringList{kInserted, kUpdated}));
        QCOMPARE(photoWhenAnnounced, (QList<QSize>{QSize(64, 48), QSize(30, 20)}));
    }

    void photoThatCannotBeWrittenIsReported()
    {
        AppFixture app;
        // A file where the photo folder should be: no photo can be written there.
        writeAll(app.file(QStringLiteral("Autoparco")), "occupato");
        openCard(app);
        fillRequired();
        const QString source = app.file(QStringLiteral("rossa.jpg"));
        makePicture(source, QSize(64, 48), Qt::red);
        loadPhoto(app, source);
        click(ui()->cmdSalva);
        // The record is inserted and reported first; the failure to write the photo then comes as
        // a second, separate message.
        QCOMPARE(texts(app), (QStringList{kInserted, kPhotoNotSaved}));
        QCOMPARE(app.messages().entries[1].kind, MessageKind::Warning);
        QCOMPARE(QFileInfo(app.file(QStringLiteral("Parco_Veicoli.pro"))).size(), 3370);
        QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("1"));
        // The card keeps the photo, and a later save writes it once it can.
        QCOMPARE(frmAutoparco->photo().image.size(), QSize(64, 48));
        // Once the blocking file is gone, the photo the card still holds counts as not saved, so
        // the next save writes it.
        QVERIFY(QFile::remove(app.file(QStringLiteral("Autoparco"))));
        click(ui()->cmdSalva);
        QCOMPARE(texts(app).last(), kUpdated);
        QCOMPARE(decodedSize(readAll(photoPath(app, 1))), QSize(64, 48));
    }

    void saveCopy_data()
    {
        QTest::addColumn<QString>("answer"); // relative to the program folder
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("fails");
        QTest::newRow("jpg") << "copia.jpg"
                             << "copia.jpg" << false;
        // A name with no extension is given .jpg.
        QTest::newRow("no extension") << "copia"
                                      << "copia.jpg" << false;
        // The chooser answers with a folder that does not exist, so nothing can be written.
        QTest::newRow("missing folder") << "manca/copia.jpg"
                                        << "" << true;
        // An extension that names no known picture format makes the write fail.
        QTest::newRow("unknown format") << "copia.xyz"
                                        << "" << true;
    }
    void saveCopy()
    {
        QFETCH(QString, answer);
        QFETCH(QString, written);
        QFETCH(bool, fails);
        AppFixture app;
        openCard(app);
        const QString bmp = app.file(QStringLiteral("blu.bmp"));
        makePicture(bmp, QSize(50, 20), Qt::blue);
        loadPhoto(app, bmp);
        app.files().saveAnswers << app.file(answer);
        click(ui()->btnSalvaFoto);
        // The save chooser offers only JPEG files.
        QCOMPARE(app.files().filters.last(), QStringLiteral("File Jpeg (*.jpg)"));
        if (fails) {
            QCOMPARE(texts(app), QStringList{kCannotSaveCopy});
        } else {
            QVERIFY(app.messages().entries.isEmpty());
            const QByteArray bytes = readAll(app.file(written));
            QVERIFY(bytes.startsWith("\xFF\xD8"));
            QCOMPARE(decodedSize(bytes), QSize(50, 20));
        }
        QCOMPARE(frmAutoparco->photo().image.size(), QSize(50, 20));
        // Saving a copy writes only the chosen file: the card itself is not saved and no archive
        // is created.
        QVERIFY(!QFile::exists(app.file(QStringLiteral("Parco_Veicoli.pro"))));
    }

    void zoomShowsACopyAndClosesOnClick()
    {
        AppFixture app;
        openCard(app);
        const QString bmp = app.file(QStringLiteral("blu.bmp"));
        makePicture(bmp, QSize(50, 20), Qt::blue);
        loadPhoto(app, bmp);
        bool closedByClick = false;
        // whenModalOpens runs its function while the zoom window is shown modally, so the checks
        // and the closing click happen before the button's click returns.
        whenModalOpens([&](QWidget *w) {
            auto *z = qobject_cast<TfrmZoom *>(w);
            QVERIFY(z);
            QCOMPARE(z->parentWidget(), static_cast<QWidget *>(frmAutoparco));
            QCOMPARE(z->windowTitle(),
                     QStringLiteral(" Fai clic sulla foto per chiudere questa finestra"));
            QCOMPARE(z->photo(), frmAutoparco->photo().image);
            const QSize screen = z->screen()->size();
            // The picture fills the screen less 60 pixels across and 90 down.
            QCOMPARE(z->ui()->imgFoto->size(), screen - QSize(60, 90));
            QTest::mouseClick(z->ui()->imgFoto, Qt::LeftButton);
            closedByClick = !z->isVisible();
        });
        click(ui()->btnZoomFoto);
        QVERIFY(closedByClick);
        // After closing, no zoom window is left among the card's children.
        QVERIFY(built(frmAutoparco)->findChildren<TfrmZoom *>().isEmpty());
    }

    void costChecks_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("erase");
        QTest::addColumn<QString>("warning");
        const QString start = QStringLiteral(
            "Attenzione: per accedere alla gestione dei costi è necessario indicare ");
        // An unsaved card is refused before its fields are checked, and the focus stays where it
        // was.
        QTest::newRow("card not saved") << false << ""
                                        << "Attenzione: la gestione dei costi può avvenire "
                                           "soltanto dopo che la scheda del veicolo è stata "
                                           "salvata in archivio.";
        QTest::newRow("marca erased") << true << "txtMarca" << start + "la marca del veicolo.";
        QTest::newRow("modello erased")
            << true << "txtModello" << start + "il modello del veicolo.";
        QTest::newRow("targa erased") << true << "txtTarga" << start + "la targa del veicolo.";
        // Blanking Tipo still lets the cost window open: only make, model and plate are needed.
        QTest::newRow("tipo is not needed") << true << "txtTipo"
                                            << "";
    }
    void costChecks()
    {
        QFETCH(bool, stored);
        QFETCH(QString, erase);
        QFETCH(QString, warning);
        AppFixture app;
        addVehicles(app, 1);
        openCard(app);
        if (stored)
            click(ui()->cmdPrimo);
        else
            fillRequired();
        if (!erase.isEmpty())
            built(frmAutoparco)->findChild<QLineEdit *>(erase)->setText(QStringLiteral("  "));
        ui()->txtNote->setFocus();
        bool opened = false;
        if (warning.isEmpty())
            whenModalOpens([&](QWidget *w) { opened = qobject_cast<TfrmAllegaExcel *>(w); });
        click(ui()->btnCosti);
        if (warning.isEmpty()) {
            // The checks passed: the vehicle's cost ledger opened.
            QVERIFY(opened);
            QVERIFY(app.messages().entries.isEmpty());
            return;
        }
        QCOMPARE(texts(app), QStringList{warning});
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Warning);
        // A failed field check moves the focus to that field; the unsaved case leaves it on
        // txtNote.
        QCOMPARE(QApplication::focusWidget()->objectName(),
                 erase.isEmpty() ? QStringLiteral("txtNote") : erase);
    }

    void picturesSayWhatTheyDo()
    {
        AppFixture app;
        // The status line's first words, shown until the mouse moves over the card.
        QCOMPARE(ui()->panInfo->text(),
                 QStringLiteral("Pronto per registrare una nuova scheda..."));
        openCard(app);
        const QList<QToolButton *> buttons = built(frmAutoparco)->findChildren<QToolButton *>();
        // The count pins the card's 19 tool buttons, each of which must carry a name, a
        // description and an icon.
        QCOMPARE(buttons.size(), 19);
        for (QToolButton *b : buttons) {
            QVERIFY2(!b->accessibleName().isEmpty(), qPrintable(b->objectName()));
            QVERIFY2(!b->accessibleDescription().isEmpty(), qPrintable(b->objectName()));
            QVERIFY2(!b->icon().isNull(), qPrintable(b->objectName()));
        }
        QCOMPARE(ui()->btnCosti->accessibleDescription(),
                 QStringLiteral("Gestisci i costi sostenuti per il veicolo."));
        // (The test screen is 800 pixels wide: these lie on its left part.)
        QTest::mouseMove(ui()->btnCaricaFoto);
        QCOMPARE(ui()->panInfo->text(), QStringLiteral("Carica una foto."));
        // Over a part with no description, the status line is cleared.
        QTest::mouseMove(ui()->imgFoto);
        QCOMPARE(ui()->panInfo->text(), QString());
        QVERIFY(app.messages().entries.isEmpty());
        // Moving the mouse opened no window.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void helpAndClose()
    {
        AppFixture app;
        openCard(app);
        QString title;
        QStringList paragraphs;
        whenModalOpens([&](QWidget *w) {
            auto *g = qobject_cast<TfrmGuida *>(w);
            QVERIFY(g);
            title = g->windowTitle();
            // The help text separates paragraphs with a blank line in CRLF form, so splitting on
            // that gives one entry per paragraph, 13 for this card.
            paragraphs = g->helpText().split(QStringLiteral("\r\n\r\n"));
        });
        click(ui()->cmdGuida);
        QCOMPARE(paragraphs.size(), 13);
        QVERIFY(paragraphs[1].contains(QStringLiteral("pagata. Ad ogni mezzo")));
        // Leaving the card hides it and shows the launcher again.
        click(ui()->cmdEsci);
        QVERIFY(!frmAutoparco->isVisible());
        QVERIFY(frmAvvio->isVisible());
    }

    // Every visit starts on a new, empty card.
    void showingAgainStartsEmpty()
    {
        AppFixture app;
        addVehicles(app, 1);
        openCard(app);
        click(ui()->cmdPrimo);
        QCOMPARE(ui()->txtMarca->text(), QStringLiteral("Marca 1"));
        frmAutoparco->close();
        // btnApp02, the launcher's button rather than the picture openCard clicks, also opens the
        // card; showing it again clears the earlier record and photo.
        click(frmAvvio->ui()->btnApp02);
        QCOMPARE(ui()->txtMarca->text(), QString());
        QCOMPARE(ui()->lblPosizione->text(), QString());
        QCOMPARE(frmAutoparco->photo().image.size(), kPlaceholderSize);
    }
};

// QTEST_MAIN creates the QApplication and runs every private slot as a test; each data slot feeds
// its test one row at a time.
QTEST_MAIN(TestAutoparco)
#include "tst_autoparco.moc"
