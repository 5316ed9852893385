#pragma once

#include "common/LazyForm.h"

#include <QDialog>
#include <QStringList>

#include <memory>

namespace Ui {
class TfrmGuida;
}

// The help window each application fills with a topic title and its paragraphs.
class TfrmGuida : public LazyForm<QDialog> {
    Q_OBJECT
public:
    explicit TfrmGuida(QWidget *parent = nullptr);
    ~TfrmGuida() override;

    Ui::TfrmGuida *ui() const
    {
        ensureBuilt();
        return m_ui.get();
    }
    void setTopic(const QString &title, const QString &text);
    // The text exactly as the opener set it (the memo shows its breaks as new lines).
    QString helpText() const { return m_text; }

public slots:
    void lnkWebClick();

protected:
    void build() override;

private:
    std::unique_ptr<Ui::TfrmGuida> m_ui;
    QString m_text;
};

namespace help {
// Opens a new help window owned by owner, modally, and frees it afterwards.
void OpenHelp(QWidget *owner, const QString &title, const QStringList &paragraphs);
} // namespace help
