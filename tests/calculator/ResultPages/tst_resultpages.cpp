/*
 * Qt Test suite that drives the three result pages through their public setters and checks what
 * their labels show: the text, each fragment's colour and size, and whether shrunken figures still
 * fit their panels. The helpers parse a label's rich text in a QTextDocument to read its plain
 * text, its fragment formats and its laid-out width. MarkingTranslator is installed only around
 * construction or the setters, so marked output reveals which strings pass through translation and
 * under which context. Most tests build their own page, show it and wait for exposure, so that
 * layout-dependent sizing has settled before anything is measured.
 */
#include "ResultPages/BandWidthPage.h"
#include "ResultPages/DataDisplayPage.h"
#include "ResultPages/SizeDisplayPage.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTranslator>
#include <QtTest>

#include <cmath>

namespace {

// What a rich-text label shows, as plain text with its line breaks as '\n'.
QString shownText(const QLabel* label)
{
    // Parsing the label's HTML yields what it renders rather than its markup, and any line
    // separators left in the plain text become '\n' so expected strings can be written as ordinary
    // lines.
    QTextDocument doc;
    doc.setHtml(label->text());
    return doc.toPlainText().replace(QChar::LineSeparator, QLatin1Char('\n'));
}

// The character format of the first fragment of the label's text that reads `text`.
QTextCharFormat formatOf(const QLabel* label, const QString& text)
{
    // A fresh document is built on every call, so there is no cached state between lookups.
    QTextDocument doc;
    doc.setHtml(label->text());
    // Every block and every fragment is walked in order, and the first match wins.
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // One fragment can span several visual lines joined by line separators, so it is split
            // and each piece is compared exactly. For example, "12" and "Channel Counts" only
            // match as separate pieces.
            const QStringList parts = fragment.text().split(QChar::LineSeparator);
            if (parts.contains(text))
                return fragment.charFormat();
        }
    }
    // The default format is invalid, which lets callers detect a missing fragment with isValid()
    // instead of comparing defaults.
    return QTextCharFormat();
}

// How wide the label's rich text is laid out in the label's font.
qreal textWidth(const QLabel* label)
{
    // A zero margin and the label's own font make idealWidth the width the text itself needs, so
    // it compares directly with the label's contentsRect width.
    QTextDocument doc;
    doc.setDocumentMargin(0);
    doc.setDefaultFont(label->font());
    doc.setHtml(label->text());
    return doc.idealWidth();
}

QLabel* label(const QWidget* page, const char* name)
{
    // Searches all descendants by object name. When nothing matches it returns null and logs the
    // name, so the test output shows which label was not found.
    auto* found = page->findChild<QLabel*>(QLatin1String(name));
    if (!found)
        qWarning("no label %s", name);
    return found;
}

// Answers every text of one context with a marked rendering, so a test sees which
// texts go through the translation function, and in which context.
class MarkingTranslator : public QTranslator
{
public:
    // Only the pointer is kept, so the context string must outlive the translator; every caller
    // passes a string literal.
    explicit MarkingTranslator(const char* context)
        : m_context(context)
    {
    }
    // Reports itself as non-empty so it is treated as holding translations.
    bool isEmpty() const override { return false; }
    // Only the configured context is answered; the null string returned for other contexts leaves
    // those texts to other translators or the source text.
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (qstrcmp(context, m_context) != 0)
            return QString();
        const QString source = QString::fromUtf8(sourceText);
        // Keep markup intact: rich-text templates come back unchanged apart from a marker.
        if (source.startsWith(QLatin1String("<html>")))
            return QString(source).replace(QLatin1String("%2</span>"), QLatin1String("%2!</span>"));
        // Plain captions come back prefixed, so "Day(s)" becomes "T:Day(s)".
        return QStringLiteral("T:") + source;
    }

private:
    const char* m_context;
};

} // namespace

// Each _data slot feeds the test slot of the same name through QFETCH, one run per row.
class tst_ResultPages : public QObject
{
    Q_OBJECT

private slots:
    void bandWidthPageStartsAtZero();
    void bandWidthPageShowsTotals_data();
    void bandWidthPageShowsTotals();
    void bandWidthPageLooks();
    void bandWidthPageSettersTouchOneLabel();
    void bandWidthCaptionsAreTranslated();
    void longBandWidthFitsThePage_data();
    void longBandWidthFitsThePage();

