#pragma once

#include "common/LazyForm.h"
#include "common/services/Messages.h"
#include "core/lists/ListLine.h"
#include "core/lists/ListLines.h"
#include "core/lists/Order.h"
#include "core/lists/Search.h"
#include "core/records/Record.h"

#include <QDialog>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <span>

class QColor;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QResizeEvent;
namespace listview {
class LinesModel;
}

// The parts the list windows' panels are built of, the searches' filter panel too.
namespace listparts {
constexpr int kPanelWidth = 833, kButtonsTop = 477;
QWidget *makePanel(QWidget *window, const char *name, const QRect &where);
QPushButton *makeButton(QWidget *panel, const char *name, const QString &text, int x,
                        int top = kButtonsTop, int width = 150);
QLabel *makeLabel(QWidget *panel, const char *name, const QString &text, const QRect &where);
void colour(QLabel *label, const QColor &c);
} // namespace listparts

// The list windows: the records of one archive as lines of fixed-width columns, a find box,
// the list report, and a pick that hands the chosen record to the window that asked.
//
// TListWindow is the base of every list window; TSearchWindow adds the filter panel of the
// searches. A member states only its particulars: its options, its archive and line table
// (Source), the caller keywords a pick answers, its filters. Everything else is here once.
//
// The controls are built in code, with the object names the windows' handlers and tests use,
// on a window of 862 x 560 with the result panel `panContainer` (833 x 529, centred):
//   txtTrova, btnTrova  the find box (Enter in txtTrova moves to btnTrova; btnTrova finds next)
//   lstRecords          the list: a view over the window's lines (one model row per entry,
//                       no item of its own per line), Courier New 12, black, no eliding,
//                       scroll bars; the item width (1600) makes long lines scroll sideways
//   lblRigo03           the hint under the list (Options::hint)
//   lblTrovate          the count line (Options::countLine)
//   btnChiudi           bottom left, closes; btnStampa bottom right, prints the list report
//
// A double click anywhere in the list, or Enter on it, picks the selected line; with no line
// selected nothing happens and the window stays. No default button takes that Enter.
// A search keeps each line as the bytes it built from its record and makes a line's text only
// when it is drawn, found, printed or picked (see lists::ListLines). Closing the window empties
// the list and gives the memory of its lines back, all but a small reserve.
//
//     class TfrmScadBollo : public TListWindow {
//         void build() override
//         {
//             setupList({.caption = " Scadenze bollo", .title = "Veicoli con bollo ...",
//                        .findBox = false, .pick = false, .countLine = false});
//             ...
//         }
//         void showEvent(QShowEvent *e) override { TListWindow::showEvent(e); fill(...); }
//     };
class TListWindow : public LazyForm<QDialog> {
    Q_OBJECT
public:
    struct Options {
        QString caption{};  // the window's caption, with its leading blank
        QString title{};    // the list report's title; reportTitle() may compute it instead
        QString hint{};     // lblRigo03 under the list; empty: no hint line
        bool sorted = true; // false: the lines keep file order (cost ledger)
        int itemWidth = 1600;
        bool findBox = true;   // false: no txtTrova and btnTrova (deadline lists)
        bool pick = true;      // false: a double click or Enter on the list does nothing
        bool countLine = true; // false: no lblTrovate (call-back list, deadline lists)
        // false: no line is selected after a fill, nor current, so nothing is chosen for the desk
        // before it chooses; the keyboard's first Down selects the first line.
        bool selectFirst = true;
        MessageKind emptyFindKind = MessageKind::Plain; // the box for a find in an empty list
        // The window's client size; its panels keep their margins around them.
        int width = 862, height = 560;
        bool maximized = false; // shown maximized, the panels centred in it
        // Room the member fills itself: a header above the find box (or the list), a footer
        // between the list and the hint. The list takes the height the rows left out leave.
        int header = 0, footer = 0;
        int buttonWidth = 150; // the buttons of the bottom row
    };

    // Where the lines come from and where a pick reads its record again.
    struct Source {
        const records::RecordLayout *layout = nullptr;
        std::span<const lists::Column> line;
        std::function<QString()> path; // the archive, asked each time it is read
    };

    // What a pick writes, handed over by the window that opens the list: the chosen record,
    // read again, and its 1-based place in the archive. It writes only when the trimmed
    // lblMemory is, exactly, one of the keywords the window knows; a window without lblMemory
    // (the call-back list) always writes.
    using Target = std::function<void(const records::Record &record, qint64 number)>;

    explicit TListWindow(QWidget *parent = nullptr);
    ~TListWindow() override;

