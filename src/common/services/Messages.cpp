/*
 * Routes every message box through one replaceable service held in a static slot, which is filled
 * with the real dialog service on first use. The msg helpers differ only in the kind they pass,
 * and the void ones drop the answer. The real service builds a plain-text box with Italian button
 * labels and keeps it centred through an event filter. It then turns the pressed button into a
 * bool.
 */
#include "common/services/Messages.h"

#include "common/Placing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>

namespace {

// A box whose text wraps takes its final size only while it is being shown: it is centred
// then, and again whenever its size changes, never from a size it will not have.
class CentredOnScreen : public QObject {
protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Show and Resize both recentre, so a box whose wrapped text changes its size after
        // showing stays centred. Returning false lets the box handle the event as usual.
        if (e->type() == QEvent::Show || e->type() == QEvent::Resize)
            forms::centreOnScreen(static_cast<QWidget *>(o));
        return false;
    }
};

} // namespace

namespace msg {
namespace {
std::unique_ptr<MessageService> &slot()
{
    static std::unique_ptr<MessageService> s;
    return s;
}
} // namespace

MessageService &service()
{
    auto &s = slot();
    if (!s)
        s = std::make_unique<DialogMessageService>();
    return *s;
}

void install(std::unique_ptr<MessageService> s)
{
    slot() = std::move(s);
}

void Warning(const QString &text)
{
    service().show(MessageKind::Warning, text);
}
bool WarningConfirmed(const QString &text)
{
    return service().show(MessageKind::Warning, text);
}
void Error(const QString &text)
{
    service().show(MessageKind::Error, text);
}
void Information(const QString &text)
{
    service().show(MessageKind::Information, text);
}
bool Question(const QString &text)
{
    return service().show(MessageKind::Question, text);
}
void Plain(const QString &text)
{
    service().show(MessageKind::Plain, text);
}

QString displayText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    // Each break, of one or two characters, becomes a single LF. For the text "\n\r\n\r", as in
    // the print warnings, each LF is followed by a CR, which is skipped, so the result is two LFs,
    // one blank line.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            if (i + 1 < text.size()) {
                const QChar n = text.at(i + 1);
                // Only a mixed pair joins into one break: "\n\n" stays two breaks, since n equals
                // c.
                if ((n == u'\r' || n == u'\n') && n != c)
                    ++i;
            }
            out += u'\n';
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace msg

bool DialogMessageService::show(MessageKind kind, const QString &text)
{
    QMessageBox box;
    // A message may quote what the desk typed: it reads as typed, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(msg::displayText(text));
    box.setWindowTitle(QStringLiteral(" Velarion"));
    switch (kind) {
    case MessageKind::Warning:
        box.setIcon(QMessageBox::Warning);
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MessageKind::Error:
        box.setIcon(QMessageBox::Critical);
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MessageKind::Information:
        box.setIcon(QMessageBox::Information);
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MessageKind::Question:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        break;
    case MessageKind::Plain:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    // The desk reads Italian: the platform's button labels follow the machine's language.
    const std::pair<QMessageBox::StandardButton, const char *> labels[] = {
        {QMessageBox::Ok, "OK"},
        {QMessageBox::Cancel, "Annulla"},
        {QMessageBox::Yes, "Sì"},
        {QMessageBox::No, "No"}};
    // box.button() is null for a button this kind did not add, so only the buttons present get
    // relabelled.
    for (const auto &[which, label] : labels)
        if (QAbstractButton *b = box.button(which))
            b->setText(QString::fromUtf8(label));
    // The filter outlives the box's exec(), which returns before both go out of scope.
    CentredOnScreen centred;
    box.installEventFilter(&centred);
    const int answer = box.exec();
    // Any answer other than No counts as yes.
    if (kind == MessageKind::Question)
        return answer != QMessageBox::No;
    // Plain has only OK, so it is always true. The other kinds are false only on Cancel.
    return kind == MessageKind::Plain || answer != QMessageBox::Cancel;
}
