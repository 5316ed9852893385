#pragma once

#include "common/LazyForm.h"
#include "core/pictures/Pictures.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmLogo;
}

// The firm's logo: shows Logo.bmp (or the built-in logo), lets the desk pick a JPEG or bitmap
// picture, the built-in or a blank logo, and stores the picture shown as Logo.bmp on applying.
class TfrmLogo : public LazyForm<QDialog> {
    Q_OBJECT
public:
    explicit TfrmLogo(QWidget *parent = nullptr);
    ~TfrmLogo() override;

    Ui::TfrmLogo *ui() const
    {
        ensureBuilt();
        return m_ui.get();
    }
    // The picture that "Applica e chiudi" would store.
    const foto::Picture &picture() const { return m_picture; }

    static QString DialogTitle();
    static QString DialogFilter();
    static QString CannotLoadText();
    static QString CannotSaveText();

public slots:
    void btnSfogliaClick();
    void btnCancLogoClick();
    void imgEuroClick();
    void btnApplicaClick();
    void btnAnnullaClick();

protected:
    void build() override;
    void showEvent(QShowEvent *e) override;

private:
    void showPicture(const foto::Picture &picture);

    std::unique_ptr<Ui::TfrmLogo> m_ui;
    foto::Picture m_picture;
};
