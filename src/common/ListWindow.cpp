#include "common/ListWindow.h"

#include "common/ListModel.h"

#include "common/AccessibleLabels.h"
#include "common/Artwork.h"
#include "common/Card.h"
#include "common/Dialogs.h"
#include "common/Fonts.h"
#include "common/FormatSettings.h"
#include "common/Gradients.h"
#include "common/KeyFilters.h"
#include "common/PaintHelpers.h"
#include "common/Placing.h"
#include "common/WindowName.h"
#include "common/services/Printing.h"
#include "core/env/FileSystem.h"
#include "core/env/Log.h"
#include "core/lists/FindNext.h"
#include "core/text/Text.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>

#include <algorithm>
#include <exception>
#include <malloc.h>

namespace {

constexpr int kClientWidth = 862, kClientHeight = 560;
constexpr int kPanelHeight = 529;
// The room a closed window keeps for its next search: one large page, the view's places of
// its rows included where it keeps them.
constexpr std::size_t kKeptRoom = std::size_t(2) << 20;
// The rows whose places in the view a closed window keeps, and what they may hold: two numbers
// a row, in room the view grows to at most twice what it holds.
constexpr qsizetype kKeptRows = 65536;
constexpr std::size_t kRowPlaceBytes = 4 * sizeof(int);

using forms::verdana;
using namespace listparts;

// The list's faces: Courier New, else Liberation Mono, which has the same widths. Where Courier
// New is missing, Qt does not go on to the next face at once: it first asks the system's font
// configuration for the substitutes of the missing one, a sort of every installed face that
// takes longer than loading the face itself, and the first search of the day waits for it.
// A missing Courier New is left out when Liberation Mono is there; where neither is, the list
// asks for both as before.
const QStringList &listFamilies()
{
    static const QStringList families = [] {
        const QString designed = QStringLiteral("Courier New");
        const QString sameWidths = QStringLiteral("Liberation Mono");
        if (!QFontDatabase::hasFamily(designed) && QFontDatabase::hasFamily(sameWidths))
            return QStringList{sameWidths};
        return QStringList{designed, sameWidths};
    }();
    return families;
}

} // namespace

// --- TListWindow -------------------------------------------------------------------------------

TListWindow::TListWindow(QWidget *parent) : LazyForm<QDialog>(parent) {}

TListWindow::~TListWindow() = default;

QWidget *listparts::makePanel(QWidget *window, const char *name, const QRect &where)
{
    auto *panel = new QWidget(window);
    panel->setObjectName(QLatin1String(name));
    panel->setGeometry(where);
    return panel;
}

QPushButton *listparts::makeButton(QWidget *panel, const char *name, const QString &text, int x,
                                   int top, int width)
{
    auto *b = new QPushButton(text, panel);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(x, top, width, 36);
    b->setFont(verdana(10, true));
    return b;
}

QLabel *listparts::makeLabel(QWidget *panel, const char *name, const QString &text,
                             const QRect &where)
{
    auto *l = new QLabel(text, panel);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(where);
    return l;
}

void listparts::colour(QLabel *label, const QColor &c)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, c);
    label->setPalette(p);
}

QString TListWindow::AccessErrorText()
{
    return CardController::AccessErrorText();
}

QString TListWindow::EmptyFindText()
{
    return QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");
}

QWidget *TListWindow::panContainer() const
{
    ensureBuilt();
    return m_panContainer;
}
QListView *TListWindow::lstRecords() const
{
    ensureBuilt();
    return m_list;
}
QLineEdit *TListWindow::txtTrova() const
{
    ensureBuilt();
    return m_txtTrova;
}
QPushButton *TListWindow::btnTrova() const
{
    ensureBuilt();
    return m_btnTrova;
}
QPushButton *TListWindow::btnStampa() const
{
    ensureBuilt();
    return m_btnStampa;
}
QPushButton *TListWindow::btnChiudi() const
{
    ensureBuilt();
    return m_btnChiudi;
}
QLabel *TListWindow::lblTrovate() const
{
    ensureBuilt();
    return m_lblTrovate;
}
QLabel *TListWindow::lblRigo03() const
{
    ensureBuilt();
    return m_lblRigo03;
}
QLabel *TListWindow::lblMemory() const
{
    ensureBuilt();
    return m_lblMemory;
}

