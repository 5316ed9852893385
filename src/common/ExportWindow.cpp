#include "common/ExportWindow.h"

#include "common/Artwork.h"
#include "common/Card.h"
#include "common/Dialogs.h"
#include "common/Guida.h"
#include "common/Hints.h"
#include "common/Placing.h"
#include "common/WindowName.h"
#include "common/services/Messages.h"
#include "common/services/Shell.h"
#include "core/env/Environment.h"
#include "core/env/Log.h"
#include "core/export/RecordSource.h"
#include "core/export/Spreadsheet.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QScopeGuard>
#include <QShowEvent>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <exception>

namespace {

// How many times a fill or an export starts again on an archive that changed under it before
// the desk is told.
constexpr int kRounds = 4;

} // namespace

// The grid's model: a view of the export table, whose editable columns the user may change.
class ExportTableModel : public QAbstractTableModel {
public:
    // changed: called once the current event is over when the grid meets an archive changed
    // since the fill (a reset inside data() would pull the rows from under the painting view).
    ExportTableModel(exporting::ExportTable *table, QObject *parent, std::function<void()> changed)
        : QAbstractTableModel(parent), m_table(table), m_changed(std::move(changed))
    {
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_table->rowCount());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_table->columnCount();
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        try {
            return m_table->cell(index.row(), index.column());
        } catch (const exporting::ArchiveChanged &) {
            // Shown empty until the fill that follows: never a record of another state.
            if (!m_changeSeen) {
                m_changeSeen = true;
                QTimer::singleShot(0, parent(), m_changed);
            }
            return {};
        }
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
            return false;
        m_table->setCell(index.row(), index.column(), value.toString());
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        if (index.isValid() && index.column() > 0 &&
            !m_table->columns()[index.column() - 1].readOnly)
            f |= Qt::ItemIsEditable;
        return f;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return section == 0 ? QStringLiteral("N.") : m_table->columns()[section - 1].gridHeader;
    }
    // Every index handed out so far ends, all at once: a view's and a screen reader's.
    void forgetIndexes()
    {
        beginResetModel();
        endResetModel();
    }
    void refill(const std::function<void()> &fill)
    {
        beginResetModel();
        // The table is whole again whatever the fill did: endResetModel must follow.
        try {
            fill();
        } catch (...) {
            endResetModel();
            m_changeSeen = false;
            throw;
        }
        endResetModel();
        m_changeSeen = false;
    }

private:
    exporting::ExportTable *m_table;
    std::function<void()> m_changed;
    mutable bool m_changeSeen = false;
};

namespace {

// The grid: a cell still being typed into when the export starts belongs to the export.
class ExportGrid : public QTableView {
public:
    using QTableView::QTableView;
    void commitOpenEditor()
    {
        if (state() != EditingState)
            return;
        if (QWidget *editor = indexWidget(currentIndex())) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
};

template <class T>
T *place(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    auto *child = new T(parent);
    child->setObjectName(QLatin1String(name));
    child->setGeometry(x, y, w, h);
    return child;
}

} // namespace

TExportWindow::TExportWindow(QWidget *parent, Particulars particulars, QSize client,
                             QSize container)
    : LazyForm<QDialog>(parent), m_p(std::move(particulars)), m_client(client),
      m_containerSize(container)
{
}

TExportWindow::~TExportWindow()
{
    // The dialog hides its children after the table is gone (a window deleted on screen, the
    // program closing over it): the grid must not ask a model for it then.
    if (m_grid) {
        releaseReadCells();
        m_grid->setModel(nullptr);
    }
}

void TExportWindow::done(int result)
{
    if (m_model)
        releaseReadCells();
    LazyForm<QDialog>::done(result);
}

void TExportWindow::releaseReadCells()
{
    // A screen reader keeps an interface for every cell it has read, and each holds its cell's
    // place in the model. The model finds those places by a hash of row * 16 + column, so in a
    // grid of more than 16 columns the places of neighbouring rows pile up on the same keys:
    // dropped one by one, as the interfaces go with the grid, a few thousand rows read took
    // minutes. A reset ends every place at once, and the interfaces are let go with them.
    m_model->forgetIndexes();
}

QStringList TExportWindow::ExportHelp(const QString &subject, const QString &contents)
{
    return {QStringLiteral("Il pulsante Esporta archivio consente di esportare ") + subject +
                SheetSentenceEnd(),
            QStringLiteral("Dopo aver aperto la finestra contenente la griglia dei dati, bisogna "
                           "fare clic sull'icona di Excel. Questa operazione crea in tempo reale "
                           "un file in formato XLS contenente ") +
                contents +
                QStringLiteral(", che potrà essere aperto immediatamente rispondendo "
                               "affermativamente al messaggio di domanda che appare."),
            SaveParagraph()};
}

QString TExportWindow::SheetSentenceEnd()
{
    return QStringLiteral(" in un foglio di lavoro di Microsoft Excel, che potrà essere aperto con "
                          "qualsiasi software in grado di gestire i file in formato XLS (ad "
                          "esempio, con Open Office, Libre Office o Microsoft Office).");
}

QString TExportWindow::SaveParagraph()
{
    return QStringLiteral("A questo punto è sufficiente salvare il file sul proprio disco fisso "
                          "assegnandogli un nome qualsiasi.");
}

QString TExportWindow::AskText()
{
    return QStringLiteral("L'esportazione dei dati in Excel può richiedere diversi minuti a "
                          "seconda del numero di schede presenti in archivio.\r\n\r\nSi vuole "
                          "esportare i dati adesso?");
}

QString TExportWindow::DoneText()
{
    return QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\nSi "
                          "vuole aprire il file di Excel?");
}

