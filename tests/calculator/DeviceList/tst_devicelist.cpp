#include "CalculatorPage/DataCalculatorPage.h"
#include "DeviceCard/DeviceCardRows.h"
#include "DeviceCard/DeviceItemWidget.h"
#include "DeviceCard/DigitBlindWidths.h"

#include "DeviceList/CardShapes.h"
#include "DeviceList/DeviceAddPage.h"
#include "DeviceList/DeviceCardList.h"
#include "DeviceList/DeviceReport.h"
#include "DeviceList/ReportPaging.h"
#include "Engine/ReferenceFiles.h"
#include "Services/DesktopServices.h"
#include "Services/ToolsApplication.h"
#include "TestSupport/FileFaults.h"
#include "TestSupport/Inks.h"
#include "TestSupport/ProcessTimeout.h"
#include "TestSupport/StovixLanguage.h"
#include "TestSupport/StovixRecords.h"
#include "TestSupport/SystemCallFaults.h"
#include "TestSupport/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QWheelEvent>
#include <QtTest>

#include <cmath>
#include <memory>

Q_DECLARE_METATYPE(NM_Stovix::ReportPaging::Section)
Q_DECLARE_METATYPE(NM_Stovix::ReportPaging::Slice)

using NM_Stovix::DeviceCardRows;
using NM_Stovix::DeviceItemWidget;
using NM_Stovix::StructDeviceItem;
using TestSupport::deviceGroup;

namespace {

// Reference tables with round figures: 1080P is 4096 kbps at 30 fps and 3072 at 25.
const QByteArray kHeader = "Resolution,30,25,20,15,10,5,1\n";
const QByteArray kIpcTable
    = kHeader + "1080P,4096,3072,2560,2048,1536,1024,512\n720P,2048,1536,1280,1024,768,512,256\n";
const QByteArray kDvrTable = kHeader + "1080P,3000,2500,2000,1500,1000,500,100\n";

StructDeviceItem sceneGroup(const QString& name)
{
    StructDeviceItem item = deviceGroup(name, 2, 2048, 3, QStringLiteral("IPC"), QString());
    item.sceneName = QStringLiteral("Office");
    return item;
}

// Everything the page announces, in order, as one line per signal.
class Recorder : public QObject
{
public:
    explicit Recorder(DeviceAddPage* page)
    {
        connect(page, &DeviceAddPage::SignalDeviceChanged, this,
            [this](double total) { events << QStringLiteral("storage %1").arg(total, 0, 'f', 1); });
        connect(page, &DeviceAddPage::signalDeviceChangedToBandwith, this,
            [this](QString& channels, QString& ipc, QString& dvr, QString& bandwidth, QString& unit) {
                events << QStringLiteral("bandwidth %1 %2 %3 %4 %5").arg(channels, ipc, dvr, bandwidth, unit);
            });
        connect(page, &DeviceAddPage::SianalDeviceDelete, this,
            [this](int number) { events << QStringLiteral("delete %1").arg(number); });
        connect(page, &DeviceAddPage::signalCover, this, [this] { events << QStringLiteral("cover"); });
        connect(page, &DeviceAddPage::signalDisvocer, this, [this] { events << QStringLiteral("uncover"); });
    }
    QStringList events;
};

// What a modal dialog showed before it was answered.
struct ModalSeen
{
    bool seen = false;
    QString objectName;
    QStringList labels;
    QPoint position;
    QSize size;
    // Words of its labels wider than their label, cut at its edge.
    QStringList cutWords;
    // When set, a copy of these events is taken as the dialog is seen.
    const QStringList* events = nullptr;
    QStringList eventsWhenSeen;
};

// Answers the next modal dialog by clicking its button `buttonName`.
void answerNextModal(ModalSeen* seen, const QString& buttonName)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, seen, buttonName] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        timer->stop();
        timer->deleteLater();
        seen->seen = true;
        seen->objectName = modal->objectName();
        seen->position = modal->pos();
        if (seen->events)
            seen->eventsWhenSeen = *seen->events;
        seen->size = modal->size();
        for (const QLabel* label : modal->findChildren<QLabel*>()) {
            seen->labels << label->text();
            if (!label->isVisible() || label->textFormat() != Qt::PlainText)
                continue;
            for (const QString& word :
                label->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
                if (label->fontMetrics().horizontalAdvance(word) > label->contentsRect().width())
                    seen->cutWords << word;
            }
        }
        if (auto* button = modal->findChild<QAbstractButton*>(buttonName))
            button->click();
        else
            modal->close();
    });
    timer->start();
}

// The card the device list shows in `row` while the row is in sight.
QWidget* cardIn(const QListWidget* list, int row)
{
    return static_cast<const DeviceCardList*>(list)->card(list->item(row));
}

QString nameOnCard(const QWidget* card)
{
    return card->findChild<QLabel*>(QStringLiteral("m_labelChannelGroupName"))->text();
}

// The group names of the rows in order; a card in sight shows its row's.
QStringList cardNamesInListOrder(const DeviceAddPage& page)
{
    QStringList names;
    const auto* list = page.findChild<DeviceCardList*>(QStringLiteral("m_listWidgetDiskData"));
    for (int row = 0; row < list->count(); ++row) {
        names << list->content(list->item(row))->group.groupName;
        if (const QWidget* card = cardIn(list, row))
            QTest::qVerify(nameOnCard(card) == names.last(), "card shows its row", "", __FILE__, __LINE__);
    }
    return names;
}

QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), path, QStringLiteral("-") });
    if (!process.waitForFinished(TestSupport::ProcessTimeout))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// One word of a PDF page as pdftotext -bbox finds it, in points from the page's top.
struct PdfWord
{
    QString text;
    double left = 0;
    double top = 0;
    double bottom = 0;
};

struct PdfPage
{
    double height = 0;
    QVector<PdfWord> words;
};

QVector<PdfPage> pdfPages(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), path, QStringLiteral("-") });
    if (!process.waitForFinished(TestSupport::ProcessTimeout))
        return {};
    const QString boxes = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression item(
        QStringLiteral("<page width=\"[\\d.]+\" height=\"([\\d.]+)\">|<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                       "xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QVector<PdfPage> pages;
    for (auto it = item.globalMatch(boxes); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (!match.captured(1).isEmpty()) {
            pages.append(PdfPage { match.captured(1).toDouble(), {} });
        } else if (!pages.isEmpty()) {
            QString text = match.captured(5);
            text.replace(QLatin1String("&lt;"), QLatin1String("<"))
                .replace(QLatin1String("&gt;"), QLatin1String(">"))
                .replace(QLatin1String("&quot;"), QLatin1String("\""))
                .replace(QLatin1String("&amp;"), QLatin1String("&"));
            pages.last().words.append(
                { text, match.captured(2).toDouble(), match.captured(3).toDouble(), match.captured(4).toDouble() });
        }
    }
    return pages;
}

// The words of a page line by line, from the top; words whose tops lie within
// two points of each other share a line.
QVector<QStringList> pdfLines(const PdfPage& page)
{
    QVector<PdfWord> words = page.words;
    std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
        return qFuzzyCompare(a.top, b.top) ? a.left < b.left : a.top < b.top;
    });
    QVector<QStringList> lines;
    double lineTop = -100;
    for (const PdfWord& word : words) {
        if (word.top - lineTop > 2) {
            lines.append(QStringList());
            lineTop = word.top;
        }
        lines.last() << word.text;
    }
    return lines;
}

// Renders the device-type names of the information manager in another language.
class DeviceTypeTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (qstrcmp(context, "DeviceInfoManager") != 0)
            return QString();
        if (qstrcmp(sourceText, "IPC") == 0)
            return QStringLiteral("Caméra IP");
        if (qstrcmp(sourceText, "DVR") == 0)
            return QStringLiteral("Enregistreur");
        return QString();
    }
};

// A window as the program has it around the list: a field before and after
// it, and the list with `groups` groups (named "G1" ...) in a page of the
// program's height.
class ListWindow : public QWidget
{
public:
    explicit ListWindow(int groups)
    {
        auto* layout = new QVBoxLayout(this);
        before = new QLineEdit(this);
        before->setObjectName(QStringLiteral("before"));
        page = new DeviceAddPage(this);
        after = new QLineEdit(this);
        after->setObjectName(QStringLiteral("after"));
        layout->addWidget(before);
        layout->addWidget(page);
        layout->addWidget(after);
        resize(700, 420);
        show();
        for (int i = 1; i <= groups; ++i) {
            StructDeviceItem item = deviceGroup(QStringLiteral("G%1").arg(i), 1, 100);
            item.channelGroupNumber = i;
            page->addDeviceTypeItem(item);
        }
        list = page->findChild<QListWidget*>(QStringLiteral("m_listWidgetDiskData"));
    }

    // Tab from the field after the list to the delete button of group `n`.
    void tabToGroup(int n) const;

    // The group name on the card whose control has the focus; empty when
    // the focus is not in a card.
    QString focusedGroup() const
    {
        for (QWidget* each = QApplication::focusWidget(); each; each = each->parentWidget()) {
            if (auto* card = qobject_cast<DeviceItemWidget*>(each))
                return card->findChild<QLabel*>(QStringLiteral("m_labelChannelGroupName"))->text();
        }
        return QString();
    }
    // Whether the focused widget is wholly in the list's sight.
    bool focusInSight() const
    {
        const QWidget* focus = QApplication::focusWidget();
        if (!focus || !focus->isVisible())
            return false;
        // Heights only: the list's spacing of -1 lets rows reach one pixel
        // past its sides.
        const QRect place(focus->mapTo(list->viewport(), QPoint(0, 0)), focus->size());
        return place.top() >= 0 && place.bottom() <= list->viewport()->rect().bottom();
    }

    QLineEdit* before = nullptr;
    QLineEdit* after = nullptr;
    DeviceAddPage* page = nullptr;
    QListWidget* list = nullptr;
};

void pressOnFocus(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
}

void ListWindow::tabToGroup(int n) const
{
    after->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < n; ++i)
        pressOnFocus(Qt::Key_Tab);
    QCOMPARE(focusedGroup(), QStringLiteral("G%1").arg(n));
}

// The first problem of a card in sight: not covering its row, or in a row
// lower than what it shows at its width needs, so that a label of it is
// squeezed; empty when every card holds in its row.
QString rowsMisfit(const QListWidget* list)
{
    int checked = 0;
    for (int row = 0; row < list->count(); ++row) {
        const auto* card = qobject_cast<const DeviceItemWidget*>(cardIn(list, row));
        if (!card || !card->isVisible())
            continue;
        ++checked;
        const QRect place = list->visualItemRect(list->item(row));
        if (card->geometry() != place)
            return QStringLiteral("row %1 is not covered by its card").arg(row);
        if (card->minimumSizeHint().height() > card->height())
            return QStringLiteral("row %1, %2 wide, is %3 high; its card needs %4")
                .arg(row)
                .arg(card->width())
                .arg(card->height())
                .arg(card->minimumSizeHint().height());
    }
    return checked > 0 ? QString() : QStringLiteral("no card in sight");
}

// The texts of `rows` groups that all differ: their counts and rates.
StructDeviceItem distinctGroup(int i)
{
    StructDeviceItem item = deviceGroup(QStringLiteral("G%1").arg(i), 1 + i % 1024, 1000 + i);
    item.channelGroupNumber = i;
    return item;
}

// How many different texts each label of `groups` shows, summed over the labels.
int distinctTexts(const QVector<DeviceItemWidget::InfoTexts>& groups)
{
    QSet<QString> texts[5];
    for (const DeviceItemWidget::InfoTexts& each : groups) {
        for (int i = 0; i < 5; ++i)
            texts[i].insert(each[i].before + QLatin1Char('|') + each[i].value + QLatin1Char('|') + each[i].after);
    }
    int count = 0;
    for (const QSet<QString>& each : texts)
        count += each.size();
    return count;
}

// The texts every row of the page's list shows.
QVector<DeviceItemWidget::InfoTexts> textsOfRows(const DeviceAddPage& page)
{
    QVector<DeviceItemWidget::InfoTexts> texts;
    const auto* list = page.findChild<DeviceCardList*>(QStringLiteral("m_listWidgetDiskData"));
    for (int row = 0; row < list->count(); ++row) {
        const DeviceCardList::CardContent* shown = list->content(list->item(row));
        texts << DeviceItemWidget::textsFor(shown->group, shown->reRated);
    }
    return texts;
}

} // namespace

