#pragma once

#include "common/AppWindow.h"
#include "common/Card.h"
#include "common/LazyForm.h"

#include <QImage>
#include <QTimer>

#include <memory>

namespace Ui {
class TfrmSlideshow_Automezzi;
}

// The fleet's photos one after the other, full screen, one every six seconds; a click ends
// the show.
class TfrmSlideshow_Automezzi : public LazyForm<TAppWindow> {
    Q_OBJECT
public:
    explicit TfrmSlideshow_Automezzi(QWidget *parent = nullptr);
    ~TfrmSlideshow_Automezzi() override;

    Ui::TfrmSlideshow_Automezzi *ui() const
    {
        ensureBuilt();
        return m_ui.get();
    }
    QTimer *timer() { return &m_timer; }
    // The picture shown, at its own size.
    const QImage &photo() const { return m_photo; }

public slots:
    // One step: the next vehicle's photo, or back to the first after the last.
    void cmdAvantiClick();
    void TimerTimer();
    // Shows the photo of the vehicle in lblPosizione, or the start picture when it has none.
    void subApriFoto();

protected:
    void showEvent(QShowEvent *e) override;
    bool beforeBackToLauncher() override;
    bool eventFilter(QObject *o, QEvent *e) override;

protected:
    void build() override;

private:
    void showPicture(const QImage &image);

    std::unique_ptr<Ui::TfrmSlideshow_Automezzi> m_ui;
    std::unique_ptr<CardController> m_card;
    QTimer m_timer;
    QImage m_photo;
};
