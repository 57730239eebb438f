/*
 * Checks the resource bundles that the library carries and the skin plug-in's resource file beside
 * them. The checks cover four areas: which sheet files each folder holds, whether every sheet
 * parses with only known properties, whether every url() resolves, and whether state pictures
 * differ from their plain pictures. The skin's .qrc is read from the source tree once into a map
 * from resource path to file on disk. The path, picture and state checks all share that map. Each
 * check is a Qt Test pair: a _data slot builds one row per sheet, url or picture, and the matching
 * slot checks one row.
 */
#include "Core/ToolkitGlobals.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <QtTest>

// The skin plug-in's resource file in the source tree; the plug-in itself is
// not loaded here, so its pictures must stay out of the compiled-in bundles.
#ifndef STOVIX_SKIN_QRC
#error "STOVIX_SKIN_QRC must name plugins/skins/CommonSkin/resources/CommonSkin.qrc"
#endif

namespace {

// The folders end in a slash because callers append a file name straight onto them, as in
// kCalculatorSheets + sheet.
const QString kToolkitSheets = QStringLiteral(":/Lumora/Qss/Lumora/");
const QString kCalculatorSheets = QStringLiteral(":/Tavrin/Qss/Qss/Tessel/");
const QString kProgramSheet = QStringLiteral(":/Tavrin/Qss/Qss/Stovix/Stovix.qss");

// A file that cannot be opened reads as an empty array, the same as a zero-length file, so callers
// cannot tell the two apart.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Resource path (":/...") -> file on disk, for every entry of a .qrc file.
QHash<QString, QString> qrcEntries(const QString& qrcPath)
{
    QHash<QString, QString> entries;
    QFile file(qrcPath);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    // Each file element's text is relative to the .qrc's own folder, so the disk path is resolved
    // against this folder and not against the working directory.
    const QDir base = QFileInfo(qrcPath).absoluteDir();
    QXmlStreamReader xml(&file);
    QString prefix;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // The prefix of the latest qresource element applies to every file element after it until
        // the next qresource.
        if (xml.name() == QLatin1String("qresource")) {
            prefix = xml.attributes().value(QLatin1String("prefix")).toString();
        } else if (xml.name() == QLatin1String("file")) {
            const QString alias = xml.attributes().value(QLatin1String("alias")).toString();
            const QString source = xml.readElementText();
            // An alias changes only the resource name; the disk path still comes from the element
            // text.
            const QString name = alias.isEmpty() ? source : alias;
            // Prefix "/kivui" and name "a/b.png" give "//kivui/a/b.png"; cleanPath makes that
            // "/kivui/a/b.png", and the colon then makes ":/kivui/a/b.png". A repeated resource
            // path keeps the last file listed.
            const QString path = QDir::cleanPath(QLatin1Char('/') + prefix + QLatin1Char('/') + name);
            entries.insert(QLatin1Char(':') + path, base.filePath(source));
        }
    }
    return entries;
}

const QHash<QString, QString>& skinEntries()
{
    // Parsed once, on the first call, and shared by every test after it. A missing or unreadable
    // .qrc yields an empty map, which initTestCase rejects.
    static const QHash<QString, QString> entries = qrcEntries(QStringLiteral(STOVIX_SKIN_QRC));
    return entries;
}