class tst_DeviceList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    // Card.
    void cardIconFollowsDeviceType_data();
    void cardIconFollowsDeviceType();
    void cardRowsFollowTheCardWidth_data();
    void cardRowsFollowTheCardWidth();
    void cardRowsFlowWhenTextsDoNotFit_data();
    void cardRowsFlowWhenTextsDoNotFit();
    void cardShowsEveryValueWhole_data();
    void cardShowsEveryValueWhole();
    void cardCaptionsAreNeverCutInAWord_data();
    void cardCaptionsAreNeverCutInAWord();
    void textWidthsAreExactInEveryFont_data();
    void textWidthsAreExactInEveryFont();
    void cardShowsFixedAndVariableRateGroups();
    void cardShowsNamesAsWritten();
    void cardFrameRateUpdateTruncatesTheRate();
    void cardDeleteButtonReportsKeyAndNumber();

    // List and totals.
    void keysGrowAcrossClearing();
    void additionAnnouncesStorageThenBandwidth();
    void bandwidthTexts_data();
    void bandwidthTexts();
    void useDecidesWhichTotalsCount();
    void translatedDeviceTypesStillCount();
    void deletionFreesTheNumberThenAnnounces();
    void deletionLeavesNoCardPicked();
    void cardDeletesItsOwnGroup();
    void deletingACardLeavesTheOthersInPlace();
    void clearingAsksFirst();
    void clearingAnEmptyListDoesNothing();
    void standardChangeReRatesTableRates();
    void receiverMayAddDuringAnnouncement();
    void rowHeightsFollowThePageWidth();
    void rowGrowsWithTheRowsItsCardNeeds();
    void cardsSitInTheirRows_data();
    void cardsSitInTheirRows();
    void onlyTheCardsInSightAreInTheViewport();
    void cardsFollowTheRowsInSightAsTheListScrolls();
    void rowsFollowTheWidthTheirCardsHave_data();
    void rowsFollowTheWidthTheirCardsHave();
    void measuredTextsAreThoseOfTheLiveRows();
    void cardShapesWorkFollowsTheLiveTexts();
    void bulkLoadAnnouncesOnce();
    void focusedCardControlIsMarked();
    void tabWalksTheCardsInListOrder();
    void keyboardDeletePassesTheFocusOn_data();
    void keyboardDeletePassesTheFocusOn();
    void pageKeysScrollTheListAsItIs_data();
    void pageKeysScrollTheListAsItIs();
    void scrollingKeepsTheFocusWithThePickedGroup_data();
    void scrollingKeepsTheFocusWithThePickedGroup();
    void tabGoesOnFromTheGroupTheListHoldsTheFocusFor();
    void listHoldingTheFocusShowsIt();
    void noOtherGroupTakesTheFocusWhenGroupsGo_data();
    void noOtherGroupTakesTheFocusWhenGroupsGo();

    // Report.
    void exportWithoutGroupsAsksNothing();
    void cancelledExportWritesNothing();
    void exportRedrawsTheWindowAndShowsItBusy();
    void reportHoldsTheFourSectionsAndTheGroups();
    void reportEscapesTexts();
    void reportWritesFiguresAlikeInTheUsersLanguage();
    void reportHasNoEmptyPage_data();
    void reportHasNoEmptyPage();
    void reportCentresRowsBesideAWrappedName();
    void reportPagingKeepsPiecesTogether_data();
    void reportPagingKeepsPiecesTogether();
    void reportBreaksPagesBetweenRows_data();
    void reportBreaksPagesBetweenRows();
    void failedExportSaysSo_data();
    void failedExportSaysSo();
    void questionAndHintSitOverTheWindowUnderCover();

private:
    QTemporaryDir m_data;
};

void tst_DeviceList::initTestCase()
{
    QVERIFY(m_data.isValid());
    QDir dir(m_data.path());
    QVERIFY(dir.mkpath(QStringLiteral("IPCBitrate")));
    QVERIFY(dir.mkpath(QStringLiteral("DVRBitrate")));
    const auto write = [&dir](const QString& name, const QByteArray& content) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    };
    QVERIFY(write(QStringLiteral("IPCBitrate/H.264.csv"), kIpcTable));
    QVERIFY(write(QStringLiteral("DVRBitrate/H.264.csv"), kDvrTable));
    KIV_SVX::SetDataFolder(m_data.path());
    QLoggingCategory::setFilterRules(QStringLiteral("stovix.*.debug=false"));
}

void tst_DeviceList::cleanupTestCase()
{
    KIV_SVX::SetDataFolder(QString());
}

void tst_DeviceList::cleanup()
{
    kiv::DesktopServices::setSaveFileNameFunction({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ---------------------------------------------------------------- card

void tst_DeviceList::cardIconFollowsDeviceType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("recorder");
    QTest::newRow("DVR") << "DVR" << true;
    QTest::newRow("dvr") << "dvr" << true;
    QTest::newRow("Dvr") << "Dvr" << true;
    QTest::newRow("IPC") << "IPC" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("other") << "NVR" << false;
}

void tst_DeviceList::cardIconFollowsDeviceType()
{
    QFETCH(QString, type);
    QFETCH(bool, recorder);
    DeviceItemWidget card(nullptr, type, QStringLiteral("Hall(1)"), QString());
    QCOMPARE(!card.findChild<QLabel*>(QStringLiteral("m_labelDeviceTypeIconDVR"))->isHidden(), recorder);
    QCOMPARE(!card.findChild<QLabel*>(QStringLiteral("m_labelDeviceTypeIconIPC"))->isHidden(), !recorder);
    const auto* name = card.findChild<QLabel*>(QStringLiteral("m_labelChannelGroupName"));
    QCOMPARE(name->text(), QStringLiteral("Hall(1)"));
    QCOMPARE(name->toolTip(), QStringLiteral("Hall(1)"));
}

void tst_DeviceList::cardRowsFollowTheCardWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("twoRows");
    QTest::addColumn<int>("bitrateWidth");
    QTest::addColumn<int>("encodingWidth");
    QTest::addColumn<int>("sceneWidth");
    QTest::newRow("459") << 459 << true << 200 << 120 << 193;
    QTest::newRow("460") << 460 << true << 200 << 200 << 114;
    QTest::newRow("639") << 639 << true << 200 << 200 << 293;
    QTest::newRow("640") << 640 << false << 120 << 120 << 374;
    QTest::newRow("740") << 740 << false << 120 << 120 << 474;
    QTest::newRow("741") << 741 << false << 200 << 200 << 315;
}

void tst_DeviceList::cardRowsFollowTheCardWidth()
{
    QFETCH(int, width);
    QFETCH(bool, twoRows);
    QFETCH(int, bitrateWidth);
    QFETCH(int, encodingWidth);
    QFETCH(int, sceneWidth);

    // Short texts: the card's own arrangement and widths hold.
    DeviceCardRows::Input input = DeviceCardRows::forCard(width);
    std::fill(std::begin(input.textWidths), std::end(input.textWidths), 30);
    const DeviceCardRows::Plan plan = DeviceCardRows::plan(input);
    QVERIFY(plan.ownArrangement);
    const QVector<QVector<int>> rows
        = twoRows ? QVector<QVector<int>> { { 0, 1 }, { 2, 3, 4 } } : QVector<QVector<int>> { { 0, 1, 2, 3, 4 } };
    QCOMPARE(plan.rows, rows);
    QCOMPARE(plan.widths[0], 120);
    QCOMPARE(plan.widths[1], bitrateWidth);
    QCOMPARE(plan.widths[2], 120);
    QCOMPARE(plan.widths[3], encodingWidth);
    QCOMPARE(plan.widths[4], sceneWidth);
}

void tst_DeviceList::cardRowsFlowWhenTextsDoNotFit_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QVector<int>>("texts");
    QTest::addColumn<QVector<QVector<int>>>("rows");
    QTest::addColumn<QVector<int>>("widths");
    // The label whose caption and value take a line each.
    QTest::addColumn<int>("split");

    // A label grows with its text where its row still holds it.
    QTest::newRow("grows in place") << 459 << QVector<int> { 70, 150, 137, 100, 90 }
                                    << QVector<QVector<int>> { { 0, 1 }, { 2, 3, 4 } }
                                    << QVector<int> { 120, 200, 137, 120, 193 } << -1;
    // 1080P on a 300-pixel card: the labels flow at their text widths.
    QTest::newRow("narrow card") << 300 << QVector<int> { 70, 150, 100, 137, 110 }
                                 << QVector<QVector<int>> { { 0, 1 }, { 2, 3 }, { 4 } }
                                 << QVector<int> { 70, 150, 100, 137, 110 } << -1;
    QTest::newRow("one long label alone")
        << 300 << QVector<int> { 80, 270, 150, 155, 100 } << QVector<QVector<int>> { { 0 }, { 1 }, { 2 }, { 3, 4 } }
        << QVector<int> { 80, 270, 150, 155, 100 } << -1;
    QTest::newRow("wider than the card") << 200 << QVector<int> { 80, 270, 150, 155, 100 }
                                         << QVector<QVector<int>> { { 0 }, { 1 }, { 2 }, { 3 }, { 4 } }
                                         << QVector<int> { 80, 190, 150, 155, 100 } << 1;
    QTest::newRow("one row too long") << 700 << QVector<int> { 120, 150, 120, 125, 133 }
                                      << QVector<QVector<int>> { { 0, 1, 2, 3 }, { 4 } }
                                      << QVector<int> { 120, 150, 120, 125, 133 } << -1;
}

void tst_DeviceList::cardRowsFlowWhenTextsDoNotFit()
{
    QFETCH(int, width);
    QFETCH(QVector<int>, texts);
    QFETCH(QVector<QVector<int>>, rows);
    QFETCH(QVector<int>, widths);
    QFETCH(int, split);

    DeviceCardRows::Input input = DeviceCardRows::forCard(width);
    std::copy(texts.cbegin(), texts.cend(), std::begin(input.textWidths));
    const DeviceCardRows::Plan plan = DeviceCardRows::plan(input);
    QCOMPARE(plan.rows, rows);
    QCOMPARE(QVector<int>(std::begin(plan.widths), std::end(plan.widths)), widths);
    for (int i = 0; i < DeviceCardRows::LabelCount; ++i) {
        QCOMPARE(plan.split[i], i == split);
        // The captions are narrower than the card: none is cut.
        QVERIFY(!plan.elided[i]);
    }
    QCOMPARE(plan.lineCount(), rows.size() + (split >= 0 ? 1 : 0));
}

void tst_DeviceList::cardShowsEveryValueWhole_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("narrow") << 200;
    QTest::newRow("list at 1024 x 768") << 300;
    QTest::newRow("list at 1280 x 1024") << 420;
    QTest::newRow("wide") << 900;
}

void tst_DeviceList::cardShowsEveryValueWhole()
{
    QFETCH(int, width);
    // A child card, as in the list, so that its layout does not hold its size.
    QWidget host;
    host.resize(1000, 300);
    auto* card = new DeviceItemWidget(&host, QStringLiteral("IPC"), QStringLiteral("Hall(1)"), QString());
    card->setData(4, QStringLiteral("1080P"), QStringLiteral("25"), 4096, 1, 1, QStringLiteral("H.264"), QString());
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    card->resize(width, 200);
    card->layout()->activate();

    for (const char* name : { "m_labelDeviceCounts", "m_labelDeviceBitRate", "m_labelDeviceResolution",
             "m_labelEncodeType", "m_labelScenceName" }) {
        const auto* label = card->findChild<QLabel*>(QLatin1String(name));
        QVERIFY2(label->isVisible(), name);
        // The value and its unit are always there; the tool tip keeps the whole text.
        QVERIFY2(label->text().endsWith(label->toolTip().section(QLatin1Char(':'), -1).trimmed()), name);
        // Line by line: a text too wide for the card shows its caption over its value.
        for (const QString& line : label->text().split(QLatin1Char('\n'))) {
            QVERIFY2(label->fontMetrics().horizontalAdvance(line) <= label->contentsRect().width(), name);
            const int textEnd = label->mapTo(card, label->contentsRect().topLeft()).x()
                + label->fontMetrics().horizontalAdvance(line);
            QVERIFY2(
                textEnd <= width, qPrintable(QStringLiteral("%1 ends at %2").arg(QLatin1String(name)).arg(textEnd)));
        }
    }
}

void tst_DeviceList::cardCaptionsAreNeverCutInAWord_data()
{
    QTest::addColumn<QString>("messages");
    QTest::addColumn<int>("width");
    QTest::newRow("Russian, list at 1024 x 768") << "stovix_ru.qm" << 300;
    QTest::newRow("Russian, narrower") << "stovix_ru.qm" << 250;
    QTest::newRow("Russian, narrow") << "stovix_ru.qm" << 200;
    QTest::newRow("Russian, narrowest") << "stovix_ru.qm" << 150;
    QTest::newRow("English, narrowest") << "stovix_en.qm" << 150;
}

// In the program's language, font and style sheet, a card too narrow for a
// label's text shows every word it shows whole, and every value whole.
void tst_DeviceList::cardCaptionsAreNeverCutInAWord()
{
    QFETCH(QString, messages);
    QFETCH(int, width);
    QTranslator translator;
    QVERIFY(TestSupport::installMessages(translator, messages, QStringLiteral(STOVIX_TRANSLATION_DIR)));
    const auto uninstall = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
    const TestSupport::ProgramFont font;
    qApp->setStyleSheet(kiv::ToolsApplication::programStyleSheet());
    const auto plainAgain = qScopeGuard([] { qApp->setStyleSheet(QString()); });

    QWidget host;
    host.resize(1000, 300);
    auto* card = new DeviceItemWidget(&host, QStringLiteral("IPC"), QStringLiteral("Hall(1)"), QString());
    card->setData(1024, QStringLiteral("1080P"), QStringLiteral("25"), 10240, 1, 1, QStringLiteral("H.264"), QString());
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    card->resize(width, 200);
    card->layout()->activate();
    for (const char* name : { "m_labelDeviceCounts", "m_labelDeviceBitRate", "m_labelDeviceResolution",
             "m_labelEncodeType", "m_labelScenceName" }) {
        const auto* label = card->findChild<QLabel*>(QLatin1String(name));
        const QString whole = label->toolTip();
        const QStringList words = whole.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QStringList lines = label->text().split(QLatin1Char('\n'));
        for (const QString& line : lines) {
            QVERIFY2(label->fontMetrics().horizontalAdvance(line) <= label->contentsRect().width(), qPrintable(line));
            for (QString word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                if (word.endsWith(QChar(0x2026)))
                    word.chop(1);
                QVERIFY2(word.isEmpty() || words.contains(word),
                    qPrintable(QStringLiteral("%1 in \"%2\"").arg(word, label->text())));
            }
        }
        // The value and its unit are whole on the last line.
        QVERIFY2(lines.last().endsWith(whole.section(QLatin1Char(':'), -1).trimmed()), qPrintable(label->text()));
    }
}

void tst_DeviceList::textWidthsAreExactInEveryFont_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("messages");
    // Digits alike, kerned alike (DejaVu); digit pairs kerned (Liberation
    // Sans, the program's Arial); digits kerned after a P (WenQuanYi, its YaHei).
    for (const char* family : { "DejaVu Sans", "Liberation Sans", "WenQuanYi Micro Hei" }) {
        for (const char* messages : { "stovix_en.qm", "stovix_ru.qm", "stovix_zh.qm" })
            QTest::addRow("%s, %s", family, messages) << family << messages;
    }
}

