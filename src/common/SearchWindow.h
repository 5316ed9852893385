#pragma once

#include "common/ListWindow.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <span>

class QLabel;
class QLineEdit;
class QPushButton;

// The searches: the filter panel `panAvvio` (visible at start, over panContainer) with ten
// filters, `btnAnnulla` "Chiudi", `btnCerca` "Cerca" and the hidden `lblConta` (the number of
// filled filters), `lblAttendere` (shown and painted before a search runs) and `lblMemory`.
// A search lists the records in which at least as many filters occur as were filled, shows
// the count line "Il presente riepilogo contiene N schede." (also the list's accessible
// description) and switches to the result panel for good. A failed search shows the access
// error and stays on the filters with lblAttendere hidden.
class TSearchWindow : public TListWindow {
    Q_OBJECT
public:
    // One filter: the edit "txt" + field, tested against that record field.
    struct Filter {
        const char *field;
        const char *label;     // its caption, also the edit's accessible name
        const char *highlight; // the yellow rectangle shown while the edit has the focus
        int row;               // place on the panel: rows of two columns
        int column;
        int span = 1; // 2: across both columns
        // The caption's object name, numbered like its highlight; none: "lbl" + field.
        const char *labelName = nullptr;
    };
    struct SearchOptions {
        std::span<const Filter> filters; // the order of the count, the tests and Enter
        QString countEnding = QStringLiteral(" schede.");
        // A picture `imgTrova01` left of the filters, which then stand narrower beside it.
        QString sidePicture{};
    };

    explicit TSearchWindow(QWidget *parent = nullptr);
    ~TSearchWindow() override;

    QWidget *panAvvio() const { return m_panAvvio; }
    QPushButton *btnCerca() const { return m_btnCerca; }
    QPushButton *btnAnnulla() const { return m_btnAnnulla; }
    QLabel *lblConta() const { return m_lblConta; }
    QLabel *lblAttendere() const { return m_lblAttendere; }
    QLineEdit *filterEdit(int i) const { return m_filters.value(i); }
    QList<QLineEdit *> filterEdits() const { return m_filters; }

public slots:
    void btnCercaMouseDown();
    void btnCercaClick();
    void btnAnnullaClick();

protected:
    // Call in build() after setupList() and setSource().
    void setupSearch(const SearchOptions &options);
    // The showing: find memory, find box and selection reset, focus on the first filter.
    void showEvent(QShowEvent *e) override;
    void done(int result) override;

private:
    SearchOptions m_search;
    QStringList m_fields;
    QWidget *m_panAvvio = nullptr;
    QPushButton *m_btnCerca = nullptr;
    QPushButton *m_btnAnnulla = nullptr;
    QLabel *m_lblConta = nullptr;
    QLabel *m_lblAttendere = nullptr;
    QList<QLineEdit *> m_filters;
};
