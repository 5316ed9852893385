#pragma once

#include "common/ListWindow.h"

#include <memory>

class CardController;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The cost ledger of the vehicle shown in the fleet card: its costs in the order they were
// entered with their total, the edit panel `panCosti` to add or change one, and the printed
// list with the total. Opened by the fleet card for a saved vehicle with make, model and plate.
class TfrmAllegaExcel : public TListWindow {
    Q_OBJECT
public:
    explicit TfrmAllegaExcel(QWidget *parent = nullptr);
    ~TfrmAllegaExcel() override;

    QLabel *lblTitolo() const { return control(&TfrmAllegaExcel::m_lblTitolo); }
    QLabel *lblTotale() const { return control(&TfrmAllegaExcel::m_lblTotale); }
    QLabel *lblFile() const { return control(&TfrmAllegaExcel::m_lblFile); }
    QLabel *lblPosizione() const { return control(&TfrmAllegaExcel::m_lblPosizione); }
    QWidget *panCosti() const { return control(&TfrmAllegaExcel::m_panCosti); }
    QPushButton *btnAggiungi() const { return control(&TfrmAllegaExcel::m_btnAggiungi); }
    QPushButton *btnModifica() const { return control(&TfrmAllegaExcel::m_btnModifica); }
    QPushButton *btnSalva() const { return control(&TfrmAllegaExcel::m_btnSalva); }
    QPushButton *cmdClose() const { return control(&TfrmAllegaExcel::m_cmdClose); }
    QToolButton *impData() const { return control(&TfrmAllegaExcel::m_impData); }
    QLineEdit *txtData() const { return control(&TfrmAllegaExcel::m_txtData); }
    QLineEdit *txtCausale() const { return control(&TfrmAllegaExcel::m_txtCausale); }
    QLineEdit *txtPagatore() const { return control(&TfrmAllegaExcel::m_txtPagatore); }
    QLineEdit *txtBeneficiario() const { return control(&TfrmAllegaExcel::m_txtBeneficiario); }
    QLineEdit *txtImporto() const { return control(&TfrmAllegaExcel::m_txtImporto); }

    static QString UnreadableAmountText();

public slots:
    void btnAggiungiClick();
    void btnModificaClick();
    void btnSalvaClick();
    void cmdCloseClick();
    void impDataClick();

protected:
    void build() override;
    void showEvent(QShowEvent *e) override;
    QString reportTitle() const override;
    QStringList reportLines() const override;

private:
    void buildEditPanel();
    void loadLedger();
    void showEditPanel();

    std::unique_ptr<CardController> m_card;
    QLabel *m_lblTitolo = nullptr;
    QLabel *m_lblTotale = nullptr;
    QLabel *m_lblFile = nullptr;
    QLabel *m_lblPosizione = nullptr;
    QWidget *m_panCosti = nullptr;
    QPushButton *m_btnAggiungi = nullptr;
    QPushButton *m_btnModifica = nullptr;
    QPushButton *m_btnSalva = nullptr;
    QPushButton *m_cmdClose = nullptr;
    QToolButton *m_impData = nullptr;
    QLineEdit *m_txtData = nullptr;
    QLineEdit *m_txtCausale = nullptr;
    QLineEdit *m_txtPagatore = nullptr;
    QLineEdit *m_txtBeneficiario = nullptr;
    QLineEdit *m_txtImporto = nullptr;
};