    void dataDisplayPageStartsAtZero();
    void dataDisplayPageShowsTime_data();
    void dataDisplayPageShowsTime();
    void dataDisplayPageTextsAreTranslated();
    void longFiguresShrinkToFitTheirPanels_data();
    void longFiguresShrinkToFitTheirPanels();
    void weekAndMonthShareOneSizeClearOfTheLine_data();
    void weekAndMonthShareOneSizeClearOfTheLine();

    void sizeDisplayPageStartsAtZero();
    void sizeDisplayPageShowsSize_data();
    void sizeDisplayPageShowsSize();
    void sizeDisplayTemplateIsTranslated();
    void sizeFigureStaysInsideTheRings_data();
    void sizeFigureStaysInsideTheRings();

    void styledObjectsCarryTheirNames();
};

// A fresh page shows zero figures and default captions. Only the channel and band-width labels are
// visible; the IPC, DVR and picture labels stay hidden.
void tst_ResultPages::bandWidthPageStartsAtZero()
{
    BandWidthPage page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    QCOMPARE(shownText(label(&page, "channelLabel")), QStringLiteral("0\nChannel Counts"));
    QCOMPARE(shownText(label(&page, "bandWidthLabel")), QStringLiteral("0\n----\n\nTotal Band Width(MB)"));
    QVERIFY(label(&page, "channelLabel")->isVisible());
    QVERIFY(label(&page, "bandWidthLabel")->isVisible());
    QVERIFY(!label(&page, "IPCLabel")->isVisible());
    QVERIFY(!label(&page, "DVRLabel")->isVisible());
    QVERIFY(!label(&page, "picLabel")->isVisible());
}

void tst_ResultPages::bandWidthPageShowsTotals_data()
{
    QTest::addColumn<QString>("channels");
    QTest::addColumn<QString>("ipc");
    QTest::addColumn<QString>("dvr");
    QTest::addColumn<QString>("bandWidth");
    QTest::addColumn<QString>("unit");

    // Values are passed as ready-made strings, and the page shows them exactly, whatever their
    // unit or size.
    QTest::newRow("mixed") << QStringLiteral("12") << QStringLiteral("8") << QStringLiteral("4")
                           << QStringLiteral("9.5") << QStringLiteral("Mpbs");
    QTest::newRow("cleared list") << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("0")
                                  << QStringLiteral("0.0") << QStringLiteral("Kpbs");
    // A figure above 999.9 in Gpbs is still shown verbatim, with no rounding or unit change.
    QTest::newRow("beyond 999.9 Gbps") << QStringLiteral("10240") << QStringLiteral("10240") << QStringLiteral("0")
                                       << QStringLiteral("2000.0") << QStringLiteral("Gpbs");
    QTest::newRow("empty texts shown as empty")
        << QStringLiteral("") << QStringLiteral("") << QStringLiteral("") << QStringLiteral("") << QStringLiteral("");
    // Nothing is parsed or formatted: a text that looks like a place marker stays.
    QTest::newRow("marker-like value") << QStringLiteral("%2") << QStringLiteral("%1") << QStringLiteral("x")
                                       << QStringLiteral("%2") << QStringLiteral("%1");
}

void tst_ResultPages::bandWidthPageShowsTotals()
{
    QFETCH(QString, channels);
    QFETCH(QString, ipc);
    QFETCH(QString, dvr);
    QFETCH(QString, bandWidth);
    QFETCH(QString, unit);

    // The page is shown before values are set, so the visibility checks reflect the on-screen
    // state after onSetAllCount.
    BandWidthPage page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.onSetAllCount(channels, ipc, dvr, bandWidth, unit);

    QCOMPARE(shownText(label(&page, "channelLabel")), channels + QStringLiteral("\nChannel Counts"));
    QCOMPARE(shownText(label(&page, "bandWidthLabel")),
        bandWidth + QStringLiteral("\n----\n\nTotal Band Width(") + unit + QLatin1Char(')'));
    // The IPC and DVR split is written but never shown.
    QCOMPARE(shownText(label(&page, "IPCLabel")), ipc + QStringLiteral("\nIPC Counts"));
    QCOMPARE(shownText(label(&page, "DVRLabel")), dvr + QStringLiteral("\nDVR Counts"));
    // Hidden labels keep their text, so their content and their visibility are checked separately.
    QVERIFY(!label(&page, "IPCLabel")->isVisible());
    QVERIFY(!label(&page, "DVRLabel")->isVisible());
}