// The widths of the card's texts for 10,000 groups that differ in their
// numbers, against QFontMetrics: equal for every text, in a font whose digits
// kern as in one where they are alike; a few hundred texts at most are shaped,
// not one per group.
void tst_DeviceList::textWidthsAreExactInEveryFont()
{
    QFETCH(QString, family);
    QFETCH(QString, messages);
    QTranslator translator;
    QVERIFY(TestSupport::installMessages(translator, messages, QStringLiteral(STOVIX_TRANSLATION_DIR)));
    const auto uninstall = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
    QFont font(family);
    font.setPixelSize(13);
    const QFontMetrics metrics(font);
    NM_Stovix::DigitBlindWidths widths;
    widths.setFont(font);
    QSet<QString> texts;
    for (int i = 1; i <= 10000; ++i) {
        StructDeviceItem group = distinctGroup(i);
        group.resolution = i % 2 ? QStringLiteral("1080P") : QStringLiteral("4MP");
        group.frameRate = QString::number(1 + i % 30);
        for (const DeviceItemWidget::InfoText& text : DeviceItemWidget::textsFor(group, i % 3 == 0)) {
            const QString whole = text.whole();
            if (texts.contains(whole))
                continue;
            texts.insert(whole);
            QCOMPARE(widths.advance(whole), metrics.horizontalAdvance(whole));
        }
    }
    QVERIFY(texts.size() > 10000);
    // Where a digit pair kerns, the digits kerned are kept in the text
    // measured: numbers fall into more patterns, still not one per group.
    const int most = family == QLatin1String("Liberation Sans") ? 1000 : 100;
    QVERIFY2(widths.shaped() < most, qPrintable(QString::number(widths.shaped())));
}

void tst_DeviceList::cardShowsFixedAndVariableRateGroups()
{
    DeviceItemWidget card(nullptr, QStringLiteral("IPC"), QStringLiteral("Hall(1)"), QStringLiteral("kept"));
    const auto text = [&card](const char* name) { return card.findChild<QLabel*>(QLatin1String(name))->text(); };
    const auto tip = [&card](const char* name) { return card.findChild<QLabel*>(QLatin1String(name))->toolTip(); };
    QCOMPARE(tip("m_labelDeviceBitRate"), QStringLiteral("Bit Rate :"));

    card.setData(4, QStringLiteral("1080P"), QStringLiteral("25"), 512.5, 7, 3, QStringLiteral("H.264"), QString());
    QCOMPARE(text("m_labelDeviceCounts"), QStringLiteral("Counts : 4"));
    QCOMPARE(text("m_labelDeviceBitRate"), QStringLiteral("Fixted Rate : 512.5 kbps"));
    QCOMPARE(text("m_labelDeviceResolution"), QStringLiteral("Frame Rate : 25"));
    QCOMPARE(tip("m_labelDeviceResolution"), QStringLiteral("Frame Rate : 25"));
    QCOMPARE(text("m_labelEncodeType"), QStringLiteral("Resolution : 1080P"));
    QCOMPARE(text("m_labelScenceName"), QStringLiteral("Encode Type : H.264"));
    QCOMPARE(card.id(), 7);
    QCOMPARE(card.groupNumber(), 3);

    card.setData(2, QStringLiteral("720P"), QString(), 768, 8, 4, QStringLiteral("H.265"), QStringLiteral("Office"));
    QCOMPARE(text("m_labelDeviceCounts"), QStringLiteral("Counts : 2"));
    QCOMPARE(text("m_labelDeviceBitRate"), QStringLiteral("Variable Rate : 768 kbps"));
    QCOMPARE(text("m_labelDeviceResolution"), QStringLiteral("Resolution : 720P"));
    QCOMPARE(tip("m_labelDeviceResolution"), QString());
    QCOMPARE(text("m_labelEncodeType"), QStringLiteral("Encode Type : H.265"));
    QCOMPARE(text("m_labelScenceName"), QStringLiteral("Scene Type : Office"));
    QCOMPARE(tip("m_labelScenceName"), QStringLiteral("Scene Type : Office"));
}

void tst_DeviceList::cardShowsNamesAsWritten()
{
    // A group name typed with markup in it, and a scene named so in the scene table.
    const QString name = QStringLiteral("<b>A&B</b>(1)");
    DeviceItemWidget card(nullptr, QStringLiteral("IPC"), name, QString());
    card.setData(1, QStringLiteral("720P"), QString(), 768, 1, 1, QStringLiteral("H.264"), QStringLiteral("<i>Yard"));
    for (const char* labelName : { "m_labelChannelGroupName", "m_labelScenceName" }) {
        const auto* label = card.findChild<QLabel*>(QLatin1String(labelName));
        // Laid out at the width of the text as written, not of what markup would leave of it.
        QVERIFY2(label->sizeHint().width() >= QFontMetrics(label->font()).horizontalAdvance(label->text()), labelName);
    }
}

void tst_DeviceList::cardFrameRateUpdateTruncatesTheRate()
{
    DeviceItemWidget card(nullptr, QStringLiteral("IPC"), QStringLiteral("Hall(1)"), QString());
    const auto* bitrate = card.findChild<QLabel*>(QStringLiteral("m_labelDeviceBitRate"));
    const auto* frameRate = card.findChild<QLabel*>(QStringLiteral("m_labelDeviceResolution"));
    card.setData(1, QStringLiteral("1080P"), QStringLiteral("30"), 409.9, 1, 1, QStringLiteral("H.264"), QString());
    QCOMPARE(bitrate->text(), QStringLiteral("Fixted Rate : 409.9 kbps"));

    card.setFrameRate(QStringLiteral("25"), 409.9);
    QCOMPARE(bitrate->text(), QStringLiteral("Fixted Rate : 409 kbps"));
    QCOMPARE(frameRate->text(), QStringLiteral("Frame Rate : 25"));
    // The tool tip, which the program shows as it is, says what the label says.
    QCOMPARE(frameRate->toolTip(), QStringLiteral("Frame Rate : 25"));
    QCOMPARE(bitrate->toolTip(), QStringLiteral("Fixted Rate : 409 kbps"));
}

void tst_DeviceList::cardDeleteButtonReportsKeyAndNumber()
{
    DeviceItemWidget card(nullptr, QStringLiteral("IPC"), QStringLiteral("Hall(3)"), QString());
    card.setData(1, QStringLiteral("1080P"), QStringLiteral("30"), 4096, 7, 3, QStringLiteral("H.264"), QString());
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QSignalSpy spy(&card, &DeviceItemWidget::signalDeleteClicked);
    QTest::mouseClick(card.findChild<QToolButton*>(QStringLiteral("m_btnDelete")), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<qint64>(), qint64(7));
    QCOMPARE(spy.at(0).at(1).toInt(), 3);
}

// ---------------------------------------------------------------- list and totals

void tst_DeviceList::keysGrowAcrossClearing()
{
    DeviceAddPage page;
    for (int i = 1; i <= 3; ++i)
        page.addDeviceTypeItem(deviceGroup(QStringLiteral("G%1").arg(i), 1, 100));
    QCOMPARE(page.getDeviceData().keys(), (QList<long long> { 1, 2, 3 }));
    page.clearDeviceItems();
    QVERIFY(page.getDeviceData().isEmpty());
    page.addDeviceTypeItem(deviceGroup(QStringLiteral("G4"), 1, 100));
    QCOMPARE(page.getDeviceData().keys(), (QList<long long> { 4 }));
    const auto* list = page.findChild<QListWidget*>(QStringLiteral("m_listWidgetDiskData"));
    QCOMPARE(list->count(), 1);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTRY_VERIFY(cardIn(list, 0));
    QCOMPARE(qobject_cast<DeviceItemWidget*>(cardIn(list, 0))->id(), 4);
}

void tst_DeviceList::additionAnnouncesStorageThenBandwidth()
{
    DeviceAddPage page;
    Recorder recorder(&page);
    StructDeviceItem item = deviceGroup(QStringLiteral("Hall(1)"), 4, 512);
    item.channelGroupNumber = 1;
    page.addDeviceTypeItem(item);
    QCOMPARE(
        recorder.events, QStringList({ QStringLiteral("storage 2048.0"), QStringLiteral("bandwidth 4 4 0 2.0 Mpbs") }));

    const StructDeviceItem kept = page.getDeviceData().value(1);
    QCOMPARE(kept.groupName, item.groupName);
    QCOMPARE(kept.channelCount, 4);
    QCOMPARE(kept.bitrate, 512.0);
    QCOMPARE(kept.channelGroupNumber, 1);
}

void tst_DeviceList::bandwidthTexts_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<double>("bitrate");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("unit");
    QTest::newRow("512") << 1 << 512.0 << "512.0"
                         << "Kpbs";
    QTest::newRow("1024") << 1 << 1024.0 << "1024.0"
                          << "Kpbs";
    QTest::newRow("1025") << 1 << 1025.0 << "1.1"
                          << "Mpbs";
    QTest::newRow("fraction rounds up") << 2 << 512.25 << "1.1"
                                        << "Mpbs";
    QTest::newRow("1048576") << 1 << 1048576.0 << "1024.0"
                             << "Mpbs";
    QTest::newRow("1048577") << 1 << 1048577.0 << "1.1"
                             << "Gpbs";
    QTest::newRow("1000 Gbps") << 1000 << 1048576.0 << "1000.0"
                               << "Gpbs";
    // Ten groups of 1,024 channels at 204,800 kbps, as one group.
    QTest::newRow("2000 Gbps") << 10240 << 204800.0 << "2000.0"
                               << "Gpbs";
}

void tst_DeviceList::bandwidthTexts()
{
    QFETCH(int, channels);
    QFETCH(double, bitrate);
    QFETCH(QString, number);
    QFETCH(QString, unit);
    DeviceAddPage page;
    Recorder recorder(&page);
    page.addDeviceTypeItem(deviceGroup(QStringLiteral("G"), channels, bitrate));
    QCOMPARE(recorder.events.last(), QStringLiteral("bandwidth %1 %1 0 %2 %3").arg(channels).arg(number, unit));
}

void tst_DeviceList::useDecidesWhichTotalsCount()
{
    DeviceAddPage page;
    Recorder recorder(&page);
    // Recording only: storage and bandwidth, not the channel counts.
    page.addDeviceTypeItem(deviceGroup(QStringLiteral("Rec"), 2, 100, 2));
    QCOMPARE(recorder.events, QStringList({ "storage 200.0", "bandwidth 0 0 0 200.0 Kpbs" }));
    // Live view only: channel counts and bandwidth, not the storage.
    page.addDeviceTypeItem(deviceGroup(QStringLiteral("Live"), 3, 100, 1, QStringLiteral("DVR")));
    QCOMPARE(recorder.events.mid(2), QStringList({ "storage 200.0", "bandwidth 3 0 3 500.0 Kpbs" }));
    // Neither: bandwidth only.
    page.addDeviceTypeItem(deviceGroup(QStringLiteral("None"), 5, 100, 0));
    QCOMPARE(recorder.events.mid(4), QStringList({ "storage 200.0", "bandwidth 3 0 3 1000.0 Kpbs" }));
    QCOMPARE(page.calculateBitrate(), 200.0);
    QCOMPARE(page.getAllDeviceCount(), 3);
    QCOMPARE(page.getIPCCount(), 0);
    QCOMPARE(page.getDVRCount(), 3);
}

void tst_DeviceList::translatedDeviceTypesStillCount()
{
    DeviceTypeTranslator translator;
    QCoreApplication::installTranslator(&translator);
    DeviceAddPage page;
    page.addDeviceTypeItem(deviceGroup(QStringLiteral("A"), 2, 4096, 3, QStringLiteral("Caméra IP")));
    page.addDeviceTypeItem(deviceGroup(QStringLiteral("B"), 3, 3000, 3, QStringLiteral("Enregistreur")));
    page.addDeviceTypeItem(deviceGroup(QStringLiteral("C"), 4, 4096, 3, QStringLiteral("Something")));
    QCOMPARE(page.getIPCCount(), 2);
    QCOMPARE(page.getDVRCount(), 3);
    QCOMPARE(page.getAllDeviceCount(), 9);

    page.OnFrametareStandardChanged(0);
    const auto data = page.getDeviceData();
    QCOMPARE(data.value(1).bitrate, 3072.0); // IPC table at 25 fps
    QCOMPARE(data.value(2).bitrate, 2500.0); // DVR table at 25 fps
    QCOMPARE(data.value(3).frameRate, QStringLiteral("25"));
    QCOMPARE(data.value(3).bitrate, 4096.0); // no table for an unknown type
    QCoreApplication::removeTranslator(&translator);
}

void tst_DeviceList::deletionFreesTheNumberThenAnnounces()
{
    DeviceAddPage page;
    for (int i = 1; i <= 3; ++i) {
        StructDeviceItem item = deviceGroup(QStringLiteral("G%1").arg(i), 1, 100 * i);
        item.channelGroupNumber = 10 + i;
        page.addDeviceTypeItem(item);
    }
    Recorder recorder(&page);
    page.OnDeleteDeviceItem(2, 12);
    QCOMPARE(recorder.events, QStringList({ "delete 12", "storage 400.0", "bandwidth 2 2 0 400.0 Kpbs" }));
    QCOMPARE(page.getDeviceData().keys(), (QList<long long> { 1, 3 }));
    QCOMPARE(cardNamesInListOrder(page), QStringList({ "G1", "G3" }));
}

void tst_DeviceList::deletionLeavesNoCardPicked()
{
    DeviceAddPage page;
    page.resize(500, 400);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    for (int i = 1; i <= 3; ++i)
        page.addDeviceTypeItem(deviceGroup(QStringLiteral("G%1").arg(i), 1, 100));
    auto* list = page.findChild<QListWidget*>();
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).topLeft() + QPoint(2, 2));
    QCOMPARE(list->selectedItems(), { list->item(1) });

    page.OnDeleteDeviceItem(2, 2);
    QCOMPARE(list->count(), 2);
    // The card that took the deleted one's place is not shown as picked.
    QVERIFY(list->selectedItems().isEmpty());
    QCOMPARE(list->currentRow(), -1);
}