QStringList allSheets()
{
    QStringList sheets;
    // Walks the whole resource tree, so sheets in every loaded bundle are found. The list is
    // sorted to keep row order fixed.
    QDirIterator it(
        QStringLiteral(":/"), QStringList { QStringLiteral("*.qss") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        sheets << it.next();
    sheets.sort();
    return sheets;
}

QStringList urlsIn(const QString& sheet)
{
    // The lazy capture leaves out the spaces before the closing parenthesis, so "url( :/a/b.png )"
    // yields ":/a/b.png". Quotes stay in the capture, so a quoted url fails the ":/" check in
    // sheetPathsResolve.
    static const QRegularExpression url(QStringLiteral("url\\(\\s*([^)]*?)\\s*\\)"));
    QStringList urls;
    auto matches = url.globalMatch(sheet);
    while (matches.hasNext())
        urls << matches.next().captured(1);
    return urls;
}

// The state pictures whose look must differ from the picture they vary.
const QStringList kStateSuffixes = { QStringLiteral("_hover"), QStringLiteral("_click"), QStringLiteral("_dis"),
    QStringLiteral("_pressed"), QStringLiteral("Hover"), QStringLiteral("Disable"), QStringLiteral("Dis"),
    QStringLiteral("Press"), QStringLiteral("Selected") };

// Qt's style-sheet properties. Its parser drops an unknown or malformed
// declaration without a word, so a typo would lose a look unnoticed.
const QSet<QString> kKnownProperties = { "alternate-background-color", "background", "background-attachment",
    "background-clip", "background-color", "background-image", "background-origin", "background-position",
    "background-repeat", "border", "border-bottom", "border-bottom-color", "border-bottom-left-radius",
    "border-bottom-right-radius", "border-bottom-style", "border-bottom-width", "border-color", "border-image",
    "border-left", "border-left-color", "border-left-style", "border-left-width", "border-radius", "border-right",
    "border-right-color", "border-right-style", "border-right-width", "border-style", "border-top", "border-top-color",
    "border-top-left-radius", "border-top-right-radius", "border-top-style", "border-top-width", "border-width",
    "bottom", "color", "combobox-popup", "font", "font-family", "font-size", "font-style", "font-weight",
    "gridline-color", "height", "icon", "icon-size", "image", "image-position", "left", "margin", "margin-bottom",
    "margin-left", "margin-right", "margin-top", "max-height", "max-width", "min-height", "min-width", "opacity",
    "outline", "padding", "padding-bottom", "padding-left", "padding-right", "padding-top", "position", "right",
    "selection-background-color", "selection-color", "show-decoration-selected", "spacing", "subcontrol-origin",
    "subcontrol-position", "text-align", "text-decoration", "top", "width" };

// Filled by collectParseWarnings while it is installed, and cleared at the start of each
// sheetsParse row.
QStringList parseWarnings;

// Keeps only the parser's "Could not parse" warnings. Every other message is dropped while this
// handler is installed, not passed on to the previous one.
void collectParseWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg && message.contains(QLatin1String("Could not parse")))
        parseWarnings << message;
}

} // namespace

// Qt Test runs these slots in declaration order and runs each _data slot before its namesake.
// initTestCase therefore fails the run early if the bundles or the skin file are unavailable.
class tst_Resources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sheetFolders_data();
    void sheetFolders();
    void calculatorSheetsRepeatToolkitRules();
    void sheetsParse_data();
    void sheetsParse();
    void declarationsAreWellFormed_data();
    void declarationsAreWellFormed();
    void sheetPathsResolve_data();
    void sheetPathsResolve();
    void namedPicturesLoad_data();
    void namedPicturesLoad();
    void skinPicturesNeedTheSkin_data();
    void skinPicturesNeedTheSkin();
    void statePicturesDiffer_data();
    void statePicturesDiffer();
};

void tst_Resources::initTestCase()
{
    // Touching the library makes sure it is loaded, and with it its bundles.
    QVERIFY(kivui::GetGuiTextCodec());
    // The failure message is the .qrc path, so a failure names the file that could not be opened
    // or held no entries.
    QVERIFY2(!skinEntries().isEmpty(), STOVIX_SKIN_QRC);
}