void tst_ResultPages::bandWidthPageLooks()
{
    // The page is never shown here: colours, sizes and weights come from the label's HTML alone,
    // not from layout.
    BandWidthPage page;
    page.onSetAllCount(
        QStringLiteral("12"), QStringLiteral("8"), QStringLiteral("4"), QStringLiteral("9.5"), QStringLiteral("Mpbs"));

    // Each row names one fragment's text and the colour, pixel size and weight expected for it;
    // every row also expects the Arial family.
    struct Expect
    {
        const char* label;
        const char* text;
        const char* color;
        int pixelSize;
        bool bold;
    };
    const Expect expected[] = {
        { "channelLabel", "12", "#5e6fec", 30, true },
        { "channelLabel", "Channel Counts", "#959595", 14, false },
        { "IPCLabel", "8", "#00c8ec", 30, true },
        { "DVRLabel", "4", "#a2e4c4", 30, true },
        { "bandWidthLabel", "9.5", "#0098f8", 72, true },
        { "bandWidthLabel", "Total Band Width(Mpbs)", "#959595", 14, false },
    };
    for (const Expect& e : expected) {
        // Because formatOf matches whole pieces, "12" and its caption are found as distinct
        // fragments of the same label.
        const QTextCharFormat format = formatOf(label(&page, e.label), QLatin1String(e.text));
        // The fragment's text is used as the failure message, so a missing fragment names itself.
        QVERIFY2(format.isValid(), e.text);
        QCOMPARE(format.foreground().color().name(), QLatin1String(e.color));
        QCOMPARE(format.font().pixelSize(), e.pixelSize);
        // Any weight above Normal counts as bold, so the exact weight value does not matter.
        QCOMPARE(format.fontWeight() > QFont::Normal, e.bold);
        QCOMPARE(format.fontFamily(), QStringLiteral("Arial"));
    }
    // The dash separator has only a colour expectation, so it is checked apart from the table.
    const QTextCharFormat dashes = formatOf(label(&page, "bandWidthLabel"), QStringLiteral("----"));
    QCOMPARE(dashes.foreground().color().name(), QStringLiteral("#dedede"));
}

void tst_ResultPages::bandWidthPageSettersTouchOneLabel()
{
    // Each single setter rewrites only its own label, and the other label keeps its earlier text,
    // including the default "MB" caption.
    BandWidthPage page;
    page.setChannelCount(QStringLiteral("7"));
    QCOMPARE(shownText(label(&page, "channelLabel")), QStringLiteral("7\nChannel Counts"));
    QCOMPARE(shownText(label(&page, "bandWidthLabel")), QStringLiteral("0\n----\n\nTotal Band Width(MB)"));

    page.setBandWidthCount(QStringLiteral("1.1"), QStringLiteral("Gpbs"));
    QCOMPARE(shownText(label(&page, "channelLabel")), QStringLiteral("7\nChannel Counts"));
    QCOMPARE(shownText(label(&page, "bandWidthLabel")), QStringLiteral("1.1\n----\n\nTotal Band Width(Gpbs)"));
}

void tst_ResultPages::bandWidthCaptionsAreTranslated()
{
    // The translator is in place while the page is built and filled, so texts produced by the
    // constructor and by onSetAllCount are both marked. Texts set before removal stay marked
    // afterwards.
    MarkingTranslator translator("BandWidthPage");
    QCoreApplication::installTranslator(&translator);
    BandWidthPage page;
    page.onSetAllCount(
        QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("5.0"), QStringLiteral("Kpbs"));
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(shownText(label(&page, "channelLabel")), QStringLiteral("3\nT:Channel Counts"));
    QCOMPARE(shownText(label(&page, "IPCLabel")), QStringLiteral("2\nT:IPC Counts"));
    QCOMPARE(shownText(label(&page, "DVRLabel")), QStringLiteral("1\nT:DVR Counts"));
    // The unit goes into the translated caption's own place marker.
    QCOMPARE(shownText(label(&page, "bandWidthLabel")), QStringLiteral("5.0\n----\n\nT:Total Band Width(Kpbs)"));
}