void tst_DeviceList::cardDeletesItsOwnGroup()
{
    DeviceAddPage page;
    page.resize(700, 400);
    StructDeviceItem item = deviceGroup(QStringLiteral("G1"), 1, 100);
    item.channelGroupNumber = 5;
    page.addDeviceTypeItem(item);
    page.addDeviceTypeItem(deviceGroup(QStringLiteral("G2"), 1, 100));
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto* list = page.findChild<QListWidget*>();
    QPointer<QWidget> card = cardIn(list, 0);
    QSignalSpy deleted(&page, &DeviceAddPage::SianalDeviceDelete);
    QTest::mouseClick(card->findChild<QToolButton*>(QStringLiteral("m_btnDelete")), Qt::LeftButton);
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(deleted.at(0).at(0).toInt(), 5);
    QCOMPARE(cardNamesInListOrder(page), QStringList { "G2" });
    // The card that showed it shows the group in its place, or nothing.
    QTRY_VERIFY(card->isHidden() || nameOnCard(card) == QStringLiteral("G2"));
}

// Six cards overflow the list at its top; deleting the fourth with the mouse
// leaves the first three where they were, the last two move up into its place,
// and a delete button looks armed only while the pointer is really over it.
void tst_DeviceList::deletingACardLeavesTheOthersInPlace()
{
    qApp->setStyleSheet(kiv::ToolsApplication::programStyleSheet());
    const auto plainAgain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    DeviceAddPage page;
    page.resize(700, 330);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    for (int i = 1; i <= 6; ++i) {
        StructDeviceItem item = deviceGroup(QStringLiteral("G%1").arg(i), 1, 100);
        item.channelGroupNumber = i;
        page.addDeviceTypeItem(item);
        QCoreApplication::processEvents();
    }
    auto* list = page.findChild<QListWidget*>(QStringLiteral("m_listWidgetDiskData"));
    // Four and a half rows in sight: the fifth card partly, the sixth just below.
    const int rowHeight = list->visualItemRect(list->item(0)).height();
    page.resize(700, page.height() - list->viewport()->height() + rowHeight * 9 / 2);
    QTRY_COMPARE(list->viewport()->height(), rowHeight * 9 / 2);
    QTRY_VERIFY(list->verticalScrollBar()->maximum() > 0);
    QCOMPARE(list->verticalScrollBar()->value(), 0);
    QVector<QPointer<QWidget>> cards;
    for (int row = 0; row < list->count(); ++row)
        cards << cardIn(list, row);
    for (int row = 0; row < 4; ++row)
        QTRY_COMPARE(cards.at(row)->geometry(), list->visualItemRect(list->item(row)));
    QVector<QRect> placesBefore;
    for (int row = 0; row < 4; ++row)
        placesBefore << cards.at(row)->geometry();

    const auto* button = cards.at(3)->findChild<QToolButton*>(QStringLiteral("m_btnDelete"));
    QWindow* window = page.windowHandle();
    const QPoint pointer = button->mapTo(&page, button->rect().center());
    QCursor::setPos(page.mapToGlobal(pointer));
    QTest::mouseMove(window, pointer);
    QTRY_VERIFY(button->underMouse());
    QTest::mouseClick(window, Qt::LeftButton, {}, pointer);
    QCOMPARE(cardNamesInListOrder(page), QStringList({ "G1", "G2", "G3", "G5", "G6" }));
    QTRY_VERIFY(cards.at(3)->isHidden() || nameOnCard(cards.at(3)) != QStringLiteral("G4"));

    QCOMPARE(list->verticalScrollBar()->value(), 0);
    for (int row = 0; row < 3; ++row)
        QTRY_COMPARE(cards.at(row)->geometry(), placesBefore.at(row));
    QTRY_COMPARE(cards.at(4)->geometry(), placesBefore.at(3));
    QTRY_COMPARE(cards.at(5)->geometry(), list->visualItemRect(list->item(4)));

    // Whatever Qt decided about the pointer while the cards moved, an armed
    // button is one the pointer is over.
    const auto armedButtonsAreUnderThePointer = [&] {
        for (const QToolButton* each : list->viewport()->findChildren<QToolButton*>(QStringLiteral("m_btnDelete"))) {
            if (each->isVisible() && each->underMouse())
                QVERIFY2(
                    each->rect().contains(each->mapFrom(&page, pointer)), qPrintable(each->parent()->objectName()));
        }
    };
    armedButtonsAreUnderThePointer();
    // The pointer moves a little over the card that took the deleted one's place.
    QTest::mouseMove(window, pointer + QPoint(1, 0));
    const auto* slid = cards.at(4)->findChild<QToolButton*>(QStringLiteral("m_btnDelete"));
    QTRY_VERIFY(slid->underMouse());
    armedButtonsAreUnderThePointer();
}

void tst_DeviceList::clearingAsksFirst()
{
    DeviceAddPage page;
    page.addDeviceTypeItem(deviceGroup(QStringLiteral("G1"), 2, 100));
    Recorder recorder(&page);

    ModalSeen declined;
    answerNextModal(&declined, QStringLiteral("btnCancel"));
    page.onClearDeviceItems();
    QVERIFY(declined.seen);
    QVERIFY(declined.labels.contains(QStringLiteral("Clear all the channels?")));
    QCOMPARE(recorder.events, QStringList({ "cover", "uncover" }));
    QCOMPARE(page.getDeviceData().size(), 1);

    recorder.events.clear();
    ModalSeen accepted;
    answerNextModal(&accepted, QStringLiteral("btnConfirm"));
    page.onClearDeviceItems();
    QVERIFY(accepted.seen);
    QCOMPARE(recorder.events,
        QStringList({ "cover", "uncover", "delete 0", "storage 0.0", "bandwidth 0 0 0 0.0 Kpbs", "uncover" }));
    QVERIFY(page.getDeviceData().isEmpty());
    QCOMPARE(page.findChild<QListWidget*>()->count(), 0);
}

void tst_DeviceList::clearingAnEmptyListDoesNothing()
{
    DeviceAddPage page;
    Recorder recorder(&page);
    page.onClearDeviceItems();
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(recorder.events.isEmpty());
}

void tst_DeviceList::standardChangeReRatesTableRates()
{
    DeviceAddPage page;
    page.addDeviceTypeItem(deviceGroup(QStringLiteral("Table"), 1, 4096));
    page.addDeviceTypeItem(deviceGroup(QStringLiteral("Halved"), 1, 2048));
    page.addDeviceTypeItem(sceneGroup(QStringLiteral("Scene")));
    page.addDeviceTypeItem(
        deviceGroup(QStringLiteral("Other"), 1, 2560, 3, QStringLiteral("IPC"), QStringLiteral("20")));
    Recorder recorder(&page);

    page.OnFrametareStandardChanged(0);
    auto data = page.getDeviceData();
    QCOMPARE(data.value(1).frameRate, QStringLiteral("25"));
    QCOMPARE(data.value(1).bitrate, 3072.0);
    QCOMPARE(data.value(2).frameRate, QStringLiteral("25"));
    QCOMPARE(data.value(2).bitrate, 2048.0);
    QCOMPARE(data.value(3).frameRate, QString());
    QCOMPARE(data.value(3).bitrate, 2048.0);
    QCOMPARE(data.value(4).frameRate, QStringLiteral("20"));
    QCOMPARE(recorder.events, QStringList({ "storage 11776.0", "bandwidth 5 5 0 11.5 Mpbs" }));

    auto* list = page.findChild<QListWidget*>();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTRY_VERIFY(cardIn(list, 0));
    const QWidget* card = cardIn(list, 0);
    QCOMPARE(
        card->findChild<QLabel*>(QStringLiteral("m_labelDeviceResolution"))->text(), QStringLiteral("Frame Rate : 25"));
    QCOMPARE(card->findChild<QLabel*>(QStringLiteral("m_labelDeviceBitRate"))->text(),
        QStringLiteral("Fixted Rate : 3072 kbps"));

    page.OnFrametareStandardChanged(1);
    data = page.getDeviceData();
    QCOMPARE(data.value(1).frameRate, QStringLiteral("30"));
    QCOMPARE(data.value(1).bitrate, 4096.0);
    QCOMPARE(data.value(2).bitrate, 2048.0);

    recorder.events.clear();
    page.OnFrametareStandardChanged(2);
    QVERIFY(recorder.events.isEmpty());
}

void tst_DeviceList::receiverMayAddDuringAnnouncement()
{
    DeviceAddPage page;
    Recorder recorder(&page);
    bool added = false;
    connect(&page, &DeviceAddPage::SignalDeviceChanged, &page, [&] {
        if (!added) {
            added = true;
            page.addDeviceTypeItem(deviceGroup(QStringLiteral("Second"), 1, 200));
        }
    });
    page.addDeviceTypeItem(deviceGroup(QStringLiteral("First"), 1, 100));
    QCOMPARE(page.getDeviceData().size(), 2);
    // The last announcement tells the state after both additions.
    QCOMPARE(recorder.events.mid(recorder.events.size() - 2),
        QStringList({ "storage 300.0", "bandwidth 2 2 0 300.0 Kpbs" }));
}

// The heights the page gives, at least: 84 on a narrow page, 60 on a wide one,
// and 54 for a row added to a page wider than 740 until the next resize; a
// card needing more in its font has more.
void tst_DeviceList::rowHeightsFollowThePageWidth()
{
    DeviceAddPage page;
    // Small type, so that every card holds its texts in the rows its width gives.
    QFont small = page.font();
    small.setPixelSize(7);
    page.setFont(small);
    page.resize(700, 400);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.addDeviceTypeItem(deviceGroup(QStringLiteral("G1"), 1, 100));
    auto* list = page.findChild<QListWidget*>();
    QCOMPARE(list->item(0)->sizeHint(), QSize(50, 84));
    page.resize(701, 400);
    QTRY_COMPARE(list->item(0)->sizeHint(), QSize(50, 60));
    page.addDeviceTypeItem(deviceGroup(QStringLiteral("G2"), 1, 100));
    QCOMPARE(list->item(1)->sizeHint(), QSize(50, 84));
    QCOMPARE(list->item(0)->sizeHint(), QSize(50, 60));
    page.resize(800, 400);
    QTRY_COMPARE(list->item(1)->sizeHint(), QSize(50, 60));
    page.addDeviceTypeItem(deviceGroup(QStringLiteral("G3"), 1, 100));
    // Even small type needs a little more than 54.
    QTRY_VERIFY(cardIn(list, 2));
    QCOMPARE(list->item(2)->sizeHint(), QSize(50, std::max(54, cardIn(list, 2)->minimumSizeHint().height())));
    QVERIFY(list->item(2)->sizeHint().height() < 60);
    page.resize(600, 400);
    QTRY_COMPARE(list->item(0)->sizeHint(), QSize(50, 84));
    QCOMPARE(list->item(2)->sizeHint(), QSize(50, 84));
}

void tst_DeviceList::rowGrowsWithTheRowsItsCardNeeds()
{
    DeviceAddPage page;
    page.resize(300, 400);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.addDeviceTypeItem(deviceGroup(QStringLiteral("Underground car park(1)"), 1, 4096));
    auto* list = page.findChild<QListWidget*>();
    QTRY_VERIFY(cardIn(list, 0));
    auto* card = qobject_cast<DeviceItemWidget*>(cardIn(list, 0));
    QVERIFY(card);
    QTRY_VERIFY(card->infoRowCount() > 2);
    // Two rows fit the height the page gives; each further row adds its
    // height, or what the card needs in its font where that is more.
    const int grown = 84 + (card->infoRowCount() - 2) * card->infoRowHeight();
    QTRY_VERIFY(list->item(0)->sizeHint().height() >= grown);
    QTRY_COMPARE(card->height(), list->item(0)->sizeHint().height());
    QVERIFY(card->minimumSizeHint().height() <= card->height());
    QVERIFY(card->height() < std::max(grown, card->minimumSizeHint().height()) + card->infoRowHeight());
    const auto* last = card->findChild<QLabel*>(QStringLiteral("m_labelScenceName"));
    QVERIFY(last->mapTo(card, QPoint(0, last->height())).y() <= card->height());
}

void tst_DeviceList::cardsSitInTheirRows_data()
{
    QTest::addColumn<bool>("shownWhileAdding");
    QTest::newRow("added to a shown list") << true;
    QTest::newRow("added to a hidden list") << false;
}

// Every card in sight covers its own row, in the order of addition, whether
// the list was on screen while the groups came in or was shown afterwards, and
// again after a card in the middle went and the list was scrolled to its end.
void tst_DeviceList::cardsSitInTheirRows()
{
    QFETCH(bool, shownWhileAdding);
    DeviceAddPage page;
    page.resize(800, 300);
    if (shownWhileAdding) {
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
    }
    for (int i = 1; i <= 30; ++i) {
        StructDeviceItem item = deviceGroup(QStringLiteral("G%1").arg(i), 1, 100);
        item.channelGroupNumber = i;
        page.addDeviceTypeItem(item);
        // The event loop turns between additions, as when a user adds them.
        QCoreApplication::processEvents();
    }
    if (!shownWhileAdding) {
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
    }
    auto* list = page.findChild<QListWidget*>(QStringLiteral("m_listWidgetDiskData"));
    // The cards in sight sit in their rows; those more than a row away from
    // the viewport are not shown at all.
    const auto expectCardsInRows = [list](const QStringList& names) {
        QCOMPARE(list->count(), names.size());
        const QRect sight = list->viewport()->rect();
        const int rowHeight = list->visualItemRect(list->item(0)).height();
        QCOMPARE(cardNamesInListOrder(*static_cast<DeviceAddPage*>(list->parentWidget())), names);
        for (int row = 0; row < list->count(); ++row) {
            const QRect place = list->visualItemRect(list->item(row));
            if (place.intersects(sight)) {
                QTRY_VERIFY(cardIn(list, row) && cardIn(list, row)->isVisible());
                QCOMPARE(nameOnCard(cardIn(list, row)), names.at(row));
                QTRY_COMPARE(cardIn(list, row)->geometry(), place);
            } else if (!place.intersects(sight.adjusted(0, -rowHeight - 1, 0, rowHeight + 1))) {
                QTRY_VERIFY(!cardIn(list, row));
            }
        }
    };
    QStringList names;
    for (int i = 1; i <= 30; ++i)
        names << QStringLiteral("G%1").arg(i);
    expectCardsInRows(names);
    QVERIFY(cardIn(list, 0)->isVisible());

    page.OnDeleteDeviceItem(15, 15);
    names.removeAt(14);
    expectCardsInRows(names);

    list->scrollToBottom();
    expectCardsInRows(names);
    const QWidget* last = cardIn(list, list->count() - 1);
    QTRY_VERIFY(last->isVisible());
    // Within the viewport's height; the list's spacing of -1 lets rows reach
    // one pixel past its sides.
    QVERIFY(last->geometry().top() >= 0);
    QVERIFY(last->geometry().bottom() <= list->viewport()->rect().bottom());
}