void TListWindow::setupList(const Options &options)
{
    m_options = options;
    forms::nameAfterClass(this);
    resize(options.width, options.height);
    setWindowTitle(options.caption);
    forms::applyFormatSettings();
    if (options.maximized)
        setWindowState(Qt::WindowMaximized);
    else
        forms::setFixedDialogFrame(this);
    forms::setVerticalGradient(this, forms::SteelBlue(), Qt::white);

    const int panelWidth = options.width - (kClientWidth - kPanelWidth);
    const int panelHeight = options.height - (kClientHeight - kPanelHeight);
    const int buttonsTop = panelHeight - (kPanelHeight - kButtonsTop);
    m_panContainer = makePanel(this, "panContainer",
                               QRect((options.width - panelWidth) / 2,
                                     (options.height - panelHeight) / 2, panelWidth, panelHeight));
    m_panels.append(m_panContainer);
    m_header = QRect(10, 12, panelWidth - 20, options.header);
    int listTop = 12 + (options.header > 0 ? options.header + 8 : 0);
    if (options.findBox) {
        auto *ico = makeLabel(m_panContainer, "icoTrova", {}, QRect(10, listTop, 36, 36));
        ico->setScaledContents(true);
        forms::setPixmapOnShow(ico, QStringLiteral(":/img/btn_trova.svg"));
        m_txtTrova = new QLineEdit(m_panContainer);
        m_txtTrova->setObjectName(QStringLiteral("txtTrova"));
        m_txtTrova->setGeometry(54, listTop, panelWidth - 233, 36);
        m_txtTrova->setFont(verdana(12, true));
        m_txtTrova->setAccessibleName(QStringLiteral("Testo da trovare nell'elenco"));
        m_btnTrova = new QPushButton(QStringLiteral("Trova"), m_panContainer);
        m_btnTrova->setObjectName(QStringLiteral("btnTrova"));
        m_btnTrova->setGeometry(panelWidth - 167, listTop, 155, 36);
        m_btnTrova->setFont(verdana(10, true));
        fields::installEnterToButton(m_txtTrova, m_btnTrova);
        connect(m_btnTrova, &QPushButton::clicked, this, &TListWindow::btnTrovaClick);
        listTop += 48;
    }

    m_list = new QListView(m_panContainer);
    m_list->setObjectName(QStringLiteral("lstRecords"));
    m_model = new listview::LinesModel(m_lines, m_list);
    m_list->setModel(m_model);
    m_list->setItemDelegate(new listview::LineDelegate(m_list));
    listview::ScrollBar::installOn(m_list);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The list takes what the rows under it leave: the hint and the count line only where the
    // window has them.
    const int listBottom = buttonsTop - 21 - (options.hint.isEmpty() ? 0 : 28) -
                           (options.countLine ? 28 : 0) - options.footer;
    m_list->setGeometry(10, listTop, panelWidth - 20, listBottom - listTop);
    // The font and colour are the list's own, never the style's: the columns of all lines
    // stand under each other only in this monospaced face.
    QFont mono;
    mono.setFamilies(listFamilies());
    mono.setPointSize(12);
    // Unhinted: the glyphs keep the places and widths the light hinting gives them, a shade
    // softer at the top and foot of their strokes. The light hinting has FreeType study the
    // whole face before its first glyph, and the first list of the day waited for that.
    mono.setHintingPreference(QFont::PreferNoHinting);
    m_list->setFont(mono);
    QPalette p = m_list->palette();
    p.setColor(QPalette::Text, Qt::black);
    m_list->setPalette(p);
    m_list->setTextElideMode(Qt::ElideNone);
    m_list->setUniformItemSizes(true);
    // The item width makes long lines scroll sideways over it.
    m_model->setItemWidth(options.itemWidth);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setAccessibleName(QStringLiteral("Elenco delle schede"));
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);

    m_footer = QRect(10, listBottom + 4, panelWidth - 20, options.footer);
    int below = listBottom + 8 + options.footer;
    if (!options.hint.isEmpty()) {
        m_lblRigo03 = makeLabel(m_panContainer, "lblRigo03", options.hint,
                                QRect(10, below, panelWidth - 20, 24));
        m_lblRigo03->setFont(verdana(10, true));
        colour(m_lblRigo03, QColor(0xDC, 0x14, 0x3C)); // crimson
        below += 28;
    }
    if (options.countLine) {
        m_lblTrovate = makeLabel(m_panContainer, "lblTrovate",
                                 QStringLiteral("Il presente riepilogo contiene 0 schede"),
                                 QRect(10, below, panelWidth - 20, 24));
        m_lblTrovate->setFont(verdana(10, true));
        colour(m_lblTrovate, QColor(0x00, 0x8B, 0x8B)); // dark cyan
    }
    const int bw = options.buttonWidth;
    m_btnChiudi =
        makeButton(m_panContainer, "btnChiudi", QStringLiteral("Chiudi"), 10, buttonsTop, bw);
    m_btnStampa = makeButton(m_panContainer, "btnStampa", QStringLiteral("Stampa"),
                             panelWidth - 10 - bw, buttonsTop, bw);
    m_btnStampa->setAccessibleDescription(QStringLiteral("Stampa l'elenco"));
    m_buttons = {m_btnChiudi, m_btnStampa};
    connect(m_btnChiudi, &QPushButton::clicked, this, &TListWindow::btnChiudiClick);
    connect(m_btnStampa, &QPushButton::clicked, this, &TListWindow::btnStampaClick);
}

