/*
 * Keeps one process-wide chooser service in a static slot. service() creates the Qt-backed one on
 * first use when the slot is empty. install() replaces it, or with null empties it so the next
 * call recreates the real one.
 */
#include "common/services/FileDialogs.h"

#include <QFileDialog>

namespace filedialogs {
namespace {
std::unique_ptr<FileDialogService> &slot()
{
    static std::unique_ptr<FileDialogService> s;
    return s;
}
} // namespace

FileDialogService &service()
{
    auto &s = slot();
    if (!s)
        s = std::make_unique<QtFileDialogService>();
    return *s;
}

void install(std::unique_ptr<FileDialogService> s)
{
    slot() = std::move(s);
}
} // namespace filedialogs

QString QtFileDialogService::openFile(QWidget *parent, const QString &caption,
                                      const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

QString QtFileDialogService::saveFile(QWidget *parent, const QString &caption,
                                      const QString &filter, const QString &suggestedName)
{
    // The suggested name goes in Qt's directory argument, which preselects it in the chooser.
    return QFileDialog::getSaveFileName(parent, caption, suggestedName, filter);
}