// Qt walks every child of the viewport on each paint and scroll step: with
// hundreds of groups only the cards in sight, and a row on either side, are
// there, whether the list is at its top, after a deletion or at its end.
void tst_DeviceList::onlyTheCardsInSightAreInTheViewport()
{
    DeviceAddPage page;
    page.resize(800, 300);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    for (int i = 1; i <= 200; ++i)
        page.addDeviceTypeItem(deviceGroup(QStringLiteral("G%1").arg(i), 1, 100), i == 200);
    auto* list = page.findChild<QListWidget*>(QStringLiteral("m_listWidgetDiskData"));
    const auto cardsInViewport = [list](bool shown) {
        QList<DeviceItemWidget*> cards;
        for (DeviceItemWidget* card :
            list->viewport()->findChildren<DeviceItemWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!shown || card->isVisible())
                cards << card;
        }
        return cards;
    };
    // The shown cards are those of the rows in sight; the viewport holds a
    // few more, hidden, waiting for the next rows, and one that measures.
    const auto expectOnlyCardsInSight = [&] {
        const int rowHeight = list->visualItemRect(list->item(0)).height();
        const int inSight = list->viewport()->height() / rowHeight + 1;
        QTRY_VERIFY(!cardsInViewport(true).isEmpty());
        QVERIFY2(
            cardsInViewport(true).size() <= inSight + 2, qPrintable(QString::number(cardsInViewport(true).size())));
        QVERIFY2(cardsInViewport(false).size() <= 2 * (inSight + 2) + 1,
            qPrintable(QString::number(cardsInViewport(false).size())));
        for (const DeviceItemWidget* card : cardsInViewport(true))
            QVERIFY(card->geometry().intersects(list->viewport()->rect().adjusted(0, -rowHeight, 0, rowHeight)));
    };
    expectOnlyCardsInSight();
    QVERIFY(cardIn(list, 0)->isVisible());

    page.OnDeleteDeviceItem(100, 100);
    QCoreApplication::processEvents();
    expectOnlyCardsInSight();

    list->scrollToBottom();
    QCoreApplication::processEvents();
    expectOnlyCardsInSight();
    QTRY_VERIFY(cardIn(list, list->count() - 1) && cardIn(list, list->count() - 1)->isVisible());
    QVERIFY(!cardIn(list, 0));
    // Every row still has its card, in the order of addition.
    QCOMPARE(cardNamesInListOrder(page).size(), 199);
    QCOMPARE(cardNamesInListOrder(page).at(99), QStringLiteral("G101"));
}

namespace {

// Counts the cards re-parented or polished again.
class CardRestyling : public QObject
{
public:
    int reparented = 0;
    int polished = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (qobject_cast<DeviceItemWidget*>(watched)) {
            if (event->type() == QEvent::ParentChange)
                ++reparented;
            else if (event->type() == QEvent::Polish)
                ++polished;
        }
        return false;
    }
};

} // namespace

// A thousand groups under the program's style sheet: there are only as many
// cards as the rows in sight need, and dragging the scroll bar through the
// list fills them with the rows coming into sight without moving them to
// another parent or styling them again.
void tst_DeviceList::cardsFollowTheRowsInSightAsTheListScrolls()
{
    qApp->setStyleSheet(kiv::ToolsApplication::programStyleSheet());
    const auto plainAgain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    DeviceAddPage page;
    page.resize(800, 300);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const int groups = 1000;
    for (int i = 1; i <= groups; ++i)
        page.addDeviceTypeItem(deviceGroup(QStringLiteral("G%1").arg(i), 1 + i % 7, 100), i == groups);
    QCoreApplication::processEvents();
    auto* list = page.findChild<QListWidget*>(QStringLiteral("m_listWidgetDiskData"));
    const int rowHeight = list->visualItemRect(list->item(0)).height();
    const int bound = 2 * (list->viewport()->height() / rowHeight + 3) + 1;
    QVERIFY2(page.findChildren<DeviceItemWidget*>().size() <= bound,
        qPrintable(QString::number(page.findChildren<DeviceItemWidget*>().size())));

    // Down the list, then back up, counting on the way back: the cards in
    // the viewport are all there by then.
    CardRestyling restyling;
    QScrollBar* bar = list->verticalScrollBar();
    for (int step = 1; step <= 80; ++step) {
        if (step == 41)
            qApp->installEventFilter(&restyling);
        const int position = step <= 40 ? step : 80 - step;
        bar->setSliderPosition(bar->maximum() * position / 40);
        QCoreApplication::processEvents();
        // Every row in sight has its card, showing its group.
        const int top = list->indexAt(QPoint(1, 1)).row();
        QVERIFY(top >= 0);
        QVERIFY(cardIn(list, top) && cardIn(list, top)->isVisible());
        QCOMPARE(nameOnCard(cardIn(list, top)), QStringLiteral("G%1").arg(top + 1));
    }
    qApp->removeEventFilter(&restyling);
    QCOMPARE(restyling.reparented, 0);
    QCOMPARE(restyling.polished, 0);
    QVERIFY(page.findChildren<DeviceItemWidget*>().size() <= bound);
    QCOMPARE(cardNamesInListOrder(page).size(), groups);
}

void tst_DeviceList::rowsFollowTheWidthTheirCardsHave_data()
{
    QTest::addColumn<QString>("route");
    QTest::newRow("scroll bar back after Clear") << "clear";
    QTest::newRow("scroll bar back after deleting every group") << "delete";
    QTest::newRow("window resize") << "resize";
    QTest::newRow("font change") << "font";
    QTest::newRow("style sheet change") << "style";
    QTest::newRow("language change") << "language";
    QTest::newRow("texts and width changed while hidden") << "hidden";
}

// Russian, in the program's font and style sheet, at a width where the scroll
// bar takes from each card just enough that its texts need one more row:
// every card in sight holds its texts in its row, however the width or the
// texts changed.
void tst_DeviceList::rowsFollowTheWidthTheirCardsHave()
{
    QFETCH(QString, route);
    QTranslator russian;
    const QString folder = QStringLiteral(STOVIX_TRANSLATION_DIR);
    QVERIFY(TestSupport::installMessages(russian, QStringLiteral("stovix_ru.qm"), folder));
    const auto uninstall = qScopeGuard([&] { QCoreApplication::removeTranslator(&russian); });
    const TestSupport::ProgramFont font;
    qApp->setStyleSheet(kiv::ToolsApplication::programStyleSheet());
    const auto plainAgain = qScopeGuard([] { qApp->setStyleSheet(QString()); });

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* page = new DeviceAddPage(&window);
    layout->addWidget(page);
    window.resize(500, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* list = page->findChild<QListWidget*>(QStringLiteral("m_listWidgetDiskData"));
    const auto addGroups = [page](int count) {
        for (int i = 0; i < count; ++i) {
            page->addDeviceTypeItem(deviceGroup(QStringLiteral("G%1").arg(i), 833, 8960,
                NM_Stovix::LiveViewAndRecording, QStringLiteral("IPC"), QStringLiteral("25")));
            // The event loop turns between additions, as when a user adds them.
            QCoreApplication::processEvents();
        }
    };

    // How much of the viewport's width the scroll bar takes.
    addGroups(30);
    QTRY_VERIFY(list->verticalScrollBar()->isVisible());
    const int withBar = list->viewport()->width();
    page->clearDeviceItems();
    QTRY_VERIFY(!list->verticalScrollBar()->isVisible());
    const int bar = list->viewport()->width() - withBar;
    QVERIFY(bar > 0);
    // A card width at which the texts need one more row once the bar is there.
    DeviceItemWidget probe(&window, QStringLiteral("IPC"), QString(), QString());
    probe.ensurePolished();
    const DeviceItemWidget::TextWidths widths = probe.measureTexts(DeviceItemWidget::textsFor(
        deviceGroup(QString(), 833, 8960, NM_Stovix::LiveViewAndRecording, QStringLiteral("IPC"), QStringLiteral("25")),
        false));
    int cardWidth = 250;
    while (cardWidth < 700 && probe.infoLineCount(widths, cardWidth) == probe.infoLineCount(widths, cardWidth - bar))
        ++cardWidth;
    QVERIFY(cardWidth < 700);
    // The rows reach one pixel past the viewport on either side.
    const int narrow = window.width() + cardWidth - 2 - list->viewport()->width();
    window.resize(narrow, 500);
    QTRY_COMPARE(list->viewport()->width(), cardWidth - 2);

    if (route == QLatin1String("clear")) {
        addGroups(30);
        page->clearDeviceItems();
        QCoreApplication::processEvents();
        addGroups(21);
    } else if (route == QLatin1String("delete")) {
        addGroups(30);
        for (const long long key : page->getDeviceData().keys()) {
            page->OnDeleteDeviceItem(key, 0);
            QCoreApplication::processEvents();
        }
        addGroups(21);
    } else if (route == QLatin1String("resize")) {
        window.resize(narrow + 200, 500);
        addGroups(21);
        window.resize(narrow, 500);
    } else if (route == QLatin1String("font")) {
        addGroups(21);
        QFont larger = page->font();
        larger.setPointSizeF(larger.pointSizeF() * 1.25);
        page->setFont(larger);
    } else if (route == QLatin1String("style")) {
        addGroups(21);
        qApp->setStyleSheet(kiv::ToolsApplication::programStyleSheet()
            + QStringLiteral("NM_Stovix--DeviceItemWidget QLabel { font-size: 16px; }"));
    } else if (route == QLatin1String("language")) {
        QCoreApplication::removeTranslator(&russian);
        addGroups(21);
        QVERIFY(TestSupport::installMessages(russian, QStringLiteral("stovix_ru.qm"), folder));
    } else if (route == QLatin1String("hidden")) {
        addGroups(21);
        window.hide();
        page->OnFrametareStandardChanged(PublicData::NTSC);
        window.resize(narrow + 150, 500);
        window.resize(narrow, 500);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    QTRY_COMPARE(rowsMisfit(list), QString());
    list->scrollToBottom();
    QTRY_COMPARE(rowsMisfit(list), QString());
}

// After PAL/NTSC switches and deletions the list holds the texts its rows
// show, measured, and nothing it showed before.
void tst_DeviceList::measuredTextsAreThoseOfTheLiveRows()
{
    DeviceAddPage page;
    page.resize(700, 400);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const int groups = 2000;
    for (int i = 1; i <= groups; ++i)
        page.addDeviceTypeItem(distinctGroup(i), i == groups);
    const auto* list = page.findChild<DeviceCardList*>(QStringLiteral("m_listWidgetDiskData"));
    const CardShapes& shapes = list->shapes();
    QCOMPARE(shapes.textCount(), distinctTexts(textsOfRows(page)));
    QCOMPARE(shapes.setCount(), groups);

    for (int i = 0; i < 4; ++i) {
        page.OnFrametareStandardChanged(i % 2 == 0 ? PublicData::PAL : PublicData::NTSC);
        QCOMPARE(shapes.textCount(), distinctTexts(textsOfRows(page)));
        QCOMPARE(shapes.setCount(), groups);
    }
    for (int key = 1; key <= groups / 2; ++key)
        page.OnDeleteDeviceItem(key, 0);
    QCOMPARE(shapes.textCount(), distinctTexts(textsOfRows(page)));
    QCOMPARE(shapes.setCount(), groups / 2);
    QVERIFY(shapes.shapeCount() <= shapes.setCount());
    for (int key = groups / 2 + 1; key <= groups; ++key)
        page.OnDeleteDeviceItem(key, 0);
    QCOMPARE(shapes.textCount(), 0);
    QCOMPARE(shapes.setCount(), 0);
    QCOMPARE(shapes.shapeCount(), 0);
}

// The work of a PAL/NTSC switch, a width change and a font change, counted:
// at 10,000 groups that each show other texts, a width change counts the
// rows of each shape once and a font change measures each live text once,
// and neither grows with the switches made before; a switch measures only
// texts no row shows yet.
void tst_DeviceList::cardShapesWorkFollowsTheLiveTexts()
{
    int measured = 0;
    int counted = 0;
    // Text widths as a fixed-pitch font gives them; two rows of labels when a
    // card is narrower than the texts on one row.
    CardShapes shapes(
        [&measured](int, const QString& text) {
            ++measured;
            return 7 * text.size();
        },
        [&counted](const CardShapes::Widths& widths, int width) {
            ++counted;
            int sum = 0;
            for (const int each : widths.text)
                sum += each;
            return sum <= width ? 1 : 2;
        });
    shapes.setWidth(600);
    const int groups = 10000;
    QVector<StructDeviceItem> items;
    QVector<int> sets;
    QVector<DeviceItemWidget::InfoTexts> shown;
    for (int i = 1; i <= groups; ++i) {
        items << distinctGroup(i);
        shown << DeviceItemWidget::textsFor(items.last(), false);
        sets << shapes.acquire(shown.last());
    }
    QCOMPARE(shapes.setCount(), groups);
    QCOMPARE(shapes.textCount(), distinctTexts(shown));
    // What the first pass of each kind costs.
    const auto widthWork = [&] {
        counted = 0;
        shapes.setWidth(shapes.width() == 600 ? 612 : 600);
        return counted;
    };
    const auto fontWork = [&] {
        measured = 0;
        shapes.remeasure();
        return measured;
    };
    const int widthBefore = widthWork();
    const int fontBefore = fontWork();
    QCOMPARE(widthBefore, shapes.shapeCount());
    QVERIFY2(widthBefore < groups / 100, qPrintable(QString::number(widthBefore)));
    // Each live text once, and each caption of the labels.
    QVERIFY2(fontBefore <= shapes.textCount() + 10, qPrintable(QString::number(fontBefore)));

    // Switches back and forth: every group's frame rate changes.
    for (int round = 0; round < 4; ++round) {
        measured = 0;
        const QString from = round % 2 == 0 ? QStringLiteral("30") : QStringLiteral("25");
        const QString to = round % 2 == 0 ? QStringLiteral("25") : QStringLiteral("30");
        for (int i = 0; i < groups; ++i) {
            QCOMPARE(items[i].frameRate, from);
            items[i].frameRate = to;
            shown[i] = DeviceItemWidget::textsFor(items[i], true);
            const int set = shapes.acquire(shown[i]);
            shapes.release(sets[i]);
            sets[i] = set;
        }
        // The new frame rate, and the rates as the switch writes them: no
        // text a row still shows is measured again.
        QVERIFY2(measured <= 2, qPrintable(QString::number(measured)));
        QCOMPARE(shapes.textCount(), distinctTexts(shown));
        QCOMPARE(shapes.setCount(), groups);
    }
    QVERIFY(widthWork() <= widthBefore);
    QVERIFY(fontWork() <= fontBefore);

    for (const int set : sets)
        shapes.release(set);
    QCOMPARE(shapes.textCount(), 0);
    QCOMPARE(shapes.setCount(), 0);
    QCOMPARE(shapes.shapeCount(), 0);
}

void tst_DeviceList::bulkLoadAnnouncesOnce()
{
    DeviceAddPage page;
    Recorder recorder(&page);
    page.setDeviceTypeData(
        { deviceGroup(QStringLiteral("A"), 1, 100, 2), deviceGroup(QStringLiteral("B"), 2, 100, 1) });
    QCOMPARE(recorder.events, QStringList({ "storage 100.0", "bandwidth 2 2 0 300.0 Kpbs" }));
    QCOMPARE(cardNamesInListOrder(page), QStringList({ "A", "B" }));
}

// ---------------------------------------------------------------- keyboard

// Under the program's style sheet, the delete button that has the focus looks
// unlike those that have not: Space on it deletes its group.
void tst_DeviceList::focusedCardControlIsMarked()
{
    qApp->setStyleSheet(kiv::ToolsApplication::programStyleSheet());
    const auto plainAgain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    ListWindow window(3);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.after->setFocus(Qt::TabFocusReason);
    pressOnFocus(Qt::Key_Tab);
    QCOMPARE(window.focusedGroup(), QStringLiteral("G1"));
    auto* focused = qobject_cast<QToolButton*>(QApplication::focusWidget());
    QVERIFY(focused);
    auto* other = cardIn(window.list, 1)->findChild<QToolButton*>(QStringLiteral("m_btnDelete"));
    QCOMPARE(focused->size(), other->size());
    const QImage marked = focused->grab().toImage();
    const QImage plain = other->grab().toImage();
    // Somewhere the two differ at a contrast that reads as a mark.
    const double strongest = TestSupport::strongestChange(marked, plain);
    QVERIFY2(strongest >= 3, qPrintable(QString::number(strongest)));
}

// Tab walks the cards from the first to the last, each scrolled into sight,
// then leaves the list; Shift+Tab walks them back.
void tst_DeviceList::tabWalksTheCardsInListOrder()
{
    const int groups = 60;
    ListWindow window(groups);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_VERIFY(window.list->verticalScrollBar()->maximum() > 0);
    window.after->setFocus(Qt::TabFocusReason);
    for (int i = 1; i <= groups; ++i) {
        pressOnFocus(Qt::Key_Tab);
        QCOMPARE(window.focusedGroup(), QStringLiteral("G%1").arg(i));
        QVERIFY2(window.focusInSight(), qPrintable(QStringLiteral("G%1").arg(i)));
    }
    pressOnFocus(Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget());
    QVERIFY(!window.list->isAncestorOf(QApplication::focusWidget()));

    window.before->setFocus(Qt::TabFocusReason);
    for (int i = groups; i >= 1; --i) {
        pressOnFocus(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(window.focusedGroup(), QStringLiteral("G%1").arg(i));
        QVERIFY2(window.focusInSight(), qPrintable(QStringLiteral("G%1").arg(i)));
    }
    pressOnFocus(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), window.after);
}

void tst_DeviceList::keyboardDeletePassesTheFocusOn_data()
{
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QString>("focusedAfter");
    QTest::newRow("first of three") << 3 << 1 << "G2";
    QTest::newRow("middle of sixty") << 60 << 30 << "G31";
    QTest::newRow("last of three") << 3 << 3 << "G2";
    QTest::newRow("only one") << 1 << 1 << "";
}

// Space on a card's delete button deletes its group and the focus goes to the
// delete button of the card that follows (or precedes), in sight, where the
// next Space deletes that group; with no card left, the stop before the list
// takes it.
void tst_DeviceList::keyboardDeletePassesTheFocusOn()
{
    QFETCH(int, groups);
    QFETCH(int, deleted);
    QFETCH(QString, focusedAfter);
    ListWindow window(groups);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.tabToGroup(deleted);

    pressOnFocus(Qt::Key_Space);
    QCOMPARE(window.list->count(), groups - 1);
    QVERIFY(!window.page->getDeviceData().contains(deleted));
    QVERIFY(QApplication::focusWidget());
    if (focusedAfter.isEmpty()) {
        // No card left: the Tab stop before the list, not the empty list.
        QCOMPARE(QApplication::focusWidget(), window.before);
        return;
    }
    QCOMPARE(window.focusedGroup(), focusedAfter);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("m_btnDelete"));
    QVERIFY(window.focusInSight());
    QVERIFY(window.list->selectedItems().isEmpty());

    pressOnFocus(Qt::Key_Space);
    QCOMPARE(window.list->count(), groups - 2);
    QCOMPARE(window.page->getDeviceData().size(), groups - 2);
    QVERIFY(!cardNamesInListOrder(*window.page).contains(focusedAfter));
}

void tst_DeviceList::pageKeysScrollTheListAsItIs_data()
{
    QTest::addColumn<bool>("clicked");
    QTest::newRow("from a focused card") << false;
    QTest::newRow("after a click on a card") << true;
}

// Page Down and Page Up scroll the list by a page from where it is, Home and
// End to its ends; no card is made current or picked by them, and the focus
// stays with the card picked: on it while it is in sight, held by the list
// while it is not.
void tst_DeviceList::pageKeysScrollTheListAsItIs()
{
    QFETCH(bool, clicked);
    ListWindow window(60);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QScrollBar* bar = window.list->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 2 * bar->pageStep());
    const QList<QListWidgetItem*> picked = [&] {
        if (clicked) {
            QTest::mouseClick(window.list->viewport(), Qt::LeftButton, {},
                window.list->visualItemRect(window.list->item(1)).center() + QPoint(0, 8));
        } else {
            window.after->setFocus(Qt::TabFocusReason);
            pressOnFocus(Qt::Key_Tab);
        }
        return window.list->selectedItems();
    }();
    const int current = window.list->currentRow();
    const auto expectScrolledTo = [&](int value) {
        QCOMPARE(bar->value(), value);
        QCOMPARE(window.list->selectedItems(), picked);
        QCOMPARE(window.list->currentRow(), current);
        if (!clicked && window.focusedGroup().isEmpty()) {
            QCOMPARE(QApplication::focusWidget(), window.list);
        } else if (!clicked) {
            QCOMPARE(window.focusedGroup(), QStringLiteral("G1"));
            QVERIFY(window.focusInSight());
            QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("m_btnDelete"));
        }
    };
    const int page = bar->pageStep();
    pressOnFocus(Qt::Key_PageDown);
    expectScrolledTo(page);
    pressOnFocus(Qt::Key_PageDown);
    expectScrolledTo(2 * page);
    pressOnFocus(Qt::Key_PageUp);
    expectScrolledTo(page);
    pressOnFocus(Qt::Key_End);
    expectScrolledTo(bar->maximum());
    pressOnFocus(Qt::Key_PageDown);
    expectScrolledTo(bar->maximum());
    pressOnFocus(Qt::Key_Home);
    expectScrolledTo(0);
    if (!clicked)
        QCOMPARE(window.focusedGroup(), QStringLiteral("G1"));
}

