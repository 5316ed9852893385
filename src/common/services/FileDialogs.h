#pragma once

#include <QString>

#include <memory>

class QWidget;

// The open and save choosers. Tests pre-answer them; an empty answer means the user cancelled.
class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    virtual QString openFile(QWidget *parent, const QString &caption, const QString &filter) = 0;
    virtual QString saveFile(QWidget *parent, const QString &caption, const QString &filter,
                             const QString &suggestedName) = 0;
};

namespace filedialogs {
FileDialogService &service();
void install(std::unique_ptr<FileDialogService> s); // nullptr restores the real choosers
} // namespace filedialogs

class QtFileDialogService : public FileDialogService {
public:
    QString openFile(QWidget *parent, const QString &caption, const QString &filter) override;
    QString saveFile(QWidget *parent, const QString &caption, const QString &filter,
                     const QString &suggestedName) override;
};
