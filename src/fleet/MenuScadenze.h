/*
 * Declares the deadline menu form, whose controls exist only after build(). The public accessors
 * reach those controls, the slots handle the six buttons, and the help texts are static, so they
 * work without an instance.
 */
#pragma once

#include "common/AppWindow.h"
#include "common/LazyForm.h"

#include <QStringList>

class QLabel;
class QToolButton;

// The deadline menu of the launcher: one button per kind of deadline, each opening its list.
class TfrmMenuScadenze : public LazyForm<TAppWindow> {
    Q_OBJECT
public:
    explicit TfrmMenuScadenze(QWidget *parent = nullptr);
    ~TfrmMenuScadenze() override;

    QToolButton *btnRevisione() const { return button(0); }
    QToolButton *btnTagliando() const { return button(1); }
    QToolButton *btnAssicurazione() const { return button(2); }
    QToolButton *btnBollo() const { return button(3); }
    QToolButton *imgEsci() const { return control(&TfrmMenuScadenze::m_imgEsci); }
    QToolButton *imgGuida() const { return control(&TfrmMenuScadenze::m_imgGuida); }
    QLabel *lblIstruzioni() const { return control(&TfrmMenuScadenze::m_lblIstruzioni); }

    static QString HelpTitle() { return QStringLiteral("App Scadenze Imminenti"); }
    static QStringList HelpParagraphs();

public slots:
    void btnRevisioneClick();
    void btnTagliandoClick();
    void btnAssicurazioneClick();
    void btnBolloClick();
    void imgEsciClick();
    void imgGuidaClick();

protected:
    void build() override;
    void resizeEvent(QResizeEvent *e) override;

private:
    // Calls ensureBuilt() before reading, because m_buttons is filled only in build(); i must be 0
    // to 3, in kChoices order.
    QToolButton *button(int i) const
    {
        ensureBuilt();
        return m_buttons[i];
    }

    // Null until build(); resizeEvent tests it before moving the panel.
    QWidget *m_panel = nullptr;
    QLabel *m_lblIstruzioni = nullptr;
    QToolButton *m_buttons[4] = {};
    QToolButton *m_imgEsci = nullptr;
    QToolButton *m_imgGuida = nullptr;
};