void tst_DeviceList::scrollingKeepsTheFocusWithThePickedGroup_data()
{
    QTest::addColumn<QString>("route");
    QTest::newRow("End and Home") << "ends";
    QTest::newRow("Page Down and Page Up") << "pages";
    QTest::newRow("wheel") << "wheel";
    QTest::newRow("scroll bar drag") << "drag";
    QTest::newRow("window resize") << "resize";
    QTest::newRow("wheel over the window while another is active") << "inactive";
}

// A delete button picked with the keyboard keeps the focus for its group
// whatever scrolls it away: no other group's control ever has it on the way,
// Space and Enter delete nothing while the list holds it, and the button has
// it again once it is back in sight, where Space deletes the group picked.
void tst_DeviceList::scrollingKeepsTheFocusWithThePickedGroup()
{
    QFETCH(QString, route);
    const int groups = 60;
    ListWindow window(groups);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QScrollBar* bar = window.list->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 2 * bar->pageStep());
    window.tabToGroup(3);
    const QSize size = window.size();

    const auto wheel = [&](int steps) {
        const QPoint at = window.list->viewport()->rect().center();
        QWheelEvent event(QPointF(at), QPointF(window.list->viewport()->mapToGlobal(at)), QPoint(),
            QPoint(0, -120 * steps), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(window.list->viewport(), &event);
    };
    const auto drag = [&](int to) {
        bar->setSliderDown(true);
        for (int step = 1; step <= 10; ++step)
            bar->setSliderPosition(bar->value() + (to - bar->value()) * step / 10);
        bar->setSliderDown(false);
    };
    const auto scroll = [&](bool away) {
        if (route == QLatin1String("ends")) {
            pressOnFocus(away ? Qt::Key_End : Qt::Key_Home);
        } else if (route == QLatin1String("pages")) {
            pressOnFocus(away ? Qt::Key_PageDown : Qt::Key_PageUp);
        } else if (route == QLatin1String("wheel") || route == QLatin1String("inactive")) {
            wheel(away ? 3 : -3);
        } else if (route == QLatin1String("drag")) {
            drag(away ? bar->maximum() : 0);
        } else if (route == QLatin1String("resize")) {
            // The list shrinks to a row, the picked card out of it, and grows back.
            window.resize(size.width(), away ? size.height() - window.list->height() + 40 : size.height());
            window.list->scrollToTop();
        }
        QCoreApplication::processEvents();
    };
    // On its way, the focus is with the picked group or with the list.
    const auto expectNoOtherGroup = [&] {
        const QString group = window.focusedGroup();
        QVERIFY2(group.isEmpty() || group == QStringLiteral("G3"), qPrintable(group));
        if (group.isEmpty())
            QCOMPARE(QApplication::focusWidget(), window.list);
    };
    if (route == QLatin1String("inactive")) {
        // The pointer's wheel scrolls a window the keys do not go to.
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        QTRY_VERIFY(other.isActiveWindow());
        for (int i = 0; i < 10; ++i)
            scroll(true);
        QApplication::setActiveWindow(&window);
        QTRY_VERIFY(window.isActiveWindow());
    }
    for (int i = 0; i < 30 && window.focusedGroup() == QStringLiteral("G3"); ++i) {
        scroll(true);
        expectNoOtherGroup();
    }
    QCOMPARE(QApplication::focusWidget(), window.list);
    for (const int key : { Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter })
        pressOnFocus(key);
    QCOMPARE(window.list->count(), groups);
    QVERIFY(window.list->selectedItems().isEmpty());
    QCOMPARE(window.list->currentRow(), -1);

    for (int i = 0; i < 30 && window.focusedGroup().isEmpty(); ++i) {
        scroll(false);
        expectNoOtherGroup();
    }
    QCOMPARE(window.focusedGroup(), QStringLiteral("G3"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("m_btnDelete"));
    QVERIFY(window.focusInSight());
    pressOnFocus(Qt::Key_Space);
    QCOMPARE(window.list->count(), groups - 1);
    QVERIFY(!window.page->getDeviceData().contains(3));
}

// Tab and Shift+Tab from the list holding the focus for a card out of sight go
// on from that card: to the next card and the previous one, each in sight.
void tst_DeviceList::tabGoesOnFromTheGroupTheListHoldsTheFocusFor()
{
    ListWindow window(60);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_VERIFY(window.list->verticalScrollBar()->maximum() > 0);
    window.tabToGroup(3);
    pressOnFocus(Qt::Key_End);
    QCOMPARE(QApplication::focusWidget(), window.list);
    pressOnFocus(Qt::Key_Tab);
    QCOMPARE(window.focusedGroup(), QStringLiteral("G4"));
    QVERIFY(window.focusInSight());
    pressOnFocus(Qt::Key_End);
    QCOMPARE(QApplication::focusWidget(), window.list);
    pressOnFocus(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(window.focusedGroup(), QStringLiteral("G3"));
    QVERIFY(window.focusInSight());
}

// The list holding the focus for a card out of sight looks other than the
// same list without the focus, at a contrast that reads as a mark.
void tst_DeviceList::listHoldingTheFocusShowsIt()
{
    qApp->setStyleSheet(kiv::ToolsApplication::programStyleSheet());
    const auto plainAgain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    ListWindow window(60);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_VERIFY(window.list->verticalScrollBar()->maximum() > 0);
    window.tabToGroup(3);
    pressOnFocus(Qt::Key_End);
    QVERIFY(window.list->hasFocus());
    const QImage marked = window.list->grab().toImage();
    window.before->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    const QImage plain = window.list->grab().toImage();
    QCOMPARE(marked.size(), plain.size());
    const double strongest = TestSupport::strongestChange(marked, plain);
    QVERIFY2(strongest >= 3, qPrintable(QString::number(strongest)));
}

void tst_DeviceList::noOtherGroupTakesTheFocusWhenGroupsGo_data()
{
    QTest::addColumn<QString>("route");
    QTest::newRow("another group deleted with the mouse") << "mouse";
    QTest::newRow("groups above deleted while out of sight") << "above";
    QTest::newRow("Clear") << "clear";
}

// Groups going away never hand the keyboard's focus to a group it was not on:
// a group deleted with the mouse leaves it to the list, groups deleted above
// a card out of sight leave it held for that card, and a Clear hands it to the
// stop before the list; on the list, Space deletes nothing of the groups
// added next.
void tst_DeviceList::noOtherGroupTakesTheFocusWhenGroupsGo()
{
    QFETCH(QString, route);
    ListWindow window(60);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_VERIFY(window.list->verticalScrollBar()->maximum() > 0);
    window.tabToGroup(3);

    if (route == QLatin1String("mouse")) {
        QTest::mouseClick(
            cardIn(window.list, 4)->findChild<QToolButton*>(QStringLiteral("m_btnDelete")), Qt::LeftButton);
        QVERIFY(!window.page->getDeviceData().contains(5));
        QCOMPARE(QApplication::focusWidget(), window.list);
    } else if (route == QLatin1String("above")) {
        pressOnFocus(Qt::Key_End);
        QCOMPARE(QApplication::focusWidget(), window.list);
        window.page->OnDeleteDeviceItem(1, 1);
        window.page->OnDeleteDeviceItem(2, 2);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), window.list);
        pressOnFocus(Qt::Key_Home);
        QCOMPARE(window.focusedGroup(), QStringLiteral("G3"));
        return;
    } else {
        window.page->clearDeviceItems();
        for (int i = 1; i <= 10; ++i)
            window.page->addDeviceTypeItem(deviceGroup(QStringLiteral("H%1").arg(i), 1, 100));
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), window.before);
        window.list->setFocus(Qt::MouseFocusReason);
    }
    const int left = window.list->count();
    pressOnFocus(Qt::Key_Space);
    pressOnFocus(Qt::Key_Return);
    QCOMPARE(window.list->count(), left);
    QVERIFY(window.focusedGroup().isEmpty());
}

