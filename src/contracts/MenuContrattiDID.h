#pragma once

#include "common/AppWindow.h"
#include "common/LazyForm.h"

#include <memory>

namespace Ui {
class TfrmMenuContrattiDID;
}

// The contracts menu: the desk picks the motorbike or the scooter contracts, sets the firm's
// logo, reads the help, or goes back to the launcher. Closing shows what was chosen.
class TfrmMenuContrattiDID : public LazyForm<TAppWindow> {
    Q_OBJECT
public:
    explicit TfrmMenuContrattiDID(QWidget *parent = nullptr);
    ~TfrmMenuContrattiDID() override;

    Ui::TfrmMenuContrattiDID *ui() const
    {
        ensureBuilt();
        return m_ui.get();
    }

public slots:
    void btnContrattiMotoClick();
    void btnContrattiScooterClick();
    void imgEsciClick();
    void imgGuidaClick();
    void lnkWebClick();

protected:
    void build() override;
    void showEvent(QShowEvent *e) override;
    QWidget *windowAfterClose() const override;

private:
    void choose(const QString &choice);

    std::unique_ptr<Ui::TfrmMenuContrattiDID> m_ui;
};
