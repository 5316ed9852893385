/*
 * Turns a list window into a search. setupSearch hides the result panel and lays a filter panel in
 * its place, with one captioned edit and yellow highlight frame per Filter, the Cerca and Chiudi
 * buttons, and hidden count and wait labels. On Cerca the window reads every filter's text, builds
 * a FilterSet from the source layout and fills the list from it. On success it hides the filter
 * panel and moves the focus to the find box. Field names and edits are kept in two parallel lists
 * in filter order.
 */
#include "common/SearchWindow.h"

#include "common/Artwork.h"
#include "common/FocusLook.h"
#include "common/Fonts.h"
#include "common/KeyFilters.h"
#include "core/env/Log.h"
#include "core/lists/Workers.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QShowEvent>

#include <exception>

using forms::verdana;
using namespace listparts;

TSearchWindow::TSearchWindow(QWidget *parent) : TListWindow(parent) {}

TSearchWindow::~TSearchWindow() = default;

void TSearchWindow::setupSearch(const SearchOptions &options)
{
    m_search = options;
    panContainer()->hide();
    m_panAvvio = makePanel(this, "panAvvio", panContainer()->geometry());

    auto *logo = makeLabel(m_panAvvio, "imgLogo", {}, QRect(10, 8, 300, 56));
    logo->setScaledContents(true);
    forms::setPixmapOnShow(logo, QStringLiteral(":/img/logo_wide.svg"));

    // Two columns of filters; a filter across both takes the whole width.
    const bool side = !options.sidePicture.isEmpty();
    // With a side picture, column 1 starts at 144 + 344 = 488 and a spanning filter is 2·320 + 24
    // = 664 wide. Without one, column 1 starts at 30 + 403 = 433 and a spanning filter is 773
    // wide.
    const int left = side ? 144 : 30, columnWidth = side ? 320 : 370, gap = side ? 24 : 33;
    constexpr int top = 78, rowHeight = 64;
    if (side) {
        // The picture keeps its proportions, centred in its place.
        auto *picture = makeLabel(m_panAvvio, "imgTrova01", {}, QRect(24, top + 6, 98, 310));
        picture->setAlignment(Qt::AlignCenter);
        forms::setPixmapOnShow(picture, options.sidePicture);
    }
    const QString highlight = QStringLiteral(
        "QFrame { background: #FFFF00; border: 2px solid qlineargradient(x1:0, y1:0, x2:0, "
        "y2:1, stop:0 #FFFF00, stop:1 #FFFFFF); }");
    QList<QWidget *> chain;
    for (const Filter &f : options.filters) {
        const QString field = QString::fromLatin1(f.field);
        const int x = left + f.column * (columnWidth + gap);
        const int width = f.span > 1 ? 2 * columnWidth + gap : columnWidth;
        // Row 2 stands at 78 + 2·64 = 206: the caption is there, the highlight starts at 226 and
        // the 34-pixel edit at 230.
        const int y = top + f.row * rowHeight;
        auto *caption =
            makeLabel(m_panAvvio, nullptr, QString::fromUtf8(f.label), QRect(x, y, width, 22));
        caption->setObjectName(f.labelName ? QString::fromLatin1(f.labelName)
                                           : QStringLiteral("lbl") + field);
        caption->setFont(verdana(10, true));
        auto *eff = new QFrame(m_panAvvio);
        eff->setObjectName(QLatin1String(f.highlight));
        eff->setGeometry(x - 4, y + 20, width + 8, 42);
        forms::setStyleSheetOnShow(eff, highlight);
        auto *edit = new QLineEdit(m_panAvvio);
        edit->setObjectName(QStringLiteral("txt") + field);
        edit->setGeometry(x, y + 24, width, 34);
        edit->setFont(verdana(12, true));
        // chopped(1) drops the caption's last character, so a caption such as "Nome:" names the
        // edit "Nome".
        edit->setAccessibleName(caption->text().chopped(1));
        caption->setBuddy(edit);
        fields::installFocusHighlight(edit, eff);
        // m_filters and m_fields grow together, so index i of each belongs to the same filter;
        // btnCercaClick hands FilterSet the fields and texts in that pairing.
        m_filters.append(edit);
        m_fields.append(field);
        chain.append(edit);
    }
    fields::installEnterChain(chain);
    // Tab follows the filter order, then goes from the last filter to Cerca and on to Chiudi.
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        setTabOrder(chain[i], chain[i + 1]);

    m_btnAnnulla = makeButton(m_panAvvio, "btnAnnulla", QStringLiteral("Chiudi"), 10);
    m_btnCerca = makeButton(m_panAvvio, "btnCerca", QStringLiteral("Cerca"), kPanelWidth - 160);
    // With no filters there is no last edit to chain from.
    if (!chain.isEmpty()) {
        setTabOrder(chain.last(), m_btnCerca);
        setTabOrder(m_btnCerca, m_btnAnnulla);
    }
    m_lblConta = makeLabel(m_panAvvio, "lblConta", QStringLiteral("0"), QRect(200, 440, 40, 20));
    m_lblConta->hide();
    m_lblAttendere = makeLabel(m_panAvvio, "lblAttendere",
                               QStringLiteral("Ricerca schede in corso. Attendere..."),
                               QRect(170, kButtonsTop + 4, kPanelWidth - 340, 28));
    m_lblAttendere->setAlignment(Qt::AlignCenter);
    m_lblAttendere->setFont(verdana(10, true));
    colour(m_lblAttendere, QColor(0xDC, 0x14, 0x3C));
    m_lblAttendere->hide();
    addKeywordLabel(m_panAvvio);

    connect(m_btnCerca, &QPushButton::pressed, this, &TSearchWindow::btnCercaMouseDown);
    connect(m_btnCerca, &QPushButton::clicked, this, &TSearchWindow::btnCercaClick);
    connect(m_btnAnnulla, &QPushButton::clicked, this, &TSearchWindow::btnAnnullaClick);
}

