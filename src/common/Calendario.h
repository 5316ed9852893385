#pragma once

#include "common/Forms.h"

#include <QDialog>
#include <QString>

#include <memory>

class QLineEdit;

namespace Ui {
class TfrmCalendario;
}

// The date picker. The asking window writes its keyword into the hidden lblMemory; "Importa"
// writes the picked date straight into that window's date edit and closes.
class TfrmCalendario : public LazyForm<QDialog> {
    Q_OBJECT
public:
    explicit TfrmCalendario(QWidget *parent = nullptr);
    ~TfrmCalendario() override;

    Ui::TfrmCalendario *ui() const
    {
        ensureBuilt();
        return m_ui.get();
    }

    // The eleven keywords, in the order "Importa" compares them.
    static QStringList Keywords();

public slots:
    void btnImportaDataClick();
    void btnAnnullaClick();

protected:
    void showEvent(QShowEvent *e) override;

protected:
    void build() override;

private:
    std::unique_ptr<Ui::TfrmCalendario> m_ui;
};

namespace calendario {

// Opens a new picker owned by owner with keyword in its lblMemory, runs it modally and frees
// it. Nothing is read back: the picker writes into the asking window itself.
void OpenDatePicker(QWidget *owner, const QString &keyword);
// A read-only date edit of owner whose other keys open the picker with keyword.
void installDatePicker(QLineEdit *edit, QWidget *owner, const QString &keyword);

} // namespace calendario
