/*
 * Qt Test cases that open the program's export and summary windows from their cards (customers,
 * fleet, tariffs, bookings) as a logged-in desk would, then check the window, its grid and the
 * spreadsheet file written into the fixture's folder. A typical test builds an AppFixture and
 * writes archive bytes. It shows a card through showCard and acts inside the modal window through
 * withWindow, while scripted questionAnswers answer the questions and messages() reads back what
 * was shown. Several tests fork a second process to change the archive mid-run, as another desk
 * would: inAnotherProcess runs one change to completion, and SavingDesk keeps saving under the
 * archive lock until stopped. Expected files are rebuilt with the program's own SpreadsheetWriter
 * and export helpers and compared byte for byte.
 */
#include "support/AppFixture.h"
#include "support/Bookings.h"
#include "support/Files.h"

#include "bookings/ExpPrenotazioni.h"
#include "bookings/Prenotazioni.h"
#include "bookings/RiepAnnualePren.h"
#include "bookings/RiepGiornalieroPren.h"
#include "bookings/RiepMensilePren.h"
#include "common/Card.h"
#include "common/ExportWindow.h"
#include "common/Globals.h"
#include "common/Guida.h"
#include "core/env/FileIo.h"
#include "core/env/FileSystem.h"
#include "core/env/WholeFileWrite.h"
#include "core/export/ExportColumns.h"
#include "core/export/ExportTable.h"
#include "core/export/Spreadsheet.h"
#include "core/records/ArchiveFile.h"
#include "core/records/ArchiveLock.h"
#include "core/records/Record.h"
#include "core/records/RecordLayout.h"
#include "customers/Clienti.h"
#include "customers/ExpClienti.h"
#include "fleet/Autoparco.h"
#include "fleet/ExpAutoparco.h"
#include "tariffs/ExpTariffario.h"
#include "tariffs/Tariffario.h"
#include "ui_Guida.h"
#include "ui_Prenotazioni.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <poll.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Taken from the window class itself, so the expected questions follow that class's texts.
const QString kAsk = TExportWindow::AskText();
const QString kDone = TExportWindow::DoneText();
// The \n\r pairs are part of the expected text. messages() comparisons are exact, so any change to
// the separators fails the tests.
const QString kFailure = QStringLiteral("Attenzione: il sistema non permette di esportare i "
                                        "dati.\n\r\n\rAccertarsi che il file di Excel non sia "
                                        "già aperto.");
const QString kBusy = QStringLiteral("Attenzione: il sistema non permette di esportare i "
                                     "dati.\n\r\n\rAltre postazioni stanno salvando "
                                     "nell'archivio: riprovare tra qualche istante.");
// Shown as an Information message when a summary finds no bookings for the chosen period.
const QString kNothingFound = QStringLiteral("Nessuna prenotazione trovata.");
// One empty text cell as written to the file. The N. column (grid column 0) is not exported, so an
// empty row of a 26-column grid is this cell 25 times.
const QByteArray kEmptyCell =
    QByteArrayLiteral("<td style=\"text-align: left;\" sdnum=\"1040;0;@\"></td>");

// Finds a control by object name anywhere under w. On a miss it returns null and logs the missing
// name, so a later failure can be traced to it.
QWidget *child(QWidget *w, const char *name)
{
    QWidget *c = w->findChild<QWidget *>(QLatin1String(name));
    if (!c)
        qWarning("no control %s", name);
    return c;
}

// The mouse moving over a control. (The wide summaries reach past the test screen, where a
// moved pointer would never arrive.)
void hover(QWidget *w)
{
    // The event carries both the local point and its global mapping, as a real mouse move would.
    const QPointF at = w->rect().center();
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers synchronously, so whatever the control does on hover has happened when
    // this returns, and the info label can be read at once.
    QApplication::sendEvent(w, &move);
}

void click(QWidget *w)
{
    // Clicks at the centre of the control in its own coordinates.
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// The card of each export, shown as the launcher shows it; bookings with their year open.
QWidget *showCard(const QString &card, const QString &year = QStringLiteral("2024"))
{
    // Any name other than the three listed falls through to the booking card, including
    // "prenotazioni".
    QWidget *w = nullptr;
    if (card == u"clienti")
        w = built(frmClienti);
    else if (card == u"autoparco")
        w = built(frmAutoparco);
    else if (card == u"tariffario")
        w = built(frmTariffario);
    else
        w = built(frmPrenotazioni);
    w->show();
    // Lets the newly shown card handle its pending show and layout events before keys and clicks
    // reach it.
    QApplication::processEvents();
    // Only the booking card needs a year. The old text is selected and deleted, the new year is
    // typed, and Apri is clicked, as a desk would do it by hand.
    if (w == frmPrenotazioni) {
        QLineEdit *anno = frmPrenotazioni->ui()->txtAnno;
        anno->selectAll();
        QTest::keyClick(anno, Qt::Key_Delete);
        QTest::keyClicks(anno, year);
        click(frmPrenotazioni->ui()->btnApri);
    }
    return w;
}

// Clicks the opener and runs action on the export window while it is open; it is closed
// afterwards as its exit picture would.
template <class W = TExportWindow, class Action>
bool withWindow(QWidget *card, const char *opener, Action &&action)
{
    // Stays false if no modal window opens, so every caller checks the result.
    bool ran = false;
    whenModalOpens([&](QWidget *w) {
        auto *window = qobject_cast<W *>(w);
        // On the wrong type this fails with the actual class name and returns from the callback
        // before action runs.
        QVERIFY2(window, w->metaObject()->className());
        action(window);
        ran = true;
    });
    // The click returns only after the modal window has run and closed. The callback runs during
    // it, so ran is already final here.
    click(child(card, opener));
    return ran;
}

// Flattens the recorded messages into "Kind:text" strings, so whole sequences can be compared as
// one list; a question entry reads "Question:" followed by its text, as question() builds it.
QStringList messages(AppFixture &app)
{
    QStringList out;
    for (const auto &e : app.messages().entries) {
        // The string from toString is owned by the caller, and unique_ptr<char[]> releases it with
        // delete[].
        const std::unique_ptr<char[]> kind(toString(e.kind));
        out << QString::fromLatin1(kind.get()) + u':' + e.text;
    }
    return out;
}

QString question(const QString &t)
{
    return QStringLiteral("Question:") + t;
}

// Reads every row through the model, not only the rows in view, unlike visibleTexts.
QStringList column(QTableView *grid, int c)
{
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, c).data().toString();
    return out;
}

QStringList strayFiles(AppFixture &app)
{
    // Includes hidden files. An empty list after an export means no temporary file matching the
    // filter was left in the folder.
    return QDir(app.folder()).entryList({fs::temporaryNameFilter()}, QDir::Files | QDir::Hidden);
}

void writeCustomer(AppFixture &app, const QString &note)
{
    // Each call opens the archive, creating it when absent, and appends one more customer. Calls
    // in a loop therefore leave records in call order.
    records::ArchiveFile f(app.file(QStringLiteral("Clienti.pro")), records::TRecCliente());
    f.openOrCreate();
    records::Record r(records::TRecCliente());
    r.set(u"Cognome", QStringLiteral("Rossi"));
    r.set(u"Nome", QStringLiteral("Mario"));
    r.set(u"ComuneRes", QStringLiteral("Milano"));
    r.set(u"Note", note);
    f.append(r);
    f.close();
}