    QWidget *panContainer() const;
    QListView *lstRecords() const;
    QLineEdit *txtTrova() const;   // null without find box
    QPushButton *btnTrova() const; // null without find box
    QPushButton *btnStampa() const;
    QPushButton *btnChiudi() const;
    QLabel *lblTrovate() const; // null without count line
    QLabel *lblRigo03() const;  // null without hint
    QLabel *lblMemory() const;  // the caller keyword; null where there is none
    void setTarget(Target target) { m_target = std::move(target); }
    // The rooms kept for the member, in panContainer's coordinates.
    QRect headerArea() const;
    QRect footerArea() const;

    // The list's lines in list order: row i of lstRecords is lines().entry(i).
    const lists::ListLines &lines() const { return m_lines; }
    // Shows these entries, in the list order unless the window keeps file order. The find
    // memory is emptied and the first line selected (unless the window selects none), as after
    // every fill.
    void setEntries(lists::ListEntries entries);
    // The same for entries already in the order to show (a search gives them sorted).
    void setOrderedEntries(lists::ListEntries entries);
    void clearEntries();
    // Drops the line of this row from the view only; the archive is not touched.
    void removeEntry(int row);
    // The entry of the selected line, or none when none is selected.
    std::optional<lists::ListEntry> selectedEntry() const;
    // The selected row, -1 for none.
    int selectedRow() const;
    // Selects this row and makes it current (shown); -1: none selected, none current.
    void selectRow(int row);
    // The lowered text of the last find ("" after a fill).
    QString lastSearch() const { return m_lastSearch; }

    // The plain box of a failed archive read.
    static QString AccessErrorText();
    static QString EmptyFindText();

public slots:
    void btnTrovaClick();
    void btnChiudiClick();
    // The list report of reportTitle() and reportLines(), through the print dialog.
    void btnStampaClick();
    // The double click on lstRecords, or Enter on it.
    void lstRecordsDblClick();

protected:
    // Call first in build(): the window's frame and caption and the result panel's controls.
    void setupList(const Options &options);
    void setSource(Source source) { m_source = std::move(source); }
    // The caller keywords a pick answers.
    void setKeywords(QStringList keywords) { m_keywords = std::move(keywords); }
    // Call after setupList() in windows with a caller keyword: the hidden lblMemory on parent.
    void addKeywordLabel(QWidget *parent);
    // Another panel in panContainer's place (an edit panel, a choice made before the list),
    // hidden; it stays centred with panContainer.
    QWidget *addPanel(const char *name);
    // A button of the bottom row of panContainer, between btnChiudi and btnStampa; the row is
    // spread evenly.
    QPushButton *addButton(const char *name, const QString &text);
    const Options &options() const { return m_options; }
    const Source &source() const { return m_source; }

    // Reads the archive of the source: every record that `accept` takes (every one when it is
    // empty) becomes a line. False, with the access error shown, when the archive cannot be
    // read; the list is then left empty.
    bool fillFromArchive(const lists::Accept &accept = {});
    // The lines of the records in which the filters occur, sorted, into the window's kept
    // memory. Throws when the archive cannot be read, the list then empty.
    void fillSearched(const lists::FilterSet &filters);

    // The list report: its title and lines (the list lines; the price list and the cost
    // ledger add a separator and their total).
    virtual QString reportTitle() const { return m_options.title; }
    virtual QStringList reportLines() const;
    // A pick of a line: reads the chosen record again (the same record, or by its line when
    // another desk changed it), hands it to the target when the keyword is known, and closes. An
    // archive that cannot be read shows the access error and writes nothing.
    virtual void pickEntry(const lists::ListEntry &entry);
    // Empties the find memory and the find box and selects the first line (or none, where the
    // window says so), as a showing does.
    void resetFind();

    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void layoutButtons();
    // Shows what `fill` leaves in m_lines: the view forgets the old lines first, so their
    // memory is free for the new ones.
    template <class Fill>
    void refill(Fill &&fill);

    bool m_buttonsReady = false;
    Options m_options;
    Source m_source;
    QStringList m_keywords;
    Target m_target;
    lists::ListLines m_lines;
    lists::PassMemory m_memory; // the room of the lines and of the sort, kept while open
    qsizetype m_placesRows = 0; // the most rows the view placed since its layout was made anew
    QString m_lastSearch;
    QWidget *m_panContainer = nullptr;
    QListView *m_list = nullptr;
    listview::LinesModel *m_model = nullptr;
    QLineEdit *m_txtTrova = nullptr;
    QPushButton *m_btnTrova = nullptr;
    QPushButton *m_btnStampa = nullptr;
    QPushButton *m_btnChiudi = nullptr;
    QLabel *m_lblTrovate = nullptr;
    QLabel *m_lblRigo03 = nullptr;
    QLabel *m_lblMemory = nullptr;
    QList<QWidget *> m_panels;      // panContainer and the member's own panels
    QList<QPushButton *> m_buttons; // the bottom row, left to right
    QRect m_header, m_footer;
};
