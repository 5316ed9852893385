#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QtTest>

// The windows take their pictures from the compiled-in resources by path and lay them out at
// fixed sizes; a missing, broken or resized picture would only show up as a gap on screen.
class TestResources : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void pictures_data();
    void pictures();
    void everyPictureRenders_data();
    void everyPictureRenders();
};

void TestResources::initTestCase()
{
    // The pictures live in a static library, whose resources are not registered on their own.
    Q_INIT_RESOURCE(velarion);
}

void TestResources::init()
{
    // The SVG renderer reports the features it skips as warnings: any of them means a picture
    // does not look as drawn.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void TestResources::pictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");

    const auto add = [](const char *name, int w, int h) {
        QTest::newRow(name) << QStringLiteral(":/img/") + QLatin1String(name) << QSize(w, h);
    };
    // Launcher
    add("title.svg", 816, 66);
    add("subtitle.svg", 961, 22);
    for (int i = 1; i <= 8; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        QTest::addRow("app%s.svg", qPrintable(n))
            << QStringLiteral(":/img/app%1.svg").arg(n) << QSize(198, 168);
        QTest::addRow("appname%s.svg", qPrintable(n))
            << QStringLiteral(":/img/appname%1.svg").arg(n) << QSize(220, 38);
    }
    add("info.svg", 30, 30);
    add("help.svg", 29, 28);
    add("site.svg", 961, 22);
    add("splash_button.svg", 23, 22);
    add("exit.svg", 17, 18);
    // Login, help window and about boxes
    add("logo.svg", 328, 160);
    add("logo_info.svg", 392, 54);
    add("info_picture.svg", 425, 249);
    add("splash.svg", 625, 380);
    add("pdf.svg", 27, 27);
    add("email.svg", 23, 16);
    add("web.svg", 39, 36);
    // The banner of the search windows and of the help, tariff and deadline windows
    add("logo_wide.svg", 300, 56);
    // The window icon
    add("icona.svg", 256, 256);
    // Fleet card and slideshow
    add("moto_placeholder.svg", 400, 300);
    add("slideshow_start.svg", 800, 600);
    // Card buttons
    for (const char *name : {"btn_primo.svg",       "btn_indietro.svg",   "btn_avanti.svg",
                             "btn_ultimo.svg",      "btn_nuovo.svg",      "btn_salva.svg",
                             "btn_duplica.svg",     "btn_trova.svg",      "btn_allega.svg",
                             "btn_stampa.svg",      "btn_anteprima.svg",  "btn_pdf.svg",
                             "btn_esporta.svg",     "btn_email.svg",      "btn_guida.svg",
                             "btn_esci.svg",        "btn_ricontatta.svg", "btn_codfisc.svg",
                             "btn_piva.svg",        "btn_carta.svg",      "btn_iban.svg",
                             "btn_foto_carica.svg", "btn_foto_salva.svg", "btn_foto_cancella.svg",
                             "btn_zoom.svg",        "btn_costi.svg",      "btn_listino.svg",
                             "btn_conferma.svg",    "btn_riep_a.svg",     "btn_riep_m.svg",
                             "btn_riep_g.svg",      "btn_apri.svg",       "btn_calendario.svg"})
        add(name, 48, 48);
    // Deadline menu and lists
    for (const char *name :
         {"scad_revisione.svg", "scad_tagliando.svg", "scad_assicurazione.svg", "scad_bollo.svg"})
        add(name, 220, 220);
    add("scad_moto.svg", 120, 90);
    // Condition sheet: the sides of each vehicle, in the proportions of their boxes on paper
    add("scheda_moto_destro.svg", 890, 550);
    add("scheda_moto_sinistro.svg", 890, 550);
    add("scheda_scooter_destro.svg", 890, 554);
    add("scheda_scooter_sinistro.svg", 890, 554);
    add("scad_scooter.svg", 120, 90);
}

void TestResources::pictures()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QVERIFY2(QFile::exists(path), qPrintable(path));
    QSvgRenderer renderer(path);
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.defaultSize(), size);
}

void TestResources::everyPictureRenders_data()
{
    QTest::addColumn<QString>("path");
    QDirIterator it(QStringLiteral(":/img"), {QStringLiteral("*.svg")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QTest::newRow(qPrintable(path)) << path;
    }
}

// Anything listed in the resources must draw something: a file that parses but leaves the
// image empty would pass unnoticed otherwise.
void TestResources::everyPictureRenders()
{
    QFETCH(QString, path);
    QSvgRenderer renderer(path);
    QVERIFY(renderer.isValid());
    QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    QVERIFY(!image.isNull());
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();

    bool drawn = false;
    for (int y = 0; y < image.height() && !drawn; ++y)
        for (int x = 0; x < image.width() && !drawn; ++x)
            drawn = qAlpha(image.pixel(x, y)) != 0;
    QVERIFY(drawn);
}

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
