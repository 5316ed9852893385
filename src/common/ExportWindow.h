#pragma once

#include "common/LazyForm.h"
#include "core/export/ExportTable.h"

#include <QDialog>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QLabel;
class QTableView;
class QToolButton;
class ExportTableModel;

namespace records {
class RecordLayout;
}

// The export window every archive shares: the archive in a grid, and on request the grid as a
// spreadsheet file in the program folder, offered to the desktop afterwards. A member states
// only its particulars: caption, archive, columns, file, worksheet and help.
//
// The grid is a view over an exporting::ExportTable; editable columns change the table, and
// the export writes the table as shown, never the archive.
class TExportWindow : public LazyForm<QDialog> {
    Q_OBJECT
public:
    struct Particulars {
        QString caption;                     // with its leading blank
        std::function<QString()> archive;    // path of the archive, read at each fill
        const records::RecordLayout *layout; // its record type
        std::function<QList<exporting::Column>()> columns;
        QString file; // in the program folder
        QString worksheet;
        QString helpTitle;
        QStringList helpParagraphs;
    };

    // client: the window's inner size; container: the panel centred in it that holds the rest.
    TExportWindow(QWidget *parent, Particulars particulars, QSize client = QSize(862, 560),
                  QSize container = QSize(837, 533));
    ~TExportWindow() override;

    exporting::ExportTable &table();
    QTableView *grid() const;
    QLabel *info() const;
    QWidget *container() const;
    QString filePath() const;

    // The help every plain export gives: "Il pulsante Esporta archivio consente di esportare "
    // + subject + the sheet sentence; the steps, with contents naming what the file holds; the
    // closing advice.
    static QStringList ExportHelp(const QString &subject, const QString &contents);
    // The sentence's end shared by every export help, from " in un foglio di lavoro".
    static QString SheetSentenceEnd();
    static QString SaveParagraph();

    static QString AskText();
    static QString DoneText();
    static QString FailureText();
    // The export refused because other desks kept the archive busy: try again shortly.
    static QString BusyText();

public slots:
    void cmdEsportaClick();
    void cmdGuidaClick();
    void cmdEsciClick();

protected:
    void build() override;
    void showEvent(QShowEvent *e) override;
    // Closing lets go of what a screen reader was given of the grid's cells.
    void done(int result) override;
    // Runs each time the window is shown; the export grid fill of the window's archive unless a
    // member fills its grid its own way.
    virtual void fillOnShow();
    using Fill = std::function<void(exporting::ExportTable &)>;
    // Fills the table through fill inside a model reset, all from one state of the archive: a
    // fill the archive changed under runs again, a few times at most. A file error, or an
    // archive that never stays still, shows the access error and gives false.
    //
    // The fill is kept: when the archive changes under the window (noticed when the grid reads
    // records it has not read yet, and at the export), it runs again, and the cells typed at
    // the desk stay on the records they were typed for. It must therefore hold copies of what
    // it uses.
    bool refill(Fill fill);
    // Closes the window once the current event is over (a window cannot end its modal run
    // from inside its own showing).
    void closeLater();
    const Particulars &particulars() const { return m_p; }

private:
    // The kept fill, run again from the archive as it now is; typed cells go back on their
    // records. A failure has shown the access error and gives false.
    bool fillAgain();
    bool runFill(const std::vector<exporting::ExportTable::TypedCell> &typed);
    // The grid met a changed archive while painting: filled again, or closed after the access
    // error.
    void archiveChanged();
    void releaseReadCells();

    Particulars m_p;
    Fill m_fill;
    QSize m_client;
    QSize m_containerSize;
    std::unique_ptr<exporting::ExportTable> m_table;
    ExportTableModel *m_model = nullptr;
    QWidget *m_container = nullptr;
    QTableView *m_grid = nullptr;
    QLabel *m_info = nullptr;
};
