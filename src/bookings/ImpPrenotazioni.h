#pragma once

#include "common/SearchWindow.h"

class QLineEdit;

// The booking import of the contracts: a year step (panAnno), then the booking search's
// criteria and list over that year's archive; a pick writes the booking into the contract
// window that asked.
class TfrmImpPrenotazioni : public TSearchWindow {
    Q_OBJECT
public:
    explicit TfrmImpPrenotazioni(QWidget *parent = nullptr);
    ~TfrmImpPrenotazioni() override;

    QWidget *panAnno() const;
    QLineEdit *txtAnno() const;
    QPushButton *btnApri() const;
    QPushButton *btnClose() const;
    QLabel *lblFile() const;

    static QString YearWarning();

public slots:
    void btnApriClick();

protected:
    void build() override;
    void showEvent(QShowEvent *e) override;

private:
    QWidget *m_panAnno = nullptr;
    QLineEdit *m_txtAnno = nullptr;
    QPushButton *m_btnApri = nullptr;
    QPushButton *m_btnClose = nullptr;
    QLabel *m_lblFile = nullptr;
};

namespace pickers {
// Opened by the contract windows with "contratti_did_moto" or "contratti_did_scooter".
void OpenBookingImport(QWidget *owner, const QString &keyword, TListWindow::Target target);
} // namespace pickers