void tst_ResultPages::longBandWidthFitsThePage_data()
{
    // shrinks tells whether the figure's font must fall below its full size of 72 px.
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("figure");
    QTest::addColumn<bool>("shrinks");
    // The page's own width.
    QTest::newRow("9.5 keeps its size") << 222 << QStringLiteral("9.5") << false;
    QTest::newRow("999.9 keeps its size") << 222 << QStringLiteral("999.9") << false;
    QTest::newRow("2000.0") << 222 << QStringLiteral("2000.0") << true;
    QTest::newRow("16777216.0") << 222 << QStringLiteral("16777216.0") << true;
    // Narrowing the page from 222 to 160 must also shrink a figure that might already be near the
    // edge.
    QTest::newRow("2000.0 on a narrow column") << 160 << QStringLiteral("2000.0") << true;
}

void tst_ResultPages::longBandWidthFitsThePage()
{
    QFETCH(int, width);
    QFETCH(QString, figure);
    QFETCH(bool, shrinks);

    BandWidthPage page;
    // The page is resized before it is shown, so the first layout already uses the test width.
    page.resize(width, 768);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.onSetAllCount(
        QStringLiteral("10240"), QStringLiteral("10240"), QStringLiteral("0"), figure, QStringLiteral("Gpbs"));

    const QLabel* value = label(&page, "bandWidthLabel");
    // Whole, with its caption, inside the page as it was.
    QCOMPARE(shownText(value), figure + QStringLiteral("\n----\n\nTotal Band Width(Gpbs)"));
    // The page keeps its width, so fitting is done by shrinking the text, not by growing the page.
    QCOMPARE(page.width(), width);
    // The whole label, not just its text, must lie within the page's rectangle.
    QVERIFY2(page.rect().contains(value->geometry()), qPrintable(figure));
    // The figure is the label's first line.
    QTextDocument doc;
    doc.setDocumentMargin(0);
    doc.setDefaultFont(value->font());
    doc.setHtml(value->text());
    // Layout happens lazily, and asking for the size forces it so lineAt(0) is valid.
    doc.size(); // lays the text out
    const QTextLine figureLine = doc.begin().layout()->lineAt(0);
    QVERIFY(figureLine.isValid());
    // The figure is alone on the first line, so this width excludes the caption below it.
    const qreal figureWidth = figureLine.naturalTextWidth();
    QVERIFY2(figureWidth <= value->contentsRect().width(),
        qPrintable(QStringLiteral("%1 wide in %2").arg(figureWidth).arg(value->contentsRect().width())));
    const QTextCharFormat format = formatOf(value, figure);
    // The threshold of 72 is the full figure size asserted in bandWidthPageLooks: "999.9" must
    // stay at 72, while "2000.0" must fall below it.
    QCOMPARE(format.font().pixelSize() < 72, shrinks);
    QCOMPARE(format.foreground().color().name(), QStringLiteral("#0098f8"));
    // The caption keeps its size.
    QCOMPARE(formatOf(value, QStringLiteral("Total Band Width(Gpbs)")).font().pixelSize(), 14);
}

void tst_ResultPages::dataDisplayPageStartsAtZero()
{
    DataDisplayPage page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    // The value labels carry their unit character as part of their own rich text.
    QCOMPARE(shownText(label(&page, "m_labelByDay")), QString::fromUtf8("0天"));
    QCOMPARE(shownText(label(&page, "m_labelByWeek")), QString::fromUtf8("0周"));
    QCOMPARE(shownText(label(&page, "m_labelByMonth")), QString::fromUtf8("0月"));
    QCOMPARE(label(&page, "m_labelDiskplayTimeNeed")->text(), QStringLiteral("Video can be saved:"));
    QCOMPARE(label(&page, "m_labelDiskplayDayMethod")->text(), QStringLiteral("By Day"));
    QCOMPARE(label(&page, "m_labelDiskplayWeekTipMethod")->text(), QStringLiteral("By Week"));
    QCOMPARE(label(&page, "m_labelDiskplayMonthMethod")->text(), QStringLiteral("By Month"));
    QCOMPARE(label(&page, "m_labelDiskplayDayTip")->text(), QStringLiteral("Day(s)"));
    QCOMPARE(label(&page, "m_labelDiskplayWeekTip")->text(), QStringLiteral("Week(s)"));
    QCOMPARE(label(&page, "m_labelDiskplayMonthTip")->text(), QStringLiteral("Month(s)"));
    // The full sizes used elsewhere are set here: 60 pt for the day figure, 36 pt for week and
    // month, and 14 pt for the unit character.
    QCOMPARE(formatOf(label(&page, "m_labelByDay"), QStringLiteral("0")).fontPointSize(), 60.0);
    QCOMPARE(formatOf(label(&page, "m_labelByWeek"), QStringLiteral("0")).fontPointSize(), 36.0);
    QCOMPARE(formatOf(label(&page, "m_labelByDay"), QString::fromUtf8("天")).fontPointSize(), 14.0);
}

