#pragma once

#include <QString>

#include <memory>

// Every message box of the program goes through here, so tests can read and answer them.
// Texts are kept exactly as written (CR and LF included); only display turns the breaks into
// plain new lines.
enum class MessageKind { Warning, Error, Information, Question, Plain };

class MessageService {
public:
    virtual ~MessageService() = default;
    // Warning, error and information carry OK and Cancel: they return false when the user
    // answered Annulla (Esc and the close box mean Annulla), which most callers ignore.
    // A question returns true unless the user answered No (Esc and the close box mean No).
    virtual bool show(MessageKind kind, const QString &text) = 0;
};

namespace msg {

MessageService &service();
// Installs a replacement (tests); nullptr restores the real boxes.
void install(std::unique_ptr<MessageService> s);

void Warning(const QString &text);
// A warning whose Annulla takes back what the desk was doing (a close): false on Annulla.
bool WarningConfirmed(const QString &text);
void Error(const QString &text);
void Information(const QString &text);
bool Question(const QString &text);
void Plain(const QString &text);

// CR LF, LF CR, lone CR and lone LF each become one new line.
QString displayText(const QString &text);

} // namespace msg

// The real boxes, centred on the screen.
class DialogMessageService : public MessageService {
public:
    bool show(MessageKind kind, const QString &text) override;
};
