#include "support/Files.h"
#include "support/PictureCases.h"

#include "core/env/Environment.h"
#include "core/pictures/Decode.h"
#include "core/pictures/Pictures.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

// Picture files are read within fixed costs: a damaged or oversized file is refused at once and
// the logo falls back to the built-in one; a sound picture is shown.
class TestPictures : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        env::SetProgramFolder(m_dir.path());
    }
    void cleanup() { env::SetProgramFolder(QString()); }

    void readWithinLimits_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("shown"); // invalid: refused
        for (const picturecases::Case &c : picturecases::cases())
            QTest::newRow(c.name) << c.bytes << (c.shown ? QSize(16, 16) : QSize());
        for (const char *format : {"JPG", "BMP"}) {
            QImage photo(1200, 800, QImage::Format_RGB32);
            photo.fill(Qt::darkCyan);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QVERIFY(photo.save(&buffer, format));
            QTest::addRow("sound %s, 1200 x 800", format) << bytes << QSize(1200, 800);
        }
        // A camera's photo passes the memory bound at full size: it is shown at half size.
        QImage camera(6000, 4000, QImage::Format_RGB32);
        camera.fill(Qt::darkRed);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(camera.save(&buffer, "JPG", 90));
        QTest::newRow("camera photo, 24 megapixels") << jpeg << QSize(3000, 2000);
    }
    void readWithinLimits()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, shown);
        const QString path = m_dir.filePath(QStringLiteral("Scheda_Veicolo_1.jpg"));
        writeAll(path, bytes);
        const auto picture = foto::ReadPicture(path);
        QCOMPARE(picture.has_value(), shown.isValid());
        if (picture)
            QCOMPARE(picture->image.size(), shown);
    }

    // The damaged PNG saved as the logo: the contract prints the built-in logo, drawn larger
    // for paper; a sound file prints as it is.
    void damagedLogoGivesTheBuiltInOne()
    {
        writeAll(env::ProgramFile(logo::FileName()), picturecases::pngWithDamagedText("tEXt"));
        QCOMPARE(logo::Current().image, logo::DefaultLogo().image);
        QCOMPARE(logo::PrintedLogo().size(), 4 * logo::DefaultLogo().image.size());
        writeAll(env::ProgramFile(logo::FileName()), picturecases::soundPng());
        QCOMPARE(logo::Current().image.size(), QSize(16, 16));
        QCOMPARE(logo::PrintedLogo(), logo::Current().image);
    }

    // A file longer than any picture is not read.
    void oversizedFileRefused()
    {
        QByteArray bytes = picturecases::soundPng();
        bytes.append(QByteArray(foto::kMaxPictureFileBytes, '\0'));
        const QString path = m_dir.filePath(QStringLiteral("Grande.png"));
        writeAll(path, bytes);
        QVERIFY(!foto::ReadPicture(path));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