void tst_Resources::sheetFolders_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("sheets");
    // The one sheet in the folder that must be zero bytes. An empty QString, as in the pages row,
    // matches no file, so every sheet there must have content.
    QTest::addColumn<QString>("emptySheet");

    const QStringList common = { "Bar.qss", "Button.qss", "Calendar.qss", "CheckBox.qss", "ComboBox.qss", "Dialog.qss",
        "Edit.qss", "MacSpecial.qss", "Menu.qss", "Radio.qss", "ScheduleWidget.qss", "Slider.qss", "SpinBox.qss",
        "StrangeControls.qss", "Tab.qss", "TimeSlider.qss", "Title.qss", "ToolBox.qss", "Tree.qss", "VolumeWidget.qss",
        "Widget.qss" };
    QStringList toolkit = common + QStringList { "Views.qss" };
    QStringList calculator = common + QStringList { "Line.qss" };
    // Sorted because sheetFolders compares against entryList sorted by name.
    toolkit.sort();
    calculator.sort();
    QTest::newRow("toolkit") << kToolkitSheets << toolkit << "Views.qss";
    QTest::newRow("calculator start-up") << kCalculatorSheets << calculator << "Line.qss";
    // The folder of kProgramSheet, ":/Tavrin/Qss/Qss/Stovix", which must hold Stovix.qss and
    // nothing else.
    QTest::newRow("calculator pages") << QFileInfo(kProgramSheet).path() << QStringList { "Stovix.qss" } << QString();
}

void tst_Resources::sheetFolders()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, sheets);
    QFETCH(QString, emptySheet);

    const QDir dir(folder);
    // An exact list comparison, so an extra, missing or renamed sheet fails the row.
    QCOMPARE(dir.entryList(QDir::Files, QDir::Name), sheets);
    for (const QString& sheet : sheets) {
        const qint64 size = QFileInfo(dir.filePath(sheet)).size();
        if (sheet == emptySheet)
            QCOMPARE(size, qint64(0));
        else
            QVERIFY2(size > 0, qPrintable(sheet));
    }
}

// The calculator applies its own folder only, so it must carry every rule of
// the toolkit's sheet of the same family.
void tst_Resources::calculatorSheetsRepeatToolkitRules()
{
    const QDir toolkit(kToolkitSheets);
    for (const QString& sheet : toolkit.entryList(QDir::Files, QDir::Name)) {
        const QByteArray rules = readAll(toolkit.filePath(sheet));
        // The toolkit's empty Views.qss, or any sheet that reads as empty, has no rules to repeat.
        if (rules.isEmpty())
            continue;
        QByteArray calculator = readAll(kCalculatorSheets + sheet);
        // Past the first line, which names the generator and the sources.
        QVERIFY2(calculator.startsWith("/* Generated by "), qPrintable(sheet));
        // Cuts everything up to and including the first newline. With no newline, indexOf gives -1
        // and nothing is removed.
        calculator.remove(0, calculator.indexOf('\n') + 1);
        // The calculator copy must begin with the toolkit's rules, trimmed, and may add its own
        // rules after them.
        QVERIFY2(calculator.startsWith(rules.trimmed()), qPrintable(sheet));
    }
}

void tst_Resources::sheetsParse_data()
{
    QTest::addColumn<QString>("sheet");
    for (const QString& path : allSheets())
        QTest::newRow(qPrintable(path)) << QString::fromUtf8(readAll(path));

    // What the calculator's start-up applies: its folder, then the pages' sheet.
    QString startUp;
    const QDir dir(kCalculatorSheets);
    // Name order plus the program sheet appended last gives one string, which catches errors that
    // show only when the sheets are joined.
    for (const QString& sheet : dir.entryList(QDir::Files, QDir::Name))
        startUp += QString::fromUtf8(readAll(dir.filePath(sheet)));
    startUp += QString::fromUtf8(readAll(kProgramSheet));
    QTest::newRow("calculator start-up, concatenated") << startUp;
}

void tst_Resources::sheetsParse()
{
    QFETCH(QString, sheet);

    parseWarnings.clear();
    // The handler is swapped in only around the styling, so warnings from other rows or slots are
    // not collected.
    const QtMessageHandler previous = qInstallMessageHandler(collectParseWarnings);
    qApp->setStyleSheet(sheet);
    QPushButton probe;
    // Polishing a widget makes Qt apply the application sheet, which is when its parse warnings
    // appear here.
    probe.ensurePolished();
    // The sheet is cleared before the old handler returns, so the next row starts unstyled.
    qApp->setStyleSheet(QString());
    qInstallMessageHandler(previous);

    QVERIFY2(parseWarnings.isEmpty(), qPrintable(parseWarnings.join(QLatin1Char('\n'))));
}