QRect TListWindow::headerArea() const
{
    ensureBuilt();
    return m_header;
}

QRect TListWindow::footerArea() const
{
    ensureBuilt();
    return m_footer;
}

QWidget *TListWindow::addPanel(const char *name)
{
    QWidget *panel = makePanel(this, name, m_panContainer->geometry());
    panel->hide();
    m_panels.append(panel);
    return panel;
}

QPushButton *TListWindow::addButton(const char *name, const QString &text)
{
    auto *b = makeButton(m_panContainer, name, text, 0, m_btnChiudi->y(), m_options.buttonWidth);
    m_buttons.insert(m_buttons.size() - 1, b);
    layoutButtons();
    return b;
}

void TListWindow::layoutButtons()
{
    const int n = int(m_buttons.size());
    const int left = m_btnChiudi->x(), right = m_btnStampa->x();
    const int gap = n > 1 ? (right - left) / (n - 1) : 0;
    for (int i = 0; i < n; ++i)
        m_buttons[i]->move(left + i * gap, m_buttons[i]->y());
    for (int i = 0; i + 1 < n; ++i)
        setTabOrder(m_buttons[i], m_buttons[i + 1]);
}

void TListWindow::resizeEvent(QResizeEvent *e)
{
    LazyForm<QDialog>::resizeEvent(e);
    // A maximized window keeps its panels in the middle.
    for (QWidget *panel : m_panels)
        panel->move(std::max(0, (width() - panel->width()) / 2),
                    std::max(0, (height() - panel->height()) / 2));
}

void TListWindow::addKeywordLabel(QWidget *parent)
{
    m_lblMemory = new QLabel(QStringLiteral("lblMemory"), parent);
    m_lblMemory->setObjectName(QStringLiteral("lblMemory"));
    forms::setKeywordLabel(m_lblMemory);
}

void TListWindow::setEntries(lists::ListEntries entries)
{
    if (m_options.sorted)
        lists::sortLines(entries);
    setOrderedEntries(std::move(entries));
}

