#pragma once

#include "common/LazyForm.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QString>

#include <memory>

namespace Ui {
class TfrmCalendario;
}

// The date picker. The asking window writes its keyword into the hidden lblMemory and hands over
// the date edit to fill; "Importa" writes the picked date into that edit and closes.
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
    // The asking window's date edit, which "Importa" fills.
    void setTarget(QLineEdit *edit);

public slots:
    void btnImportaDataClick();
    void btnAnnullaClick();

protected:
    void showEvent(QShowEvent *e) override;

protected:
    void build() override;

private:
    std::unique_ptr<Ui::TfrmCalendario> m_ui;
    QPointer<QLineEdit> m_target;
};

namespace calendario {

// Opens a new picker owned by owner with keyword in its lblMemory and target as the edit it
// fills, runs it modally and frees it. Nothing is read back.
void OpenDatePicker(QWidget *owner, const QString &keyword, QLineEdit *target);
// A read-only date edit of owner whose other keys open the picker with keyword, to fill it.
void installDatePicker(QLineEdit *edit, QWidget *owner, const QString &keyword);

} // namespace calendario