void tst_Resources::declarationsAreWellFormed_data()
{
    QTest::addColumn<QString>("sheet");
    for (const QString& path : allSheets())
        QTest::newRow(qPrintable(path)) << QString::fromUtf8(readAll(path));
}

void tst_Resources::declarationsAreWellFormed()
{
    QFETCH(QString, sheet);

    static const QRegularExpression comment(
        QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption);
    // Matches only brace pairs with no brace inside them, so each capture is the body of one rule.
    static const QRegularExpression block(QStringLiteral("\\{([^{}]*)\\}"));
    // A name of letters, hyphens and underscores, a colon, then a value that starts with a
    // non-space. "color: red" matches and "color:" does not. A misspelt name like "colr: red"
    // matches here but fails the property check.
    static const QRegularExpression declaration(
        QStringLiteral("^([-A-Za-z_]+)\\s*:\\s*\\S.*$"), QRegularExpression::DotMatchesEverythingOption);
    // Comments are removed first so that a brace or semicolon inside a comment cannot split a
    // block or a declaration.
    sheet.remove(comment);
    auto blocks = block.globalMatch(sheet);
    while (blocks.hasNext()) {
        const QStringList declarations = blocks.next().captured(1).split(QLatin1Char(';'));
        for (QString text : declarations) {
            text = text.trimmed();
            // The piece after a trailing semicolon is empty and is skipped.
            if (text.isEmpty())
                continue;
            const auto match = declaration.match(text);
            QVERIFY2(match.hasMatch(), qPrintable(text));
            const QString name = match.captured(1);
            // Any "qproperty-" name is accepted, since it sets a widget property rather than a
            // style property.
            QVERIFY2(kKnownProperties.contains(name) || name.startsWith(QLatin1String("qproperty-")), qPrintable(text));
        }
    }
}

void tst_Resources::sheetPathsResolve_data()
{
    QTest::addColumn<QString>("url");
    for (const QString& path : allSheets()) {
        const QStringList urls = urlsIn(QString::fromUtf8(readAll(path)));
        for (const QString& url : urls)
            QTest::newRow(qPrintable(QFileInfo(path).fileName() + QLatin1Char(' ') + url)) << url;
    }
}

void tst_Resources::sheetPathsResolve()
{
    QFETCH(QString, url);
    QVERIFY2(url.startsWith(QLatin1String(":/")), "sheets name resources only");
    // A url may point into the skin plug-in, which is not loaded here, so its .qrc entries count
    // as resolved.
    QVERIFY2(QFile::exists(url) || skinEntries().contains(url), "neither in the bundles nor in the skin");
}

// Pictures the program and the toolkit name by path; they load without a skin.
void tst_Resources::namedPicturesLoad_data()
{
    QTest::addColumn<QString>("path");
    const QString stovix = QStringLiteral(":/CommonSkin/Stovix/Images/Stovix/");
    const QString harlow = QStringLiteral(":/CommonSkin/Harlow/Images/Harlow/");
    const QStringList paths = {
        ":/CommonSkin/Title/Images/Public/Control/Title/close.png",
        ":/CommonSkin/Other/Images/Public/Control/Other/box-shadow.png",
        ":/CommonSkin/LineEdit/Images/Public/Control/LineEdit/inputbox.png",
        ":/CommonSkin/SpinBox/Images/Public/Control/SpinBox/up_btn.png",
        ":/CommonSkin/SpinBox/Images/Public/Control/SpinBox/down_btn_dis.png",
        ":/CommonSkin/Slider/Images/Public/Control/Slider/thumb.png",
        ":/CommonSkin/Slider/Images/Public/Control/Slider/thumb_hover.png",
        ":/CommonSkin/StrangeControl/Images/Public/Control/StrangeControl/images_selected_bg.png",
        harlow + "BaseControl/Inputs/inputbox_error.png",
        harlow + "BaseControl/Inputs/inputbox_tip.png",
        harlow + "TipDialog/icon_alert_ok_large.png",
        harlow + "TipDialog/icon_alert_info_large.png",
        harlow + "TipDialog/icon_alert_error_large.png",
        stovix + "TopBar/icon_s.png",
        stovix + "DeviceInfo/icon_L.png",
        stovix + "DeviceInfo/icon_state_ok.png",
        stovix + "DeviceInfo/icon_state_error.png",
        stovix + "DeviceInfo/system-info_bg.png",
        stovix + "DeviceList/device_delete.png",
        stovix + "DeviceList/device_delete_click.png",
        stovix + "DeviceList/dvr.png",
        stovix + "DeviceList/ipc.png",
        stovix + "DeviceList/listempty_btn.png",
        stovix + "DeviceList/listempty_btn_hover.png",
        stovix + "background/no-data_bg.png",
        stovix + "CalculatorPage/time-display_bg.png",
        stovix + "CalculatorPage/diskspace-display_bg.png",
    };
    for (const QString& path : paths)
        QTest::newRow(qPrintable(path)) << path;
}