void tst_ResultPages::dataDisplayPageShowsTime_data()
{
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("week");
    QTest::addColumn<QString>("month");

    QTest::newRow("worked example") << QStringLiteral("88") << QStringLiteral("12") << QStringLiteral("2");
    QTest::newRow("zero") << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("0");
    QTest::newRow("three digits") << QStringLiteral("704") << QStringLiteral("100") << QStringLiteral("23");
    QTest::newRow("empty") << QStringLiteral("") << QStringLiteral("") << QStringLiteral("");
}

void tst_ResultPages::dataDisplayPageShowsTime()
{
    QFETCH(QString, day);
    QFETCH(QString, week);
    QFETCH(QString, month);

    // The page is shown first, so any fitting logic runs with real geometry before the formats are
    // read.
    DataDisplayPage page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.displayTime(day, week, month);

    // The numbers arrive without units; the unit labels stay as they are.
    QCOMPARE(shownText(label(&page, "m_labelByDay")), day);
    QCOMPARE(shownText(label(&page, "m_labelByWeek")), week);
    QCOMPARE(shownText(label(&page, "m_labelByMonth")), month);
    QCOMPARE(label(&page, "m_labelDiskplayDayTip")->text(), QStringLiteral("Day(s)"));
    // An empty figure has no fragment to look up, so the format checks stop here.
    if (day.isEmpty())
        return;
    const QTextCharFormat dayFormat = formatOf(label(&page, "m_labelByDay"), day);
    QCOMPARE(dayFormat.fontPointSize(), 60.0);
    QCOMPARE(dayFormat.foreground().color().name(), QStringLiteral("#467dd3"));
    for (const char* name : { "m_labelByWeek", "m_labelByMonth" }) {
        const QLabel* valueLabel = label(&page, name);
        // The label's own shown text finds its fragment, because week and month may differ from
        // each other.
        const QTextCharFormat format = formatOf(valueLabel, shownText(valueLabel));
        QCOMPARE(format.fontPointSize(), 36.0);
        QCOMPARE(format.foreground().color().name(), QStringLiteral("#467dd3"));
    }
}

void tst_ResultPages::dataDisplayPageTextsAreTranslated()
{
    MarkingTranslator translator("DataDisplayPage");
    QCoreApplication::installTranslator(&translator);
    // The translator is removed right after construction, so only texts set in the constructor can
    // carry the marker.
    DataDisplayPage page;
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(label(&page, "m_labelDiskplayTimeNeed")->text(), QStringLiteral("T:Video can be saved:"));
    QCOMPARE(label(&page, "m_labelDiskplayDayTip")->text(), QStringLiteral("T:Day(s)"));
    QCOMPARE(label(&page, "m_labelDiskplayMonthMethod")->text(), QStringLiteral("T:By Month"));
}

void tst_ResultPages::longFiguresShrinkToFitTheirPanels_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("figure");
    // Whether a figure is too wide at its full size depends on the fonts, so
    // the test measures it; the longer figures are too wide in any font.
    QTest::newRow("a short figure") << 320 << QStringLiteral("704");
    QTest::newRow("991662 days") << 320 << QStringLiteral("991662");
    QTest::newRow("eight digits") << 320 << QStringLiteral("99166299");
    QTest::newRow("ten digits on a narrow column") << 240 << QStringLiteral("4507559317");
}

