#pragma once

#include "common/LazyForm.h"

#include <QDialog>
#include <QImage>

#include <memory>

namespace Ui {
class TfrmZoom;
}

// The vehicle photo as large as the screen allows; a click on it closes the view.
class TfrmZoom : public LazyForm<QDialog> {
    Q_OBJECT
public:
    explicit TfrmZoom(QWidget *parent = nullptr);
    ~TfrmZoom() override;

    Ui::TfrmZoom *ui() const
    {
        ensureBuilt();
        return m_ui.get();
    }

    // Takes a copy: later changes on the card do not reach the view.
    void setPhoto(const QImage &image);
    const QImage &photo() const { return m_photo; }

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

protected:
    void build() override;

private:
    std::unique_ptr<Ui::TfrmZoom> m_ui;
    QImage m_photo;
};
