#pragma once

#include "common/ListWindow.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The price list view: the tariffs of one price list, or of all of them, as a list with its
// count, to trim (from the view only), search and print. Opened by the tariff card, whose price
// list name it starts from.
class TfrmListino : public TListWindow {
    Q_OBJECT
public:
    explicit TfrmListino(QWidget *parent = nullptr);
    ~TfrmListino() override;

    QWidget *panSelezione() const { return control(&TfrmListino::m_panSelezione); }
    QLineEdit *txtTipologia() const { return control(&TfrmListino::m_txtTipologia); }
    QPushButton *btnVisualizza() const { return control(&TfrmListino::m_btnVisualizza); }
    QPushButton *btnElimina() const { return control(&TfrmListino::m_btnElimina); }
    QPushButton *btnEsci() const { return btnChiudi(); }
    QLabel *titTipologia() const { return control(&TfrmListino::m_titTipologia); }
    QLabel *lblTotale() const { return control(&TfrmListino::m_lblTotale); }
    QToolButton *btnGuida() const { return control(&TfrmListino::m_btnGuida); }
    QToolButton *imgGuida() const { return control(&TfrmListino::m_imgGuida); }
    QToolButton *imgEsci() const { return control(&TfrmListino::m_imgEsci); }

    static QString HelpTitle() { return QStringLiteral("App Listino Tariffe Noleggio"); }
    static QStringList HelpParagraphs();
    static QString AllListsText() { return QStringLiteral("Tutti i listini in archivio."); }

public slots:
    void btnVisualizzaClick();
    void btnEliminaClick();
    void btnGuidaClick();

protected:
    void build() override;
    void showEvent(QShowEvent *e) override;
    QString reportTitle() const override;
    QStringList reportLines() const override;

private:
    void buildSelection();
    void showCount();

    QWidget *m_panSelezione = nullptr;
    QLineEdit *m_txtTipologia = nullptr;
    QPushButton *m_btnVisualizza = nullptr;
    QPushButton *m_btnElimina = nullptr;
    QLabel *m_titTipologia = nullptr;
    QLabel *m_lblTotale = nullptr;
    QToolButton *m_btnGuida = nullptr;
    QToolButton *m_imgGuida = nullptr;
    QToolButton *m_imgEsci = nullptr;
};