void tst_ResultPages::longFiguresShrinkToFitTheirPanels()
{
    QFETCH(int, width);
    QFETCH(QString, figure);

    // The check holds when the label's whole rich text, at its current sizes, needs no more width
    // than the label's contents.
    const auto fits = [](const QLabel* value) {
        QTextDocument doc;
        doc.setDocumentMargin(0);
        doc.setDefaultFont(value->font());
        doc.setHtml(value->text());
        return doc.idealWidth() <= value->contentsRect().width();
    };

    DataDisplayPage time;
    time.resize(width, 360);
    time.show();
    QVERIFY(QTest::qWaitForWindowExposed(&time));
    // The same figure goes to day, week and month, so each panel's fitting is tested with
    // identical input.
    time.displayTime(figure, figure, figure);
    for (const char* name : { "m_labelByDay", "m_labelByWeek", "m_labelByMonth" }) {
        const QLabel* value = label(&time, name);
        // Whole, and inside its panel.
        QCOMPARE(shownText(value), figure);
        QVERIFY2(fits(value), name);
        // The label must also sit within its parent panel, not just fit its text inside itself.
        QVERIFY2(value->parentWidget()->rect().contains(value->geometry()), name);
    }
    // The day's figure keeps its full size exactly while it fits at that size.
    const QLabel* day = label(&time, "m_labelByDay");
    // The figure is rendered alone at the full 60 pt in the label's font to decide independently
    // whether it ought to shrink.
    QTextDocument full;
    full.setDocumentMargin(0);
    full.setDefaultFont(day->font());
    full.setHtml(QStringLiteral("<span style=\" font-size:60pt;\">%1</span>").arg(figure));
    const bool tooWide = full.idealWidth() > day->contentsRect().width();
    const double daySize = formatOf(day, figure).fontPointSize();
    // When the figure is too wide it must drop below 60 pt; otherwise it must stay at exactly 60
    // pt, so shrinking is never applied early.
    QVERIFY2(tooWide ? daySize < 60.0 : daySize == 60.0, qPrintable(QString::number(daySize)));
    // Figures of eight or more digits must count as too wide in any font, so the shrinking branch
    // is exercised on every platform.
    if (figure.size() >= 8)
        QVERIFY(tooWide);

    SizeDisplayPage size;
    size.resize(width, 360);
    size.show();
    QVERIFY(QTest::qWaitForWindowExposed(&size));
    size.displaySize(figure, QStringLiteral("TB"));
    const QLabel* value = label(&size, "m_labelDisplaySize");
    // The unit stays with the figure.
    QCOMPARE(shownText(value), figure + QStringLiteral("TB"));
    QVERIFY(fits(value));
    // Narrowing the page fits the figure again.
    size.resize(width - 40, 360);
    // Retries until the resize has been processed and the label refitted, since that happens
    // through events.
    QTRY_VERIFY(fits(value));
    QCOMPARE(shownText(value), figure + QStringLiteral("TB"));
}

void tst_ResultPages::weekAndMonthShareOneSizeClearOfTheLine_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("week");
    QTest::addColumn<QString>("month");
    QTest::newRow("short figures") << 320 << QStringLiteral("12") << QStringLiteral("2");
    // 50,000 TB at 1 kbps for 1 hour a day.
    QTest::newRow("very long figures") << 320 << QStringLiteral("17043478260") << QStringLiteral("3976811594");
    QTest::newRow("week longer than month") << 320 << QStringLiteral("1704347") << QStringLiteral("39768");
    QTest::newRow("on a narrow column") << 240 << QStringLiteral("17043478260") << QStringLiteral("3976811594");
}

void tst_ResultPages::weekAndMonthShareOneSizeClearOfTheLine()
{
    QFETCH(int, width);
    QFETCH(QString, week);
    QFETCH(QString, month);

    DataDisplayPage page;
    page.resize(width, 387);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The day figure is fixed and long, so only week and month vary between rows.
    page.displayTime(QStringLiteral("119304647"), week, month);

    const QLabel* weekLabel = label(&page, "m_labelByWeek");
    const QLabel* monthLabel = label(&page, "m_labelByMonth");
    QCOMPARE(shownText(weekLabel), week);
    QCOMPARE(shownText(monthLabel), month);
    // Week and month must end at one shared point size, even when only one of them is long.
    QCOMPARE(formatOf(weekLabel, week).fontPointSize(), formatOf(monthLabel, month).fontPointSize());

    // Centred in their labels, the figures end at least a few pixels before
    // the line between them.
    const auto* line = page.findChild<QFrame*>(QStringLiteral("diskplayLine3"));
    QVERIFY(line);
    // The line's rectangle is mapped into page coordinates so it compares with the label
    // positions.
    const QRect lineRect(line->mapTo(&page, QPoint(0, 0)), line->size());
    // This assumes the text is centred: its right edge is the label's centre plus half its width.
    // For example, a centre at x=100 with text 60 wide ends at 130, which passes against a line at
    // 136 (a gap of 6 ≥ 4).
    const qreal weekRight = weekLabel->mapTo(&page, weekLabel->rect().center()).x() + textWidth(weekLabel) / 2;
    const qreal monthLeft = monthLabel->mapTo(&page, monthLabel->rect().center()).x() - textWidth(monthLabel) / 2;
    QVERIFY2(lineRect.left() - weekRight >= 4,
        qPrintable(QStringLiteral("week ends at %1, the line at %2").arg(weekRight).arg(lineRect.left())));
    QVERIFY2(monthLeft - lineRect.right() >= 4,
        qPrintable(QStringLiteral("month starts at %1, the line at %2").arg(monthLeft).arg(lineRect.right())));
}

