/*
 * Checks the Italian help text of the launcher and the planner. JoinParagraphs must put exactly
 * one blank CRLF line between paragraphs, and LauncherParagraphs must hold 65 paragraphs in a
 * fixed order, each starting with the words listed in kLauncherOpenings. Each paragraph must be
 * trimmed, single-line text ending in a stop, and the joined text must split back into the same
 * list. PlannerParagraphs must equal the launcher's seven paragraphs starting at index 37, so
 * every test calls the help functions afresh and none depends on another.
 */
#include "core/help/HelpTexts.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

// The fixed opening words of the launcher's help, paragraph by paragraph.
const char16_t *const kLauncherOpenings[] = {
    u"Velarion è un software rivolto alle aziende operanti",
    u"L'app Anagrafica Clienti è utile per velocizzare la",
    u"Nell'archivio anagrafico è possibile annotare cognome, nome, data",
    u"La scheda del cliente consente, inoltre, di registrare",
    u"Per inserire una scheda in archivio, bisogna fare",
    u"Se esistono importanti questioni in sospeso con il",
    u"Il pulsante Duplica è utile se si ha",
    u"Per trovare le schede dei clienti in archivio",
    u"La funzione Allega file consente di abbinare alla",
    u"Appositi pulsanti consentono di controllare la validità del",
    u"La scheda di ogni singolo cliente può essere",
    u"L'app Parco Motocicli permette di creare una dettagliata",
    u"E' inoltre possibile annotare gli incidenti subiti, il",
    u"Per registrare una nuova scheda, è sufficiente fare",
    u"Per aggiornare una scheda esistente, bisogna richiamarla nella",
    u"Il pulsante Carica foto permette di inserire l'immagine",
    u"Il pulsante Slide Show Veicoli presente nella schermata",
    u"Il pulsante Duplica è utile se si deve",
    u"Il programma consente di allegare a ciascuna scheda",
    u"Il pulsante Trova consente di effettuare ricerche avanzate",
    u"L'utente addetto all'aggiornamento delle schede dei veicoli dovrebbe",
    u"Il pulsante Gestione costi è studiato per annotare",
    u"Un costo va registrato indicando la data e",
    u"La scheda tecnica descrittiva completa di foto di",
    u"L'app Scadenze Imminenti consente di monitorare, per ciascun",
    u"Per visualizzare l'elenco delle scadenze imminenti è sufficiente",
    u"Dopo aver ottemperato a una scadenza, bisogna ricordarsi",
    u"L'app Listino Tariffe permette la creazione di listini",
    u"E' possibile indicare la tipologia di tariffa (oraria,",
    u"Per inserire in archivio la scheda di una",
    u"Il pulsante Duplica è utile se si ha",
    u"Un'avanzata funzione di ricerca consente di creare riepiloghi",
    u"Il pulsante Esporta archivio consente di esportare tutte",
    u"L'app Listino Tariffe Noleggio consente di visualizzare tutti",
    u"La finestra dei listini mostra in apertura l'elenco",
    u"Il campo",
    u"Il pulsante Stampa listino tariffe permette di ottenere",
    u"L'app Planner Noleggi mette a disposizione un planning",
    u"Visualizzato il planner annuale, per registrare la prenotazione",
    u"Il pulsante Intervallo consente di registrare velocemente una",
    u"E' possibile registrare prenotazioni non solo per l'anno",
    u"E' quindi chiaro che il planner annuale va",
    u"Il pulsante Riepilogo permette di ottenere l'elenco di",
    u"Il planning annuale relativo a ciascuna moto o",
    u"L'app Prenotazioni Mezzi mette a disposizione un ambiente",
    u"Con pochi clic, è possibile ottenere il riepilogo",
    u"Per inserire la scheda di una prenotazione in",
    u"Per trovare le schede delle prenotazioni in archivio",
    u"Una volta inserita una scheda di prenotazione in",
    u"Il software è anche in grado di esportare",
    u"L'app Contratti D.I.D. Moto e Scooter consente di",
    u"Il contratto D.I.D. messo a disposizione da Velarion",
    u"In ciascun contratto è possibile inserire le informazioni",
    u"Spuntando la casella",
    u"Per inserire un contratto in archivio, bisogna fare",
    u"Se a bordo della moto o dello scooter",
    u"Per trovare uno o più contratti in archivio",
    u"La funzione Allega file consente di abbinare alla",
    u"Un apposito pulsante consente di visualizzare ed eventualmente",
    u"Gli archivi dei contratti di noleggio delle moto",
    u"Velarion è fortemente integrato con Excel, dal momento",
    u"Conformemente alla normativa sulla privacy, l'accesso al software",
    u"Il software può essere utilizzato anche in una",
    u"Velarion può essere utilizzato anche su chiavetta USB.",
    u"Velarion è quindi lo strumento ideale per le",
};

} // namespace