template <class Fill>
void TListWindow::refill(Fill &&fill)
{
    // Laid out before a line is made current: the view lays out every row, and once a row is
    // current the model has an index to keep up to date, which the view asks about at every
    // row it places. A pass that counts its lines before it orders them has the rows laid out
    // meanwhile.
    bool laidOut = false;
    const auto layOut = [&](qsizetype rows) {
        m_placesRows = std::max(m_placesRows, rows);
        if (m_list->isVisible())
            m_list->doItemsLayout();
        laidOut = true;
    };
    m_model->reset([&] {
        try {
            fill([&](qsizetype rows) {
                m_model->showRows(rows);
                layOut(rows);
            });
        } catch (...) {
            m_lines.clear(m_memory.spare());
            throw;
        }
    });
    if (!laidOut)
        layOut(m_lines.size());
}

void TListWindow::setOrderedEntries(lists::ListEntries entries)
{
    refill([&](const lists::Counted &) { m_lines.assign(std::move(entries)); });
    resetFind();
}

void TListWindow::clearEntries()
{
    // The room of the lines stays for the next fill.
    if (m_model)
        refill([&](const lists::Counted &) { m_lines.clear(m_memory.spare()); });
    else
        m_lines.clear(m_memory.spare());
}

void TListWindow::removeEntry(int row)
{
    if (row < 0 || row >= m_lines.size())
        return;
    m_model->removeLine(row, [&] { m_lines.removeAt(row); });
}

int TListWindow::selectedRow() const
{
    const QModelIndexList chosen = m_list->selectionModel()->selectedIndexes();
    return chosen.isEmpty() ? -1 : chosen.first().row();
}

std::optional<lists::ListEntry> TListWindow::selectedEntry() const
{
    const int row = selectedRow();
    if (row < 0 || row >= m_lines.size())
        return std::nullopt;
    return m_lines.entry(row);
}

void TListWindow::selectRow(int row)
{
    if (row < 0 || row >= m_lines.size()) {
        // Neither selected nor current: the keyboard's first Down then selects the first line,
        // and the view does not make one current when it takes the focus.
        m_list->selectionModel()->clearSelection();
        m_list->setCurrentIndex(QModelIndex());
        return;
    }
    const QModelIndex index = m_model->index(row);
    m_list->setCurrentIndex(index);
    m_list->scrollTo(index);
}

void TListWindow::resetFind()
{
    m_lastSearch.clear();
    if (m_txtTrova)
        m_txtTrova->clear();
    selectRow(m_options.selectFirst && !m_lines.isEmpty() ? 0 : -1);
}

void TListWindow::fillSearched(const lists::FilterSet &filters)
{
    const lists::LineBuilder line(*m_source.layout, m_source.line);
    refill([&](const lists::Counted &counted) {
        lists::search(m_source.path(), line, filters, m_lines, m_memory, counted);
    });
    resetFind();
}

bool TListWindow::fillFromArchive(const lists::Accept &accept)
{
    try {
        const lists::LineBuilder line(*m_source.layout, m_source.line);
        if (m_options.sorted) {
            refill([&](const lists::Counted &counted) {
                lists::collectSorted(m_source.path(), line, accept, m_lines, m_memory, counted);
            });
            resetFind();
        } else {
            setEntries(lists::collect(m_source.path(), line, accept));
        }
        return true;
    } catch (const std::exception &e) {
        logging::logFailure(objectName() + QStringLiteral(": filling the list"), e);
        clearEntries();
        msg::Plain(AccessErrorText());
        return false;
    }
}

void TListWindow::btnTrovaClick()
{
    // The selected line, not the view's current one: a line made current and then deselected
    // is no start for the next find.
    const lists::FindStep step = lists::findNext(
        int(m_lines.size()),
        [this](int row, const QString &lowered) { return m_lines.contains(row, lowered); },
        selectedRow(), m_txtTrova->text(), m_lastSearch);
    if (step.emptyList) {
        msg::service().show(m_options.emptyFindKind, EmptyFindText());
        return;
    }
    m_lastSearch = step.lastSearch;
    selectRow(step.row);
}

