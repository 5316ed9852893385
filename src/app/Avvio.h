#pragma once

#include "common/LazyForm.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TfrmAvvio;
}

// The launcher: eight applications as picture tiles, the about boxes and the help.
class TfrmAvvio : public LazyForm<QWidget> {
    Q_OBJECT
public:
    explicit TfrmAvvio(QWidget *parent = nullptr);
    ~TfrmAvvio() override;

    Ui::TfrmAvvio *ui() const
    {
        ensureBuilt();
        return m_ui.get();
    }

    // The window each tile opens: the customer card, fleet card, slideshow, deadline menu,
    // tariff card, planner chooser, booking card and contracts menu.
    static QWidget *tileTarget(int tile);

public slots:
    void openApp(int tile);
    void imgEsciClick();
    void imgInfoClick();
    void imgSplashClick();
    void icoSitoClick();
    void imgGuidaClick();

protected:
    void closeEvent(QCloseEvent *e) override;

protected:
    void build() override;

private:
    std::unique_ptr<Ui::TfrmAvvio> m_ui;
};