// The launcher's help is shown in the help window and printed into Guida.pdf; both depend on
// the paragraphs being complete, in order and joined in the one agreed way.
class TestHelpTexts : public QObject {
    Q_OBJECT

private slots:
    // Each slot ending in _data fills the rows that QtTest runs, one by one, through the slot of
    // the same name without the suffix.
    void joinParagraphs_data();
    void joinParagraphs();
    void launcherTitle();
    void launcherParagraphCount();
    void launcherOpenings_data();
    void launcherOpenings();
    void launcherParagraphsAreCleanText();
    void launcherTextSplitsBackIntoItsParagraphs();
    void launcherAccessParagraph();
    void launcherNetworkParagraphIsOneSentence();
    void plannerHelpIsTheLaunchersPlannerTopic();
};

void TestHelpTexts::joinParagraphs_data()
{
    QTest::addColumn<QStringList>("paragraphs");
    QTest::addColumn<QString>("joined");

    // An empty list joins to an empty string, not to a lone separator.
    QTest::newRow("none") << QStringList() << QString();
    // A single paragraph gets no separator before or after it.
    QTest::newRow("one") << QStringList{QStringLiteral("Uno.")} << QStringLiteral("Uno.");
    // The separator is CR LF CR LF, a blank line with Windows line ends, and it only goes between
    // paragraphs.
    QTest::newRow("two") << QStringList{QStringLiteral("Uno."), QStringLiteral("Due.")}
                         << QStringLiteral("Uno.\r\n\r\nDue.");
    QTest::newRow("three") << QStringList{QStringLiteral("A"), QStringLiteral("B"),
                                          QStringLiteral("C")}
                           << QStringLiteral("A\r\n\r\nB\r\n\r\nC");
    // An empty paragraph is not dropped: A, empty, C gives two separators back to back, so
    // splitting on the separator still yields three parts.
    QTest::newRow("empty paragraph kept")
        << QStringList{QStringLiteral("A"), QString(), QStringLiteral("C")}
        << QStringLiteral("A\r\n\r\n\r\n\r\nC");
}

void TestHelpTexts::joinParagraphs()
{
    QFETCH(QStringList, paragraphs);
    QFETCH(QString, joined);
    // The comparison is exact, so any extra or missing character in the joined text fails the row.
    QCOMPARE(help::JoinParagraphs(paragraphs), joined);
}

void TestHelpTexts::launcherTitle()
{
    QCOMPARE(help::LauncherTitle(), QStringLiteral("Uno sguardo a Velarion"));
}

void TestHelpTexts::launcherParagraphCount()
{
    // The first check ties the help to the list of openings, and the second pins that list at 65,
    // so neither can grow or shrink without the other.
    QCOMPARE(help::LauncherParagraphs().size(), qsizetype(std::size(kLauncherOpenings)));
    QCOMPARE(std::size(kLauncherOpenings), size_t(65));
}

void TestHelpTexts::launcherOpenings_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("opening");

    // Row names count from 1 ('paragraph 01' to 'paragraph 65') while index stays zero-based. Some
    // openings repeat (the Duplica and Allega file ones), so only the position ties a row to its
    // paragraph.
    for (int i = 0; i < int(std::size(kLauncherOpenings)); ++i)
        QTest::addRow("paragraph %02d", i + 1) << i << QString::fromUtf16(kLauncherOpenings[i]);
}

void TestHelpTexts::launcherOpenings()
{
    QFETCH(int, index);
    QFETCH(QString, opening);
    const QStringList paragraphs = help::LauncherParagraphs();
    // If the help has fewer paragraphs than openings, the row fails here instead of calling at()
    // out of range.
    QVERIFY(index < paragraphs.size());
    const QString &paragraph = paragraphs.at(index);
    // On failure the message shows the paragraph's start, 20 characters longer than the opening,
    // so the place where they part is visible.
    QVERIFY2(paragraph.startsWith(opening), qPrintable(paragraph.left(opening.size() + 20)));
}