void TListWindow::btnChiudiClick()
{
    close();
}

void TListWindow::btnStampaClick()
{
    printing::printListReport(this, reportTitle(), reportLines());
}

QStringList TListWindow::reportLines() const
{
    QStringList lines;
    lines.reserve(m_lines.size());
    for (qsizetype row = 0; row < m_lines.size(); ++row)
        lines.append(m_lines.text(row));
    return lines;
}

void TListWindow::lstRecordsDblClick()
{
    if (!m_options.pick)
        return;
    // With no line selected there is nothing to pick, and the window stays for the choice.
    const std::optional<lists::ListEntry> chosen = selectedEntry();
    if (!chosen)
        return;
    pickEntry(*chosen);
}

void TListWindow::pickEntry(const lists::ListEntry &entry)
{
    std::optional<lists::Picked> picked;
    try {
        picked = lists::refind(m_source.path(), lists::LineBuilder(*m_source.layout, m_source.line),
                               entry);
    } catch (const std::exception &e) {
        logging::logFailure(objectName() + QStringLiteral(": reading the picked record"), e);
        msg::Plain(AccessErrorText());
        close();
        return;
    }
    const bool known = !m_lblMemory || m_keywords.contains(text::Trim(m_lblMemory->text()));
    if (picked && known && m_target) {
        records::Record record(*m_source.layout);
        record.setBytes(picked->bytes);
        m_target(record, picked->record);
    }
    close();
}

void TListWindow::done(int result)
{
    // The view keeps the room of its rows' places when the rows are gone. The room of short
    // lists stays, written again at the next opening rather than taken fresh page by page.
    const bool keepPlaces = m_list && m_placesRows <= kKeptRows;
    clearEntries();
    // A closed window keeps no more than a quick next search needs.
    m_lines.release(m_memory.spare());
    m_memory.trim(kKeptRoom - (keepPlaces ? std::size_t(m_placesRows) * kRowPlaceBytes : 0));
    if (m_list && !keepPlaces) {
        // The layout the view makes anew on switching its mode there and back starts with none.
        m_list->setViewMode(QListView::IconMode);
        m_list->setViewMode(QListView::ListMode);
        m_placesRows = 0;
    }
    // What the lines' texts and the view's rows left free goes back to the system too.
    ::malloc_trim(0);
    LazyForm<QDialog>::done(result);
}

void TListWindow::showEvent(QShowEvent *e)
{
    LazyForm<QDialog>::showEvent(e);
    // Every list window opens in the middle of the screen, whichever window opened it; a
    // maximized one fills it.
    if (!e->spontaneous() && !m_options.maximized)
        forms::centreOnScreen(this);
    // Its scroll bars are drawn with the painting helpers: they are running by the first search.
    forms::startPaintHelpers();
    if (m_buttonsReady)
        return;
    m_buttonsReady = true;
    // A dialog makes one of its buttons the default, which would take the Enter meant for the
    // list; without it a focused button still answers its own Enter.
    for (QPushButton *b : findChildren<QPushButton *>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
        b->installEventFilter(this);
    }
}

bool TListWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto *button = qobject_cast<QPushButton *>(watched);
        if (button && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            if (button->isEnabled())
                button->click();
            return true;
        }
    }
    if (m_list && watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            lstRecordsDblClick();
            return true;
        }
    }
    if (m_list && watched == m_list->viewport()) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            lstRecordsDblClick();
            return true;
        }
        // The first click of a double click on the blank area under the lines would take the
        // selection away, and the double click would then find nothing to pick: a click where
        // there is no line leaves the selection as it is.
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonRelease) {
            const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
            if (!m_list->indexAt(at).isValid())
                return true;
        }
    }
    return LazyForm<QDialog>::eventFilter(watched, event);
}
