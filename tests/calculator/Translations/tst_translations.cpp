/*
 * Checks the translation files in two ways. The .ts sources are parsed as XML, and each live
 * message's translations are compared with its source text. The compiled .qm files are installed,
 * and real pages and device cards must then show the translated wording. readMessages and the
 * small text helpers feed the source checks. The page checks build DataCalculatorPage,
 * DeviceItemWidget and DeviceAddPage after a QTranslator is installed, then read their buttons and
 * labels by object name.
 */
#include "CalculatorPage/DataCalculatorPage.h"
#include "DeviceCard/DeviceItemWidget.h"
#include "DeviceList/DeviceAddPage.h"
#include "Engine/ReferenceFiles.h"
#include "TestSupport/StovixRecords.h"

#include <QFile>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// One message of a source file, as far as these checks need it.
struct Message
{
    QString context;
    QString source;
    QStringList translations; // one, or one per plural form
    // Set when the translation's type attribute is "unfinished"; such texts are faults only in
    // files checked as complete.
    bool unfinished = false;
    bool gone = false; // vanished or obsolete: no longer in the code
    // Line of the <message> tag, used to point a fault report at the source file.
    qint64 line = 0;
};

// Parses a .ts file as an XML stream and returns one Message per <translation> element, carrying
// the latest context <name> and the enclosing message's source; a message with no translation
// element is not returned. On an unopenable file or malformed XML it writes a reason to *error and
// returns what it read so far. On success *error is left untouched, so callers must start it
// empty.
QVector<Message> readMessages(const QString& path, QString* error)
{
    QVector<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return messages;
    }
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QStringRef name = xml.name();
        if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            // A fresh Message keeps the flags and plural forms of the previous message out of this
            // one.
            message = Message();
            message.context = context;
            message.line = xml.lineNumber();
        } else if (name == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            const QStringRef type = xml.attributes().value(QLatin1String("type"));
            message.unfinished = type == QLatin1String("unfinished");
            message.gone = type == QLatin1String("vanished") || type == QLatin1String("obsolete");
            QStringList forms;
            QString plain;
            // Reads up to the matching </translation>: character data collects the singular text,
            // and each <numerusform> becomes one plural form. readElementText leaves the reader on
            // </numerusform>, so the loop condition never mistakes it for the translation's end.
            while (!(xml.isEndElement() && xml.name() == QLatin1String("translation")) && !xml.atEnd()) {
                xml.readNext();
                if (xml.isCharacters())
                    plain += xml.text();
                else if (xml.isStartElement() && xml.name() == QLatin1String("numerusform"))
                    forms << xml.readElementText();
            }
            // Whitespace between <numerusform> elements also lands in plain, which is why plain is
            // used only when no form was found: "<translation>Hi</translation>" gives {"Hi"}, and
            // two forms give a two-item list.
            message.translations = forms.isEmpty() ? QStringList { plain } : forms;
            messages.append(message);
        }
    }
    // A parse error keeps the messages read before it but reports the reader's message and line.
    if (xml.hasError())
        *error = QStringLiteral("%1 at line %2").arg(xml.errorString()).arg(xml.lineNumber());
    return messages;
}

// Returns the arg() placeholders in a text (%n, %1 to %99, %L1 and the like), sorted and
// deduplicated so that order and repetition don't count: "%2 of %1, %1" and "%1 … %2" both give
// {"%1", "%2"}.
QStringList placeholders(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("%(n|L?\\d{1,2})"));
    QStringList found;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    found.sort();
    found.removeDuplicates();
    return found;
}

// Returns every markup tag with its attributes, in the order it appears and unsorted, so a
// translation must repeat the source's tags exactly and in the same order.
QStringList tags(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("<[^>]*>"));
    QStringList found;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    return found;
}

// Returns the run of whitespace at the start of text, or empty when there is none; " 1 item" gives
// " ".
QString leading(const QString& text)
{
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return text.left(i);
}

// Mirrors leading at the end; for an all-blank text, both return the whole text.
QString trailing(const QString& text)
{
    int i = text.size();
    while (i > 0 && text.at(i - 1).isSpace())
        --i;
    return text.mid(i);
}

QString sourcePath(const char* name)
{
    return QStringLiteral(STOVIX_TS_DIR "/") + QLatin1String(name);
}

} // namespace

class tst_Translations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void translationsKeepTheSourceForm_data();
    void translationsKeepTheSourceForm();
    void englishFileHoldsEveryText();
    void pagesShowTheLoadedLanguage_data();
    void pagesShowTheLoadedLanguage();
    void rateUnitIsSpelledAlike_data();
    void rateUnitIsSpelledAlike();
};

void tst_Translations::initTestCase()
{
    // Silences debug output from categories under stovix so the log keeps test results and
    // warnings.
    QLoggingCategory::setFilterRules(QStringLiteral("stovix.*.debug=false"));
    // Set once, before any slot builds a page.
    KIV_SVX::SetDataFolder(QStringLiteral(STOVIX_DATA_DIR));
}

