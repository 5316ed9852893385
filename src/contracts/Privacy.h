#pragma once

#include "common/LazyForm.h"

#include <QDialog>
#include <QHash>
#include <QString>

class QLineEdit;
class QPushButton;

// The customer's personal-data notice, filled from the contract that opened it. The desk may
// correct any value before printing; nothing goes back to the contract.
class TfrmPrivacy : public LazyForm<QDialog> {
    Q_OBJECT
public:
    explicit TfrmPrivacy(QWidget *owner = nullptr);

    // One of the eleven edits by name ("txtData", "txtCliente" ...), null for another name.
    QLineEdit *edit(const QString &name) const;
    QPushButton *btnStampa() const;
    QPushButton *btnChiudi() const;

    // Presets the edits from the contract window's controls of the same names (the place and
    // date of signing from txtLuogo and txtData).
    void presetFrom(const QWidget *contract);

public slots:
    void btnStampaClick();
    void btnChiudiClick();

protected:
    void build() override;
    void showEvent(QShowEvent *e) override;

private:
    QHash<QString, QLineEdit *> m_edits;
    QPushButton *m_print = nullptr;
    QPushButton *m_close = nullptr;
};