QString TExportWindow::FailureText()
{
    return QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                          "Accertarsi che il file di Excel non sia già aperto.");
}

QString TExportWindow::BusyText()
{
    return QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                          "Altre postazioni stanno salvando nell'archivio: riprovare tra qualche "
                          "istante.");
}

void TExportWindow::build()
{
    forms::nameAfterClass(this);
    setWindowTitle(m_p.caption);
    resize(m_client);
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor(238, 237, 237));
    setPalette(back);

    const int w = m_containerSize.width();
    const int h = m_containerSize.height();
    m_container = place<QWidget>(this, "panContainer", (m_client.width() - w) / 2,
                                 (m_client.height() - h) / 2, w, h);

    auto *shpSfondo = place<QFrame>(m_container, "shpSfondo", 8, 8, w - 16, 65);
    shpSfondo->setStyleSheet(QStringLiteral("#shpSfondo { background: white; }"));
    auto *imgLogo = place<QLabel>(m_container, "imgLogo", 13, 13, 505, 55);
    forms::setPixmapOnShow(imgLogo, QStringLiteral(":/img/export_banner.svg"));
    auto *icoHand = place<QLabel>(m_container, "icoHand", 528, 32, 31, 25);
    forms::setPixmapOnShow(icoHand, QStringLiteral(":/img/hand.svg"));
    auto *cmdEsporta = place<QToolButton>(m_container, "cmdEsporta", 566, 15, 49, 50);
    auto *cmdGuida = place<QToolButton>(m_container, "cmdGuida", 670, 13, 50, 55);
    auto *cmdEsci = place<QToolButton>(m_container, "cmdEsci", 766, 15, 40, 50);
    for (QToolButton *b : {cmdEsporta, cmdGuida, cmdEsci})
        b->setAutoRaise(true);

    m_table = std::make_unique<exporting::ExportTable>(m_p.columns());
    m_model = new ExportTableModel(m_table.get(), this, [this] { archiveChanged(); });
    m_grid = place<ExportGrid>(m_container, "grdRecords", 8, 80, w - 16, h - 124);
    m_grid->setModel(m_model);
    m_grid->setAccessibleName(QStringLiteral("Schede in archivio"));
    m_grid->setAlternatingRowColors(true);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(21);
    m_grid->setColumnWidth(0, 60);
    for (int c = 0; c < m_table->columns().size(); ++c)
        m_grid->setColumnWidth(c + 1, m_table->columns()[c].gridWidth);

    auto *shpInfo = place<QFrame>(m_container, "shpInfo", 8, h - 40, w - 16, 32);
    shpInfo->setStyleSheet(QStringLiteral("#shpInfo { background: #6A5ACD; }"));
    m_info = place<QLabel>(m_container, "panInfo", 14, h - 34, w - 28, 20);
    QFont font(QStringLiteral("Tahoma"));
    font.setFamilies(
        {QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setPointSize(12);
    m_info->setFont(font);
    m_info->setStyleSheet(QStringLiteral("color: white;"));
    m_info->setText(QStringLiteral("Esportazione archivio in Microsoft Excel."));

    forms::setPicture(cmdEsporta, QStringLiteral(":/img/btn_esporta.svg"),
                      QStringLiteral("Esporta in Excel"));
    forms::setPicture(cmdGuida, QStringLiteral(":/img/btn_guida.svg"), QStringLiteral("Guida"));
    forms::setPicture(cmdEsci, QStringLiteral(":/img/btn_esci.svg"), QStringLiteral("Esci"));
    forms::setHint(m_info, cmdEsporta,
                   QStringLiteral("Esporta l'archivio in formato Microsoft Excel."));
    forms::setHint(m_info, cmdGuida,
                   QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
    forms::setHint(m_info, cmdEsci, QStringLiteral("Esci da questo ambiente di lavoro."));
    forms::clearsHint(m_info, {this, m_container, m_grid, m_grid->viewport(), shpInfo, shpSfondo});

    connect(cmdEsporta, &QToolButton::clicked, this, &TExportWindow::cmdEsportaClick);
    connect(cmdGuida, &QToolButton::clicked, this, &TExportWindow::cmdGuidaClick);
    connect(cmdEsci, &QToolButton::clicked, this, &TExportWindow::cmdEsciClick);

    forms::setFixedDialogFrame(this);
}

exporting::ExportTable &TExportWindow::table()
{
    ensureBuilt();
    return *m_table;
}

QTableView *TExportWindow::grid() const
{
    ensureBuilt();
    return m_grid;
}

QLabel *TExportWindow::info() const
{
    ensureBuilt();
    return m_info;
}

QWidget *TExportWindow::container() const
{
    ensureBuilt();
    return m_container;
}

QString TExportWindow::filePath() const
{
    return env::ProgramFile(m_p.file);
}

void TExportWindow::showEvent(QShowEvent *e)
{
    LazyForm<QDialog>::showEvent(e);
    if (e->spontaneous())
        return;
    forms::centreOnScreen(this);
    fillOnShow();
}

void TExportWindow::fillOnShow()
{
    if (!refill([this](exporting::ExportTable &t) {
            exporting::FillFromArchive(t, m_p.archive(), *m_p.layout);
        }))
        closeLater();
}

bool TExportWindow::refill(Fill fill)
{
    m_fill = std::move(fill);
    return runFill({});
}

bool TExportWindow::runFill(const std::vector<exporting::ExportTable::TypedCell> &typed)
{
    for (int round = 0; round < kRounds; ++round) {
        try {
            m_model->refill([&] {
                m_fill(*m_table);
                m_table->retype(typed);
            });
            return true;
        } catch (const exporting::ArchiveChanged &) {
            // Saved to during the fill: read again.
        } catch (const std::exception &e) {
            logging::logFailure(objectName() + QStringLiteral(": reading the archive"), e);
            break;
        }
    }
    // A partial grid must never be exported as a success. An export's hold on the archive goes
    // before the message, which the desk may leave on screen for long.
    m_table->releaseArchive();
    msg::Plain(CardController::AccessErrorText());
    return false;
}

bool TExportWindow::fillAgain()
{
    // A cell still being typed into is the desk's too; the reset would drop its editor.
    static_cast<ExportGrid *>(m_grid)->commitOpenEditor();
    return runFill(m_table->typedCells());
}

void TExportWindow::archiveChanged()
{
    if (!m_fill || !isVisible())
        return;
    // Already filled again (an export got there first)? A stamp that cannot be checked is left
    // to the fill, which tells the desk.
    try {
        if (!m_table->archiveChanged())
            return;
    } catch (const std::exception &) {
    }
    if (!fillAgain())
        closeLater();
}

void TExportWindow::closeLater()
{
    QTimer::singleShot(0, this, &QDialog::reject);
}

void TExportWindow::cmdEsportaClick()
{
    try {
        if (!msg::Question(AskText()))
            return;
        static_cast<ExportGrid *>(m_grid)->commitOpenEditor();
        const QString path = filePath();
        // The archive is let go before the desk reads why: other desks' saves would wait for the
        // answer otherwise, and fail.
        const auto told = [&](const std::exception &e, const QString &text) {
            m_table->releaseArchive();
            logging::logFailure(objectName() + QStringLiteral(": exporting to ") + path, e);
            msg::Plain(text);
        };
        // The file holds the grid's records as the archive holds them at one moment: the archive
        // is held under the shared lock from before the grid is checked (and filled again if
        // another desk saved since the fill) until the last row is written. Desks saving
        // meanwhile wait their turn instead of sending the export back to the start; only a copy
        // put in the archive's place gets past the hold, and the write is then made again.
        for (int round = 0;; ++round) {
            try {
                m_table->holdArchive();
            } catch (const exporting::ArchiveBusy &e) {
                told(e, BusyText());
                return;
            } catch (const std::exception &e) {
                told(e, CardController::AccessErrorText());
                return;
            }
            const auto release = qScopeGuard([this] { m_table->releaseArchive(); });
            try {
                if (m_table->archiveChanged() && !fillAgain()) {
                    closeLater();
                    return;
                }
                exporting::WriteSpreadsheet(path, m_p.worksheet, *m_table);
                break;
            } catch (const exporting::ArchiveChanged &e) {
                if (round + 1 < kRounds)
                    continue;
                told(e, BusyText());
                return;
            } catch (const exporting::ArchiveBusy &e) {
                told(e, BusyText());
                return;
            } catch (const std::exception &e) {
                told(e, FailureText());
                return;
            }
        }
        // The shell is handed the bare path: quotes around it are a matter of the Windows
        // command line, not of the desktop.
        if (msg::Question(DoneText()))
            TMisc::Open(path);
    } catch (...) {
        logging::logFailure(objectName() + QStringLiteral(": exporting"));
        msg::Plain(FailureText());
    }
}

void TExportWindow::cmdGuidaClick()
{
    help::OpenHelp(this, m_p.helpTitle, m_p.helpParagraphs);
}

void TExportWindow::cmdEsciClick()
{
    reject();
}