// ---------------------------------------------------------------- report

void tst_DeviceList::exportWithoutGroupsAsksNothing()
{
    DeviceAddPage page;
    int asked = 0;
    kiv::DesktopServices::setSaveFileNameFunction([&asked](QWidget*, const QString&, const QString&, const QString&) {
        ++asked;
        return QString();
    });
    page.onExportDeviceItems(Result());
    QCOMPARE(asked, 0);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void tst_DeviceList::cancelledExportWritesNothing()
{
    DeviceAddPage page;
    page.addDeviceTypeItem(deviceGroup(QStringLiteral("G1"), 1, 100));
    QString caption;
    QString filter;
    kiv::DesktopServices::setSaveFileNameFunction([&](QWidget*, const QString& c, const QString&, const QString& f) {
        caption = c;
        filter = f;
        return QString();
    });
    QTemporaryDir dir;
    page.onExportDeviceItems(Result());
    QCOMPARE(caption, QStringLiteral("Save File"));
    QCOMPARE(filter, QStringLiteral("File (*.pdf )"));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(QDir(dir.path()).isEmpty());
}

namespace {

class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// What the page showed while it wrote a report that could not be saved: the
// busy pointer, and whether its window was drawn again after the file dialog.
struct WhileWriting
{
    static WhileWriting* current;
    static QtMessageHandler previous;
    bool warned = false;
    Qt::CursorShape pointer = Qt::ArrowCursor;
    bool pointerOverridden = false;
    const PaintCounter* painted = nullptr;
    int paintsAfterDialog = 0;

    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (current && type == QtWarningMsg && message.contains(QLatin1String("Cannot write the report"))) {
            current->warned = true;
            current->paintsAfterDialog = current->painted->paints;
            current->pointerOverridden = QApplication::overrideCursor() != nullptr;
            if (current->pointerOverridden)
                current->pointer = QApplication::overrideCursor()->shape();
            return;
        }
        previous(type, context, message);
    }
};
WhileWriting* WhileWriting::current = nullptr;
QtMessageHandler WhileWriting::previous = nullptr;

} // namespace

// The save dialog has gone from the screen before the report is written: the
// window under it is drawn again at once, and the pointer is busy while the
// report is written and normal again for the closing hint.
void tst_DeviceList::exportRedrawsTheWindowAndShowsItBusy()
{
    DeviceAddPage page;
    page.resize(700, 400);
    page.addDeviceTypeItem(deviceGroup(QStringLiteral("G1"), 1, 100));
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTRY_VERIFY(cardIn(page.findChild<QListWidget*>(), 0) && cardIn(page.findChild<QListWidget*>(), 0)->isVisible());

    PaintCounter painted;
    page.installEventFilter(&painted);
    QTemporaryDir folder;
    kiv::DesktopServices::setSaveFileNameFunction([&](QWidget*, const QString&, const QString&, const QString&) {
        painted.paints = 0;
        return folder.filePath(QStringLiteral("missing/report.pdf"));
    });
    WhileWriting seen;
    WhileWriting::current = &seen;
    WhileWriting::previous = qInstallMessageHandler(&WhileWriting::handler);
    const auto restore = qScopeGuard([] {
        qInstallMessageHandler(WhileWriting::previous);
        WhileWriting::current = nullptr;
    });
    ModalSeen hint;
    bool pointerBusyAtHint = true;
    auto* watch = new QTimer(&page);
    connect(watch, &QTimer::timeout, &page, [&] {
        if (QApplication::activeModalWidget())
            pointerBusyAtHint = QApplication::overrideCursor() != nullptr;
    });
    watch->start(1);
    answerNextModal(&hint, QStringLiteral("btnConfirm"));
    seen.painted = &painted;
    page.onExportDeviceItems(TestSupport::sampleResult());

    QVERIFY(seen.warned);
    QVERIFY(seen.paintsAfterDialog > 0);
    QVERIFY(seen.pointerOverridden);
    QCOMPARE(seen.pointer, Qt::WaitCursor);
    QVERIFY(hint.seen);
    QVERIFY(!pointerBusyAtHint);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void tst_DeviceList::reportHoldsTheFourSectionsAndTheGroups()
{
    DeviceAddPage page;
    page.addDeviceTypeItem(deviceGroup(QStringLiteral("Lobby(1)"), 4, 2048));
    page.addDeviceTypeItem(deviceGroup(QStringLiteral("Gone(2)"), 1, 100));
    page.addDeviceTypeItem(sceneGroup(QStringLiteral("Yard(3)")));
    page.addDeviceTypeItem(deviceGroup(QStringLiteral("Annex(4)"), 7, 512.5));
    page.OnDeleteDeviceItem(2, 2);

    Result result = TestSupport::sampleResult();
    result.timeHoursPerDay = 12;
    result.channelCount = QStringLiteral("13");
    result.IPCCount = QStringLiteral("IPCNOTPRINTED");
    result.bandWidth = QStringLiteral("13.6Mpbs");

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report"));
    kiv::DesktopServices::setSaveFileNameFunction(
        [&path](QWidget*, const QString&, const QString&, const QString&) { return path; });
    ModalSeen hint;
    answerNextModal(&hint, QStringLiteral("btnConfirm"));
    page.onExportDeviceItems(result);
    QVERIFY(hint.seen);
    QCOMPARE(hint.objectName, QStringLiteral("Hint"));
    QVERIFY(hint.labels.contains(QStringLiteral("Saved.")));
    QVERIFY(QFile::exists(path)); // written as chosen, no extension added

    const QString text = pdfText(path);
    QVERIFY2(!text.isEmpty(), "pdftotext gave nothing");
    int at = 0;
    for (const char* expected :
        { "Devices", "Device Name", "Lobby(1)", "2048", "Yard(3)", "Annex(4)", "512.5", "Space Given", "Disk Space",
            "4TB", "24 h", "12 Day(s)", "1 Week(s)", "0 Month(s)", "Time Given", "Required Disk Space", "30Day(s)",
            "12 h", "7.5 TB", "Bandwidth", "Total device number", "13", "13.6Mpbs" }) {
        const int found = text.indexOf(QLatin1String(expected), at);
        QVERIFY2(found >= 0, qPrintable(QStringLiteral("\"%1\" missing after offset %2").arg(expected).arg(at)));
        at = found + 1;
    }
    QVERIFY(!text.contains(QLatin1String("Gone(2)")));
    QVERIFY(!text.contains(QLatin1String("IPCNOTPRINTED")));
    QVERIFY(!text.contains(QLatin1String("Office")));
}

void tst_DeviceList::reportWritesFiguresAlikeInTheUsersLanguage()
{
    QTranslator russian;
    QVERIFY(russian.load(QStringLiteral("stovix_ru.qm"), QStringLiteral(STOVIX_TRANSLATION_DIR)));
    QVERIFY(QCoreApplication::installTranslator(&russian));
    const auto uninstall = qScopeGuard([&] { QCoreApplication::removeTranslator(&russian); });

    // The calculator's own record, as an export takes it: 4096 kbps, 4 TB,
    // 24 hours a day, one day kept.
    DataCalculatorPage calculator;
    calculator.OnDeviceChanged(4096);
    calculator.onDeviceChangedToBandWidth(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"),
        QStringLiteral("4.0"), DeviceAddPage::tr("Mpbs"));
    Result result;
    calculator.getCalResults(result);

    DeviceAddPage page;
    page.addDeviceTypeItem(deviceGroup(QStringLiteral("Lobby(1)"), 1, 4096));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    QVERIFY(page.writeReport(path, result));
    const QString text = pdfText(path);
    QVERIFY2(!text.isEmpty(), "pdftotext gave nothing");
    // Every figure is the number, a blank and the unit, in the report's language.
    for (const QString& expected :
        { QStringLiteral("4 ТБ"), QStringLiteral("24 ч"), QStringLiteral("88 дн."), QStringLiteral("12 нед."),
            QStringLiteral("1 дн."), QStringLiteral("46 ГБ"), QStringLiteral("4.0 Мбит/с") })
        QVERIFY2(text.contains(expected), qPrintable(expected));
    for (const char* untranslated : { "TB", "Day(s)", "24h", "Mpbs" })
        QVERIFY2(!text.contains(QLatin1String(untranslated)), untranslated);
}

void tst_DeviceList::reportEscapesTexts()
{
    DeviceAddPage page;
    page.addDeviceTypeItem(deviceGroup(QStringLiteral("<b>A&B</b>(1)"), 1, 100));
    Result result;
    result.diskSpace = QStringLiteral("<i>4TB");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    QVERIFY(page.writeReport(path, result));
    const QString text = pdfText(path);
    QVERIFY(text.contains(QLatin1String("<b>A&B</b>(1)")));
    QVERIFY(text.contains(QLatin1String("<i>4TB")));
}

void tst_DeviceList::reportHasNoEmptyPage_data()
{
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("pages"); // 0: as many as the groups need
    QTest::newRow("one group") << 1 << 1;
    QTest::newRow("two groups") << 2 << 1;
    QTest::newRow("three groups") << 3 << 0;
    // Where the last section used to end a page.
    QTest::newRow("seventeen groups") << 17 << 2;
    QTest::newRow("twenty groups") << 20 << 0;
    QTest::newRow("thirty groups") << 30 << 3;
}

void tst_DeviceList::reportHasNoEmptyPage()
{
    QFETCH(int, groups);
    QFETCH(int, pages);
    DeviceAddPage page;
    for (int i = 1; i <= groups; ++i)
        page.addDeviceTypeItem(deviceGroup(QStringLiteral("Gate camera %1(%1)").arg(i), 4, 2048));
    Result result = TestSupport::sampleResult();
    result.channelCount = QString::number(4 * groups);
    result.bandWidth = QStringLiteral("32.0Mpbs");

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    QVERIFY(page.writeReport(path, result));
    // pdftotext ends every page with a form feed.
    QStringList texts = pdfText(path).split(QLatin1Char('\f'));
    QVERIFY2(texts.size() >= 2, "pdftotext gave nothing");
    texts.removeLast();
    if (pages > 0)
        QCOMPARE(texts.size(), pages);
    for (int i = 0; i < texts.size(); ++i) {
        // More on every page than its number.
        const QString content = texts.at(i).simplified().remove(QRegularExpression(QStringLiteral("^\\d+$")));
        QVERIFY2(!content.isEmpty(), qPrintable(QStringLiteral("page %1 of %2 is empty").arg(i + 1).arg(texts.size())));
    }
    // The last figure closes the report.
    QVERIFY(texts.last().contains(QLatin1String("32.0Mpbs")));
}

void tst_DeviceList::reportCentresRowsBesideAWrappedName()
{
    DeviceAddPage page;
    // A name too wide for its column wraps onto two lines.
    page.addDeviceTypeItem(
        deviceGroup(QStringLiteral("NORTH GATE CAMERA 01 WEST ENTRANCE LEVEL MINUS TWO(1)"), 7, 2048));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    QVERIFY(page.writeReport(path, TestSupport::sampleResult()));

    // Where pdftotext finds each word: its vertical middle.
    QProcess process;
    process.start(QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), path, QStringLiteral("-") });
    QVERIFY(process.waitForFinished(TestSupport::ProcessTimeout));
    const QString boxes = QString::fromUtf8(process.readAllStandardOutput());
    QMultiMap<QString, double> middles;
    const QRegularExpression word(
        QStringLiteral("<word xMin=\"[\\d.]+\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = word.globalMatch(boxes); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        middles.insert(match.captured(3), (match.captured(1).toDouble() + match.captured(2).toDouble()) / 2);
    }
    QVERIFY2(
        middles.contains(QStringLiteral("NORTH")) && middles.contains(QStringLiteral("TWO(1)")), qPrintable(boxes));
    const double firstLine = middles.value(QStringLiteral("NORTH"));
    const double lastLine = middles.value(QStringLiteral("TWO(1)"));
    QVERIFY2(lastLine - firstLine > 5, "the name did not wrap"); // points
    // The row's other cells sit halfway between the name's first and last lines.
    const double centre = (firstLine + lastLine) / 2;
    for (const char* cell : { "7", "2048" }) {
        QVERIFY2(middles.contains(QLatin1String(cell)), cell);
        QVERIFY2(qAbs(middles.value(QLatin1String(cell)) - centre) < 2,
            qPrintable(QStringLiteral("%1 at %2, the name from %3 to %4")
                           .arg(QLatin1String(cell))
                           .arg(middles.value(QLatin1String(cell)))
                           .arg(firstLine)
                           .arg(lastLine)));
    }
}