// Guards against slips in the long literals: stray blanks or missing ones where the pieces of
// a paragraph meet, text cut short, line breaks that would read as extra separators.
void TestHelpTexts::launcherParagraphsAreCleanText()
{
    // Matches a stop, comma, semicolon or colon followed by anything but whitespace, a digit or a
    // double quote. Digits and quotes may follow, so punctuation inside a number or before a
    // closing quote passes.
    static const QRegularExpression glued(QStringLiteral("[.,;:][^\\s\\d\"]"));
    const QStringList paragraphs = help::LauncherParagraphs();
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        const QString &p = paragraphs.at(i);
        // Failure label: the 1-based paragraph number, a colon and the paragraph's first 40
        // characters in UTF-8.
        const QByteArray where = QByteArray::number(i + 1) + ": " + p.left(40).toUtf8();
        // Non-empty, with no leading or trailing whitespace.
        QVERIFY2(!p.isEmpty() && p == p.trimmed(), where.constData());
        QVERIFY2(!p.contains(QStringLiteral("  ")), where.constData());
        QVERIFY2(!p.contains(u'\r') && !p.contains(u'\n'), where.constData());
        // Every paragraph, including the last, must end in a full stop.
        QVERIFY2(p.endsWith(u'.'), where.constData());
        // The abbreviation D.I.D. is the only place where a stop is followed by a letter.
        QString unglued = p;
        // All occurrences are removed before the search, so each D.I.D. in a paragraph is exempt
        // but any other glued stop still fails.
        unglued.remove(QStringLiteral("D.I.D."));
        QVERIFY2(!unglued.contains(glued), where.constData());
    }
}

void TestHelpTexts::launcherTextSplitsBackIntoItsParagraphs()
{
    const QStringList paragraphs = help::LauncherParagraphs();
    const QString text = help::JoinParagraphs(paragraphs);
    const QString separator = QStringLiteral("\r\n\r\n");
    // The text could only start with the separator if the first paragraph were empty.
    QVERIFY(!text.startsWith(separator));
    QVERIFY(!text.endsWith(u'\n'));
    // QString::split keeps empty parts by default, so an empty paragraph would come back as its
    // own entry and the count below stays exact.
    const QStringList back = text.split(separator);
    QCOMPARE(back.size(), 65);
    // The round trip holds only because no paragraph contains CR LF CR LF, which
    // launcherParagraphsAreCleanText guarantees.
    QCOMPARE(back, paragraphs);
}

void TestHelpTexts::launcherAccessParagraph()
{
    // Index 61 is the 62nd paragraph, the one opening on privacy. value() returns an empty string
    // when out of range, so a short list fails the checks below instead of crashing.
    const QString p = help::LauncherParagraphs().value(61);
    QVERIFY(p.contains(QStringLiteral("lanternapiombo")));
    QVERIFY(p.contains(QStringLiteral("otto caratteri")));
}

void TestHelpTexts::launcherNetworkParagraphIsOneSentence()
{
    // Index 62 is the paragraph that opens 'Il software può essere utilizzato anche in una'.
    const QString p = help::LauncherParagraphs().value(62);
    QVERIFY(!p.isEmpty());
    // The first stop must be the last character, so there is one sentence. With an empty string,
    // indexOf gives -1 and size() - 1 is also -1, so emptiness is checked first.
    QCOMPARE(p.indexOf(u'.'), p.size() - 1);
}

// The chooser, the planner and the launcher's tour tell the planner in the same words.
void TestHelpTexts::plannerHelpIsTheLaunchersPlannerTopic()
{
    QCOMPARE(help::PlannerTitle(), QStringLiteral("App Planner Noleggi"));
    const QStringList planner = help::PlannerParagraphs();
    QCOMPARE(planner.size(), 7);
    // mid(37, 7) takes indices 37 to 43, from 'L'app Planner Noleggi' through 'Il planning annuale
    // relativo', just before the Prenotazioni Mezzi topic.
    QCOMPARE(help::LauncherParagraphs().mid(37, 7), planner);
    // These two checks pin the wording itself, not only the equality with the launcher's copy.
    QVERIFY(planner.at(0).endsWith(QStringLiteral("numero di targa, posti e cilindrata.")));
    QVERIFY(planner.at(3).contains(QStringLiteral("appaiono in rosso indicano che il veicolo è "
                                                  "prenotato")));
}

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestHelpTexts)
#include "tst_helptexts.moc"
