/*
 * Declares the change-password window, built lazily: ui() builds the form on first use, and the OK
 * and Esci slots and the show and close handlers do the work.
 */
#pragma once

#include "common/LazyForm.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TfrmCambiaPassword;
}

class TfrmCambiaPassword : public LazyForm<QWidget> {
    Q_OBJECT
public:
    explicit TfrmCambiaPassword(QWidget *parent = nullptr);
    ~TfrmCambiaPassword() override;

    Ui::TfrmCambiaPassword *ui() const
    {
        ensureBuilt();
        return m_ui.get();
    }

public slots:
    void cmdOKClick();
    void cmdEsciClick();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

protected:
    void build() override;

private:
    std::unique_ptr<Ui::TfrmCambiaPassword> m_ui;
};