void TSearchWindow::showEvent(QShowEvent *e)
{
    TListWindow::showEvent(e);
    // A spontaneous show, such as a restore by the window system, keeps the desk's state; only a
    // show by the program resets it.
    if (e->spontaneous())
        return;
    resetFind();
    // The desk types its filters now: the helpers of a large search start meanwhile.
    lists::startHelpers();
    // The first filter takes the focus only while the filter panel is up, because a successful
    // search hides it.
    if (!m_filters.isEmpty() && m_panAvvio->isVisible())
        m_filters.first()->setFocus(Qt::OtherFocusReason);
}

void TSearchWindow::btnCercaMouseDown()
{
    // Drawn now: the search that follows holds the event loop until it ends.
    m_lblAttendere->show();
    // repaint rather than update, so the label is painted now and not after the search has blocked
    // the loop.
    m_lblAttendere->repaint();
}

void TSearchWindow::btnCercaClick()
{
    // The wait label is shown here too, so it is up however this slot was reached.
    btnCercaMouseDown();
    QStringList texts;
    for (QLineEdit *edit : m_filters)
        texts.append(edit->text());
    // The result panel is shown before its first fill, while its list is empty: a list measures
    // its scrolling over all its lines when it first takes its size, as it is first shown, and
    // the fill measures it again. Nothing is drawn before the search ends.
    const bool firstResult = panContainer()->isHidden();
    try {
        // From here to the end of the fill, anything thrown falls to the catch, which empties the
        // list and puts the panels back.
        const lists::FilterSet filters(*source().layout, m_fields, texts);
        // The count of filled filters, for example "3" when three of the edits hold text.
        m_lblConta->setText(QString::number(filters.filled()));
        panContainer()->show();
        fillSearched(filters);
    } catch (const std::exception &e) {
        logging::logFailure(objectName() + QStringLiteral(": searching"), e);
        clearEntries();
        // The result panel is hidden again only if this click was the one that showed it.
        if (firstResult)
            panContainer()->hide();
        m_lblAttendere->hide();
        msg::Plain(AccessErrorText());
        return;
    }
    // With 12 lines and the default ending this reads "Il presente riepilogo contiene 12 schede."
    const QString count = QStringLiteral("Il presente riepilogo contiene ") +
                          QString::number(lines().size()) + m_search.countEnding;
    // lblTrovate may be absent; the count then lives only in the list's accessible description.
    if (lblTrovate())
        lblTrovate()->setText(count);
    lstRecords()->setAccessibleDescription(count);
    m_panAvvio->hide();
    m_lblAttendere->hide();
    // The find box is cleared and focused, so typing goes to it over the fresh list.
    txtTrova()->clear();
    txtTrova()->setFocus(Qt::OtherFocusReason);
}

void TSearchWindow::btnAnnullaClick()
{
    close();
}

void TSearchWindow::done(int result)
{
    // done can come before setupSearch has made the label, so the pointer is tested first.
    if (m_lblAttendere)
        m_lblAttendere->hide();
    TListWindow::done(result);
}