void tst_ResultPages::sizeDisplayPageStartsAtZero()
{
    // Shown or not, a new size page holds "0MB" with a 48 pt figure and a 20 pt unit.
    SizeDisplayPage page;
    QCOMPARE(shownText(label(&page, "m_labelDisplaySize")), QStringLiteral("0MB"));
    QCOMPARE(formatOf(label(&page, "m_labelDisplaySize"), QStringLiteral("0")).fontPointSize(), 48.0);
    QCOMPARE(formatOf(label(&page, "m_labelDisplaySize"), QStringLiteral("MB")).fontPointSize(), 20.0);
    QCOMPARE(label(&page, "m_labelDisplaySizeTitle")->text(), QStringLiteral("Calculate the required disk capacity :"));
}

void tst_ResultPages::sizeDisplayPageShowsSize_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("unit");
    // The existing comment explains this column.
    QTest::addColumn<bool>("ownSize"); // in its own type sizes; else smaller, inside the rings

    QTest::newRow("gigabytes") << QStringLiteral("46") << QStringLiteral("GB") << true;
    QTest::newRow("terabytes") << QStringLiteral("2") << QStringLiteral("TB") << true;
    // Wider in the test's font than the panel's inner ring.
    QTest::newRow("limit") << QStringLiteral("50000") << QStringLiteral("TB") << false;
    QTest::newRow("zero") << QStringLiteral("0") << QStringLiteral("GB") << true;
    // One replacement pass: a value shaped like the unit's marker stays as it is.
    QTest::newRow("marker-like value") << QStringLiteral("%2") << QStringLiteral("GB") << true;
}

void tst_ResultPages::sizeDisplayPageShowsSize()
{
    QFETCH(QString, size);
    QFETCH(QString, unit);
    QFETCH(bool, ownSize);

    SizeDisplayPage page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.displaySize(size, unit);

    const QLabel* value = label(&page, "m_labelDisplaySize");
    // The figure and its unit form one label, joined with no separator.
    QCOMPARE(shownText(value), size + unit);
    const qreal sizePoints = formatOf(value, size).fontPointSize();
    const qreal unitPoints = formatOf(value, unit).fontPointSize();
    if (ownSize) {
        QCOMPARE(sizePoints, 48.0);
        QCOMPARE(unitPoints, 20.0);
    } else {
        // When shrunk, the unit follows in proportion 20/48. A 36 pt figure, for example, expects
        // a unit of about 15 pt, give or take one point for rounding.
        QVERIFY(sizePoints < 48.0);
        // In proportion, give or take the rounding to whole points.
        QVERIFY(qAbs(unitPoints - sizePoints * 20 / 48) < 1.0);
    }
    // The unit's colour is checked in both branches, so shrinking must not drop its styling.
    QCOMPARE(formatOf(value, unit).foreground().color().name(), QStringLiteral("#467dd3"));
}

void tst_ResultPages::sizeDisplayTemplateIsTranslated()
{
    MarkingTranslator translator("SizeDisplayPage");
    QCoreApplication::installTranslator(&translator);
    SizeDisplayPage page;
    page.displaySize(QStringLiteral("46"), QStringLiteral("GB"));
    QCoreApplication::removeTranslator(&translator);

    // The plain text shows no "T:" prefix, so the value template was treated as rich text. The "!"
    // after the unit shows it was translated before the size and unit were inserted.
    QCOMPARE(shownText(label(&page, "m_labelDisplaySize")), QStringLiteral("46GB!"));
    QCOMPARE(
        label(&page, "m_labelDisplaySizeTitle")->text(), QStringLiteral("T:Calculate the required disk capacity :"));
}