// Runs change in a process of its own, as another desk sharing the folder saves.
void inAnotherProcess(const std::function<void()> &change)
{
    const pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
        try {
            change();
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(pid, &status, 0), pid);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Customers 1..count as saved in generation g, into `bytes`: customer n is "n" in its
// surname, and every other field it shows carries g (cut to the field's width), so a file
// mixing two generations, or a customer half of one and half of another, does not read as any
// one generation. Made from one record of the generation and the surnames, quickly enough for
// a desk that saves without pause.
void customersOfGeneration(int g, int count, QByteArray &bytes)
{
    const records::RecordLayout &layout = records::TRecCliente();
    const records::FixedField surname = layout.field(u"Cognome");
    records::Record all(layout);
    // Fields whose names start with File or Desc keep their default. For example, g = 7 puts "7
    // generazione 7" in every other field.
    for (const QString &name : layout.fieldNames())
        if (!name.startsWith(u"File") && !name.startsWith(u"Desc"))
            all.set(name, QStringLiteral("%1 generazione %1").arg(g));
    // The surnames are the same for every generation, so they are built once and reused by later
    // calls. They are rebuilt only when a larger count is asked for than was built before.
    static QByteArray surnames;
    if (surnames.size() < qsizetype(count) * surname.size()) {
        surnames.clear();
        // A zeroed record buffer. store writes the number into the surname's slot, and mid copies
        // exactly that slot, so each surname keeps the field's padding. For example, n = 12 gives
        // "12" padded to surname.size() bytes.
        QByteArray one(layout.size(), '\0');
        for (int n = 1; n <= count; ++n) {
            surname.store(one, QString::number(n));
            surnames += one.mid(surname.offset, surname.size());
        }
    }
    // Resizes the caller's buffer in place so SavingDesk reuses one allocation across generations.
    // Every byte is written by the loop below.
    bytes.resize(qsizetype(count) * layout.size());
    for (int n = 0; n < count; ++n) {
        char *at = bytes.data() + qsizetype(n) * layout.size();
        // Copies the generation's template record and then puts the nth surname over its slot.
        // Index 0 becomes customer "1", index 4999 becomes "5000".
        std::memcpy(at, all.bytes().constData(), std::size_t(layout.size()));
        std::memcpy(at + surname.offset, surnames.constData() + qsizetype(n) * surname.size(),
                    std::size_t(surname.size()));
    }
}

// Convenience form that returns a fresh buffer.
QByteArray customersOfGeneration(int g, int count)
{
    QByteArray bytes;
    customersOfGeneration(g, count, bytes);
    return bytes;
}

// Another desk saving the whole customer archive without pause, in a process of its own: each
// save makes the next generation ready, then takes the archive's lock as every save does and
// writes it in two halves split inside a customer, so that a reader ignoring the lock would
// meet two generations and a customer half of one and half of the other. It stops when told,
// or after a bounded number of saves.
class SavingDesk {
public:
    SavingDesk(const QString &path, int count)
    {
        // Two pipes. The child learns to stop when the parent closes its end of stop, and the
        // parent waits for the child's byte on started.
        int stop[2], started[2];
        QVERIFY(::pipe(stop) == 0 && ::pipe(started) == 0);
        // The child keeps only the read end of stop and the write end of started. It leaves
        // through _exit, so it never returns into the test runner or runs the process's exit
        // handlers.
        m_pid = ::fork();
        QVERIFY(m_pid >= 0);
        if (m_pid == 0) {
            ::close(stop[1]);
            ::close(started[0]);
            ::_exit(save(path, count, stop[0], started[1]));
        }
        ::close(stop[0]);
        ::close(started[1]);
        m_stop = stop[1];
        // Under way: it has saved twice.
        char byte = 0;
        // Blocks until the child writes its byte. If the child exits first, read returns 0 and the
        // comparison fails.
        QCOMPARE(::read(started[0], &byte, 1), 1);
        ::close(started[0]);
    }
    // Stops it; true when every save it made was written whole.
    bool stop()
    {
        ::close(m_stop);
        int status = 0;
        // True only when the child exited normally with status 0, which save returns only if it
        // never failed.
        return ::waitpid(m_pid, &status, 0) == m_pid && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    }

private:
    static int save(const QString &path, int count, int stop, int started)
    {
        const int size = records::TRecCliente().size();
        const QByteArray name = QFile::encodeName(path);
        // The split point falls inside the middle customer. With count 5000 and a record of S
        // bytes it is 2500·S + S/2, so the first write ends halfway through customer 2501.
        const qint64 half = qint64(count / 2) * size + size / 2;
        QByteArray bytes;
        // Polled with a zero timeout, so it only checks whether the stop end has closed and never
        // waits.
        pollfd told = {stop, POLLIN, 0};
        for (int g = 1; g <= 100000 && ::poll(&told, 1, 0) == 0; ++g) {
            customersOfGeneration(g, count, bytes);
            // Each save opens the file anew, as a separate save from another desk would.
            const int fd = fileio::open(name, O_RDWR);
            if (fd < 0)
                return 1;
            // A save refused after the wait is made again, as the desk would.
            if (!records::lockArchive(fd)) {
                fileio::close(fd);
                // Repeats the same generation, so generations have no gaps and the 100000 bound
                // counts saves that got the lock.
                --g;
                continue;
            }
            // The second half is written only if the first succeeded. No unlock call follows: the
            // lock ends when the descriptor is closed.
            const bool written =
                fileio::writeAt(fd, bytes.constData(), half, 0) &&
                fileio::writeAt(fd, bytes.constData() + half, bytes.size() - half, off_t(half));
            fileio::close(fd);
            // The byte goes out after the second save is complete, which is what the constructor
            // waits for. Any failed write or failed byte ends the child with 1.
            if (!written || (g == 2 && ::write(started, "x", 1) != 1))
                return 1;
        }
        return 0;
    }

    pid_t m_pid = -1;
    int m_stop = -1;
};

// Vehicles of type "<name> n" for n in from..to, as archive bytes.
QByteArray vehicles(const QString &name, int from, int to)
{
    QByteArray bytes;
    // One record is reused. Only Tipo and Targa change per vehicle, and the other fields keep the
    // record's defaults. For example, n = 7 gives "<name> 7" and plate "AB007".
    records::Record r(records::TRecVeicolo());
    for (int n = from; n <= to; ++n) {
        r.set(u"Tipo", QStringLiteral("%1 %2").arg(name).arg(n));
        r.set(u"Targa", QStringLiteral("AB%1").arg(n, 3, 10, QChar(u'0')));
        bytes += r.bytes();
    }
    return bytes;
}

// The texts vehicles() puts in Tipo: names("CHANGED", 1, 3) gives "CHANGED 1" to "CHANGED 3".
QStringList names(const QString &name, int from, int to)
{
    QStringList out;
    for (int n = from; n <= to; ++n)
        out << QStringLiteral("%1 %2").arg(name).arg(n);
    return out;
}

// What another desk does to the fleet archive of `count` vehicles "Scooter n": "saved" makes
// every one "CHANGED n" in place, "added" appends three, "restored in place" puts back a copy of
// half as many "CHANGED n", "replaced" renames a copy of as many "CHANGED n" over it.
void changeFleet(const QString &path, const QString &change, int count)
{
    const int size = records::TRecVeicolo().size();
    if (change == u"saved") {
        const QByteArray bytes = vehicles(QStringLiteral("CHANGED"), 1, count);
        records::ArchiveFile f(path, records::TRecVeicolo());
        f.openOrCreate();
        for (int n = 1; n <= count; ++n)
            f.overwrite(n, bytes.sliced(qsizetype(n - 1) * size, size));
        f.close();
    } else if (change == u"added") {
        const QByteArray bytes = vehicles(QStringLiteral("Scooter"), count + 1, count + 3);
        records::ArchiveFile f(path, records::TRecVeicolo());
        f.openOrCreate();
        for (int n = 0; n < 3; ++n)
            f.append(bytes.sliced(qsizetype(n) * size, size));
        f.close();
    } else if (change == u"restored in place") {
        // Writes fewer records over the same path. With 300 vehicles the archive becomes 150
        // "CHANGED" records.
        writeAll(path, vehicles(QStringLiteral("CHANGED"), 1, count / 2));
    } else {
        // The copy is written completely first, and rename then puts it over the archive's name in
        // one step. A descriptor already open on the old file keeps reading the old bytes.
        const QString copy = path + QStringLiteral(".copia");
        writeAll(copy, vehicles(QStringLiteral("CHANGED"), 1, count));
        // The exception ends the child of inAnotherProcess with status 1, which fails its check.
        if (::rename(QFile::encodeName(copy).constData(), QFile::encodeName(path).constData()))
            throw std::runtime_error("rename");
    }
}

// The texts of a column in the rows the grid has in view.
QStringList visibleTexts(QTableView *grid, int c)
{
    QStringList out;
    // rowAt returns -1 when no row is at that point. With first at -1 the loop adds nothing.
    const int first = grid->rowAt(0);
    int last = grid->rowAt(grid->viewport()->height() - 1);
    // A viewport taller than its rows has no row at its bottom, so the last row of the model is
    // used. With 3 rows in a tall grid this reads rows 0 to 2.
    if (last < 0)
        last = grid->model()->rowCount() - 1;
    for (int r = first; r >= 0 && r <= last; ++r)
        out << grid->model()->index(r, c).data().toString();
    return out;
}

bool allStartWith(const QStringList &texts, const QString &start)
{
    // An empty list returns false, so an empty grid never passes as all matching.
    return !texts.isEmpty() && std::all_of(texts.begin(), texts.end(),
                                           [&](const QString &t) { return t.startsWith(start); });
}

// The spreadsheet of the grid as it shows now, byte for byte.
QByteArray gridAsFile(TExportWindow *w, const QString &worksheet)
{
    QList<exporting::HeaderCell> headers;
    // Headers come from the export table's column titles and widths, as the program writes them.
    for (const exporting::Column &c : w->table().columns())
        headers.append({c.exportTitle, c.exportWidth});
    QByteArray out = exporting::SpreadsheetWriter::Prologue(worksheet) +
                     exporting::SpreadsheetWriter::HeaderRow(headers);
    const QAbstractItemModel *model = w->grid()->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        out += "<tr>";
        // Starts at 1 because grid column 0 (N.) is not written to the file.
        for (int c = 1; c < model->columnCount(); ++c)
            out += exporting::SpreadsheetWriter::DataCell(model->index(r, c).data().toString());
        out += "</tr>";
    }
    return out + exporting::SpreadsheetWriter::Closing();
}

