#pragma once

#include "common/LazyForm.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace allegati {

// The asking window's hidden labels that keep a record's attachments: the file names and the
// descriptions of groups 1 to 3.
struct Labels {
    std::array<QPointer<QLabel>, 3> file;
    std::array<QPointer<QLabel>, 3> desc;
};

// The labels of a window whose form names them lblFile01-lblFile03 and lblDesc01-lblDesc03.
template <class Form>
Labels labelsOf(const Form &form)
{
    return {{form.lblFile01, form.lblFile02, form.lblFile03},
            {form.lblDesc01, form.lblDesc02, form.lblDesc03}};
}

} // namespace allegati

namespace Ui {
class TfrmAllegaCartella;
}

// The attachment dialog: up to three documents per record, each copied at once into the
// attachment folder, with a description. "Applica e chiudi" writes the six values into the
// asking window's labels when the keyword in lblMemory is one it knows; the card's next save
// stores them.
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
    // The asking window's labels, which "Applica e chiudi" fills.
    void setTarget(const allegati::Labels &labels);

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
    allegati::Labels m_target;
};

namespace allegati {

// The attachment button (cmdFile) of the customer, fleet and tariff cards and of the contract
// windows: a new dialog owned by owner, keyword in its lblMemory, its names and descriptions
// preset from the trimmed texts of owner's labels, run modally and freed; "Applica e chiudi"
// writes into the same labels. The keyword is one of TfrmAllegaCartella::Keywords()
// ("clienti", "autoparco", "tariffario", "contratti_did_moto", "contratti_did_scooter").
// Use: allegati::OpenAttachments(this, QStringLiteral("clienti"), allegati::labelsOf(*m_ui)).
void OpenAttachments(QWidget *owner, const QString &keyword, const Labels &labels);

} // namespace allegati