void tst_ResultPages::sizeFigureStaysInsideTheRings_data()
{
    QTest::addColumn<int>("width"); // of the page
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("unit");
    // Two units by three widths by four sizes give 24 rows, each named from its size, unit and
    // width.
    for (const char* unit : { "TB", "\xD0\xA2\xD0\x91" }) { // English and Russian
        for (const int width : { 322, 280, 240 }) {
            for (const char* size : { "46", "50000", "2438440", "123456789012345" }) {
                QTest::newRow(
                    qPrintable(QStringLiteral("%1 %2 on %3")
                                   .arg(QLatin1String(size), QString::fromUtf8(unit), QString::number(width))))
                    << width << QString::fromLatin1(size) << QString::fromUtf8(unit);
            }
        }
    }
}

// The capacity sits inside the inner ring of its panel's picture, whatever its
// number of digits: no ink of it lies beyond the free disc the ring leaves
// (radius 109 on the panel's side of 320).
void tst_ResultPages::sizeFigureStaysInsideTheRings()
{
    QFETCH(int, width);
    QFETCH(QString, size);
    QFETCH(QString, unit);
    SizeDisplayPage page;
    page.resize(width, 360);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.displaySize(size, unit);
    const QLabel* value = label(&page, "m_labelDisplaySize");
    QCOMPARE(shownText(value), size + unit);

    // The panel holds the ring picture, and all measurements below are taken in its coordinates.
    QWidget* panel = page.findChild<QWidget*>(QStringLiteral("m_WidgetSizeBack"));
    // The figure's label sits on the rings' middle, however far the panel narrowed.
    const QPointF offCentre = QRectF(value->geometry()).center() - QRectF(panel->rect()).center();
    QVERIFY2(qAbs(offCentre.x()) <= 1 && qAbs(offCentre.y()) <= 1,
        qPrintable(QStringLiteral("label %1, %2 px off the middle").arg(offCentre.x()).arg(offCentre.y())));
    // A rendered image of the panel is scanned pixel by pixel for anything that differs from the
    // background.
    const QImage shot = panel->grab().toImage();
    const QPointF centre(shot.width() / 2.0, shot.height() / 2.0);
    // The free radius scales with the panel's width: 109 px at 320, or 81.75 px at 240.
    const double free = 109.0 * panel->width() / 320.0;
    // The background colour is sampled near the top-left corner of the panel.
    const QRgb ground = shot.pixel(2, 2);
    double farthest = 0;
    int ink = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb pixel = shot.pixel(x, y);
            // A pixel whose summed channel difference from the background is under 60 counts as
            // background.
            if (qAbs(qRed(pixel) - qRed(ground)) + qAbs(qGreen(pixel) - qGreen(ground))
                    + qAbs(qBlue(pixel) - qBlue(ground))
                < 60)
                continue;
            ++ink;
            // The farthest corner of the pixel.
            farthest = qMax(farthest, std::hypot(qAbs(x + 0.5 - centre.x()) + 0.5, qAbs(y + 0.5 - centre.y()) + 0.5));
        }
    }
    // At least one ink pixel is required, so a blank rendering cannot pass the radius test.
    QVERIFY(ink > 0);
    QVERIFY2(farthest <= free,
        qPrintable(QStringLiteral("ink %1 px from the middle, the ring at %2").arg(farthest).arg(free)));
    // A short figure keeps its size.
    if (size.size() <= 2)
        QCOMPARE(formatOf(value, size).fontPointSize(), 48.0);
}

void tst_ResultPages::styledObjectsCarryTheirNames()
{
    // The application style sheet selects these by object name.
    DataDisplayPage time;
    SizeDisplayPage size;
    BandWidthPage bandWidth;
    // Each page's own object name must equal its class name.
    QCOMPARE(time.objectName(), QStringLiteral("DataDisplayPage"));
    QCOMPARE(size.objectName(), QStringLiteral("SizeDisplayPage"));
    QCOMPARE(bandWidth.objectName(), QStringLiteral("BandWidthPage"));
    // The day, week and month panels and the separator lines must exist under their exact names,
    // or the style sheet rules keyed on them would match nothing.
    for (const char* name : { "m_widgetDiskplayByDay", "m_widgetDiskplayByWeek", "m_widgetDiskplayByMonth" })
        QVERIFY2(time.findChild<QWidget*>(QLatin1String(name)), name);
    for (const char* name : { "diskplayLine1", "diskplayLine2", "diskplayLine3" })
        QVERIFY2(time.findChild<QFrame*>(QLatin1String(name)), name);
    QVERIFY(size.findChild<QWidget*>(QStringLiteral("m_WidgetSizeBack")));
}

QTEST_MAIN(tst_ResultPages)
#include "tst_resultpages.moc"