// Types text into a grid cell as the desk does, and ends the typing with Enter.
void typeIntoCell(QTableView *grid, const QModelIndex &index, const QString &text)
{
    // Scrolls first so visualRect lies inside the viewport and the click lands on the cell.
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    // F2 opens the editor on the current cell, which the click just set.
    QTest::keyClick(grid, Qt::Key_F2);
    // indexWidget returns the open editor. Null means editing did not start.
    auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(index));
    QVERIFY(editor);
    editor->selectAll();
    typeText(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits once the key's event is over.
    QTRY_COMPARE(index.data().toString(), text);
}

} // namespace

class TestExportWindows : public QObject {
    Q_OBJECT
private slots:
    // Each card's button opens its own export window: frame, grid, pictures, hints and help.
    void opensFromItsCard_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("lastHeader");
        QTest::addColumn<QString>("helpTitle");
        // The bookings export and the three summaries all open from the booking card through
        // different buttons. The summaries use a larger window and have 20 columns.
        QTest::newRow("customers")
            << "clienti"
            << "cmdEsporta"
            << "TfrmExpClienti"
            << " Esporta archivio clienti in Excel" << QSize(862, 560) << 26 << "Codice Univoco"
            << "Esportazione archivio clienti in Excel";
        QTest::newRow("fleet") << "autoparco"
                               << "cmdEsporta"
                               << "TfrmExpAutoparco"
                               << " Esportazione archivio veicoli in Microsoft Excel"
                               << QSize(862, 560) << 26 << "Note"
                               << "Esportazione archivio veicoli in Microsoft Excel";
        QTest::newRow("tariffs") << "tariffario"
                                 << "cmdEsporta"
                                 << "TfrmExpTariffario"
                                 << " Esporta listino tariffario in Excel" << QSize(862, 560) << 26
                                 << "Altri requisiti"
                                 << "Esportazione listino tariffario in Excel";
        QTest::newRow("bookings") << "prenotazioni"
                                  << "cmdEsporta"
                                  << "TfrmExpPrenotazioni"
                                  << " Esporta archivio prenotazioni mezzi" << QSize(862, 560) << 19
                                  << "Sede rientro"
                                  << "Esportazione archivio prenotazioni mezzi in Excel";
        QTest::newRow("yearly summary") << "prenotazioni"
                                        << "cmdRiepAnnuale"
                                        << "TfrmRiepAnnualePren"
                                        << " Riepilogo annuale prenotazioni veicoli"
                                        << QSize(953, 620) << 20 << "Codice Univoco"
                                        << "Riepilogo prenotazioni veicoli";
        QTest::newRow("monthly summary") << "prenotazioni"
                                         << "cmdRiepMensile"
                                         << "TfrmRiepMensilePren"
                                         << " Riepilogo mensile prenotazioni veicoli"
                                         << QSize(953, 620) << 20 << "Codice Univoco"
                                         << "Riepilogo prenotazioni veicoli";
        QTest::newRow("daily summary") << "prenotazioni"
                                       << "cmdRiepGiornaliero"
                                       << "TfrmRiepGiornalieroPren"
                                       << " Riepilogo giornaliero prenotazioni veicoli"
                                       << QSize(953, 620) << 20 << "Codice Univoco"
                                       << "Riepilogo prenotazioni veicoli";
    }

    void opensFromItsCard()
    {
        QFETCH(QString, card);
        QFETCH(QString, opener);
        QFETCH(QString, className);
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        QFETCH(int, columns);
        QFETCH(QString, lastHeader);
        QFETCH(QString, helpTitle);
        // The user is logged in before the card is shown.
        AppFixture app;
        app.login();
        QWidget *owner = showCard(card);
        QString shownHelp;
        const bool ran = withWindow(owner, qPrintable(opener), [&](TExportWindow *w) {
            QCOMPARE(QString::fromLatin1(w->metaObject()->className()), className);
            QCOMPARE(w->parentWidget(), owner);
            QVERIFY(w->isModal());
            QCOMPARE(w->windowTitle(), caption);
            QCOMPARE(w->size(), size);
            // With no close or minimize/maximize buttons, the window can only be left through its
            // Esci picture.
            QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
            QVERIFY(!(w->windowFlags() & Qt::WindowMinMaxButtonsHint));
            // The info label starts with the window's description. The hover loop below replaces
            // it with each hint and then clears it.
            QCOMPARE(w->info()->text(),
                     QStringLiteral("Esportazione archivio in Microsoft Excel."));
            QAbstractItemModel *model = w->grid()->model();
            QCOMPARE(model->columnCount(), columns);
            QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("N."));
            QCOMPARE(model->headerData(columns - 1, Qt::Horizontal).toString(), lastHeader);
            QCOMPARE(w->grid()->columnWidth(0), 60);

            const struct {
                const char *name, *accessible, *hint;
            } pictures[] = {
                {"cmdEsporta", "Esporta in Excel",
                 "Esporta l'archivio in formato Microsoft Excel."},
                {"cmdGuida", "Guida", "Visualizza la pagina della guida sensibile al contesto."},
                {"cmdEsci", "Esci", "Esci da questo ambiente di lavoro."},
            };
            for (const auto &p : pictures) {
                auto *b = qobject_cast<QAbstractButton *>(child(w, p.name));
                QVERIFY(b);
                QCOMPARE(b->accessibleName(), QString::fromUtf8(p.accessible));
                QCOMPARE(b->accessibleDescription(), QString::fromUtf8(p.hint));
                QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
                // Hovering a picture puts its hint in the info label. Moving onto the grid clears
                // the label, so each picture's hint is checked starting from an empty label.
                hover(b);
                QCOMPARE(w->info()->text(), QString::fromUtf8(p.hint));
                hover(w->grid()->viewport());
                QCOMPARE(w->info()->text(), QString());
            }
            // A second modal-window callback for the help window opened from inside the export
            // window. The help window's parent must be the export window, not the card.
            whenModalOpens([&](QWidget *help) {
                auto *g = qobject_cast<TfrmGuida *>(help);
                QVERIFY(g);
                QCOMPARE(g->parentWidget(), static_cast<QWidget *>(w));
                shownHelp = g->ui()->lblTitolo->text();
                // Exactly two blank-line separators, so the help text has three paragraphs.
                QCOMPARE(g->helpText().count(QStringLiteral("\r\n\r\n")), 2);
            });
            click(child(w, "cmdGuida"));
        });
        QVERIFY(ran);
        // Checked after the export window has closed, because shownHelp is filled inside the
        // nested callback.
        QCOMPARE(shownHelp, helpTitle);
    }

    void emptyFolderCustomerExport()
    {
        AppFixture app;
        app.login();
        QWidget *card = showCard(QStringLiteral("clienti"));
        const QString xls = app.file(QStringLiteral("Clienti.xls"));
        // Yes to the export question, no to opening the finished file.
        app.messages().questionAnswers = {true, false};
        QVERIFY(withWindow(card, "cmdEsporta", [&](TExportWindow *w) {
            // With no archive the grid still shows 10 empty rows.
            QCOMPARE(w->grid()->model()->rowCount(), 10);
            click(child(w, "cmdEsporta"));
        }));
        QCOMPARE(messages(app), QStringList({question(kAsk), question(kDone)}));
        const QByteArray bytes = readAll(xls);
        // The exact size fixes the whole layout of an empty export.
        QCOMPARE(bytes.size(), 15752);
        QVERIFY(bytes.contains("<x:Name>Riepilogo Clienti</x:Name>"));
        // The file is written as a single line, with no carriage returns or line feeds.
        QVERIFY(!bytes.contains('\r') && !bytes.contains('\n'));
        // The file ends with ten rows of 25 empty cells each.
        QVERIFY(bytes.endsWith(("<tr>" + kEmptyCell.repeated(25) + "</tr>").repeated(10) +
                               "</table></body></html>"));
        QVERIFY(QFileInfo::exists(app.file(QStringLiteral("Clienti.pro"))));
        // The export leaves an empty customer archive behind where there was none.
        QCOMPARE(QFileInfo(app.file(QStringLiteral("Clienti.pro"))).size(), 0);
        // No answer was yes at the second question, so nothing was handed to the desktop.
        QVERIFY(app.shell().targets.isEmpty());

        // Yes at the second question hands the file to the desktop.
        app.messages().entries.clear();
        QVERIFY(withWindow(card, "cmdEsporta",
                           [&](TExportWindow *w) { click(child(w, "cmdEsporta")); }));
        QCOMPARE(app.shell().targets, QList<QUrl>({QUrl::fromLocalFile(xls)}));
    }

    // The file holds the grid as the desk left it: joined values trimmed, tag characters
    // escaped, a cell still being typed into included; the archive is never written.
    void exportWritesTheGridNotTheArchive()
    {
        AppFixture app;
        app.login();
        // The note contains an accented letter and the characters <, > and &, so both the encoding
        // and the escaping are checked.
        writeCustomer(app, QStringLiteral("Più caschi <XL> & guanti"));
        const QString pro = app.file(QStringLiteral("Clienti.pro"));
        // Kept so the archive can be compared byte for byte at the end.
        const QByteArray archive = readAll(pro);
        QWidget *card = showCard(QStringLiteral("clienti"));
        const QString xls = app.file(QStringLiteral("Clienti.xls"));
        // Two exports, each answered yes to export and no to opening.
        app.messages().questionAnswers = {true, false, true, false};
        QByteArray first, second;
        QVERIFY(withWindow(card, "cmdEsporta", [&](TExportWindow *w) {
            QTableView *grid = w->grid();
            QCOMPARE(grid->model()->rowCount(), 1);
            QCOMPARE(column(grid, 1), QStringList({"Rossi Mario"}));
            // The grid shows the town with a trailing space. The file check below expects it
            // trimmed.
            QCOMPARE(column(grid, 6), QStringList({"Milano "}));
            click(child(w, "cmdEsporta"));
            // Read while the window is still open, before the second export overwrites the file.
            first = readAll(xls);

            // The note cell is editable; the customer's name is not.
            const QModelIndex name = grid->model()->index(0, 1);
            QVERIFY(!(grid->model()->flags(name) & Qt::ItemIsEditable));
            const QModelIndex note = grid->model()->index(0, 24);
            grid->scrollTo(note);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(note).center());
            QCOMPARE(grid->currentIndex(), note);
            QTest::keyClick(grid, Qt::Key_F2);
            auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(note));
            QVERIFY(editor);
            editor->selectAll();
            typeText(editor, QStringLiteral("Casco jet"));
            // The second file shows the typed text, so the export takes the value from the open
            // editor rather than the committed cell.
            click(child(w, "cmdEsporta")); // while the cell is still being typed into
            second = readAll(xls);
        }));
        // The header row plus the one customer.
        QCOMPARE(first.count("<tr>"), 2);
        QVERIFY(
            first.contains(exporting::SpreadsheetWriter::DataCell(QStringLiteral("Rossi Mario"))));
        QVERIFY(first.contains(">Milano</td>"));
        // The accented letter is one byte (\xF9), not a UTF-8 pair.
        QVERIFY(first.contains(">Pi\xF9 caschi &lt;XL&gt; &amp; guanti</td>"));
        QVERIFY(second.contains(">Casco jet</td>"));
        QVERIFY(!second.contains("guanti"));
        // Exporting and editing cells in the grid leave the archive untouched.
        QCOMPARE(readAll(pro), archive);
    }

    void noAtTheFirstQuestionTouchesNothing()
    {
        AppFixture app;
        app.login();
        const QString xls = app.file(QStringLiteral("Clienti.xls"));
        // Previous file content that a refused export must leave in place.
        writeAll(xls, "yesterday");
        QWidget *card = showCard(QStringLiteral("clienti"));
        app.messages().questionAnswers = {false};
        QVERIFY(withWindow(card, "cmdEsporta",
                           [&](TExportWindow *w) { click(child(w, "cmdEsporta")); }));
        // Only the first question was asked, and nothing followed it.
        QCOMPARE(messages(app), QStringList({question(kAsk)}));
        QCOMPARE(readAll(xls), QByteArray("yesterday"));
    }

    // The file cannot be replaced, or must not be: the spreadsheet program has it open (its
    // lock file beside it, or a lock on the file itself) and would write its own copy back.
    void aFailedExportKeepsThePreviousFile_data()
    {
        QTest::addColumn<QString>("hold");
        QTest::newRow("read-only file") << "read-only";
        QTest::newRow("open in the spreadsheet program") << "lock file";
        QTest::newRow("locked by another program") << "record lock";
        QTest::newRow("flock held by another program") << "flock";
    }
    void aFailedExportKeepsThePreviousFile()
    {
        QFETCH(QString, hold);
        AppFixture app;
        app.login();
        const QString xls = app.file(QStringLiteral("Clienti.xls"));
        writeAll(xls, "yesterday");
        int holder = -1;
        if (hold == u"read-only") {
            // Owner read only, so the file cannot be opened for writing.
            QVERIFY(QFile::setPermissions(xls, QFile::ReadOwner));
        } else if (hold == u"lock file") {
            // A lock file beside the spreadsheet, named as a spreadsheet program names the one it
            // keeps for an open file.
            writeAll(app.file(QStringLiteral(".~lock.Clienti.xls#")),
                     ",Mario Rossi,desk,14.03.2025 10:12,file:///home/mario/.config/libreoffice;");
        } else {
            // O_CLOEXEC keeps the descriptor out of any child process the test starts.
            holder = ::open(QFile::encodeName(xls).constData(), O_RDWR | O_CLOEXEC);
            QVERIFY(holder >= 0);
            // A zeroed flock covers the whole file (l_start 0, l_len 0 up to the end). F_OFD_SETLK
            // ties the lock to this open descriptor rather than to the process.
            struct flock lock = {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            QCOMPARE(hold == u"flock" ? ::flock(holder, LOCK_EX | LOCK_NB)
                                      : ::fcntl(holder, F_OFD_SETLK, &lock),
                     0);
        }
        QWidget *card = showCard(QStringLiteral("clienti"));
        // While the desk reads the message, other desks may save again.
        bool savable = false;
        // The callback runs while the failure message is shown. If it can take an exclusive lock
        // on the customer archive at that moment, the export has already let go of the archive.
        app.messages().onShow = [&](const MessageRecorder::Entry &e) {
            // Only the failure message matters here, not the question before it.
            if (e.kind != MessageKind::Plain)
                return;
            const int other =
                fileio::open(QFile::encodeName(app.file(QStringLiteral("Clienti.pro"))), O_RDWR);
            savable = other >= 0 && fileio::tryLock(other, fileio::Lock::Exclusive);
            fileio::close(other);
        };
        QVERIFY(withWindow(card, "cmdEsporta",
                           [&](TExportWindow *w) { click(child(w, "cmdEsporta")); }));
        // Released only after the window has closed, so the hold lasted through the whole export.
        if (holder >= 0)
            ::close(holder);
        QCOMPARE(messages(app), QStringList({question(kAsk), QStringLiteral("Plain:") + kFailure}));
        QVERIFY(savable);
        QCOMPARE(readAll(xls), QByteArray("yesterday"));
        // A refused export leaves no temporary file behind.
        QVERIFY(strayFiles(app).isEmpty());
        QVERIFY(app.shell().targets.isEmpty());
    }

    // An archive that cannot be read is never exported as a success: the access error, and
    // the window closes (the monthly and daily summaries stay on their choice).
    void anUnreadableArchiveIsSaid_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("archive");
        QTest::newRow("customers") << "clienti"
                                   << "cmdEsporta"
                                   << "Clienti.pro";
        QTest::newRow("fleet") << "autoparco"
                               << "cmdEsporta"
                               << "Parco_Veicoli.pro";
        QTest::newRow("tariffs") << "tariffario"
                                 << "cmdEsporta"
                                 << "Tariffario.pro";
        QTest::newRow("bookings") << "prenotazioni"
                                  << "cmdEsporta"
                                  << "2024.car";
        QTest::newRow("yearly summary") << "prenotazioni"
                                        << "cmdRiepAnnuale"
                                        << "2024.car";
    }

    void anUnreadableArchiveIsSaid()
    {
        QFETCH(QString, card);
        QFETCH(QString, opener);
        QFETCH(QString, archive);
        AppFixture app;
        app.login();
        const QString path = app.file(archive);
        // Filled with bytes and left readable only by its owner. The expected result is the card's
        // access error and no spreadsheet.
        writeAll(path, QByteArray(704, 'x'));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        QWidget *owner = showCard(card);
        // The window ends its own run: no one closes it here.
        click(child(owner, qPrintable(opener)));
        QCOMPARE(messages(app),
                 QStringList({QStringLiteral("Plain:") + CardController::AccessErrorText()}));
        // No modal window is left open after the error.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        // No spreadsheet of any name was written.
        QCOMPARE(QDir(app.folder()).entryList({QStringLiteral("*.xls")}), QStringList());
    }

    void anUnreadableYearKeepsTheChoice()
    {
        AppFixture app;
        app.login();
        const QString path = app.file(QStringLiteral("2024.car"));
        writeAll(path, QByteArray(704, 'x'));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        QWidget *card = showCard(QStringLiteral("prenotazioni"));
        // The template argument types the action's argument as the summary window, which gives
        // access to choicePanel.
        QVERIFY(withWindow<TBookingSummaryWindow>(card, "cmdRiepMensile", [&](auto *w) {
            click(child(w, "btnVisualizza"));
            // The monthly summary goes back to its choice after the error instead of closing.
            QVERIFY(w->choicePanel()->isVisible());
        }));
        QCOMPARE(messages(app),
                 QStringList({QStringLiteral("Plain:") + CardController::AccessErrorText()}));
    }

    void fleetAndTariffHeaders()
    {
        AppFixture app;
        app.login();
        {
            records::ArchiveFile f(app.file(QStringLiteral("Parco_Veicoli.pro")),
                                   records::TRecVeicolo());
            f.openOrCreate();
            // Three default vehicle records, with no field set.
            for (int i = 0; i < 3; ++i)
                f.append(records::Record(records::TRecVeicolo()));
            f.close();
        }
        // Two exports (fleet, then tariffs), each answered yes to export and no to opening.
        app.messages().questionAnswers = {true, false, true, false};
        QVERIFY(withWindow(showCard(QStringLiteral("autoparco")), "cmdEsporta",
                           [&](TExportWindow *w) { click(child(w, "cmdEsporta")); }));
        const QByteArray fleet = readAll(app.file(QStringLiteral("Parco_Veicoli.xls")));
        QVERIFY(fleet.contains("<x:Name>Parco Veicoli</x:Name>"));
        QVERIFY(fleet.contains("<table x:str><tr><td style=\"text-align: left; font-weight: "
                               "bold;\" width=250>Tipo veicolo</td>"));
        QVERIFY(fleet.contains("width=400>Note</td></tr>"));
        // The header row plus three vehicles.
        QCOMPARE(fleet.count("<tr>"), 4);
        // Each of the 4 rows has 25 cells, header included.
        QCOMPARE(fleet.count("<td"), 4 * 25);

        QVERIFY(withWindow(showCard(QStringLiteral("tariffario")), "cmdEsporta",
                           [&](TExportWindow *w) { click(child(w, "cmdEsporta")); }));
        const QByteArray tariffs = readAll(app.file(QStringLiteral("Tariffario.xls")));
        QVERIFY(tariffs.contains("<x:Name>Tariffario Noleggi</x:Name>"));
        // The accented letter is a single byte (\xE0), as in the customer export.
        QVERIFY(tariffs.contains("width=300>Modalit\xE0 di ritiro</td>"));
    }

    // B1 to B4 saved in this order; the export keeps file order, the summaries pick-up order.
    void bookingExportAndSummaries_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<int>("month"); // item of cboSelezione
        QTest::addColumn<int>("day");   // item of cboGiorno
        QTest::addColumn<QStringList>("customers");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<int>("fileSize"); // 0: not checked
        // month and day are combo-box indexes: month 0 is GENNAIO and 8 is SETTEMBRE, day 14 is
        // "15" and day 30 is "31". -1 marks windows with no such choice.
        QTest::newRow("export") << "cmdEsporta" << -1 << -1 << QStringList{"B1", "B2", "B3", "B4"}
                                << QStringList{"1", "2", "3", "4"} << 0;
        QTest::newRow("yearly") << "cmdRiepAnnuale" << -1 << -1
                                << QStringList{"B4", "B2", "B3", "B1"}
                                << QStringList{"4", "2", "3", "1"} << 0;
        QTest::newRow("monthly GENNAIO")
            << "cmdRiepMensile" << 0 << -1 << QStringList{"B4", "B2"} << QStringList{"2", "1"} << 0;
        QTest::newRow("daily 15 SETTEMBRE")
            << "cmdRiepGiornaliero" << 8 << 14 << QStringList{"B3", "B1"} << QStringList{"2", "1"}
            << 0;
        // February 31 has no bookings. That file holds only the header row, and its exact size is
        // checked.
        QTest::newRow("daily 31 FEBBRAIO")
            << "cmdRiepGiornaliero" << 1 << 30 << QStringList() << QStringList() << 2156;
    }

    void bookingExportAndSummaries()
    {
        QFETCH(QString, opener);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(QStringList, customers);
        QFETCH(QStringList, numbers);
        QFETCH(int, fileSize);
        AppFixture app;
        app.login();
        appendFourBookings(app.file(QStringLiteral("2024.car")));
        QWidget *card = showCard(QStringLiteral("prenotazioni"));
        app.messages().questionAnswers = {true, false};
        QVERIFY(withWindow(card, qPrintable(opener), [&](TExportWindow *w) {
            // Only summaries with a choice panel go through the choice. For the export and the
            // yearly summary choicePanel is null and this block is skipped.
            if (auto *summary = qobject_cast<TBookingSummaryWindow *>(w);
                summary && summary->choicePanel()) {
                QVERIFY(summary->choicePanel()->isVisible());
                QCOMPARE(summary->yearLabel()->text(), QStringLiteral("2024"));
                QCOMPARE(summary->monthChoice()->currentText(), QStringLiteral("GENNAIO"));
                QCOMPARE(summary->monthChoice()->count(), 12);
                summary->monthChoice()->setCurrentIndex(month);
                // Only the daily summary has a day choice. It starts on "01".
                if (summary->dayChoice()) {
                    QCOMPARE(summary->dayChoice()->currentText(), QStringLiteral("01"));
                    summary->dayChoice()->setCurrentIndex(day);
                }
                click(child(w, "btnVisualizza"));
                // Visualizza hides the choice and fills the grid.
                QVERIFY(!summary->choicePanel()->isVisible());
            }
            // Column 11 holds the customer, column 0 the row number.
            QCOMPARE(column(w->grid(), 11), customers);
            QCOMPARE(column(w->grid(), 0), numbers);
            click(child(w, "cmdEsporta"));
        }));
        QCOMPARE(messages(app), QStringList({question(kAsk), question(kDone)}));
        const QByteArray bytes = readAll(app.file(QStringLiteral("Prenotazioni_Veicoli.xls")));
        QVERIFY(bytes.contains("<x:Name>Prenotazioni Veicoli</x:Name>"));
        // One row per booking plus the header row.
        QCOMPARE(bytes.count("<tr>"), customers.size() + 1);
        // Each search starts where the previous customer was found, so the customers must appear
        // in this order.
        qsizetype at = 0;
        for (const QString &c : customers) {
            at = bytes.indexOf(">" + c.toLatin1() + "</td>", at);
            QVERIFY2(at > 0, qPrintable(c));
        }
        // 0 in fileSize means the size is not checked.
        if (fileSize)
            QCOMPARE(bytes.size(), fileSize);
    }

    // The choice step holds the keyboard: the grid's pictures under it take no key, and Tab
    // goes round the choice's own controls; after the fill the grid's pictures answer again.
    void summariesOpenOnTheirChoice_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QStringList>("ring");
        QTest::newRow("monthly") << "cmdRiepMensile"
                                 << QStringList{"cboSelezione", "btnVisualizza", "icoGuida",
                                                "icoEsci"};
        QTest::newRow("daily") << "cmdRiepGiornaliero"
                               << QStringList{"cboGiorno", "cboSelezione", "btnVisualizza",
                                              "icoGuida", "icoEsci"};
    }

    void summariesOpenOnTheirChoice()
    {
        QFETCH(QString, opener);
        QFETCH(QStringList, ring);
        AppFixture app;
        app.login();
        appendFourBookings(app.file(QStringLiteral("2024.car")));
        QWidget *card = showCard(QStringLiteral("prenotazioni"));
        app.messages().questionAnswers = {true, false};
        QVERIFY(withWindow<TBookingSummaryWindow>(card, qPrintable(opener), [&](auto *w) {
            // The choice step opens with focus on the month list.
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->monthChoice()));
            // Space where the focus stands opens the month list, and exports nothing.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            w->monthChoice()->hidePopup();
            QVERIFY(messages(app).isEmpty());
            // During the choice the export picture and the grid are hidden from the window.
            QVERIFY(!child(w, "cmdEsporta")->isVisibleTo(w));
            QVERIFY(!child(w, "grdRecords")->isVisibleTo(w));

            QStringList reached;
            // One Tab more than the ring has members, so the last step wraps round to the start.
            for (int i = 0; i < ring.size() + 1; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                reached << QApplication::focusWidget()->objectName();
            }
            // Rotates the ring to start just after cboSelezione, where focus stands. For daily,
            // {cboGiorno, cboSelezione, btnVisualizza, icoGuida, icoEsci} becomes {btnVisualizza,
            // icoGuida, icoEsci, cboGiorno, cboSelezione}, and the extra Tab lands back on
            // btnVisualizza.
            std::rotate(ring.begin(), ring.begin() + ring.indexOf(u"cboSelezione") + 1, ring.end());
            QCOMPARE(reached.mid(0, ring.size()), ring);
            QCOMPARE(reached.last(), ring.first());

            click(child(w, "btnVisualizza"));
            QVERIFY(child(w, "cmdEsporta")->isVisibleTo(w));
            // After the fill, focus moves to the grid.
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->grid()));
            click(child(w, "cmdEsporta"));
        }));
        QCOMPARE(messages(app), QStringList({question(kAsk), question(kDone)}));
        QVERIFY(QFile::exists(app.file(QStringLiteral("Prenotazioni_Veicoli.xls"))));
    }

    // Assistive technology reads a control's place through the accessibility interface: it is
    // where the control is drawn, in a summary opened a second time as in the first. At each
    // step one "Esci" is offered, the one on top: a picture covered by the other step is not
    // found by name in its place.
    void summaryControlsAreFoundWhereDrawn()
    {
        AppFixture app;
        app.login();
        appendFourBookings(app.file(QStringLiteral("2024.car")));
        QWidget *card = showCard(QStringLiteral("prenotazioni"));
        // Depth-first search of the accessibility tree for visible children with this name. A
        // child reported invisible is skipped together with its whole subtree, because the
        // continue also skips the recursive call.
        const auto offered = [](QWidget *w, const QString &name) {
            QList<QAccessibleInterface *> out;
            // A std::function is used so the lambda can call itself.
            std::function<void(QAccessibleInterface *)> seek = [&](QAccessibleInterface *i) {
                for (int c = 0; c < i->childCount(); ++c) {
                    QAccessibleInterface *child = i->child(c);
                    if (!child || child->state().invisible)
                        continue;
                    if (child->text(QAccessible::Name) == name)
                        out << child;
                    seek(child);
                }
            };
            seek(QAccessible::queryAccessibleInterface(w));
            return out;
        };
        // The widget's rectangle in global coordinates, which is how accessibility rectangles are
        // reported.
        const auto drawnAt = [](QWidget *c) {
            return QRect(c->mapToGlobal(QPoint(0, 0)), c->size());
        };
        // Runs twice on the same card, so a second opening must find the same controls in their
        // drawn places.
        for (int opening = 0; opening < 2; ++opening) {
            QVERIFY(withWindow<TBookingSummaryWindow>(card, "cmdRiepMensile", [&](auto *w) {
                // Lets pending layout and visibility changes settle before the tree is read.
                QApplication::processEvents();
                QList<QAccessibleInterface *> found = offered(w, QStringLiteral("Esci"));
                QCOMPARE(found.size(), 1);
                // During the choice the one "Esci" found is icoEsci. After the fill it is cmdEsci.
                QCOMPARE(found.first()->rect(), drawnAt(child(w, "icoEsci")));
                click(child(w, "btnVisualizza"));
                QApplication::processEvents();
                found = offered(w, QStringLiteral("Esci"));
                QCOMPARE(found.size(), 1);
                QCOMPARE(found.first()->rect(), drawnAt(child(w, "cmdEsci")));
            }));
        }
    }

    void summariesOfAnEmptyYear()
    {
        AppFixture app;
        app.login();
        // 2025 has no booking archive in the fixture's folder.
        QWidget *card = showCard(QStringLiteral("prenotazioni"), QStringLiteral("2025"));
        QVERIFY(withWindow<TBookingSummaryWindow>(card, "cmdRiepMensile", [&](auto *w) {
            click(child(w, "btnVisualizza"));
            QVERIFY(w->choicePanel()->isVisible());
        }));
        // The monthly summary reports that nothing was found and stays on its choice.
        QCOMPARE(messages(app), QStringList({QStringLiteral("Information:") + kNothingFound}));

        app.messages().entries.clear();
        app.messages().questionAnswers = {true, false};
        QVERIFY(withWindow(card, "cmdRiepAnnuale", [&](TExportWindow *w) {
            // The yearly summary of an empty year opens with 10 empty rows and still exports.
            QCOMPARE(w->grid()->model()->rowCount(), 10);
            click(child(w, "cmdEsporta"));
        }));
        QCOMPARE(messages(app), QStringList({question(kAsk), question(kDone)}));
        QCOMPARE(readAll(app.file(QStringLiteral("Prenotazioni_Veicoli.xls"))).size(), 12126);
    }

    // Another desk changes the archive after the grid showed its rows: Esporta fills the grid
    // again from the archive as it now is and writes exactly the rows it then shows.
    void exportAfterAChangeWritesTheRefilledGrid_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("keyColumn");
        // keyColumn is the grid column compared: 1 (vehicle type) for the fleet, 11 (customer) for
        // the bookings.
        QTest::addColumn<QStringList>("keys"); // shown after the export
        QTest::addColumn<QString>("xls");
        QTest::addColumn<QString>("worksheet");
        const QString fleet = QStringLiteral("Parco_Veicoli.xls");
        const QString sheet = QStringLiteral("Parco Veicoli");
        // Each fleet row starts from 300 "Scooter" vehicles: "saved" turns them all into
        // "CHANGED", "added" grows them to 303, the restore in place cuts them to 150, and
        // "replaced" gives 300 "CHANGED" in a new file.
        QTest::newRow("fleet saved by another desk")
            << "autoparco"
            << "cmdEsporta"
            << "saved" << 1 << names("CHANGED", 1, 300) << fleet << sheet;
        QTest::newRow("fleet grown") << "autoparco"
                                     << "cmdEsporta"
                                     << "added" << 1 << names("Scooter", 1, 303) << fleet << sheet;
        QTest::newRow("fleet cut shorter by a restore")
            << "autoparco"
            << "cmdEsporta"
            << "restored in place" << 1 << names("CHANGED", 1, 150) << fleet << sheet;
        QTest::newRow("fleet replaced by a restored copy")
            << "autoparco"
            << "cmdEsporta"
            << "replaced" << 1 << names("CHANGED", 1, 300) << fleet << sheet;
        QTest::newRow("yearly summary, a booking moved to another year")
            << "prenotazioni"
            << "cmdRiepAnnuale"
            << "moved" << 11 << QStringList{"B4", "B3", "B1"} << "Prenotazioni_Veicoli.xls"
            << "Prenotazioni Veicoli";
    }
    void exportAfterAChangeWritesTheRefilledGrid()
    {
        QFETCH(QString, card);
        QFETCH(QString, opener);
        QFETCH(QString, change);
        QFETCH(int, keyColumn);
        QFETCH(QStringList, keys);
        QFETCH(QString, xls);
        QFETCH(QString, worksheet);
        AppFixture app;
        app.login();
        const QString archive = app.file(card == u"autoparco" ? QStringLiteral("Parco_Veicoli.pro")
                                                              : QStringLiteral("2024.car"));
        if (card == u"autoparco")
            writeAll(archive, vehicles(QStringLiteral("Scooter"), 1, 300));
        else
            appendFourBookings(archive);
        QWidget *owner = showCard(card);
        app.messages().questionAnswers = {true, false};
        QStringList before, after;
        QByteArray shown;
        QVERIFY(withWindow(owner, qPrintable(opener), [&](TExportWindow *w) {
            // Painting makes the grid read the rows in view before the other process changes the
            // archive.
            w->grid()->viewport()->repaint();
            before = column(w->grid(), keyColumn);
            inAnotherProcess([&] {
                if (change != u"moved") {
                    changeFleet(archive, change, 300);
                    return;
                }
                // B2 re-saved as picked up in 2025.
                records::ArchiveFile f(archive, records::TRecPrenotazione());
                f.openOrCreate();
                records::Record r(records::TRecPrenotazione());
                f.read(2, r);
                r.set(u"AnnoRit", QStringLiteral("2025"));
                r.set(u"DataRit", QStringLiteral("03/01/2025"));
                f.overwrite(2, r);
                f.close();
            });
            // Esporta fills the grid again from the archive as it now is, then writes the file.
            click(child(w, "cmdEsporta"));
            after = column(w->grid(), keyColumn);
            // Built after the refill, from the rows the grid shows at that moment.
            shown = gridAsFile(w, worksheet);
        }));
        // Confirms the grid showed the state from before the change, for either card.
        QVERIFY(before.first() == u"Scooter 1" || before.first() == u"B4");
        QCOMPARE(messages(app), QStringList({question(kAsk), question(kDone)}));
        QCOMPARE(after, keys);
        const QByteArray file = readAll(app.file(xls));
        // The size is compared first so a mismatch reports the two sizes before the byte
        // comparison.
        QCOMPARE(file.size(), shown.size());
        QVERIFY(file == shown);
        QVERIFY(strayFiles(app).isEmpty());
    }

    // The grid reads its rows as they come into view: after another desk's change, the rows
    // scrolled to and the rows scrolled back to are all of the archive as it now is, and rows
    // of records no longer there are gone.
    void scrollingAfterAChangeShowsOneState_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("rows");
        QTest::newRow("saved by another desk") << "saved" << 1000;
        QTest::newRow("cut shorter by a restore") << "restored in place" << 500;
    }
    void scrollingAfterAChangeShowsOneState()
    {
        QFETCH(QString, change);
        QFETCH(int, rows);
        AppFixture app;
        app.login();
        const QString archive = app.file(QStringLiteral("Parco_Veicoli.pro"));
        writeAll(archive, vehicles(QStringLiteral("Scooter"), 1, 1000));
        QWidget *owner = showCard(QStringLiteral("autoparco"));
        QVERIFY(withWindow(owner, "cmdEsporta", [&](TExportWindow *w) {
            QTableView *grid = w->grid();
            grid->setFocus();
            // Painting reads the first rows before the change.
            grid->viewport()->repaint();
            QVERIFY(allStartWith(visibleTexts(grid, 1), QStringLiteral("Scooter")));
            QCOMPARE(visibleTexts(grid, 1).first(), QStringLiteral("Scooter 1"));
            inAnotherProcess([&] { changeFleet(archive, change, 1000); });

            // Ctrl+End scrolls to the last row. QTRY waits for the rows that come into view to be
            // read again.
            QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
            QTRY_VERIFY(allStartWith(visibleTexts(grid, 1), QStringLiteral("CHANGED")));
            QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
            QVERIFY(allStartWith(visibleTexts(grid, 1), QStringLiteral("CHANGED")));
            QCOMPARE(visibleTexts(grid, 1).first(), QStringLiteral("CHANGED 1"));
            // The row count follows the new archive: 1000 after a save in place, 500 after the
            // restore.
            QCOMPARE(grid->model()->rowCount(), rows);
            QCOMPARE(grid->model()->index(rows - 1, 1).data().toString(),
                     QStringLiteral("CHANGED %1").arg(rows));
        }));
        // Scrolling over a changed archive shows no message.
        QVERIFY(app.messages().entries.isEmpty());
    }

    // What the desk typed stays on its records when the grid is filled again; a record another
    // desk's restore took away takes its typed cell with it.
    void typedCellsStayWithTheirRecords()
    {
        AppFixture app;
        app.login();
        for (int n = 1; n <= 5; ++n)
            writeCustomer(app, QStringLiteral("Nota %1").arg(n));
        const QString pro = app.file(QStringLiteral("Clienti.pro"));
        // Kept so the other process can write back only the first three customers.
        const QByteArray fiveCustomers = readAll(pro);
        QWidget *card = showCard(QStringLiteral("clienti"));
        app.messages().questionAnswers = {true, false};
        QStringList notes;
        QVERIFY(withWindow(card, "cmdEsporta", [&](TExportWindow *w) {
            QTableView *grid = w->grid();
            // Rows 1 and 3 are the second and fourth customers.
            typeIntoCell(grid, grid->model()->index(1, 24), QStringLiteral("Casco due"));
            typeIntoCell(grid, grid->model()->index(3, 24), QStringLiteral("Casco quattro"));
            QCOMPARE(column(grid, 24),
                     QStringList({"Nota 1", "Casco due", "Nota 3", "Casco quattro", "Nota 5"}));
            inAnotherProcess(
                [&] { writeAll(pro, fiveCustomers.first(3 * records::TRecCliente().size())); });
            click(child(w, "cmdEsporta"));
            notes = column(grid, 24);
        }));
        QCOMPARE(messages(app), QStringList({question(kAsk), question(kDone)}));
        // The typed note of the second customer survives the refill, and the fourth customer is
        // gone together with its note.
        QCOMPARE(notes, QStringList({"Nota 1", "Casco due", "Nota 3"}));
        const QByteArray file = readAll(app.file(QStringLiteral("Clienti.xls")));
        // The header row plus three customers.
        QCOMPARE(file.count("<tr>"), 4);
        QVERIFY(file.contains(">Casco due</td>"));
        QVERIFY(!file.contains("quattro"));
    }

    // Another desk saves the whole archive again and again while Esporta runs: the file is
    // written all the same, byte for byte the archive as one of those saves left it, every
    // customer there.
    void exportWhileAnotherDeskKeepsSavingWritesOneState()
    {
        AppFixture app;
        app.login();
        constexpr int kCustomers = 5000;
        const QString pro = app.file(QStringLiteral("Clienti.pro"));
        // Generation 0 is the state shown before the other desk starts saving.
        writeAll(pro, customersOfGeneration(0, kCustomers));
        QWidget *card = showCard(QStringLiteral("clienti"));
        app.messages().questionAnswers = {true, false};
        // Started after the card is shown. The constructor returns once the other desk has made
        // two saves, so the export runs while saving continues.
        SavingDesk other(pro, kCustomers);
        QVERIFY(withWindow(card, "cmdEsporta",
                           [&](TExportWindow *w) { click(child(w, "cmdEsporta")); }));
        // True only when every save the other desk made was written completely.
        QVERIFY(other.stop());
        QCOMPARE(messages(app), QStringList({question(kAsk), question(kDone)}));

        // The generation of the first customer, and the file that generation alone makes.
        const QByteArray file = readAll(app.file(QStringLiteral("Clienti.xls")));
        // Customer 1's name cell starts with "1 " followed by the generation number. ">1 37
        // generazione 37" gives g = 37.
        const QByteArray first = "sdnum=\"1040;0;@\">1 ";
        const qsizetype at = file.indexOf(first);
        QVERIFY(at > 0);
        bool ok = false;
        const int g =
            file.mid(at + first.size(), file.indexOf(' ', at + first.size()) - (at + first.size()))
                .toInt(&ok);
        QVERIFY(ok);
        // The same fill and writer run on that generation alone, in a separate folder. The file
        // must equal the result byte for byte, which shows it came from one whole save.
        QTemporaryDir dir;
        const QString alone = dir.filePath(QStringLiteral("Clienti.pro"));
        writeAll(alone, customersOfGeneration(g, kCustomers));
        exporting::ExportTable table(exporting::CustomerColumns());
        exporting::FillFromArchive(table, alone, records::TRecCliente());
        const QString expected = dir.filePath(QStringLiteral("Clienti.xls"));
        exporting::WriteSpreadsheet(expected, QStringLiteral("Riepilogo Clienti"), table);
        QCOMPARE(file.size(), QFileInfo(expected).size());
        QVERIFY2(file == readAll(expected), qPrintable(QStringLiteral("generation %1").arg(g)));
        // All 5000 customers plus the header row.
        QCOMPARE(file.count("<tr>"), kCustomers + 1);
        QVERIFY(strayFiles(app).isEmpty());
    }

    // Another desk keeps the archive locked past the wait (stopped in the middle of a save):
    // the export is refused saying so, and the file of the last export stays.
    void anExportAnotherDeskKeepsWaitingSaysSo()
    {
        AppFixture app;
        app.login();
        writeCustomer(app, QStringLiteral("Nota"));
        const QString xls = app.file(QStringLiteral("Clienti.xls"));
        writeAll(xls, "yesterday");
        QWidget *card = showCard(QStringLiteral("clienti"));
        app.messages().questionAnswers = {true};
        const auto limit = records::lockWaitLimit();
        // Shortened so the refusal comes quickly. The scope guard restores the limit even when a
        // check fails and returns early.
        records::setLockWaitLimit(std::chrono::milliseconds(200));
        const auto restore = qScopeGuard([&] { records::setLockWaitLimit(limit); });
        QVERIFY(withWindow(card, "cmdEsporta", [&](TExportWindow *w) {
            QCOMPARE(w->grid()->model()->rowCount(), 1);
            // A separate descriptor in this process takes the archive's lock. The export is
            // expected to be refused while it is held.
            const int saving = ::open(QFile::encodeName(app.file(QStringLiteral("Clienti.pro"))),
                                      O_RDWR | O_CLOEXEC);
            QVERIFY(saving >= 0);
            QVERIFY(records::lockArchive(saving));
            // Returns only after the wait limit has passed and the refusal has been shown.
            click(child(w, "cmdEsporta"));
            ::close(saving);
        }));
        // The refusal is the busy message, not the spreadsheet failure message.
        QCOMPARE(messages(app), QStringList({question(kAsk), QStringLiteral("Plain:") + kBusy}));
        QCOMPARE(readAll(xls), QByteArray("yesterday"));
        QVERIFY(strayFiles(app).isEmpty());
        QVERIFY(app.shell().targets.isEmpty());
    }

    // A window still on screen when it is deleted (the program closing over it) hides its grid
    // while the grid's table is still there.
    void aWindowDeletedOnScreenLeavesCleanly()
    {
        AppFixture app;
        app.login();
        writeCustomer(app, QStringLiteral("Nota"));
        // Created without a parent and outside any card, so deleting it is the only thing that
        // closes it.
        auto window = std::make_unique<TfrmExpClienti>();
        window->show();
        QCOMPARE(window->grid()->model()->rowCount(), 1);
        // Deletes the window while it is still visible. The test passes if this happens without a
        // crash.
        window.reset();
    }
};

QTEST_MAIN(TestExportWindows)
#include "tst_exportwindows.moc"