void tst_DeviceList::reportPagingKeepsPiecesTogether_data()
{
    using NM_Stovix::ReportPaging::Page;
    using NM_Stovix::ReportPaging::Section;
    QTest::addColumn<QVector<Section>>("sections");
    QTest::addColumn<QVector<Page>>("pages");
    // Pages 100 high; a section's gap 5, title 10 and header 10.
    const auto section = [](QVector<qreal> rows) { return Section { 5, 10, 10, rows }; };

    QTest::newRow("all on one page") << QVector<Section> { section({ 10, 10 }), section({ 10 }) }
                                     << QVector<Page> { { { 0, 0, 2, true }, { 1, 0, 1, true } } };
    QTest::newRow("a row that fills the page exactly stays")
        << QVector<Section> { section({ 10, 10, 10, 10, 10, 10, 10, 10 }) } << QVector<Page> { { { 0, 0, 8, true } } };
    QTest::newRow("rows go on under the header again")
        << QVector<Section> { section({ 30, 30, 30, 30 }) }
        << QVector<Page> { { { 0, 0, 2, true } }, { { 0, 2, 2, false } } };
    // 80 used: the next title, header and row need 5 + 30.
    QTest::newRow("a title never ends a page") << QVector<Section> { section({ 30, 30 }), section({ 10 }) }
                                               << QVector<Page> { { { 0, 0, 2, true } }, { { 1, 0, 1, true } } };
    // 90 used: the gap would fit, the title would, the header and row not.
    QTest::newRow("a header never ends a page") << QVector<Section> { section({ 35, 35 }), section({ 1 }) }
                                                << QVector<Page> { { { 0, 0, 2, true } }, { { 1, 0, 1, true } } };
    QTest::newRow("a row higher than a page gets a page of its own")
        << QVector<Section> { section({ 10, 150, 10 }) }
        << QVector<Page> { { { 0, 0, 1, true } }, { { 0, 1, 1, false } }, { { 0, 2, 1, false } } };
    QTest::newRow("a table without rows")
        << QVector<Section> { section({}) } << QVector<Page> { { { 0, 0, 0, true } } };
}

void tst_DeviceList::reportPagingKeepsPiecesTogether()
{
    using NM_Stovix::ReportPaging::Page;
    using NM_Stovix::ReportPaging::Section;
    QFETCH(QVector<Section>, sections);
    QFETCH(QVector<Page>, pages);
    QCOMPARE(NM_Stovix::ReportPaging::paginate(sections, 100), pages);
}

void tst_DeviceList::reportBreaksPagesBetweenRows_data()
{
    QTest::addColumn<int>("groups");
    QTest::addColumn<QString>("language");
    // Each row breaks the report at a place of its own: nowhere (one page),
    // before the bandwidth, before the time given, inside the device table
    // and before the space given, and three times inside the table. Where a
    // language's longer or shorter texts move a break, its rows follow.
    const QVector<QPair<QString, QVector<int>>> rows { { QStringLiteral("en"), { 1, 3, 5, 17, 30 } },
        { QStringLiteral("zh"), { 2, 5, 17, 30 } }, { QStringLiteral("ru"), { 3, 5, 17, 30 } } };
    for (const auto& row : rows) {
        for (int groups : row.second) {
            const QString name = QStringLiteral("%1 groups, %2").arg(groups).arg(row.first);
            QTest::newRow(qPrintable(name)) << groups << row.first;
        }
    }
}

void tst_DeviceList::reportBreaksPagesBetweenRows()
{
    QFETCH(int, groups);
    QFETCH(QString, language);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral("stovix_%1.qm").arg(language), QStringLiteral(STOVIX_TRANSLATION_DIR)));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    const auto uninstall = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });

    // Names that wrap onto two lines, each starting and ending with a word
    // of its own; a bitrate of its own tells each row.
    const auto firstWord = [](int i) {
        switch (i % 3) {
        case 0:
            return QStringLiteral("Gate%1").arg(i);
        case 1:
            return QStringLiteral("Ворота%1").arg(i);
        default:
            return QStringLiteral("%1北门摄像机").arg(i);
        }
    };
    const auto lastWord = [](int i) {
        switch (i % 3) {
        case 0:
            return QStringLiteral("end%1").arg(i);
        case 1:
            return QStringLiteral("конец%1").arg(i);
        default:
            return QStringLiteral("停车场%1").arg(i);
        }
    };
    const auto middle = [](int i) {
        switch (i % 3) {
        case 0:
            return QStringLiteral(" north camera at the west entrance, level two, ");
        case 1:
            return QStringLiteral(" северная камера у западного входа, уровень два, ");
        default:
            return QStringLiteral("西侧入口地下二层"); // with the ends, fifteen characters
        }
    };
    DeviceAddPage page;
    for (int i = 1; i <= groups; ++i)
        page.addDeviceTypeItem(deviceGroup(firstWord(i) + middle(i) + lastWord(i), 4, 5000 + i));
    Result result = TestSupport::sampleResult();
    result.channelCount = QString::number(4 * groups);
    result.bandWidth = QStringLiteral("32.0 Mbps");

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    QVERIFY(page.writeReport(path, result));
    const QVector<PdfPage> pages = pdfPages(path);
    QVERIFY2(!pages.isEmpty(), "pdftotext gave nothing");

    // The texts of the titles and header rows; pdftotext may cut a Chinese one
    // where it wraps.
    QString headings;
    for (const char* text : { "Devices", "Device Name", "Device Quantity", "Resolution", "Frame Rate(fps)", "Encoding",
             "Recommended Bitrate(kbps)", "Space Given", "Disk Space", "Recording Time/day", "Recording Time By Day",
             "Recording Time By Week", "Recording Time By Month", "Time Given", "Recording Time", "Required Disk Space",
             "Bandwidth", "Total device number", "Total Band Width" })
        headings += DeviceAddPage::tr(text) + QLatin1Char('\n');
    const auto isHeading = [&headings](const QStringList& line) {
        return std::all_of(
            line.begin(), line.end(), [&headings](const QString& word) { return headings.contains(word); });
    };

    const double bottomMargin = NM_Stovix::DeviceReport::marginMillimetres * 72 / 25.4;
    QHash<QString, QVector<int>> pagesOf; // every word, with each page it is on
    for (int p = 0; p < pages.size(); ++p) {
        const QString where = QStringLiteral("page %1 of %2").arg(p + 1).arg(pages.size());
        for (const PdfWord& word : pages.at(p).words) {
            QVERIFY2(word.bottom <= pages.at(p).height - bottomMargin,
                qPrintable(QStringLiteral("%1: \"%2\" in the bottom margin").arg(where, word.text)));
            pagesOf[word.text].append(p);
        }
        QVector<QStringList> lines = pdfLines(pages.at(p));
        // The page number closes every page.
        QVERIFY2(!lines.isEmpty() && lines.last() == QStringList(QString::number(p + 1)), qPrintable(where));
        lines.removeLast();
        QVERIFY2(!lines.isEmpty(), qPrintable(where + QStringLiteral(" is empty")));
        QVERIFY2(isHeading(lines.first()),
            qPrintable(QStringLiteral("%1 opens with \"%2\"").arg(where, lines.first().join(QLatin1Char(' ')))));
        QVERIFY2(!isHeading(lines.last()),
            qPrintable(QStringLiteral("%1 ends with \"%2\"").arg(where, lines.last().join(QLatin1Char(' ')))));
    }
    // Every group once, whole on one page.
    for (int i = 1; i <= groups; ++i) {
        const QString bitrate = QString::number(5000 + i);
        QCOMPARE(pagesOf.value(bitrate).size(), 1);
        for (const QString& word : { firstWord(i), lastWord(i) }) {
            // pdftotext may join a Chinese name's first or last word to the characters beside it.
            const bool chinese = word.contains(QRegularExpression(QStringLiteral("\\p{Han}")));
            QVector<int> on;
            for (auto it = pagesOf.cbegin(); it != pagesOf.cend(); ++it) {
                if (it.key() == word || (chinese && (it.key().startsWith(word) || it.key().endsWith(word))))
                    on += it.value();
            }
            QVERIFY2(on == pagesOf.value(bitrate), qPrintable(QStringLiteral("%1 of group %2").arg(word).arg(i)));
        }
    }
    QVERIFY(pagesOf.contains(QStringLiteral("32.0")) && pagesOf.contains(QStringLiteral("Mbps")));
}

void tst_DeviceList::failedExportSaysSo_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("why"); // the line under "The file could not be saved."
    QTest::newRow("missing folder") << QStringLiteral("missing") << QStringLiteral("No such file or directory");
    QTest::newRow("folder that takes no file") << QStringLiteral("read-only") << QStringLiteral("Permission denied");
    // Chosen in the file dialog: replacing it with a file would break whatever reads it.
    QTest::newRow("a FIFO") << QStringLiteral("fifo") << QStringLiteral("report.pdf is not an ordinary file.");
    // Its middle gives way: the hint keeps its size, and no word is cut at its edge.
    QTest::newRow("a FIFO with a long name") << QStringLiteral("long fifo") << QString();
    QTest::newRow("size limit keeps the old report") << QStringLiteral("full") << QStringLiteral("File too large");
    QTest::newRow("disk full half-way keeps the old report")
        << QStringLiteral("no space") << QStringLiteral("No space left on device");
    QTest::newRow("fsync fails, the old report stays")
        << QStringLiteral("fsync") << QStringLiteral("Input/output error");
}

// A report that could not be written says so, and why, in the system's own
// words; whatever was at the chosen name stays.
void tst_DeviceList::failedExportSaysSo()
{
    QFETCH(QString, target);
    QFETCH(QString, why);
    DeviceAddPage page;
    page.addDeviceTypeItem(deviceGroup(QStringLiteral("G1"), 1, 100));
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("report.pdf"));
    if (target == QLatin1String("missing"))
        path = dir.filePath(QStringLiteral("missing/folder/report.pdf"));
    else if (target == QLatin1String("fifo"))
        QVERIFY(FileFaults::makeFifo(path));
    else if (target == QLatin1String("long fifo")) {
        path = dir.filePath(QString(120, QLatin1Char('r')) + QStringLiteral(".pdf"));
        QVERIFY(FileFaults::makeFifo(path));
    } else if (target != QLatin1String("read-only"))
        QVERIFY(TestSupport::writeFile(path, "old report"));
    kiv::DesktopServices::setSaveFileNameFunction(
        [&path](QWidget*, const QString&, const QString&, const QString&) { return path; });
    ModalSeen hint;
    answerNextModal(&hint, QStringLiteral("btnConfirm"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Cannot write the report.*")));
    {
        const FileFaults::FileSizeLimit full(target == QLatin1String("full") ? 64 : RLIM_INFINITY);
        std::unique_ptr<SystemCallFaults::DiskFault> disk;
        if (target == QLatin1String("no space") || target == QLatin1String("fsync"))
            disk = std::make_unique<SystemCallFaults::DiskFault>(target, dir.path(), 1024);
        std::unique_ptr<FileFaults::OrdinaryUser> user;
        if (target == QLatin1String("read-only")) {
            QVERIFY(FileFaults::setMode(dir.path(), 0555));
            user = std::make_unique<FileFaults::OrdinaryUser>();
        }
        page.onExportDeviceItems(Result());
    }
    QVERIFY(hint.seen);
    QVERIFY(!hint.labels.contains(QStringLiteral("Saved.")));
    if (why.isEmpty()) {
        const QString shown = hint.labels.join(QLatin1Char('|'));
        QVERIFY2(shown.contains(QStringLiteral("The file could not be saved.\nrrr"))
                && shown.contains(QStringLiteral("rr.pdf is not an ordinary file.")),
            qPrintable(shown));
    } else {
        QVERIFY2(hint.labels.contains(QStringLiteral("The file could not be saved.\n") + why),
            qPrintable(hint.labels.join(QLatin1Char('|'))));
    }
    QCOMPARE(hint.size, QSize(350, 220));
    QVERIFY2(hint.cutWords.isEmpty(), qPrintable(hint.cutWords.join(QLatin1Char('|'))));
    if (target == QLatin1String("missing") || target == QLatin1String("read-only"))
        QVERIFY(!QFile::exists(path));
    else if (target == QLatin1String("fifo") || target == QLatin1String("long fifo"))
        QVERIFY(QFileInfo::exists(path) && !QFileInfo(path).isFile());
    else
        QCOMPARE(TestSupport::readFile(path), QByteArray("old report"));
    // No temporary file is left beside it.
    const bool noFile = target == QLatin1String("missing") || target == QLatin1String("read-only");
    QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
        noFile ? QStringList() : QStringList { QFileInfo(path).fileName() });
}

void tst_DeviceList::questionAndHintSitOverTheWindowUnderCover()
{
    // The program's window, away from the screen's corner.
    QWidget window;
    window.setGeometry(60, 40, 700, 500);
    auto* page = new DeviceAddPage(&window);
    page->addDeviceTypeItem(deviceGroup(QStringLiteral("G1"), 1, 100));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Recorder recorder(page);
    // Both dialogs are 350 x 220, centred on the window.
    const QPoint centred(60 + (700 - 350) / 2, 40 + (500 - 220) / 2);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    kiv::DesktopServices::setSaveFileNameFunction(
        [&path](QWidget*, const QString&, const QString&, const QString&) { return path; });
    ModalSeen hint;
    hint.events = &recorder.events;
    answerNextModal(&hint, QStringLiteral("btnConfirm"));
    page->onExportDeviceItems(Result());
    QVERIFY(hint.seen);
    QVERIFY(hint.labels.contains(QStringLiteral("Saved.")));
    QCOMPARE(hint.position, centred);
    QCOMPARE(hint.eventsWhenSeen, QStringList({ "cover" }));
    QCOMPARE(recorder.events, QStringList({ "cover", "uncover" }));

    recorder.events.clear();
    ModalSeen question;
    answerNextModal(&question, QStringLiteral("btnCancel"));
    page->onClearDeviceItems();
    QVERIFY(question.seen);
    QCOMPARE(question.position, centred);
    QCOMPARE(recorder.events, QStringList({ "cover", "uncover" }));
}

QTEST_MAIN(tst_DeviceList)
#include "tst_devicelist.moc"