void tst_Translations::translationsKeepTheSourceForm_data()
{
    QTest::addColumn<QString>("file");
    // Chinese and Russian translate every text; English words only the texts
    // that the code writes as identifiers and leaves the others unfinished.
    QTest::addColumn<bool>("complete");
    // English is not held to completeness: its unfinished entries are still form-checked when they
    // carry words.
    QTest::newRow("English") << sourcePath("stovix_en.ts") << false;
    QTest::newRow("Chinese") << sourcePath("stovix_zh.ts") << true;
    QTest::newRow("Russian") << sourcePath("stovix_ru.ts") << true;
    QTest::newRow("older toolkit, Chinese") << sourcePath("Tessel_zh.ts") << true;
}

// For each live message, a complete file faults any unfinished or empty entry. Otherwise every
// non-empty entry is checked per plural form for empty forms, matching placeholders, identical
// markup and identical edge whitespace. Faults are collected rather than stopping at the first, so
// one run lists them all.
void tst_Translations::translationsKeepTheSourceForm()
{
    QFETCH(QString, file);
    QFETCH(bool, complete);

    QString error;
    const QVector<Message> messages = readMessages(file, &error);
    // A read error fails at once, so a broken file is not reported as having zero faults.
    QVERIFY2(error.isEmpty(), qPrintable(error));

    QStringList faults;
    for (const Message& message : messages) {
        if (message.gone)
            continue;
        const QString where
            = QStringLiteral("line %1 %2 \"%3\": ").arg(message.line).arg(message.context, message.source.left(60));
        // Joining the forms makes a message empty only when every plural form is; a single empty
        // form among filled ones is caught in the loop below.
        const bool empty = message.translations.join(QString()).isEmpty();
        if (complete && (message.unfinished || empty)) {
            faults << where + QStringLiteral("not translated");
            continue;
        }
        // In an incomplete file, an untranslated entry is allowed and has nothing to compare.
        if (empty)
            continue;
        for (const QString& translation : message.translations) {
            if (translation.isEmpty())
                faults << where + QStringLiteral("a plural form is empty");
            if (placeholders(translation) != placeholders(message.source))
                faults << where + QStringLiteral("placeholders differ: \"%1\"").arg(translation);
            if (tags(translation) != tags(message.source))
                faults << where + QStringLiteral("markup differs: \"%1\"").arg(translation);
            if (leading(translation) != leading(message.source) || trailing(translation) != trailing(message.source))
                faults << where + QStringLiteral("edge spaces differ: \"%1\"").arg(translation);
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void tst_Translations::englishFileHoldsEveryText()
{
    // The program loads the English file for English: a text missing there
    // cannot get its wording, so it holds what the other program files hold.
    QString error;
    // Builds the set of context-plus-source keys of a file's live messages. The newline keeps
    // "a"+"bc" and "ab"+"c" apart, and duplicates within a file collapse.
    const auto keys = [&error](const char* name) {
        QSet<QString> set;
        for (const Message& message : readMessages(sourcePath(name), &error)) {
            if (!message.gone)
                set.insert(message.context + QLatin1Char('\n') + message.source);
        }
        return set;
    };
    const QSet<QString> english = keys("stovix_en.ts");
    const QSet<QString> chinese = keys("stovix_zh.ts");
    const QSet<QString> russian = keys("stovix_ru.ts");
    // error is shared by all three reads and keeps only the last failure, which is enough to fail
    // here.
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Without this check, three unreadable or empty files would compare equal.
    QVERIFY(!english.isEmpty());
    QCOMPARE(english, chinese);
    QCOMPARE(english, russian);
}

// Each row names a compiled .qm file, or none, and gives the texts that the three tab buttons and
// a card's rate and count labels must show under it.
void tst_Translations::pagesShowTheLoadedLanguage_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("tabs");
    QTest::addColumn<QString>("cardRate");
    QTest::addColumn<QString>("cardCount");

    // With no translator the pages show the code's own texts, so this row pins the source strings
    // the files translate.
    QTest::newRow("none: the code's texts")
        << QString() << QStringList { "CalTime", "CalDisk", "CalBandWith" } << "Fixted Rate : 512 kbps"
        << "Counts : 4";
    QTest::newRow("English") << "stovix_en.qm" << QStringList { "Recording Time", "Disk Capacity", "Bandwidth" }
                             << "Fixed Rate: 512 kbps"
                             << "Channels: 4";
    QTest::newRow("Chinese") << "stovix_zh.qm"
                             << QStringList { QStringLiteral("录像时间"), QStringLiteral("磁盘容量"),
                                    QStringLiteral("带宽") }
                             << QStringLiteral("定码率：512 kbps") << QStringLiteral("数量：4");
    QTest::newRow("Russian") << "stovix_ru.qm"
                             << QStringList { QStringLiteral("Время записи"), QStringLiteral("Объём диска"),
                                    QStringLiteral("Полоса") }
                             << QStringLiteral("Постоянный битрейт: 512 кбит/с") << QStringLiteral("Каналов: 4");
}

void tst_Translations::pagesShowTheLoadedLanguage()
{
    QFETCH(QString, file);
    QFETCH(QStringList, tabs);
    QFETCH(QString, cardRate);
    QFETCH(QString, cardCount);

    QTranslator translator;
    // An empty file name runs the row with no translator installed.
    if (!file.isEmpty()) {
        // load() looks the name up in STOVIX_TRANSLATION_DIR; a failed load fails the row and
        // names the file.
        QVERIFY2(translator.load(file, QStringLiteral(STOVIX_TRANSLATION_DIR)), qPrintable(file));
        QVERIFY(QCoreApplication::installTranslator(&translator));
    }

    // The page is built after the translator is installed, so its texts come out translated.
    DataCalculatorPage page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QStringList shown;
    // Tabs are found by object name, so renaming a button's objectName breaks this lookup.
    for (const char* name : { "calTimeBtn", "calDiskBtn", "calBandWithBtn" }) {
        const auto* button = page.findChild<QPushButton*>(QLatin1String(name));
        QVERIFY2(button, name);
        shown << button->text();
        // The tab's tool tip repeats what it shows.
        QCOMPARE(button->toolTip(), button->text());
    }
    QCOMPARE(shown, tabs);

    NM_Stovix::DeviceItemWidget card(nullptr, QStringLiteral("IPC"), QStringLiteral("Hall(1)"), QString());
    // The count 4 and rate 512 passed here are the numbers the row's card texts expect.
    card.setData(4, QStringLiteral("1080P"), QStringLiteral("25"), 512, 1, 1, QStringLiteral("H.264"), QString());
    const auto* rate = card.findChild<QLabel*>(QStringLiteral("m_labelDeviceBitRate"));
    const auto* count = card.findChild<QLabel*>(QStringLiteral("m_labelDeviceCounts"));
    QVERIFY(rate && count);
    QCOMPARE(rate->text(), cardRate);
    QCOMPARE(count->text(), cardCount);

    // Removing the translator keeps its texts out of the next row.
    QCoreApplication::removeTranslator(&translator);
}

void tst_Translations::rateUnitIsSpelledAlike_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("unit");
    QTest::newRow("English") << "stovix_en.qm"
                             << "kbps";
    QTest::newRow("Chinese") << "stovix_zh.qm"
                             << "kbps";
    QTest::newRow("Russian") << "stovix_ru.qm" << QStringLiteral("кбит/с");
}

void tst_Translations::rateUnitIsSpelledAlike()
{
    QFETCH(QString, file);
    QFETCH(QString, unit);
    QTranslator translator;
    QVERIFY2(translator.load(file, QStringLiteral(STOVIX_TRANSLATION_DIR)), qPrintable(file));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // The scope guard removes the translator on every exit, including a failed QVERIFY that
    // returns early.
    const auto uninstall = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });

    // The bandwidth of a list of one card below 1024 kbps, as the calculator shows it.
    DataCalculatorPage calculator;
    DeviceAddPage list;
    // Connected before the device is added, so any change the addition emits reaches the
    // calculator.
    connect(&list, &DeviceAddPage::signalDeviceChangedToBandwith, &calculator,
        &DataCalculatorPage::onDeviceChangedToBandWidth);
    list.addDeviceTypeItem(TestSupport::deviceGroup(QStringLiteral("Hall(1)"), 1, 512));
    calculator.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calculator));
    const auto* bandWidth = calculator.findChild<QLabel*>(QStringLiteral("bandWidthLabel"));
    QVERIFY(bandWidth);
    // The label holds markup; rendering it through QTextDocument yields the plain text the unit is
    // searched in.
    QTextDocument shown;
    shown.setHtml(bandWidth->text());
    QVERIFY2(shown.toPlainText().contains(unit), qPrintable(shown.toPlainText()));

    // The card writes the rate in the same unit.
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    const NM_Stovix::DeviceItemWidget* card = nullptr;
    // QTRY_VERIFY re-runs the lambda until it returns true or times out, since cards may show only
    // after the list lays out; the last visible card found is kept.
    QTRY_VERIFY([&] {
        for (const auto* each : list.findChildren<NM_Stovix::DeviceItemWidget*>()) {
            if (each->isVisible())
                card = each;
        }
        return card != nullptr;
    }());
    const auto* rate = card->findChild<QLabel*>(QStringLiteral("m_labelDeviceBitRate"));
    QVERIFY(rate);
    // endsWith ties the unit to the value with one space between them, as in "Постоянный битрейт:
    // 512 кбит/с".
    QVERIFY2(rate->text().endsWith(QLatin1String("512 ") + unit), qPrintable(rate->text()));
}

QTEST_MAIN(tst_Translations)
#include "tst_translations.moc"
