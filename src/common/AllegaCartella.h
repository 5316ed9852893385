#pragma once

#include "common/Forms.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace Ui {
class TfrmAllegaCartella;
}

// The attachment dialog: up to three documents per record, each copied at once into the
// attachment folder, with a description. "Applica e chiudi" writes the six values into the
// hidden labels lblFile01-lblFile03 and lblDesc01-lblDesc03 of the window named by the keyword
// in lblMemory; the card's next save stores them.
class TfrmAllegaCartella : public LazyForm<QDialog> {
    Q_OBJECT
public:
    explicit TfrmAllegaCartella(QWidget *parent = nullptr);
    ~TfrmAllegaCartella() override;

    Ui::TfrmAllegaCartella *ui() const
    {
        ensureBuilt();
        return m_ui.get();
    }

    // The five keywords, in the order "Applica e chiudi" compares them.
    static QStringList Keywords();

    // The controls of group 1 to 3.
    QLineEdit *txtFile(int group) const;
    QLineEdit *txtDesc(int group) const;
    QPushButton *btnSfoglia(int group) const;
    QPushButton *btnApri(int group) const;
    QToolButton *imgCancella(int group) const;

public slots:
    void btnSfogliaClick(int group);
    void btnApriClick(int group);
    void imgCancellaClick(int group);
    void btnApplicaClick();
    void btnAnnullaClick();

protected:
    void build() override;
    void showEvent(QShowEvent *e) override;

private:
    std::unique_ptr<Ui::TfrmAllegaCartella> m_ui;
};

namespace allegati {

// The attachment button (cmdFile) of the customer, fleet and tariff cards and of the contract
// windows: a new dialog owned by owner, keyword in its lblMemory, its names and descriptions
// preset from the trimmed texts of owner's hidden labels lblFile01, lblDesc01, lblFile02...
// (found by name), run modally and freed. The keyword is one of TfrmAllegaCartella::Keywords()
// ("clienti", "autoparco", "tariffario", "contratti_did_moto", "contratti_did_scooter").
// Use: allegati::OpenAttachments(this, QStringLiteral("clienti")).
void OpenAttachments(QWidget *owner, const QString &keyword);

} // namespace allegati
