#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// A print or PDF that goes to a file on a full disk, where the desk keeps an earlier PDF: the
// earlier file is written first, then the output runs with no file allowed to grow past a few
// hundred bytes (as a full disk answers).
class FullDiskFile {
public:
    explicit FullDiskFile(const QString &path);

    QString path() const { return m_path; }
    // Runs the print with the disk full.
    void write(const std::function<void()> &print) const;
    // The earlier PDF is there byte for byte, and nothing else of the write is left in its
    // folder (no temporary file, no empty PDF beside it). Fails the test otherwise.
    void checkKept() const;

private:
    QString m_path;
    QByteArray m_old;
    QStringList m_before;
};
