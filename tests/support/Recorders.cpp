#include "support/Recorders.h"

#include <QTest>

bool MessageRecorder::show(MessageKind kind, const QString &text)
{
    entries.append({kind, text});
    if (onShow)
        onShow(entries.last());
    if (kind != MessageKind::Question)
        return true;
    return questionAnswers.isEmpty() ? true : questionAnswers.takeFirst();
}

QString FileDialogRecorder::openFile(QWidget *, const QString &caption, const QString &filter)
{
    captions << caption;
    filters << filter;
    return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
}

QString FileDialogRecorder::saveFile(QWidget *, const QString &caption, const QString &filter,
                                     const QString &)
{
    captions << caption;
    filters << filter;
    return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
}

RecordedServices::RecordedServices()
{
    auto m = std::make_unique<MessageRecorder>();
    auto s = std::make_unique<ShellRecorder>();
    auto f = std::make_unique<FileDialogRecorder>();
    messages = m.get();
    shell = s.get();
    files = f.get();
    msg::install(std::move(m));
    shell::install(std::move(s));
    filedialogs::install(std::move(f));
}

RecordedServices::~RecordedServices()
{
    msg::install(nullptr);
    shell::install(nullptr);
    filedialogs::install(nullptr);
}

char *toString(const MessageKind &k)
{
    static const char *names[] = {"Warning", "Error", "Information", "Question", "Plain"};
    return qstrdup(names[int(k)]);
}

void typeText(QWidget *w, const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() >= 32 && c.unicode() < 127) {
            QTest::keyClick(w, char(c.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}