void tst_Resources::namedPicturesLoad()
{
    QFETCH(QString, path);
    const QImage image(path);
    QVERIFY(!image.isNull());
    // These pictures must come from the bundles and not from the skin, so the program can show
    // them without the plug-in.
    QVERIFY(!skinEntries().contains(path));
}

// Pictures that only the skin plug-in carries: absent from the bundles, present
// and readable beside the skin's resource file.
void tst_Resources::skinPicturesNeedTheSkin_data()
{
    QTest::addColumn<QString>("path");
    const auto& entries = skinEntries();
    // One row per resource path listed in the skin's .qrc.
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key();
}

void tst_Resources::skinPicturesNeedTheSkin()
{
    QFETCH(QString, path);
    QVERIFY(path.startsWith(QLatin1String(":/kivui/")) || path.startsWith(QLatin1String(":/Tavrin/")));
    // A null image means the path is not in any loaded bundle.
    QVERIFY(QImage(path).isNull());
    // The file on disk beside the .qrc must still decode as an image.
    QVERIFY(!QImage(skinEntries().value(path)).isNull());
}

void tst_Resources::statePicturesDiffer_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("stateFile");
    QTest::addColumn<QString>("baseFile");

    QHash<QString, QString> pictures; // resource path -> readable file
    QDirIterator it(QStringLiteral(":/CommonSkin"), QStringList { QStringLiteral("*.png") }, QDir::Files,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Bundle pictures are readable by their resource path, so each maps to itself.
        pictures.insert(path, path);
    }
    const auto& skin = skinEntries();
    for (auto entry = skin.cbegin(); entry != skin.cend(); ++entry)
        pictures.insert(entry.key(), entry.value());

    int pairs = 0;
    for (auto picture = pictures.cbegin(); picture != pictures.cend(); ++picture) {
        // chopped(4) drops ".png"; ".../thumb_hover.png" becomes ".../thumb_hover", then "_hover"
        // gives the plain ".../thumb.png".
        const QString base = picture.key().chopped(4);
        for (const QString& suffix : kStateSuffixes) {
            if (!base.endsWith(suffix))
                continue;
            const QString plain = base.chopped(suffix.size()) + QLatin1String(".png");
            if (!pictures.contains(plain))
                continue;
            QTest::newRow(qPrintable(picture.key())) << picture.key() << picture.value() << pictures.value(plain);
            ++pairs;
            // Only the first suffix that has a plain partner makes a row. "down_btn_dis" matches
            // "_dis" and pairs with "down_btn.png".
            break;
        }
    }
    // Fails the test if no state picture found a plain partner, instead of passing with no rows.
    QVERIFY(pairs > 0);
}

void tst_Resources::statePicturesDiffer()
{
    QFETCH(QString, stateFile);
    QFETCH(QString, baseFile);
    const QImage state(stateFile);
    const QImage base(baseFile);
    QVERIFY(!state.isNull());
    QVERIFY(!base.isNull());
    // QImage equality compares size, format and pixels, so a byte-for-byte copy of the plain
    // picture fails.
    QVERIFY2(state != base, "a state picture must look different from the picture it varies");
}

// The generated main creates the application object that sheetsParse needs to style a widget.
QTEST_MAIN(tst_Resources)
#include "tst_resources.moc"
