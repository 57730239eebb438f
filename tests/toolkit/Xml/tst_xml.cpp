#include "Data/WholeFile_p.h"
#include "TestSupport/FileFaults.h"
#include "TestSupport/ProcessTimeout.h"
#include "TestSupport/TestSupport.h"
#include "Xml/GenericDS.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtEndian>
#include <QtTest>

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's runtime answers it; GCC ships no header declaring it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

using kivui::GenericDS;

namespace {

// Bytes the process holds allocated, from the sanitizer's allocator when it
// replaces the system's.
size_t heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// The "Name" element's text and "title" attribute of an XML file written in
// GB2312, as Python's own strict gb2312 decoder and XML parser read it; an
// empty list when they refuse it (the reason goes to the test log).
QStringList readByPythonAsGb2312(const QString& path)
{
    static const char script[] = R"(
import json, re, sys, xml.etree.ElementTree as tree
text = open(sys.argv[1], 'rb').read().decode('gb2312')
root = tree.fromstring(re.sub(r'^<\?xml[^>]*\?>', '', text))
name = root.find('Name')
print(json.dumps([name.text, root.get('title')]))
)";
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) {
        qWarning("python3 is missing: scripts/install-deps.sh installs it");
        return {};
    }
    QProcess process;
    process.start(python, { QStringLiteral("-c"), QString::fromLatin1(script), path });
    if (!process.waitForFinished(TestSupport::ProcessTimeout) || process.exitCode() != 0) {
        qWarning().noquote() << "python3 refused" << path << ":" << process.readAllStandardError();
        return {};
    }
    QStringList values;
    for (const QJsonValue& value : QJsonDocument::fromJson(process.readAllStandardOutput()).array())
        values << value.toString();
    return values;
}

// Exposes what a handle type built on the tree sees.
class Handle : public GenericDS
{
public:
    explicit Handle(const GenericDS& handle)
        : GenericDS(handle)
    {
    }
    QDomElement node() const { return copyOfElement(); }
    bool removeNode(int position) { return removeChildNode(position); }
};

// Every node below `parent`, in document order, one line each: its kind,
// name, value and sorted attributes.
void outline(const QDomNode& parent, int depth, QStringList* lines)
{
    for (QDomNode node = parent.firstChild(); !node.isNull(); node = node.nextSibling()) {
        QStringList attributes;
        const QDomNamedNodeMap map = node.attributes();
        for (int i = 0; i < map.count(); ++i)
            attributes << map.item(i).nodeName() + QLatin1Char('=') + map.item(i).nodeValue();
        attributes.sort();
        *lines << QStringLiteral("%1%2 %3 [%4] %5")
                      .arg(QString(depth, QLatin1Char(' ')))
                      .arg(node.nodeType())
                      .arg(node.nodeName(), attributes.join(QLatin1Char(',')), node.nodeValue());
        outline(node, depth + 1, lines);
    }
}

QStringList outline(const QDomNode& root)
{
    QStringList lines;
    if (!root.isNull())
        lines << root.nodeName();
    outline(root, 1, &lines);
    return lines;
}

// The ways a document reaches the tree: files in UTF-8, UTF-16 and UTF-32
// (each byte order, with and without its byte-order mark), and text handed
// over as such.
const QStringList Routes = { QStringLiteral("UTF-8 file"), QStringLiteral("UTF-16LE file"),
    QStringLiteral("UTF-16BE file"), QStringLiteral("UTF-16LE file without byte-order mark"),
    QStringLiteral("UTF-16BE file without byte-order mark"), QStringLiteral("UTF-32LE file"),
    QStringLiteral("UTF-32BE file without byte-order mark"), QStringLiteral("text") };

// Bytes a character takes on `route`, and bytes its byte-order mark takes.
int unitBytes(const QString& route)
{
    return route.startsWith(QLatin1String("UTF-16")) ? 2 : route.startsWith(QLatin1String("UTF-32")) ? 4 : 1;
}

int markBytes(const QString& route)
{
    return unitBytes(route) > 1 && !route.endsWith(QLatin1String("without byte-order mark")) ? unitBytes(route) : 0;
}

QByteArray encoded(const QString& xml, const QString& route)
{
    if (route == QLatin1String("UTF-8 file"))
        return xml.toUtf8();
    const bool little = route.startsWith(QLatin1String("UTF-16LE")) || route.startsWith(QLatin1String("UTF-32LE"));
    const QString marked = markBytes(route) > 0 ? QChar(QChar::ByteOrderMark) + xml : xml;
    QByteArray bytes;
    const auto put = [&bytes, little](auto unit) {
        QByteArray raw(int(sizeof unit), Qt::Uninitialized);
        if (little)
            qToLittleEndian(unit, raw.data());
        else
            qToBigEndian(unit, raw.data());
        bytes += raw;
    };
    if (unitBytes(route) == 2) {
        for (const QChar c : marked)
            put(quint16(c.unicode()));
    } else {
        for (const uint c : marked.toUcs4())
            put(quint32(c));
    }
    return bytes;
}

} // namespace

class tst_Xml : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void loadReadsRootAndChildren();
    void loadOfMissingFileKeepsTree();
    void loadOfNullPathIsRefused();
    void loadOfTextThatIsNotXmlWarnsWithPosition();
    void loadXmlStringRejectsMalformedText();
    void loadRefusesDeepNesting_data();
    void loadRefusesDeepNesting();
    void loadBoundsEntities_data();
    void loadBoundsEntities();
    void loadSkipsByteOrderMark();
    void loadRefusesWhatIsNoSmallRegularFile_data();
    void loadRefusesWhatIsNoSmallRegularFile();
    void loadTellsWhetherTheFileParsed();
    void loadTakesTheEncodingOfTheDeclarationOnly_data();
    void loadTakesTheEncodingOfTheDeclarationOnly();

    void childrenCountSkipsOtherNodes();
    void childByPosition_data();
    void childByPosition();
    void childByPositionFollowsChanges();
    void childByNameSearchesDescendants();
    void removeChildByPosition();
    void childrenInOnePass();

    void handlesShareTheDocument();
    void movedFromHandleStaysOnItsElement_data();
    void movedFromHandleStaysOnItsElement();
    void handleOnAnOldRootAssignedLetsGoOfItsDocumentLast_data();
    void handleOnAnOldRootAssignedLetsGoOfItsDocumentLast();
    void nullHandleAnswersEmpty();

    void setValueAppendsThenReplaces();
    void attributes();

    void saveWritesGb2312WithDeclaration();
    void saveWithoutDeclarationWritesUtf8();
    void saveFailureIsReported();
    void saveOnFullDiskKeepsTheOldFile();
    void saveInReadOnlyFolderWritesInPlace();
    void saveKeepsCharactersOutsideTheEncoding_data();
    void saveKeepsCharactersOutsideTheEncoding();
    void saveWritesADeclarationThatReadsBack_data();
    void saveWritesADeclarationThatReadsBack();
    void saveWritesWhatGb2312LacksAsReferences_data();
    void saveWritesWhatGb2312LacksAsReferences();
    void saveKeepsWhatGb2312LacksInNamesAndLiterals();
    void saveWritesUtf8WhenNamesLeaveTheEncoding();
    void wideReferencesInLiteralTextStayAsWritten_data();
    void wideReferencesInLiteralTextStayAsWritten();
    void loneSurrogatesReadAsReplacement_data();
    void loneSurrogatesReadAsReplacement();
    void saveKeepsTextAfterAnInstruction();
    void everyRouteReadsAsPlainDom_data();
    void everyRouteReadsAsPlainDom();
    void loadRefusesLargeDocuments_data();
    void loadRefusesLargeDocuments();
    void childByPositionFollowsChangesAsPlainDom();
    void saveRefusesWhatItsReaderRefuses_data();
    void saveRefusesWhatItsReaderRefuses();
    void saveAtTheLimitReadsBack();
    void failedLoadXmlStringKeepsTheDocument_data();
    void failedLoadXmlStringKeepsTheDocument();
    void valuesHoldOnlyWhatXmlCarries_data();
    void valuesHoldOnlyWhatXmlCarries();
    void filesHoldingWhatXmlCannotCarryReadAsReplacement_data();
    void filesHoldingWhatXmlCannotCarryReadAsReplacement();
    void namesTheReaderCannotReadAreRefused_data();
    void namesTheReaderCannotReadAreRefused();
    void writesByPositionLeaveWhatPlainDomLeaves_data();
    void writesByPositionLeaveWhatPlainDomLeaves();
    void removalsByPositionLeaveWhatPlainDomLeaves_data();
    void removalsByPositionLeaveWhatPlainDomLeaves();
    void removalsAtScatteredPositionsFollowPlainDom();
    void walksAmongManyElementsFollowPlainDom();
    void walksOfListsSideBySideFollowPlainDom_data();
    void walksOfListsSideBySideFollowPlainDom();
    void placesOfElementsLeavingTheTreeAreLetGo_data();
    void placesOfElementsLeavingTheTreeAreLetGo();
    void parentValueTakenOutGivesTheNext_data();
    void parentValueTakenOutGivesTheNext();
    void parentValueAmidChildrenStaysOneText();
    void parentValueOfEveryKindStaysWhereItStood_data();
    void parentValueOfEveryKindStaysWhereItStood();
    void removalByEveryRouteKeepsTheRestInPlace_data();
    void removalByEveryRouteKeepsTheRestInPlace();
    void handlesOnElementsOutOfTheTreeReadAndWrite_data();
    void handlesOnElementsOutOfTheTreeReadAndWrite();
    void shortLivedHandlesOutOfTheTreeWalkAndWrite_data();
    void shortLivedHandlesOutOfTheTreeWalkAndWrite();
    void elementCopyWritesNothing();
    void saveWritesOnlyEncodingsItReadsBack_data();
    void saveWritesOnlyEncodingsItReadsBack();
    void valuesReadBackAsSet_data();
    void valuesReadBackAsSet();
    void removalsKeepTextsApart_data();
    void removalsKeepTextsApart();
    void textsNearTheLimitLoadAlikeByEveryRoute();

private:
    QString writeFile(const QString& name, const QByteArray& content);
    // Loads `xml` into `ds` by `route` (one of Routes).
    bool load(GenericDS& ds, const QString& xml, const QString& route, bool* wellFormed = nullptr);

    QTemporaryDir m_dir;
};

void tst_Xml::saveWritesWhatGb2312LacksAsReferences_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("written");
    // Qt gives GBK for the name GB2312; GBK writes all of these but the face
    // as bytes that GB2312 readers refuse or read as another character.
    QTest::newRow("euro sign") << QStringLiteral("\u20AC") << QByteArray("&#x20ac;");
    QTest::newRow("outside the BMP") << QStringLiteral("\U0001F600") << QByteArray("&#x1f600;");
    QTest::newRow("GBK only") << QStringLiteral("\u4E02") << QByteArray("&#x4e02;");
    QTest::newRow("private use") << QStringLiteral("\uE000") << QByteArray("&#xe000;");
    QTest::newRow("middle dot, another GB2312 code") << QStringLiteral("\u00B7") << QByteArray("&#xb7;");
    // GB2312 reads the code GBK gives the middle dot as this one.
    QTest::newRow("katakana middle dot") << QStringLiteral("\u30FB") << QByteArray("&#x30fb;");
    QTest::newRow("GB2312 as bytes") << QStringLiteral("\u4E2D\u6587") << QByteArray("\xD6\xD0\xCE\xC4");
}

void tst_Xml::saveWritesWhatGb2312LacksAsReferences()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, written);
    const QString value = QStringLiteral("a") + text + QStringLiteral("b");
    GenericDS ds;
    QVERIFY(ds.CreateASRoot("Layouts"));
    QVERIFY(ds.CreateChild("Name").SetValue(value));
    QVERIFY(ds.SetAttribute("title", value));
    const QString path = m_dir.filePath("gb2312.xml");
    QVERIFY(ds.SaveXML(path));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes.count("a" + written + "b"), 2);
    QCOMPARE(readByPythonAsGb2312(path), (QStringList { value, value }));
    GenericDS back;
    QVERIFY(back.loadXML(path));
    QCOMPARE(back.GetChildByName("Name").GetValue(), value);
    QCOMPARE(back.GetAttribute("title", QString()), value);
}

// A reference is no character in a name (an element's, an attribute's or an
// entity reference's: the file would not read back) nor in a comment or CDATA
// section (it would read as itself): there a character
// GB2312 lacks keeps GBK's bytes, which the reader reads back.
void tst_Xml::saveKeepsWhatGb2312LacksInNamesAndLiterals()
{
    const QString gbkOnly = QStringLiteral("\u6510");
    const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"GB2312\"?><Root><n%1 a%1=\"v%1\">t%1</n%1>"
                                       "<!--c%1--><![CDATA[d%1]]><r>&e%1;</r></Root>")
                            .arg(gbkOnly);
    GenericDS ds;
    QVERIFY(ds.loadXmlString(xml));
    const QString path = m_dir.filePath("names.xml");
    QVERIFY(ds.SaveXML(path));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    for (const char* literal : { "<!--c\x94o-->", "<![CDATA[d\x94o]]>", ">t&#x6510;<", "\"v&#x6510;\"", "&e\x94o;" })
        QVERIFY2(bytes.contains(literal), literal);
    GenericDS back;
    bool wellFormed = false;
    QVERIFY(back.loadXML(path, &wellFormed));
    QVERIFY(wellFormed);
    const GenericDS element = back.GetChildByName(QStringLiteral("n") + gbkOnly);
    QCOMPARE(element.GetValue(), QStringLiteral("t") + gbkOnly);
    QCOMPARE(element.GetAttribute(QStringLiteral("a") + gbkOnly, QString()), QStringLiteral("v") + gbkOnly);
}

// A UTF-8 file (marked by its byte-order mark) may declare GB2312 and hold
// names that neither GB2312 nor GBK can write: it is saved as UTF-8, which
// reads back whole, instead of with question marks in its names.
void tst_Xml::saveWritesUtf8WhenNamesLeaveTheEncoding()
{
    const QString name = QStringLiteral("n\u0492"); // a Cyrillic letter
    const QString text = QStringLiteral("\u5927\u5385");
    const QString path = writeFile("bom.xml",
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"GB2312\"?><Root><" + name.toUtf8() + " a=\"1\">" + text.toUtf8()
            + "</" + name.toUtf8() + "><!--" + name.toUtf8() + "--></Root>");
    GenericDS ds;
    QVERIFY(ds.loadXML(path));
    QCOMPARE(ds.GetChildByName(name).GetValue(), text);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot write; written as UTF-8"));
    QVERIFY(ds.SaveXML(path));

    GenericDS back;
    bool wellFormed = false;
    QVERIFY(back.loadXML(path, &wellFormed));
    QVERIFY(wellFormed);
    QCOMPARE(back.GetChildByName(name).GetValue(), text);
    QCOMPARE(back.GetChildByName(name).GetAttribute(QStringLiteral("a"), QString()), QStringLiteral("1"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readLine().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
}

void tst_Xml::wideReferencesInLiteralTextStayAsWritten_data()
{
    QTest::addColumn<QByteArray>("literal");
    QTest::newRow("CDATA section") << QByteArray("<![CDATA[&#x1F600; &#128512;]]>");
    QTest::newRow("comment") << QByteArray("<!-- &#x1F600; &#128512; -->");
    QTest::newRow("processing instruction") << QByteArray("<?note &#x1F600; &#128512;?>");
}

// Inside a CDATA section, a comment or a processing instruction a character
// reference is plain text, kept as written; the reference beside it is read.
void tst_Xml::wideReferencesInLiteralTextStayAsWritten()
{
    QFETCH(QByteArray, literal);
    const QString path = writeFile("literal.xml", "<Root><Text>" + literal + "</Text><Face>&#x1F600;</Face></Root>");
    GenericDS ds;
    QVERIFY(ds.loadXML(path));
    QCOMPARE(ds.GetChildByName("Face").GetValue(), QStringLiteral("\U0001F600"));
    QVERIFY(ds.SaveXML(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY2(file.readAll().contains(literal), literal.constData());
}

void tst_Xml::loneSurrogatesReadAsReplacement_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("read");
    const auto file
        = [](const QString& text) { return QStringLiteral("<Root a=\"%1\"><Name>%1</Name></Root>").arg(text); };
    const QString replacement(QChar(QChar::ReplacementCharacter));
    QTest::newRow("high, decimal") << file("&#56224;") << replacement;
    QTest::newRow("low") << file("&#xDC00;") << replacement;
    QTest::newRow("high before a letter") << file("&#xd800;&#x41;") << replacement + QLatin1Char('A');
    QTest::newRow("low before high") << file("&#xde00;&#xd83d;") << replacement + replacement;
    QTest::newRow("high behind zeros") << file("&#x000000000000d800;") << replacement;
    QTest::newRow("pair") << file("&#xd83d;&#xde00;") << QStringLiteral("\U0001F600");
    QTest::newRow("wide") << file("&#x1F600;") << QStringLiteral("\U0001F600");
    QTest::newRow("wide, decimal") << file("&#128512;") << QStringLiteral("\U0001F600");
    QTest::newRow("wide behind zeros") << file("&#x00000000001F600;") << QStringLiteral("\U0001F600");
    QTest::newRow("low, then wide") << file("&#xDC00;&#x1F600;") << replacement + QStringLiteral("\U0001F600");
    // UTF-16 text can hold a lone surrogate itself (UTF-8 cannot).
    QTest::newRow("raw") << file(QLatin1Char('a') + QChar(0xD800)) << QLatin1Char('a') + replacement;
}

// A lone surrogate is no character, and no file can hold one: it reads as
// the replacement character, in text and in values, so that the tree saves
// and reads back the same. A reference beyond the BMP reads as its
// character. Whatever way the document comes.
void tst_Xml::loneSurrogatesReadAsReplacement()
{
    QFETCH(QString, content);
    QFETCH(QString, read);
    for (const QString& route : Routes) {
        const bool rawSurrogate = content.contains(QChar(0xD800));
        if (rawSurrogate && route == QLatin1String("UTF-8 file"))
            continue;
        GenericDS ds;
        QVERIFY2(load(ds, content, route), qPrintable(route));
        QCOMPARE(ds.GetChildByName("Name").GetValue(), read);
        QCOMPARE(ds.GetAttribute("a", QString()), read);
        const QString path = m_dir.filePath(QStringLiteral("saved.xml"));
        QVERIFY(ds.SaveXML(path));
        GenericDS back;
        bool wellFormed = false;
        QVERIFY(back.loadXML(path, &wellFormed));
        QVERIFY(wellFormed);
        QCOMPARE(back.GetChildByName("Name").GetValue(), read);
        QCOMPARE(back.GetAttribute("a", QString()), read);
    }
}

// The text after a processing instruction reads back as it was, however
// often the file is saved, in GB2312 and in UTF-8.
void tst_Xml::saveKeepsTextAfterAnInstruction()
{
    const QString path = writeFile("instruction.xml",
        "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<Root><Name>a<?note x?>b</Name><?note y?>\xD6\xD0<Item/></Root>");
    for (int save = 0; save < 2; ++save) {
        GenericDS ds;
        QVERIFY(ds.loadXML(path));
        QCOMPARE(ds.GetValue(), QStringLiteral("\u4E2D"));
        QCOMPARE(ds.GetChildByName("Name").GetChildrenCount(), 0);
        QVERIFY(ds.SaveXML(path));
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY2(bytes.contains("a<?note x?>b</Name>"), bytes.constData());
    QVERIFY2(bytes.contains("<?note y?>\xD6\xD0<Item/>"), bytes.constData());
}

void tst_Xml::everyRouteReadsAsPlainDom_data()
{
    QTest::addColumn<QString>("content");
    QTest::newRow("prefixed names") << QStringLiteral(
        "<a xmlns:p=\"urn:x\" p:c=\"1\"><p:b p:d=\"2\">1</p:b><q:e xmlns:q=\"urn:y\"/></a>");
    QTest::newRow("default namespace") << QStringLiteral("<a xmlns=\"urn:x\"><b xmlns=\"\">t</b></a>");
    QTest::newRow("undeclared prefix") << QStringLiteral("<a><p:b/></a>");
    QTest::newRow("entities") << QStringLiteral(
        "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e \"x&#38;amp;y\"><!ATTLIST a v CDATA \"&e;\">]>"
        "<a w=\"&e;&lt;\">&e;&amp;&#x4E2D;&#65;</a>");
    QTest::newRow("mixed content") << QStringLiteral(
        "<a>t<!-- c --><b>u</b><![CDATA[<x>&#x1F600;]]><?p d?>v<c/>\u4E2D</a>");
    // A text mode cut the byte 0x0D out of UTF-16: "\r", U+010D, U+4E0D.
    QTest::newRow("line breaks") << QStringLiteral("<a\r\n b='1\r\n2'>\r\nx\ry\n<b>\u010D\u4E0D</b>\r\n</a>");
    QTest::newRow("not well-formed") << QStringLiteral("<a><b>1</b><c>");
}

// Files in every encoding and texts read as plain QDom reads the text,
// without namespace processing, with plain line ends.
void tst_Xml::everyRouteReadsAsPlainDom()
{
    QFETCH(QString, content);
    // Line ends as XML reads them.
    QDomDocument plain;
    const bool parsed
        = plain.setContent(QString(content).replace("\r\n", "\n").replace(QLatin1Char('\r'), QLatin1Char('\n')), false);
    for (const QString& route : Routes) {
        GenericDS ds;
        if (!parsed)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not well-formed XML"));
        bool wellFormed = false;
        // A text that is not well-formed is refused whole; a file loads what parsed.
        QCOMPARE(load(ds, content, route, &wellFormed), parsed || route != QLatin1String("text"));
        QCOMPARE(wellFormed, parsed);
        if (parsed || route != QLatin1String("text"))
            QCOMPARE(outline(Handle(ds).node()), outline(plain.documentElement()));
    }
}

void tst_Xml::loadRefusesLargeDocuments_data()
{
    QTest::addColumn<int>("size"); // in bytes of UTF-8, characters of UTF-16
    QTest::addColumn<bool>("loads");
    QTest::newRow("at the limit") << GenericDS::MaxDocumentSize << true;
    // Files of up to 16 MB were read: one of empty elements took gigabytes
    // and minutes to load.
    QTest::newRow("one past the limit") << GenericDS::MaxDocumentSize + 1 << false;
}

// Documents larger than XML settings and layouts ever are refused unread,
// whatever way they come; the tree loaded before stays.
void tst_Xml::loadRefusesLargeDocuments()
{
    QFETCH(int, size);
    QFETCH(bool, loads);
    for (const QString& route : Routes) {
        // The fewest characters that take `size` bytes or more on the route.
        const int characters = (size - markBytes(route) + unitBytes(route) - 1) / unitBytes(route);
        const QString document = QStringLiteral("<Setup>%1</Setup>").arg(QString(characters - 15, QLatin1Char('x')));
        GenericDS ds;
        QVERIFY(ds.loadXmlString("<Before/>"));
        if (!loads)
            QTest::ignoreMessage(QtWarningMsg,
                QRegularExpression(route == QLatin1String("text") ? "the text is refused: longer than"
                                                                  : "cannot open .* is larger than"));
        QVERIFY2(load(ds, document, route) == loads, qPrintable(route));
        QCOMPARE(ds.GetName(), loads ? QStringLiteral("Setup") : QStringLiteral("Before"));
    }
}

namespace {

// The data of the first text child of `element`, as plain QDom finds it.
QString firstText(const QDomElement& element)
{
    for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.isText())
            return node.toText().data();
    }
    return QString();
}

} // namespace

// A walk by position through handles that change the element's children,
// its children's children, values and attributes, and nodes of every kind
// at either end, sees what plain QDom sees.
void tst_Xml::childByPositionFollowsChangesAsPlainDom()
{
    GenericDS ds;
    QVERIFY(ds.CreateASRoot(QStringLiteral("Root")));
    GenericDS other = ds;
    const auto plainChildren = [&ds] {
        const QDomElement root = Handle(ds).node();
        QStringList names;
        for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            int grandchildren = 0;
            for (QDomElement g = child.firstChildElement(); !g.isNull(); g = g.nextSiblingElement())
                ++grandchildren;
            names << child.tagName() + child.attribute(QStringLiteral("id")) + QString::number(grandchildren)
                    + QLatin1Char('=') + firstText(child);
        }
        return names << firstText(root);
    };
    const auto walked = [](const GenericDS& handle) {
        QStringList names;
        for (int i = 0; i < handle.GetChildrenCount(); ++i) {
            const GenericDS child = handle.GetChild(i);
            names << child.GetName() + child.GetAttribute(QStringLiteral("id"), QString())
                    + QString::number(child.GetChildrenCount()) + QLatin1Char('=') + child.GetValue();
        }
        return names << handle.GetValue();
    };
    QRandomGenerator random(52);
    for (int step = 0; step < 1000; ++step) {
        GenericDS& handle = random.bounded(2) == 0 ? ds : other;
        const int count = handle.GetChildrenCount();
        const int at = count > 0 ? int(random.bounded(count)) : 0;
        const QString id = QString::number(step);
        switch (random.bounded(13)) {
        case 0:
            handle.CreateChild(QStringLiteral("n")).SetAttribute(QStringLiteral("id"), id);
            break;
        case 1:
            handle.RemoveChild(at);
            break;
        case 2:
            if (count > 0)
                handle.RemoveChild(handle.GetChild(at).GetName());
            break;
        case 3:
            handle.GetChild(at).SetAttribute(QStringLiteral("id"), id);
            break;
        case 4:
            handle.GetChild(at).SetValue(id);
            handle.SetValue(id);
            break;
        case 5:
            handle.GetChild(at).CreateChild(QStringLiteral("g"));
            break;
        case 6: {
            // Another element's name, so that a removal by name finds the first.
            GenericDS child = handle.CreateChild(QStringLiteral("m"));
            child.SetAttribute(QStringLiteral("id"), id);
            break;
        }
        case 7:
            // The first node, of whatever kind.
            Handle(handle).removeNode(0);
            break;
        case 8:
            // A known child, found by position on one handle, removed through the other.
            (&handle == &ds ? other : ds).RemoveChild(handle.GetChild(at));
            break;
        case 9: {
            // Nodes of every kind, counted as a subclass counts them.
            Handle nodes(handle);
            nodes.removeNode(int(random.bounded(uint(nodes.node().childNodes().count() + 1))));
            break;
        }
        case 10:
            // Lists of the grandchildren too.
            for (int i = 0; i < count; i += 7)
                handle.GetChild(i).CreateChild(QStringLiteral("g")).SetValue(id);
            break;
        case 11: {
            // The last node, of whatever kind.
            Handle nodes(handle);
            nodes.removeNode(nodes.node().childNodes().count() - 1);
            break;
        }
        default:
            handle.GetChild(at).GetChild(0).SetAttribute(QStringLiteral("id"), id);
            break;
        }
        QCOMPARE(walked(ds), plainChildren());
        QCOMPARE(walked(other), plainChildren());
    }
}

namespace {

// A document of one root holding `count` empty elements on one line, as a
// file written by hand or by another program: about 20 bytes each.
QByteArray oneLine(int count)
{
    QByteArray xml("<?xml version=\"1.0\" encoding=\"GB2312\"?><Root>");
    for (int i = 0; i < count; ++i)
        xml += "<Camera id=\"" + QByteArray::number(i) + "\"/>";
    return xml + "</Root>";
}

} // namespace

void tst_Xml::saveRefusesWhatItsReaderRefuses_data()
{
    QTest::addColumn<QString>("kind");
    // Loads at 1 MiB, and the writer puts each element on a line of its own.
    QTest::newRow("file on one line, loaded at the limit") << QStringLiteral("one line");
    QTest::newRow("values past the limit") << QStringLiteral("values");
    // Each character GB2312 lacks is written as a reference of eight bytes.
    QTest::newRow("references past the limit") << QStringLiteral("references");
    QTest::newRow("UTF-16 past the limit") << QStringLiteral("utf-16");
    QTest::newRow("nested past the reader's depth") << QStringLiteral("depth");
}

// A writer never reports success for a file its reader refuses: the save is
// refused with the reason, and the file keeps what it held.
void tst_Xml::saveRefusesWhatItsReaderRefuses()
{
    QFETCH(QString, kind);
    const QString path = writeFile("refused.xml", "<Old/>");
    GenericDS ds;
    if (kind == QLatin1String("one line")) {
        QByteArray xml = oneLine(GenericDS::MaxDocumentSize / 20);
        while (xml.size() < GenericDS::MaxDocumentSize - 20)
            xml.insert(xml.size() - 7, "<a/>");
        const QString source = writeFile("one-line.xml", xml);
        QVERIFY(ds.loadXML(source));
    } else if (kind == QLatin1String("depth")) {
        QVERIFY(ds.CreateASRoot(QStringLiteral("Root")));
        GenericDS level = ds;
        for (int i = 0; i < GenericDS::MaxDepth; ++i)
            level = level.CreateChild(QStringLiteral("Level"));
    } else {
        QVERIFY(ds.loadXmlString(kind == QLatin1String("utf-16")
                ? QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><Root/>")
                : QStringLiteral("<?xml version=\"1.0\" encoding=\"GB2312\"?><Root/>")));
        const QString unit = kind == QLatin1String("references") ? QStringLiteral("\u20AC") : QStringLiteral("x");
        const int units = kind == QLatin1String("references") ? GenericDS::MaxDocumentSize / 8 + 1
            : kind == QLatin1String("utf-16")                 ? GenericDS::MaxDocumentSize / 2
                                                              : GenericDS::MaxDocumentSize;
        for (int i = 0; i < 8; ++i)
            QVERIFY(ds.CreateChild(QStringLiteral("Value")).SetValue(unit.repeated(units / 8 + 1)));
    }
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused\\.xml is not written: "));
    QVERIFY(!ds.SaveXML(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("<Old/>"));
}

// Every size the reader reads, the writer writes: a document saved at
// exactly the limit reads back whole; one byte more is refused.
void tst_Xml::saveAtTheLimitReadsBack()
{
    const QByteArray frame("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<Root>\n<Value></Value>\n</Root>\n");
    for (const int extra : { 0, 1 }) {
        GenericDS ds;
        QVERIFY(ds.CreateASRoot(QStringLiteral("Root")));
        // Two bytes a character of GB2312.
        const int characters = (GenericDS::MaxDocumentSize - frame.size()) / 2;
        const QString value = QString(characters, QChar(0x4E2D))
            + QString(extra + (GenericDS::MaxDocumentSize - frame.size()) % 2, QLatin1Char('x'));
        QVERIFY(ds.CreateChild(QStringLiteral("Value")).SetValue(value));
        const QString path = m_dir.filePath(QStringLiteral("limit%1.xml").arg(extra));
        if (extra > 0)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is not written: "));
        QCOMPARE(ds.SaveXML(path), extra == 0);
        if (extra > 0) {
            QVERIFY(!QFile::exists(path));
            continue;
        }
        QCOMPARE(QFileInfo(path).size(), qint64(GenericDS::MaxDocumentSize));
        GenericDS back;
        bool wellFormed = false;
        QVERIFY(back.loadXML(path, &wellFormed));
        QVERIFY(wellFormed);
        QCOMPARE(back.GetChildByName(QStringLiteral("Value")).GetValue(), value);
    }
}

void tst_Xml::failedLoadXmlStringKeepsTheDocument_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not well-formed") << QStringLiteral("<New><Item>1</Item><Item>")
                                     << QStringLiteral("not well-formed");
    QTest::newRow("nothing but text") << QStringLiteral("just words") << QStringLiteral("not well-formed");
    QTest::newRow("past the length") << QString(GenericDS::MaxDocumentSize + 1, QLatin1Char(' '))
                                     << QStringLiteral("longer than");
}

// A refused text leaves the document, every handle on it and its next save
// as they were, however it is refused.
void tst_Xml::failedLoadXmlStringKeepsTheDocument()
{
    QFETCH(QString, text);
    QFETCH(QString, reason);
    GenericDS ds;
    QVERIFY(ds.loadXmlString(QStringLiteral("<Setup><Name>kept</Name></Setup>")));
    GenericDS other = ds;
    const GenericDS name = ds.GetChild(0);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(reason));
    QVERIFY(!ds.loadXmlString(text));
    for (const GenericDS* handle : { &ds, &other }) {
        QCOMPARE(handle->GetName(), QStringLiteral("Setup"));
        QCOMPARE(handle->GetChildrenCount(), 1);
        QCOMPARE(handle->GetChild(0).GetValue(), QStringLiteral("kept"));
    }
    QCOMPARE(name.GetValue(), QStringLiteral("kept"));
    const QString path = m_dir.filePath(QStringLiteral("kept.xml"));
    QVERIFY(other.SaveXML(path));
    GenericDS back;
    QVERIFY(back.loadXML(path));
    QCOMPARE(back.GetChildByName(QStringLiteral("Name")).GetValue(), QStringLiteral("kept"));
}

void tst_Xml::valuesHoldOnlyWhatXmlCarries_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("read"); // what the value holds in its place
    const QString replacement(QChar(QChar::ReplacementCharacter));
    QTest::newRow("U+0001") << QString(QChar(0x1)) << replacement;
    QTest::newRow("U+000B") << QString(QChar(0xB)) << replacement;
    QTest::newRow("U+001F") << QString(QChar(0x1F)) << replacement;
    QTest::newRow("U+0000") << QString(QChar(0x0)) << replacement;
    QTest::newRow("U+FFFE") << QString(QChar(0xFFFE)) << replacement;
    QTest::newRow("U+FFFF") << QString(QChar(0xFFFF)) << replacement;
    QTest::newRow("lone high surrogate") << QString(QChar(0xD800)) << replacement;
    QTest::newRow("lone low surrogate") << QString(QChar(0xDC00)) << replacement;
    QTest::newRow("tab") << QStringLiteral("\t") << QStringLiteral("\t");
    QTest::newRow("line feed") << QStringLiteral("\n") << QStringLiteral("\n");
    QTest::newRow("U+FFFD") << replacement << replacement;
    QTest::newRow("outside the BMP") << QStringLiteral("\U0001F600") << QStringLiteral("\U0001F600");
}

// A client's value holds only characters a file can hold: what XML cannot
// carry is the replacement character at once, and reads back so from every
// encoding, with everything after it.
void tst_Xml::valuesHoldOnlyWhatXmlCarries()
{
    QFETCH(QString, character);
    QFETCH(QString, read);
    const QString value = QStringLiteral("a") + character + QStringLiteral("b");
    const QString expected = QStringLiteral("a") + read + QStringLiteral("b");
    for (const QString& declaration : { QStringLiteral("<?xml version=\"1.0\" encoding=\"GB2312\"?>"),
             QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
             QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>"),
             QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"), QString() }) {
        GenericDS ds;
        QVERIFY(ds.loadXmlString(declaration + QStringLiteral("<Root><Name/><After>kept</After></Root>")));
        GenericDS name = ds.GetChildByName(QStringLiteral("Name"));
        QVERIFY(name.SetValue(value));
        QVERIFY(name.SetAttribute(QStringLiteral("title"), value));
        QCOMPARE(name.GetValue(), expected);
        QCOMPARE(name.GetAttribute(QStringLiteral("title"), QString()), expected);
        const QString path = m_dir.filePath(QStringLiteral("characters.xml"));
        QVERIFY(ds.SaveXML(path));
        GenericDS back;
        bool wellFormed = false;
        QVERIFY2(back.loadXML(path, &wellFormed), qPrintable(declaration));
        QVERIFY2(wellFormed, qPrintable(declaration));
        QCOMPARE(back.GetChildByName(QStringLiteral("Name")).GetValue(), expected);
        QCOMPARE(
            back.GetChildByName(QStringLiteral("Name")).GetAttribute(QStringLiteral("title"), QString()), expected);
        QCOMPARE(back.GetChildByName(QStringLiteral("After")).GetValue(), QStringLiteral("kept"));
    }
}

void tst_Xml::saveWritesOnlyEncodingsItReadsBack_data()
{
    QTest::addColumn<QString>("encoding"); // as the loaded document declares it
    QTest::addColumn<QString>("written"); // as the saved file declares it
    // Shift encodings put an escape sequence before the declaration, and
    // EBCDIC has no ASCII "<?xml": the reader would find no root.
    QTest::newRow("ISO-2022-KR") << QStringLiteral("ISO-2022-KR") << QStringLiteral("UTF-8");
    QTest::newRow("HZ-GB-2312") << QStringLiteral("HZ-GB-2312") << QStringLiteral("UTF-8");
    QTest::newRow("IBM037") << QStringLiteral("IBM037") << QStringLiteral("UTF-8");
    QTest::newRow("IBM500") << QStringLiteral("IBM500") << QStringLiteral("UTF-8");
    QTest::newRow("IBM1047") << QStringLiteral("IBM1047") << QStringLiteral("UTF-8");
    // Qt's UTF-32 encoder left four bytes of uninitialised memory at the end
    // for each character beyond the BMP.
    QTest::newRow("UTF-32") << QStringLiteral("UTF-32") << QStringLiteral("UTF-32");
    QTest::newRow("UTF-32BE") << QStringLiteral("UTF-32BE") << QStringLiteral("UTF-32BE");
    QTest::newRow("ISO-10646-UCS-4") << QStringLiteral("ISO-10646-UCS-4") << QStringLiteral("ISO-10646-UCS-4");
    QTest::newRow("UTF-16") << QStringLiteral("UTF-16") << QStringLiteral("UTF-16");
    QTest::newRow("ISO-8859-1") << QStringLiteral("ISO-8859-1") << QStringLiteral("ISO-8859-1");
}

// The writer writes a file in the encoding its document declares only when
// its reader reads those bytes back as the same text; otherwise in UTF-8.
void tst_Xml::saveWritesOnlyEncodingsItReadsBack()
{
    QFETCH(QString, encoding);
    QFETCH(QString, written);
    if (!QTextCodec::codecForName(encoding.toLatin1()))
        QSKIP("this Qt has no such codec");
    const QString value = QString::fromUtf8("smile \xF0\x9F\x98\x80\xF0\x9F\x98\x81 \xE4\xB8\xAD x");
    GenericDS ds;
    QVERIFY(ds.loadXmlString(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?><Root><Name/><After>kept</After></Root>")
            .arg(encoding)));
    QVERIFY(ds.GetChildByName(QStringLiteral("Name")).SetValue(value));
    QVERIFY(ds.SetAttribute(QStringLiteral("title"), value));
    const QString path = m_dir.filePath(QStringLiteral("encoded.xml"));
    if (written != encoding)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("would not read back in " + encoding));
    QVERIFY(ds.SaveXML(path));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QTextCodec* codec = QTextCodec::codecForName(written.toLatin1());
    QVERIFY(codec);
    // Every byte is one the encoder wrote: the text ends where the file does.
    const QString text = codec->toUnicode(bytes);
    QVERIFY2(text.endsWith(QLatin1String("</Root>\n")), qPrintable(text.right(20)));
    QVERIFY(text.contains(QStringLiteral("encoding=\"%1\"").arg(written)));
    GenericDS back;
    bool wellFormed = false;
    QVERIFY(back.loadXML(path, &wellFormed));
    QVERIFY(wellFormed);
    QCOMPARE(back.GetChildByName(QStringLiteral("Name")).GetValue(), value);
    QCOMPARE(back.GetAttribute(QStringLiteral("title"), QString()), value);
    QCOMPARE(back.GetChildByName(QStringLiteral("After")).GetValue(), QStringLiteral("kept"));
}

void tst_Xml::valuesReadBackAsSet_data()
{
    QTest::addColumn<QString>("element"); // the element as the file holds it
    QTest::addColumn<QString>("value"); // what SetValue is given
    QTest::addColumn<QString>("read"); // what reads back
    QTest::addColumn<QString>("whole"); // the element's whole text read back, when more than the value
    const QString text = QStringLiteral("<Name>old</Name>");
    const QString cdata = QStringLiteral("<Name><![CDATA[old]]></Name>");
    // The end of a CDATA section ended it early: the rest read as markup.
    QTest::newRow("\"]]>\" in a CDATA section")
        << cdata << QStringLiteral("a]]>b") << QStringLiteral("a]]>b") << QString();
    QTest::newRow("markup after \"]]>\" in a CDATA section")
        << cdata << QStringLiteral("x]]><b>y</b>") << QStringLiteral("x]]><b>y</b>") << QString();
    QTest::newRow("\"]]>\" at the end of a CDATA section")
        << cdata << QStringLiteral("x]]>") << QStringLiteral("x]]>") << QString();
    QTest::newRow("carriage return in a CDATA section")
        << cdata << QStringLiteral("a\rb") << QStringLiteral("a\rb") << QString();
    QTest::newRow("plain text in a CDATA section")
        << cdata << QStringLiteral("a < b") << QStringLiteral("a < b") << QString();
    // The reader drops text that is nothing but white space.
    QTest::newRow("spaces") << text << QStringLiteral("   ") << QStringLiteral("   ") << QString();
    QTest::newRow("line feed") << text << QStringLiteral("\n") << QStringLiteral("\n") << QString();
    QTest::newRow("tab, into an empty element")
        << QStringLiteral("<Name/>") << QStringLiteral("\t") << QStringLiteral("\t") << QString();
    QTest::newRow("U+0085") << text << QStringLiteral("\u0085") << QStringLiteral("\u0085") << QString();
    QTest::newRow("U+2028") << text << QStringLiteral("\u2028") << QStringLiteral("\u2028") << QString();
    QTest::newRow("no-break space") << text << QStringLiteral("\u00A0") << QStringLiteral("\u00A0") << QString();
    QTest::newRow("ideographic space") << text << QStringLiteral("\u3000") << QStringLiteral("\u3000") << QString();
    QTest::newRow("spaces in a CDATA section") << cdata << QStringLiteral("  ") << QStringLiteral("  ") << QString();
    // White space alone keeps its line ends as every file reads them, at once.
    QTest::newRow("line ends") << text << QStringLiteral(" \r\n\r ") << QStringLiteral(" \n\n ") << QString();
    QTest::newRow("text after white space")
        << QStringLiteral("<Name><![CDATA[ ]]></Name>") << QStringLiteral("a\r") << QStringLiteral("a\r") << QString();
    // The value amid other texts and CDATA sections: a CDATA section made text
    // beside a text read as one with it, the value longer than set.
    const QString marker = QStringLiteral("a]]>b");
    const QString tailed = QStringLiteral("<Name><![CDATA[old]]>tail<b>x</b></Name>");
    QTest::newRow("CDATA before text, \"]]>\"") << tailed << marker << marker << QStringLiteral("a]]>btailx");
    QTest::newRow("CDATA before text, carriage return")
        << tailed << QStringLiteral("a\rb") << QStringLiteral("a\rb") << QStringLiteral("a\rbtailx");
    QTest::newRow("CDATA before text, plain")
        << tailed << QStringLiteral("v") << QStringLiteral("v") << QStringLiteral("vtailx");
    QTest::newRow("CDATA before text, blank")
        << tailed << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(" tailx");
    QTest::newRow("CDATA after text") << QStringLiteral("<Name>old<![CDATA[c]]>tail</Name>") << marker << marker
                                      << QStringLiteral("a]]>bctail");
    QTest::newRow("text after a child, before CDATA")
        << QStringLiteral("<Name><b/>old<![CDATA[c]]>tail</Name>") << marker << marker << QStringLiteral("a]]>bctail");
    QTest::newRow("several sections") << QStringLiteral("<Name><![CDATA[a]]><![CDATA[b]]>tail<![CDATA[c]]></Name>")
                                      << marker << marker << QStringLiteral("a]]>bbtailc");
    QTest::newRow("comment between") << QStringLiteral("<Name><![CDATA[old]]><!--c-->tail</Name>") << marker << marker
                                     << QStringLiteral("a]]>btail");
    QTest::newRow("CDATA amid children") << QStringLiteral("<Name><b>x</b><![CDATA[old]]>tail<c/>more</Name>")
                                         << QStringLiteral("a\r\nb") << QStringLiteral("a\r\nb")
                                         << QStringLiteral("xa\r\nbtailmore");
    // An empty text writes nothing: the next text would read in its place.
    const QString empty(QLatin1String(""));
    QTest::newRow("empty before a later text")
        << QStringLiteral("<Name>old<b/>tail</Name>") << empty << empty << QStringLiteral("tail");
    QTest::newRow("empty before a CDATA section")
        << QStringLiteral("<Name>old<!--c--><![CDATA[c]]></Name>") << empty << empty << QStringLiteral("c");
    QTest::newRow("empty CDATA section before text")
        << QStringLiteral("<Name><![CDATA[old]]>tail</Name>") << empty << empty << QStringLiteral("tail");
    QTest::newRow("text before CDATA to blank")
        << QStringLiteral("<Name>old<![CDATA[c]]>tail</Name>") << QStringLiteral("\t") << QStringLiteral("\t")
        << QStringLiteral("\tctail");
}

// What a client sets is what the saved file gives back, in every encoding.
void tst_Xml::valuesReadBackAsSet()
{
    QFETCH(QString, element);
    QFETCH(QString, value);
    QFETCH(QString, read);
    QFETCH(QString, whole);
    for (const QString& declaration : { QStringLiteral("<?xml version=\"1.0\" encoding=\"GB2312\"?>"),
             QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
             QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>"),
             QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"), QString() }) {
        GenericDS ds;
        QVERIFY(ds.loadXmlString(declaration + QStringLiteral("<Root>%1<After>kept</After></Root>").arg(element)));
        GenericDS name = ds.GetChildByName(QStringLiteral("Name"));
        QVERIFY(name.SetValue(value));
        QCOMPARE(name.GetValue(), read);
        QCOMPARE(ds.GetChildrenCount(), 2);
        const QString path = m_dir.filePath(QStringLiteral("value.xml"));
        // White space alone is kept in a CDATA section, which holds only
        // characters of the file's encoding: the file is then UTF-8.
        const QString encoding
            = QRegularExpression(QStringLiteral("encoding=\"([^\"]+)\"")).match(declaration).captured(1);
        QTextCodec* codec = QTextCodec::codecForName(encoding.toLatin1());
        if (codec && read.trimmed().isEmpty() && !codec->canEncode(read))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("value\\.xml holds names that .* cannot write"));
        QVERIFY2(ds.SaveXML(path), qPrintable(declaration));
        GenericDS back;
        bool wellFormed = false;
        QVERIFY2(back.loadXML(path, &wellFormed), qPrintable(declaration));
        QVERIFY2(wellFormed, qPrintable(declaration));
        QString got;
        QVERIFY2(back.GetChildByName(QStringLiteral("Name")).GetValue(got), qPrintable(declaration));
        QCOMPARE(got, read);
        // Nothing else of the element is lost.
        QCOMPARE(Handle(back.GetChildByName(QStringLiteral("Name"))).node().text(), whole.isNull() ? read : whole);
        QCOMPARE(back.GetChildrenCount(), 2);
        QCOMPARE(back.GetChildByName(QStringLiteral("After")).GetValue(), QStringLiteral("kept"));
    }
}

void tst_Xml::removalsKeepTextsApart_data()
{
    QTest::addColumn<QString>("element"); // the element as the file holds it
    QTest::addColumn<QString>("route");
    QTest::addColumn<int>("node"); // what the route removes: an element's position, or a node's
    QTest::newRow("by position") << QStringLiteral("<Name>a<b/>c</Name>") << QStringLiteral("position") << 0;
    QTest::newRow("by name") << QStringLiteral("<Name>a<b/>c</Name>") << QStringLiteral("name") << 0;
    QTest::newRow("by handle") << QStringLiteral("<Name>a<b/>c</Name>") << QStringLiteral("handle") << 0;
    QTest::newRow("element node") << QStringLiteral("<Name>a<b/>c</Name>") << QStringLiteral("node") << 1;
    QTest::newRow("comment node") << QStringLiteral("<Name>a<!--x-->c</Name>") << QStringLiteral("node") << 1;
    QTest::newRow("instruction node") << QStringLiteral("<Name>a<?p d?>c</Name>") << QStringLiteral("node") << 1;
    QTest::newRow("CDATA node") << QStringLiteral("<Name>a<![CDATA[b]]>c</Name>") << QStringLiteral("node") << 1;
    QTest::newRow("among elements") << QStringLiteral("<Name><x/>a<b/>c<y/></Name>") << QStringLiteral("position") << 1;
}

// A removal that leaves two texts side by side leaves them two texts in the
// saved file too: the value read before the save is the one read after it,
// and no text is lost.
void tst_Xml::removalsKeepTextsApart()
{
    QFETCH(QString, element);
    QFETCH(QString, route);
    QFETCH(int, node);
    GenericDS ds;
    QVERIFY(ds.loadXmlString(QStringLiteral("<Root>%1<After>kept</After></Root>").arg(element)));
    GenericDS name = ds.GetChildByName(QStringLiteral("Name"));
    const int elements = name.GetChildrenCount();
    if (route == QLatin1String("position"))
        QVERIFY(name.RemoveChild(node));
    else if (route == QLatin1String("name"))
        QVERIFY(name.RemoveChild(name.GetChild(node).GetName()));
    else if (route == QLatin1String("handle"))
        QVERIFY(name.RemoveChild(name.GetChild(node)));
    else
        QVERIFY(Handle(name).removeNode(node));
    QCOMPARE(name.GetChildrenCount(), elements - (element.contains(QLatin1String("<b/>")) ? 1 : 0));
    QCOMPARE(name.GetValue(), QStringLiteral("a"));

    const QString path = m_dir.filePath(QStringLiteral("removed.xml"));
    QVERIFY(ds.SaveXML(path));
    GenericDS back;
    bool wellFormed = false;
    QVERIFY(back.loadXML(path, &wellFormed));
    QVERIFY(wellFormed);
    const GenericDS backName = back.GetChildByName(QStringLiteral("Name"));
    QCOMPARE(backName.GetValue(), QStringLiteral("a"));
    QCOMPARE(Handle(backName).node().text(), QStringLiteral("ac"));
    QCOMPARE(backName.GetChildrenCount(), name.GetChildrenCount());
    QCOMPARE(back.GetChildByName(QStringLiteral("After")).GetValue(), QStringLiteral("kept"));
}

// A text is measured as it comes, on either route: references that the
// reader writes out longer for the DOM do not count twice.
void tst_Xml::textsNearTheLimitLoadAlikeByEveryRoute()
{
    const int references = (GenericDS::MaxDocumentSize - 20) / 9;
    const QString xml = QStringLiteral("<Setup>%1</Setup>").arg(QStringLiteral("&#x10000;").repeated(references));
    for (const QString& route : { QStringLiteral("UTF-8 file"), QStringLiteral("text") }) {
        GenericDS ds;
        bool wellFormed = false;
        QVERIFY2(load(ds, xml, route, &wellFormed), qPrintable(route));
        QVERIFY(wellFormed);
        QCOMPARE(ds.GetValue().size(), 2 * references);
    }
}

void tst_Xml::filesHoldingWhatXmlCannotCarryReadAsReplacement_data()
{
    QTest::addColumn<QString>("written"); // as it stands in the file
    QTest::newRow("reference to U+0001") << QStringLiteral("&#1;");
    QTest::newRow("reference to U+0000") << QStringLiteral("&#x0;");
    QTest::newRow("reference to U+FFFF") << QStringLiteral("&#xFFFF;");
    QTest::newRow("reference to U+FFFE") << QStringLiteral("&#65534;");
    QTest::newRow("reference beyond Unicode") << QStringLiteral("&#x110041;");
    // The DOM keeps the low 16 bits: a lone surrogate.
    QTest::newRow("reference beyond Unicode to a surrogate") << QStringLiteral("&#x11D800;");
    QTest::newRow("raw U+0001") << QString(QChar(0x1));
    QTest::newRow("raw U+FFFF") << QString(QChar(0xFFFF));
}

// A file's character XML cannot carry reads as the replacement character,
// whatever way it is written and whatever way the file comes, and what
// follows it reads too; the tree then saves and reads back the same.
void tst_Xml::filesHoldingWhatXmlCannotCarryReadAsReplacement()
{
    QFETCH(QString, written);
    const QString xml = QStringLiteral("<Root a=\"x%1y\"><Name>x%1y</Name><After>kept</After></Root>").arg(written);
    const QString expected = QStringLiteral("x\uFFFDy");
    for (const QString& route : Routes) {
        GenericDS ds;
        bool wellFormed = false;
        QVERIFY2(load(ds, xml, route, &wellFormed), qPrintable(route));
        QVERIFY2(wellFormed, qPrintable(route));
        QCOMPARE(ds.GetChildByName(QStringLiteral("Name")).GetValue(), expected);
        QCOMPARE(ds.GetAttribute(QStringLiteral("a"), QString()), expected);
        QCOMPARE(ds.GetChildByName(QStringLiteral("After")).GetValue(), QStringLiteral("kept"));
        const QString path = m_dir.filePath(QStringLiteral("saved.xml"));
        QVERIFY(ds.SaveXML(path));
        GenericDS back;
        QVERIFY(back.loadXML(path, &wellFormed));
        QVERIFY(wellFormed);
        QCOMPARE(back.GetChildByName(QStringLiteral("Name")).GetValue(), expected);
        QCOMPARE(back.GetAttribute(QStringLiteral("a"), QString()), expected);
    }
}

void tst_Xml::namesTheReaderCannotReadAreRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << QStringLiteral("Camera") << true;
    QTest::newRow("every ASCII kind") << QStringLiteral("_a-b.c:d9") << true;
    QTest::newRow("Chinese") << QStringLiteral("\u540D\u5B57") << true;
    QTest::newRow("letter and combining mark") << QStringLiteral("e\u0301") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("digit first") << QStringLiteral("1a") << false;
    QTest::newRow("space") << QStringLiteral("a b") << false;
    QTest::newRow("markup") << QStringLiteral("a><b") << false;
    QTest::newRow("quote") << QStringLiteral("a\"") << false;
    QTest::newRow("middle dot") << QStringLiteral("a\u00B7b") << false;
    QTest::newRow("outside the BMP") << QStringLiteral("a\U00010400") << false;
    QTest::newRow("control") << QStringLiteral("a\u0001") << false;
}

// A name its reader would not read back is refused where it is given (an
// element's and an attribute's alike): the saved file never loses what
// follows it.
void tst_Xml::namesTheReaderCannotReadAreRefused()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    GenericDS ds;
    QVERIFY(ds.CreateASRoot(QStringLiteral("Root")));
    if (!accepted)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is no XML name"));
    GenericDS child = ds.CreateChild(name);
    QCOMPARE(child.GetName(), accepted ? name : QString());
    if (!accepted)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is no XML name"));
    QCOMPARE(ds.SetAttribute(name, QStringLiteral("v")), accepted);
    GenericDS fresh;
    if (!accepted)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is no XML name"));
    QCOMPARE(fresh.CreateASRoot(name), accepted);
    QVERIFY(ds.CreateChild(QStringLiteral("After")).SetValue(QStringLiteral("kept")));

    const QString path = m_dir.filePath(QStringLiteral("names.xml"));
    QVERIFY(ds.SaveXML(path));
    GenericDS back;
    bool wellFormed = false;
    QVERIFY(back.loadXML(path, &wellFormed));
    QVERIFY(wellFormed);
    QCOMPARE(back.GetChildrenCount(), accepted ? 2 : 1);
    QCOMPARE(back.GetChildByName(QStringLiteral("After")).GetValue(), QStringLiteral("kept"));
    QCOMPARE(back.GetAttribute(name, QString()), accepted ? QStringLiteral("v") : QString());
}

void tst_Xml::writesByPositionLeaveWhatPlainDomLeaves_data()
{
    QTest::addColumn<QString>("loop");
    QTest::newRow("walk writing values, attributes and a grandchild") << QStringLiteral("write");
    // Many changed elements between two steps.
    QTest::newRow("walk writing a hundred grandchildren each") << QStringLiteral("grandchildren");
    QTest::newRow("remove every second") << QStringLiteral("every second");
    QTest::newRow("clear from the front") << QStringLiteral("clear");
    QTest::newRow("clear from the front through another handle") << QStringLiteral("clear through another");
    QTest::newRow("append, counting each time") << QStringLiteral("append");
    QTest::newRow("append, counting through another handle") << QStringLiteral("append through another");
    QTest::newRow("remove known children") << QStringLiteral("known");
}

// Loops by position that write, whatever they change and through whichever
// handle, leave what plain QDom leaves (their cost is measured in
// bench_xml).
void tst_Xml::writesByPositionLeaveWhatPlainDomLeaves()
{
    QFETCH(QString, loop);
    const int children = 2000;
    GenericDS root;
    QVERIFY(root.CreateASRoot(QStringLiteral("Cameras")));
    QDomDocument plain;
    QDomElement plainRoot = plain.createElement(QStringLiteral("Cameras"));
    plain.appendChild(plainRoot);
    const bool appends = loop.startsWith(QLatin1String("append"));
    for (int i = 0; i < (appends ? 1 : children); ++i) {
        root.CreateChild(QStringLiteral("Camera")).SetAttribute(QStringLiteral("id"), QString::number(i));
        plainRoot.appendChild(plain.createElement(QStringLiteral("Camera"))).toElement().setAttribute("id", i);
    }
    GenericDS other = root;
    QCOMPARE(root.GetChildrenCount(), appends ? 1 : children);

    if (loop == QLatin1String("write") || loop == QLatin1String("grandchildren")) {
        const int grandchildren = loop == QLatin1String("write") ? 1 : 100;
        for (int i = 0; i < root.GetChildrenCount(); ++i) {
            GenericDS child = root.GetChild(i);
            QVERIFY(child.SetValue(QString::number(i)));
            QVERIFY(child.SetAttribute(QStringLiteral("n"), QString::number(i)));
            for (int g = 0; g < grandchildren; ++g)
                child.CreateChild(QStringLiteral("Stream"));
        }
    } else if (loop == QLatin1String("every second")) {
        for (int i = 1; i < root.GetChildrenCount(); ++i)
            QVERIFY(root.RemoveChild(i));
        for (QDomElement e = plainRoot.firstChildElement(); !e.isNull();) {
            const QDomElement next = e.nextSiblingElement();
            if (!next.isNull()) {
                plainRoot.removeChild(next);
            }
            e = e.nextSiblingElement();
        }
    } else if (loop.startsWith(QLatin1String("clear"))) {
        GenericDS& reader = loop == QLatin1String("clear") ? root : other;
        while (reader.GetChildrenCount() > 0)
            QVERIFY(root.RemoveChild(0));
        while (!plainRoot.firstChild().isNull())
            plainRoot.removeChild(plainRoot.firstChild());
    } else if (appends) {
        GenericDS& reader = loop == QLatin1String("append") ? root : other;
        for (int i = 1; reader.GetChildrenCount() < children; ++i) {
            root.CreateChild(QStringLiteral("Camera")).SetAttribute(QStringLiteral("id"), QString::number(i));
            plainRoot.appendChild(plain.createElement(QStringLiteral("Camera"))).toElement().setAttribute("id", i);
        }
    } else if (loop == QLatin1String("known")) {
        // Every third child, found by a walk and removed as a known child.
        for (int i = 0; i < root.GetChildrenCount(); i += 2)
            QVERIFY(root.RemoveChild(root.GetChild(i)));
        int at = 0;
        for (QDomElement e = plainRoot.firstChildElement(); !e.isNull(); ++at) {
            const QDomElement next = e.nextSiblingElement();
            if (at % 3 == 0)
                plainRoot.removeChild(e);
            e = next;
        }
    }
    QStringList walked;
    for (int i = 0; i < other.GetChildrenCount(); ++i)
        walked << other.GetChild(i).GetAttribute(QStringLiteral("id"), QString());
    QStringList expected;
    for (QDomElement e = plainRoot.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        expected << e.attribute(QStringLiteral("id"));
    QCOMPARE(walked, expected);
}

void tst_Xml::removalsByPositionLeaveWhatPlainDomLeaves_data()
{
    QTest::addColumn<QString>("loop");
    QTest::newRow("every second from the front") << QStringLiteral("every second");
    QTest::newRow("every second from the back") << QStringLiteral("every second back");
    QTest::newRow("clear from the front") << QStringLiteral("front");
    QTest::newRow("clear from the back") << QStringLiteral("back");
    QTest::newRow("walk reading each, removing every third") << QStringLiteral("walk");
}

// Loops that remove by position, from either end, every second child or
// amid a walk, leave the children they did not remove, in order (their cost
// is measured in bench_xml).
void tst_Xml::removalsByPositionLeaveWhatPlainDomLeaves()
{
    QFETCH(QString, loop);
    const int children = 16384;
    GenericDS root;
    QVERIFY(root.CreateASRoot(QStringLiteral("Cameras")));
    QStringList expected;
    for (int i = 0; i < children; ++i)
        root.CreateChild(QStringLiteral("Camera")).SetAttribute(QStringLiteral("id"), QString::number(i));
    QCOMPARE(root.GetChildrenCount(), children);

    if (loop == QLatin1String("every second")) {
        for (int i = 1; i < root.GetChildrenCount(); ++i)
            QVERIFY(root.RemoveChild(i));
        for (int i = 0; i < children; i += 2)
            expected << QString::number(i);
    } else if (loop == QLatin1String("every second back")) {
        for (int i = root.GetChildrenCount() - 2; i >= 0; i -= 2)
            QVERIFY(root.RemoveChild(i));
        for (int i = 1; i < children; i += 2)
            expected << QString::number(i);
    } else if (loop == QLatin1String("front")) {
        while (root.GetChildrenCount() > 0)
            QVERIFY(root.RemoveChild(0));
    } else if (loop == QLatin1String("back")) {
        while (root.GetChildrenCount() > 0)
            QVERIFY(root.RemoveChild(root.GetChildrenCount() - 1));
    } else if (loop == QLatin1String("walk")) {
        for (int i = 0, at = 0; i < root.GetChildrenCount(); ++at) {
            QCOMPARE(root.GetChild(i).GetAttribute(QStringLiteral("id"), QString()), QString::number(at));
            if (at % 3 == 0) {
                QVERIFY(root.RemoveChild(i));
            } else {
                expected << QString::number(at);
                ++i;
            }
        }
    }
    QStringList walked;
    for (int i = 0; i < root.GetChildrenCount(); ++i)
        walked << root.GetChild(i).GetAttribute(QStringLiteral("id"), QString());
    QCOMPARE(walked, expected);
}

// Removals by position and by handle at positions near and far
// from the last one looked at, with appends between, leave the children
// plain QDom leaves, read at positions near and far.
void tst_Xml::removalsAtScatteredPositionsFollowPlainDom()
{
    for (const quint32 seed : { 58u, 59u, 60u }) {
        GenericDS root;
        QVERIFY(root.CreateASRoot(QStringLiteral("Cameras")));
        QDomDocument plain;
        QDomElement plainRoot = plain.createElement(QStringLiteral("Cameras"));
        plain.appendChild(plainRoot);
        int made = 0;
        const auto append = [&] {
            const QString id = QString::number(made++);
            root.CreateChild(QStringLiteral("Camera")).SetAttribute(QStringLiteral("id"), id);
            plainRoot.appendChild(plain.createElement(QStringLiteral("Camera"))).toElement().setAttribute("id", id);
        };
        for (int i = 0; i < 600; ++i)
            append();
        const auto plainAt = [&](int index) {
            QDomElement e = plainRoot.firstChildElement();
            for (int i = 0; i < index; ++i)
                e = e.nextSiblingElement();
            return e;
        };
        QRandomGenerator random(seed);
        int last = 0;
        for (int step = 0; step < 800; ++step) {
            const int count = root.GetChildrenCount();
            QCOMPARE(count, plainRoot.childNodes().count());
            // Near the last position half the time, anywhere otherwise.
            const int near = qBound(0, last + int(random.bounded(9)) - 4, qMax(count - 1, 0));
            const int at = count == 0 ? 0 : random.bounded(2) == 0 ? near : int(random.bounded(count));
            last = at;
            switch (random.bounded(6)) {
            case 0:
                append();
                break;
            case 1:
            case 2:
                if (count > 0) {
                    QVERIFY(root.RemoveChild(at));
                    plainRoot.removeChild(plainAt(at));
                }
                break;
            case 3:
                if (count > 0) {
                    QVERIFY(root.RemoveChild(root.GetChild(at)));
                    plainRoot.removeChild(plainAt(at));
                }
                break;
            default:
                if (count > 0)
                    QCOMPARE(root.GetChild(at).GetAttribute(QStringLiteral("id"), QString()),
                        plainAt(at).attribute(QStringLiteral("id")));
                break;
            }
            if (step % 100 == 99) {
                QStringList walked;
                for (int i = root.GetChildrenCount() - 1; i >= 0; --i)
                    walked.prepend(root.GetChild(i).GetAttribute(QStringLiteral("id"), QString()));
                QStringList expected;
                for (QDomElement e = plainRoot.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
                    expected << e.attribute(QStringLiteral("id"));
                QCOMPARE(walked, expected);
            }
        }
    }
}

// Reads and changes by position, name and handle, spread over many elements
// of many children, each through a handle taken afresh, see what plain QDom
// sees doing the same: a place kept is brought up to date by every change,
// and a place let go is found again.
void tst_Xml::walksAmongManyElementsFollowPlainDom()
{
    const int groups = 12;
    GenericDS root;
    QVERIFY(root.CreateASRoot(QStringLiteral("Groups")));
    QDomDocument plain;
    QDomElement plainRoot = plain.appendChild(plain.createElement(QStringLiteral("Groups"))).toElement();
    int made = 0;
    const auto append = [&](int group) {
        const QString name = QStringLiteral("c%1").arg(made % 5);
        const QString id = QString::number(made++);
        GenericDS child = root.GetChild(group).CreateChild(name);
        child.SetAttribute(QStringLiteral("id"), id);
        QDomElement plainChild = plain.createElement(name);
        plainChild.setAttribute(QStringLiteral("id"), id);
        plainRoot.childNodes().at(group).appendChild(plainChild);
        // Some hold a namesake, which a removal by name finds first.
        if (made % 7 == 0) {
            child.CreateChild(QStringLiteral("c%1").arg((made + 1) % 5));
            plainChild.appendChild(plain.createElement(QStringLiteral("c%1").arg((made + 1) % 5)));
        }
    };
    for (int g = 0; g < groups; ++g) {
        root.CreateChild(QStringLiteral("Group"));
        plainRoot.appendChild(plain.createElement(QStringLiteral("Group")));
        for (int i = 0; i < 40; ++i)
            append(g);
    }
    const auto plainChildren = [&](int group) {
        QVector<QDomElement> children;
        const QDomElement parent = plainRoot.childNodes().at(group).toElement();
        for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            children.append(e);
        return children;
    };
    QRandomGenerator random(61);
    for (int step = 0; step < 4000; ++step) {
        const int group = int(random.bounded(groups));
        const QVector<QDomElement> children = plainChildren(group);
        const int count = children.size();
        QCOMPARE(root.GetChild(group).GetChildrenCount(), count);
        const int at = count > 0 ? int(random.bounded(count)) : 0;
        const QString id = count > 0 ? children.at(at).attribute(QStringLiteral("id")) : QString();
        switch (random.bounded(7)) {
        case 0:
            append(group);
            break;
        case 1:
            if (count > 0) {
                QVERIFY(root.GetChild(group).RemoveChild(at));
                children.at(at).parentNode().removeChild(children.at(at));
            }
            break;
        case 2:
            if (count > 0) {
                QVERIFY(root.GetChild(group).RemoveChild(root.GetChild(group).GetChild(at)));
                children.at(at).parentNode().removeChild(children.at(at));
            }
            break;
        case 3:
            if (count > 0) {
                const QString name = children.at(at).tagName();
                QVERIFY(root.GetChild(group).RemoveChild(name));
                QDomElement parent = plainRoot.childNodes().at(group).toElement();
                const QDomElement first = parent.elementsByTagName(name).at(0).toElement();
                if (first.parentNode() == parent)
                    parent.removeChild(first);
            }
            break;
        case 4:
            QVERIFY(root.GetChild(group).SetValue(QString::number(step)));
            QCOMPARE(root.GetChild(group).GetValue(), QString::number(step));
            break;
        default:
            if (count > 0)
                QCOMPARE(root.GetChild(group).GetChild(at).GetAttribute(QStringLiteral("id"), QString()), id);
            QVERIFY(root.GetChild(group).GetChild(count).GetName().isEmpty());
            break;
        }
    }
    for (int g = 0; g < groups; ++g) {
        QStringList walked;
        const GenericDS group = root.GetChild(g);
        for (int i = group.GetChildrenCount() - 1; i >= 0; --i)
            walked.prepend(group.GetChild(i).GetAttribute(QStringLiteral("id"), QString()));
        QStringList expected;
        for (const QDomElement& e : plainChildren(g))
            expected << e.attribute(QStringLiteral("id"));
        QCOMPARE(walked, expected);
    }
}

void tst_Xml::walksOfListsSideBySideFollowPlainDom_data()
{
    QTest::addColumn<int>("lists");
    QTest::addColumn<int>("fields");
    QTest::addColumn<quint32>("seed");
    QTest::newRow("one list") << 1 << 0 << 71u;
    QTest::newRow("five lists side by side") << 5 << 0 << 72u;
    QTest::newRow("nine lists side by side") << 9 << 0 << 73u;
    QTest::newRow("six lists, three levels deep") << 6 << 24 << 74u;
    QTest::newRow("three lists, three levels deep") << 3 << 40 << 75u;
}

// Walks by position of many lists side by side, and of the fields of their
// items below, each step through handles taken afresh from the root, amid
// appends, removals by position, handle and name, values written and whole
// lists taken out and made anew, see what plain QDom sees doing the same:
// every element's places move with every change made to its children.
void tst_Xml::walksOfListsSideBySideFollowPlainDom()
{
    QFETCH(int, lists);
    QFETCH(int, fields);
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    GenericDS root;
    QVERIFY(root.CreateASRoot(QStringLiteral("Lists")));
    QDomDocument plain;
    QDomElement plainRoot = plain.appendChild(plain.createElement(QStringLiteral("Lists"))).toElement();
    int made = 0;
    const auto plainAt = [](const QDomElement& parent, int index) {
        QDomElement child = parent.firstChildElement();
        for (int i = 0; i < index && !child.isNull(); ++i)
            child = child.nextSiblingElement();
        return child;
    };
    const auto plainCount = [](const QDomElement& parent) {
        int count = 0;
        for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
            ++count;
        return count;
    };
    // An item (named A or B) with its fields, in both trees.
    const auto appendItem = [&](int list) {
        const QString name = made % 2 == 0 ? QStringLiteral("A") : QStringLiteral("B");
        const QString id = QString::number(made++);
        GenericDS item = root.GetChild(list).CreateChild(name);
        item.SetAttribute(QStringLiteral("id"), id);
        QDomElement plainItem = plainAt(plainRoot, list).appendChild(plain.createElement(name)).toElement();
        plainItem.setAttribute(QStringLiteral("id"), id);
        for (int f = 0; f < fields; ++f) {
            const QString fieldId = QStringLiteral("%1.%2").arg(id).arg(f);
            item.CreateChild(QStringLiteral("F")).SetAttribute(QStringLiteral("id"), fieldId);
            plainItem.appendChild(plain.createElement(QStringLiteral("F"))).toElement().setAttribute("id", fieldId);
        }
    };
    const auto appendList = [&] {
        root.CreateChild(QStringLiteral("List"));
        plainRoot.appendChild(plain.createElement(QStringLiteral("List")));
        for (int i = 0; i < 120; ++i)
            appendItem(plainCount(plainRoot) - 1);
    };
    for (int k = 0; k < lists; ++k)
        appendList();
    const auto id = [](const GenericDS& handle) { return handle.GetAttribute(QStringLiteral("id"), QString()); };
    // Where the walk of each list stands, and of the fields of its item.
    QVector<int> at(lists, 0);
    int field = 0;
    for (int step = 0; step < 3000; ++step) {
        const int k = int(random.bounded(lists));
        QDomElement plainList = plainAt(plainRoot, k);
        const int count = plainCount(plainList);
        QCOMPARE(root.GetChild(k).GetChildrenCount(), count);
        if (count > 0 && at[k] >= count)
            at[k] = int(random.bounded(count));
        const int i = at[k];
        switch (random.bounded(12)) {
        case 0:
            appendItem(k);
            break;
        case 1:
            if (count > 0) {
                QVERIFY(root.GetChild(k).RemoveChild(i));
                plainList.removeChild(plainAt(plainList, i));
            }
            break;
        case 2:
            if (count > 0) {
                const int j = int(random.bounded(count));
                QVERIFY(root.GetChild(k).RemoveChild(root.GetChild(k).GetChild(j)));
                plainList.removeChild(plainAt(plainList, j));
            }
            break;
        case 3: {
            const QString name = random.bounded(2) == 0 ? QStringLiteral("A") : QStringLiteral("B");
            QVERIFY(root.GetChild(k).RemoveChild(name));
            const QDomElement first = plainList.firstChildElement(name);
            if (!first.isNull())
                plainList.removeChild(first);
            break;
        }
        case 4:
            if (count > 0 && fields > 0) {
                // A field of the item the walk stands on.
                const int f = int(random.bounded(plainCount(plainAt(plainList, i)) + 1));
                const bool removed = root.GetChild(k).GetChild(i).RemoveChild(f);
                const QDomElement plainField = plainAt(plainAt(plainList, i), f);
                QCOMPARE(removed, !plainField.isNull());
                if (removed)
                    plainAt(plainList, i).removeChild(plainField);
            }
            break;
        case 5:
            QVERIFY(root.GetChild(k).SetValue(QString::number(step)));
            if (count > 0)
                QVERIFY(root.GetChild(k).GetChild(i).SetValue(QString::number(step)));
            break;
        case 6:
            if (random.bounded(8) == 0) {
                // A list taken out, read through a handle kept on it, and
                // one made anew at the end.
                const GenericDS kept = root.GetChild(k);
                QVERIFY(root.RemoveChild(k));
                plainRoot.removeChild(plainList);
                QCOMPARE(kept.GetChildrenCount(), count);
                for (int j = 0; j < count; ++j)
                    QCOMPARE(id(kept.GetChild(j)), plainAt(plainList, j).attribute(QStringLiteral("id")));
                appendList();
                at.removeAt(k);
                at.append(0);
            }
            break;
        default:
            // A step of the walk: the item each list stands on, and the
            // next field of this one's.
            for (int l = 0; l < lists; ++l) {
                if (at[l] >= plainCount(plainAt(plainRoot, l)))
                    at[l] = 0;
                const QDomElement plainItem = plainAt(plainAt(plainRoot, l), at[l]);
                QCOMPARE(id(root.GetChild(l).GetChild(at[l])), plainItem.attribute(QStringLiteral("id")));
                ++at[l];
            }
            if (fields > 0 && count > 0) {
                const QDomElement plainItem = plainAt(plainList, i);
                const int f = field++ % (fields + 1);
                QCOMPARE(id(root.GetChild(k).GetChild(i).GetChild(f)),
                    plainAt(plainItem, f).attribute(QStringLiteral("id")));
                QCOMPARE(root.GetChild(k).GetChild(i).GetChildrenCount(), plainCount(plainItem));
            }
            break;
        }
    }
    for (int k = 0; k < lists; ++k) {
        const QDomElement plainList = plainAt(plainRoot, k);
        QStringList walked;
        QStringList expected;
        for (int i = root.GetChild(k).GetChildrenCount() - 1; i >= 0; --i) {
            walked.prepend(id(root.GetChild(k).GetChild(i)));
            for (int f = root.GetChild(k).GetChild(i).GetChildrenCount() - 1; f >= 0; --f)
                walked.prepend(id(root.GetChild(k).GetChild(i).GetChild(f)));
        }
        for (QDomElement item = plainList.firstChildElement(); !item.isNull(); item = item.nextSiblingElement()) {
            for (QDomElement f = item.firstChildElement(); !f.isNull(); f = f.nextSiblingElement())
                expected << f.attribute(QStringLiteral("id"));
            expected << item.attribute(QStringLiteral("id"));
        }
        QCOMPARE(walked, expected);
    }
}

void tst_Xml::placesOfElementsLeavingTheTreeAreLetGo_data()
{
    QTest::addColumn<QString>("route");
    QTest::newRow("lists walked and taken out") << QStringLiteral("taken out");
    QTest::newRow("lists taken out by name") << QStringLiteral("name");
    QTest::newRow("sections walked three levels deep and taken out") << QStringLiteral("sections");
    QTest::newRow("lists taken out, then walked through a handle kept") << QStringLiteral("kept");
    QTest::newRow("documents walked and loaded anew") << QStringLiteral("load");
}

// The document keeps places for every element walked far, and lets them go
// with the element: lists walked far through short-lived handles and then
// taken out (or the document loaded anew) leave nothing behind, however
// many rounds; what the process holds after a thousand rounds is what it
// held after a hundred.
void tst_Xml::placesOfElementsLeavingTheTreeAreLetGo()
{
    QFETCH(QString, route);
    GenericDS root;
    QVERIFY(root.CreateASRoot(QStringLiteral("Root")));
    root.CreateChild(QStringLiteral("Before"));
    const auto round = [&] {
        if (route == QLatin1String("load")) {
            QString xml = QStringLiteral("<Root><Before/><List>");
            for (int i = 0; i < 64; ++i)
                xml += QStringLiteral("<Item><F/></Item>");
            QVERIFY(root.loadXmlString(xml + QStringLiteral("</List></Root>")));
        } else {
            GenericDS list = root.CreateChild(QStringLiteral("List"));
            for (int i = 0; i < 64; ++i) {
                GenericDS item = list.CreateChild(QStringLiteral("Item"));
                for (int f = 0; f < (route == QLatin1String("sections") ? 20 : 1); ++f)
                    item.CreateChild(QStringLiteral("F"));
            }
        }
        // Far through handles taken afresh, every level.
        for (int i = 0; i < 64; ++i) {
            const int fields = root.GetChild(1).GetChild(i).GetChildrenCount();
            for (int f = 0; f < fields; ++f)
                QCOMPARE(root.GetChild(1).GetChild(i).GetChild(f).GetName(), QStringLiteral("F"));
        }
        QCOMPARE(root.GetChild(1).GetChildrenCount(), 64);
        if (route == QLatin1String("name")) {
            QVERIFY(root.RemoveChild(QStringLiteral("List")));
        } else if (route == QLatin1String("kept")) {
            // Walked out of the tree through short-lived copies, then let go.
            const GenericDS kept = root.GetChild(1);
            QVERIFY(root.RemoveChild(1));
            struct Holder
            {
                GenericDS node;
                GenericDS get() const { return node; }
            } holder { kept };
            for (int i = 0; i < 64; ++i)
                QCOMPARE(holder.get().GetChild(i).GetChild(0).GetName(), QStringLiteral("F"));
        } else if (route != QLatin1String("load")) {
            QVERIFY(root.RemoveChild(1));
        }
        QCOMPARE(root.GetChildrenCount(), route == QLatin1String("load") ? 2 : 1);
    };
    for (int r = 0; r < 100 && !QTest::currentTestFailed(); ++r)
        round();
    const size_t held = heapInUse();
    for (int r = 0; r < 900 && !QTest::currentTestFailed(); ++r)
        round();
    const qint64 grown = qint64(heapInUse()) - qint64(held);
    // A list left behind a round takes some 64 * 2 * 200 bytes.
    QVERIFY2(grown < 64 * 1024, qPrintable(QStringLiteral("%1 bytes more").arg(grown)));
}

void tst_Xml::parentValueTakenOutGivesTheNext_data()
{
    QTest::addColumn<QString>("after"); // what follows the value's text, after the children
    QTest::addColumn<QString>("next"); // the value once that text is taken out
    QTest::newRow("nothing") << QString() << QString();
    QTest::newRow("another text") << QStringLiteral("<!--c-->next") << QStringLiteral("next");
    QTest::newRow("a CDATA section") << QStringLiteral("<x/><![CDATA[next]]>") << QStringLiteral("next");
}

// The text node of a parent's value, read amid many children, taken out by
// position: the value is then the next text's, or none.
void tst_Xml::parentValueTakenOutGivesTheNext()
{
    QFETCH(QString, after);
    QFETCH(QString, next);
    const int children = 40;
    QString xml = QStringLiteral("<Root>");
    for (int i = 0; i < children; ++i)
        xml += QStringLiteral("<Camera/>");
    GenericDS root;
    QVERIFY(root.loadXmlString(xml + QStringLiteral("value%1</Root>").arg(after)));
    const GenericDS reader = root;
    QCOMPARE(reader.GetValue(), QStringLiteral("value"));
    QVERIFY(Handle(root).removeNode(children));
    QCOMPARE(reader.GetValue(), next);
    QString value;
    QCOMPARE(reader.GetValue(value), !next.isNull());
    QVERIFY(root.SetValue(QStringLiteral("set")));
    QCOMPARE(reader.GetValue(), QStringLiteral("set"));
}

// A parent's value, read and written at each step of a walk over its
// children, stays one text where it first stood, also when more children
// come after it.
void tst_Xml::parentValueAmidChildrenStaysOneText()
{
    const int children = 2000;
    GenericDS root;
    QVERIFY(root.CreateASRoot(QStringLiteral("Cameras")));
    for (int i = 0; i < children; ++i)
        root.CreateChild(QStringLiteral("Camera"));
    QVERIFY(root.SetValue(QStringLiteral("start")));

    for (int i = 0; i < children; ++i) {
        QVERIFY(root.GetChild(i).SetAttribute(QStringLiteral("done"), QStringLiteral("1")));
        QVERIFY(root.SetValue(QString::number(i)));
        QCOMPARE(root.GetValue(), QString::number(i));
        if (i % 100 == 0)
            root.CreateChild(QStringLiteral("Camera"));
    }
    // One text, amid the children, holding the last value.
    const QDomElement plain = Handle(root).node();
    int texts = 0;
    for (QDomNode node = plain.firstChild(); !node.isNull(); node = node.nextSibling())
        texts += node.isText() ? 1 : 0;
    QCOMPARE(texts, 1);
    QCOMPARE(firstText(plain), QString::number(children - 1));
    QVERIFY(plain.lastChild().isElement());
}

void tst_Xml::parentValueOfEveryKindStaysWhereItStood_data()
{
    // The value before (a null string: no text yet), the value set, and what
    // reads back.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("read");
    const QString none;
    const QString blank = QStringLiteral(" \t");
    const QString marker = QStringLiteral("a]]>b");
    const QString crlf = QStringLiteral("a\r\nb");
    QTest::newRow("none to text") << none << QStringLiteral("x") << QStringLiteral("x");
    QTest::newRow("none to blank") << none << blank << blank;
    QTest::newRow("none to empty") << none << QString(QLatin1String("")) << QString(QLatin1String(""));
    QTest::newRow("text to blank") << QStringLiteral("x") << blank << blank;
    QTest::newRow("blank to text") << blank << QStringLiteral("x") << QStringLiteral("x");
    QTest::newRow("blank to text holding ]]>") << blank << marker << marker;
    QTest::newRow("text holding ]]> to blank") << marker << blank << blank;
    QTest::newRow("blank to text holding a carriage return") << blank << crlf << crlf;
    QTest::newRow("text holding a carriage return to blank line ends")
        << crlf << QStringLiteral("\r\n \r") << QStringLiteral("\n \n");
    QTest::newRow("text to empty") << QStringLiteral("x") << QString(QLatin1String("")) << QString(QLatin1String(""));
    QTest::newRow("empty to blank") << QString(QLatin1String("")) << blank << blank;
    QTest::newRow("blank to empty") << blank << QString(QLatin1String("")) << QString(QLatin1String(""));
    QTest::newRow("empty to text holding ]]>") << QString(QLatin1String("")) << marker << marker;
}

// A parent's value set and read amid its many children reads as set,
// whatever node the value takes (text or CDATA section) and whether the
// write makes one, replaces one or changes the one there. The value goes
// back and forth, as a client's edits take it; the text stays where it
// stood.
void tst_Xml::parentValueOfEveryKindStaysWhereItStood()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, read);
    const int children = 2000;
    GenericDS root;
    QVERIFY(root.CreateASRoot(QStringLiteral("Cameras")));
    for (int i = 0; i < children / 2; ++i)
        root.CreateChild(QStringLiteral("Camera"));
    if (!from.isNull())
        QVERIFY(root.SetValue(from));
    for (int i = children / 2; i < children; ++i)
        root.CreateChild(QStringLiteral("Camera"));
    const GenericDS reader = root;
    QCOMPARE(reader.GetChildrenCount(), children);
    QCOMPARE(reader.GetValue(), from.isNull() ? QString() : from);

    const int turns = from.isNull() ? 1 : 20;
    for (int turn = 0; turn < turns; ++turn) {
        const bool forth = turn % 2 == 0;
        QVERIFY(root.SetValue(forth ? to : from));
        QString value;
        QVERIFY(reader.GetValue(value));
        QCOMPARE(value, forth ? read : from);
        QCOMPARE(reader.GetChildrenCount(), children);
    }
    // One text, where the first value put it, as plain QDom sees it.
    const QDomElement plain = Handle(root).node();
    int texts = 0;
    int at = -1;
    int position = 0;
    for (QDomNode node = plain.firstChild(); !node.isNull(); node = node.nextSibling(), ++position) {
        if (node.isText()) {
            ++texts;
            at = position;
        }
    }
    QCOMPARE(texts, 1);
    QCOMPARE(at, from.isNull() ? children : children / 2);
    QCOMPARE(firstText(plain), turns % 2 ? read : from);
}

void tst_Xml::removalByEveryRouteKeepsTheRestInPlace_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<bool>("manyLooks");
    for (const QString& route :
        { QStringLiteral("position"), QStringLiteral("name"), QStringLiteral("known"), QStringLiteral("node") }) {
        QTest::newRow(qPrintable(route + QStringLiteral(", few elements looked into"))) << route << false;
        QTest::newRow(qPrintable(route + QStringLiteral(", every sibling looked into"))) << route << true;
    }
}

// A child removed by any route, after walks into it and below it and into
// few or many of its siblings, leaves its siblings where a walk finds them;
// a handle kept on it still reads what it holds.
void tst_Xml::removalByEveryRouteKeepsTheRestInPlace()
{
    QFETCH(QString, route);
    QFETCH(bool, manyLooks);
    const int siblings = 200;
    GenericDS root;
    QVERIFY(root.CreateASRoot(QStringLiteral("Root")));
    root.CreateChild(QStringLiteral("Before"));
    const GenericDS big = root.CreateChild(QStringLiteral("Big"));
    for (int i = 0; i < 100; ++i)
        GenericDS(big).CreateChild(QStringLiteral("Camera")).CreateChild(QStringLiteral("Stream"));
    // Looked into at three levels below the root.
    QCOMPARE(big.GetChildrenCount(), 100);
    QCOMPARE(big.GetChild(50).GetChildrenCount(), 1);
    QCOMPARE(big.GetChild(50).GetChild(0).GetChildrenCount(), 0);
    for (int i = 0; i < siblings; ++i)
        root.CreateChild(QStringLiteral("After")).CreateChild(QStringLiteral("Stream"));
    QCOMPARE(root.GetChildrenCount(), siblings + 2);
    if (manyLooks) {
        for (int i = 2; i < siblings + 2; ++i)
            QCOMPARE(root.GetChild(i).GetChildrenCount(), 1);
    }
    QCOMPARE(root.GetChild(siblings).GetName(), QStringLiteral("After"));

    if (route == QLatin1String("position"))
        QVERIFY(root.RemoveChild(1));
    else if (route == QLatin1String("name"))
        QVERIFY(root.RemoveChild(QStringLiteral("Big")));
    else if (route == QLatin1String("known"))
        QVERIFY(root.RemoveChild(root.GetChild(1)));
    else
        QVERIFY(Handle(root).removeNode(1));
    QCOMPARE(root.GetChildrenCount(), siblings + 1);
    QCOMPARE(root.GetChild(0).GetName(), QStringLiteral("Before"));
    for (int i = 1; i <= siblings; ++i) {
        QCOMPARE(root.GetChild(i).GetName(), QStringLiteral("After"));
        QCOMPARE(root.GetChild(i).GetChildrenCount(), 1);
    }
    QVERIFY(root.GetChild(siblings + 1).GetName().isEmpty());
    QCOMPARE(big.GetChildrenCount(), 100);
    QCOMPARE(big.GetChild(50).GetChild(0).GetName(), QStringLiteral("Stream"));
}

void tst_Xml::handlesOnElementsOutOfTheTreeReadAndWrite_data()
{
    QTest::addColumn<QString>("route");
    QTest::newRow("removed child read through its handle") << QStringLiteral("child");
    QTest::newRow("removed child read through two handles") << QStringLiteral("two handles");
    QTest::newRow("removed child's child listed") << QStringLiteral("child's child");
    QTest::newRow("handle on a grandchild, its grandparent removed") << QStringLiteral("grandchild");
    QTest::newRow("removed by name through another handle") << QStringLiteral("name");
    QTest::newRow("tree replaced from a text") << QStringLiteral("text");
    QTest::newRow("tree replaced from a file") << QStringLiteral("file");
}

// Handles on elements no longer in the tree (removed, or below a removed
// element, or of content a load replaced) read and write as before, and a
// change through one is seen through another.
void tst_Xml::handlesOnElementsOutOfTheTreeReadAndWrite()
{
    QFETCH(QString, route);
    const int cameras = 500;
    GenericDS root;
    QVERIFY(root.CreateASRoot(QStringLiteral("Root")));
    root.CreateChild(QStringLiteral("Before"));
    GenericDS big = root.CreateChild(QStringLiteral("Big"));
    for (int i = 0; i < cameras; ++i) {
        GenericDS camera = big.CreateChild(QStringLiteral("Camera"));
        camera.SetAttribute(QStringLiteral("id"), QString::number(i));
        camera.CreateChild(QStringLiteral("Stream"));
    }
    QCOMPARE(root.GetChildrenCount(), 2);
    GenericDS grandchild = big.GetChild(7);
    // Another handle on the element, taken apart from `big`.
    GenericDS second = root.GetChild(1);

    if (route == QLatin1String("name")) {
        GenericDS other = root;
        QVERIFY(other.RemoveChild(QStringLiteral("Big")));
    } else if (route == QLatin1String("text")) {
        QVERIFY(root.loadXmlString(QStringLiteral("<Root><After/></Root>")));
    } else if (route == QLatin1String("file")) {
        const QString path = writeFile(QStringLiteral("replacing.xml"), "<Root><After/></Root>");
        QVERIFY(root.loadXML(path));
    } else {
        QVERIFY(root.RemoveChild(1));
    }
    QCOMPARE(root.GetChildrenCount(), 1);

    {
        if (route == QLatin1String("grandchild")) {
            big = GenericDS();
            QCOMPARE(grandchild.GetChildrenCount(), 1);
            QCOMPARE(grandchild.CreateChild(QStringLiteral("Stream")).GetName(), QStringLiteral("Stream"));
            QCOMPARE(grandchild.GetChildrenCount(), 2);
            QVERIFY(grandchild.RemoveChild(0));
            QCOMPARE(grandchild.GetChild(0).GetName(), QStringLiteral("Stream"));
        } else {
            // A walk by position over the removed element, writing as it goes.
            for (int i = 0; i < big.GetChildrenCount(); ++i) {
                GenericDS camera = big.GetChild(i);
                QCOMPARE(camera.GetAttribute(QStringLiteral("id"), QString()), QString::number(i));
                QVERIFY(camera.SetValue(QStringLiteral("seen")));
                if (route == QLatin1String("child's child")) {
                    camera.CreateChild(QStringLiteral("Stream"));
                    QCOMPARE(camera.GetChildrenCount(), 2);
                }
            }
        }
        if (route == QLatin1String("two handles")) {
            // A change through one handle is seen through the other.
            QVERIFY(second.RemoveChild(cameras / 2));
            QVERIFY(second.CreateChild(QStringLiteral("Last")).SetAttribute(QStringLiteral("id"), QStringLiteral("L")));
            QCOMPARE(big.GetChildrenCount(), cameras);
            QCOMPARE(big.GetChild(cameras / 2).GetAttribute(QStringLiteral("id"), QString()),
                QString::number(cameras / 2 + 1));
            QCOMPARE(big.GetChild(cameras - 1).GetAttribute(QStringLiteral("id"), QString()), QStringLiteral("L"));
        }
    }
    QCOMPARE(root.GetChild(0).GetName(),
        route == QLatin1String("text") || route == QLatin1String("file") ? QStringLiteral("After")
                                                                         : QStringLiteral("Before"));
}

void tst_Xml::shortLivedHandlesOutOfTheTreeWalkAndWrite_data()
{
    QTest::addColumn<QString>("route");
    QTest::newRow("copies from a getter") << QStringLiteral("copy");
    QTest::newRow("copies assigned") << QStringLiteral("assign");
    QTest::newRow("child handles taken afresh") << QStringLiteral("child");
}

// A client keeps a handle on an element out of the tree (removed, kept for
// an undo) and walks its children through short-lived handles: copies a
// getter returns by value, or a child handle taken anew at each step. Each
// step finds its child and writes it (the walk's cost is measured in
// bench_xml).
void tst_Xml::shortLivedHandlesOutOfTheTreeWalkAndWrite()
{
    QFETCH(QString, route);
    const int cameras = 2000;
    GenericDS root;
    QVERIFY(root.CreateASRoot(QStringLiteral("Root")));
    GenericDS group = root.CreateChild(QStringLiteral("Group"));
    GenericDS cameraList = group.CreateChild(QStringLiteral("Cameras"));
    for (int i = 0; i < cameras; ++i)
        cameraList.CreateChild(QStringLiteral("Camera")).SetAttribute(QStringLiteral("id"), QString::number(i));
    cameraList = GenericDS();
    struct Section
    {
        GenericDS node;
        GenericDS get() const { return node; }
    };
    Section section { route == QLatin1String("child") ? root.GetChild(0) : root.GetChild(0).GetChild(0) };
    group = GenericDS();
    QVERIFY(root.RemoveChild(0));

    for (int i = 0; i < cameras; ++i) {
        GenericDS camera;
        if (route == QLatin1String("copy")) {
            camera = section.get().GetChild(i);
        } else if (route == QLatin1String("assign")) {
            GenericDS cameraList;
            cameraList = section.node;
            camera = cameraList.GetChild(i);
        } else {
            camera = section.node.GetChild(0).GetChild(i);
        }
        QCOMPARE(camera.GetAttribute(QStringLiteral("id"), QString()), QString::number(i));
        QVERIFY(camera.SetValue(QStringLiteral("seen")));
    }
    // What the walk wrote is there, read through a fresh handle.
    const GenericDS walked = route == QLatin1String("child") ? section.get().GetChild(0) : section.get();
    QCOMPARE(walked.GetChildrenCount(), cameras);
    for (int i = 0; i < cameras; i += 97)
        QCOMPARE(walked.GetChild(i).GetValue(), QStringLiteral("seen"));
    QCOMPARE(root.GetChildrenCount(), 0);
}

// What a handle type built on the tree reads of the element is a copy:
// writing it, also amid the children, changes neither the document nor
// what the handles answer, which stay in step.
void tst_Xml::elementCopyWritesNothing()
{
    GenericDS root;
    QVERIFY(root.CreateASRoot(QStringLiteral("Root")));
    for (int i = 0; i < 3; ++i)
        root.CreateChild(QStringLiteral("C%1").arg(i));
    QCOMPARE(root.GetChildrenCount(), 3);

    QDomElement copy = Handle(root).node();
    copy.insertAfter(copy.ownerDocument().createElement(QStringLiteral("Inserted")), copy.firstChildElement());
    copy.removeChild(copy.lastChildElement());
    copy.setAttribute(QStringLiteral("a"), QStringLiteral("b"));

    const QStringList names { QStringLiteral("C0"), QStringLiteral("C1"), QStringLiteral("C2") };
    const auto namesOf = [](const GenericDS& handle) {
        QStringList walked;
        for (int i = 0; i < handle.GetChildrenCount(); ++i)
            walked << handle.GetChild(i).GetName();
        return walked;
    };
    QCOMPARE(namesOf(root), names);
    QCOMPARE(root.GetAttribute(QStringLiteral("a"), QStringLiteral("none")), QStringLiteral("none"));
    const QString path = m_dir.filePath(QStringLiteral("copy.xml"));
    QVERIFY(root.SaveXML(path));
    GenericDS back;
    QVERIFY(back.loadXML(path));
    QCOMPARE(namesOf(back), names);
}

bool tst_Xml::load(GenericDS& ds, const QString& xml, const QString& route, bool* wellFormed)
{
    if (route == QLatin1String("text")) {
        const bool loaded = ds.loadXmlString(xml);
        if (wellFormed)
            *wellFormed = loaded;
        return loaded;
    }
    const QString path = m_dir.filePath(QStringLiteral("route.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(encoded(xml, route)) < 0)
        return false;
    file.close();
    return ds.loadXML(path, wellFormed);
}

QString tst_Xml::writeFile(const QString& name, const QByteArray& content)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(content);
    return path;
}

void tst_Xml::init()
{
    QVERIFY(m_dir.isValid());
}

void tst_Xml::loadReadsRootAndChildren()
{
    const QString path = writeFile("a.xml", "<List><Item><Name>x</Name></Item><Item><Name>y</Name></Item></List>");
    GenericDS ds;
    QVERIFY(ds.loadXML(path));
    QCOMPARE(ds.GetName(), QStringLiteral("List"));
    QCOMPARE(ds.GetChildrenCount(), 2);
    QCOMPARE(ds.GetChild(1).GetChildByName("Name").GetValue(), QStringLiteral("y"));
}

void tst_Xml::loadOfMissingFileKeepsTree()
{
    const QString path = writeFile("keep.xml", "<Root><A>1</A></Root>");
    GenericDS ds;
    QVERIFY(ds.loadXML(path));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot open"));
    QVERIFY(!ds.loadXML(m_dir.filePath("missing.xml")));
    QCOMPARE(ds.GetName(), QStringLiteral("Root"));
    QCOMPARE(ds.GetChildByName("A").GetValue(), QStringLiteral("1"));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot open a file without a name"));
    QVERIFY(!ds.loadXML(QStringLiteral("")));
    QCOMPARE(ds.GetChildrenCount(), 1);
}

void tst_Xml::loadOfNullPathIsRefused()
{
    GenericDS ds;
    QVERIFY(ds.CreateASRoot("Root"));
    QVERIFY(!ds.loadXML(QString()));
    QCOMPARE(ds.GetName(), QStringLiteral("Root"));
}

void tst_Xml::loadOfTextThatIsNotXmlWarnsWithPosition()
{
    const QString path = writeFile("plain.xml", "just some words\nand more\n");
    GenericDS ds;
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression("plain\\.xml is not well-formed XML \\(line \\d+, column \\d+\\)"));
    QVERIFY(ds.loadXML(path));
    QCOMPARE(ds.GetChildrenCount(), 0);
    QCOMPARE(ds.GetValue(), QString());
    QCOMPARE(ds.GetName(), QString());
}

void tst_Xml::loadXmlStringRejectsMalformedText()
{
    GenericDS ds;
    QVERIFY(ds.loadXmlString("<a xmlns:p=\"urn:x\"><p:b>1</p:b></a>"));
    QCOMPARE(ds.GetName(), QStringLiteral("a"));
    QCOMPARE(ds.GetChildrenCount(), 1);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not well-formed XML \\(line 1, column"));
    QVERIFY(!ds.loadXmlString("<a><b></a>"));
}

void tst_Xml::childrenCountSkipsOtherNodes()
{
    GenericDS ds;
    QVERIFY(ds.loadXmlString("<a>text<!-- note --><?pi data?><b/></a>"));
    QCOMPARE(ds.GetChildrenCount(), 1);
    QCOMPARE(ds.GetChild(0).GetName(), QStringLiteral("b"));
}

void tst_Xml::childByPosition_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::newRow("first") << 0 << "x";
    QTest::newRow("last") << 2 << "z";
    QTest::newRow("negative") << -1 << "";
    QTest::newRow("at count") << 3 << "";
    QTest::newRow("far beyond") << 100 << "";
}

void tst_Xml::childByPosition()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    GenericDS ds;
    QVERIFY(ds.loadXmlString("<a><x/>t<y/><!--c--><z/></a>"));
    const GenericDS child = ds.GetChild(index);
    QCOMPARE(child.GetName(), name);
    QCOMPARE(child.GetChildrenCount(), 0);
}

// Children read by position follow every change of the element, through
// this handle, another handle on it, or a new load.
void tst_Xml::childByPositionFollowsChanges()
{
    GenericDS ds;
    QVERIFY(ds.loadXmlString("<a><x/><y/><z/></a>"));
    const auto names = [&ds] {
        QStringList list;
        for (int i = 0; i < ds.GetChildrenCount(); ++i)
            list << ds.GetChild(i).GetName();
        return list;
    };
    QCOMPARE(names(), QStringList({ "x", "y", "z" }));

    GenericDS other = ds;
    QVERIFY(other.RemoveChild(0));
    QCOMPARE(names(), QStringList({ "y", "z" }));
    other.CreateChild("w");
    QCOMPARE(names(), QStringList({ "y", "z", "w" }));
    // As many nodes as before, the last a text.
    QVERIFY(other.RemoveChild(2));
    QVERIFY(other.SetValue("text"));
    QCOMPARE(names(), QStringList({ "y", "z" }));
    QVERIFY(ds.RemoveChild(QStringLiteral("z")));
    other.CreateChild("v");
    QCOMPARE(names(), QStringList({ "y", "v" }));
    QCOMPARE(ds.GetChild(2).GetName(), QString());

    QVERIFY(ds.loadXmlString("<b><p/></b>"));
    QCOMPARE(names(), QStringList({ "p" }));
}

void tst_Xml::childByNameSearchesDescendants()
{
    GenericDS ds;
    QVERIFY(ds.loadXmlString("<a><b><c>deep</c></b><c>direct</c></a>"));
    QCOMPARE(ds.GetChildByName("c").GetValue(), QStringLiteral("deep"));
    QVERIFY(ds.hasChild("c"));
    QVERIFY(!ds.hasChild("missing"));

    // The first match lies below b, so nothing is removed and the result is still true.
    QVERIFY(ds.RemoveChild("c"));
    QCOMPARE(ds.GetChildrenCount(), 2);
    QCOMPARE(ds.GetChild(1).GetValue(), QStringLiteral("direct"));

    QVERIFY(ds.RemoveChild("b"));
    QCOMPARE(ds.GetChildrenCount(), 1);
    QCOMPARE(ds.GetChildByName("c").GetValue(), QStringLiteral("direct"));
    QVERIFY(ds.RemoveChild("nothing"));
}

void tst_Xml::removeChildByPosition()
{
    GenericDS ds;
    QVERIFY(ds.loadXmlString("<a>t<x/><y/></a>"));
    QVERIFY(!ds.RemoveChild(2));
    QVERIFY(!ds.RemoveChild(-1));
    QVERIFY(ds.RemoveChild(0));
    QCOMPARE(ds.GetChildrenCount(), 1);
    QCOMPARE(ds.GetChild(0).GetName(), QStringLiteral("y"));
    QCOMPARE(ds.GetValue(), QStringLiteral("t"));

    GenericDS empty;
    QVERIFY(empty.loadXmlString("<a/>"));
    QVERIFY(!empty.RemoveChild(0));
}

void tst_Xml::childrenInOnePass()
{
    GenericDS ds;
    QVERIFY(ds.loadXmlString("<a>text<b>1</b><!-- c --><c>2</c><d>3</d></a>"));
    const QVector<GenericDS> children = ds.GetChildren();
    QCOMPARE(children.size(), ds.GetChildrenCount());
    QStringList names;
    for (const GenericDS& child : children)
        names << child.GetName() + QLatin1Char('=') + child.GetValue();
    QCOMPARE(names, QStringList({ "b=1", "c=2", "d=3" }));
    // The handles share the document like those of GetChild.
    GenericDS first = children.first();
    QVERIFY(first.SetValue("9"));
    QCOMPARE(ds.GetChild(0).GetValue(), QStringLiteral("9"));
    QVERIFY(GenericDS().GetChildren().isEmpty());
}

void tst_Xml::handlesShareTheDocument()
{
    GenericDS ds;
    QVERIFY(ds.CreateASRoot("Root"));
    GenericDS copy = ds;
    GenericDS item = copy.CreateChild("Item");
    QVERIFY(item.SetValue("1"));
    QCOMPARE(ds.GetChildrenCount(), 1);
    QCOMPARE(ds.GetChild(0).GetValue(), QStringLiteral("1"));

    // A load through one handle replaces the content the other handles' document holds.
    const GenericDS child = ds.GetChild(0);
    const QString path = writeFile("other.xml", "<Other><Z>9</Z></Other>");
    QVERIFY(copy.loadXML(path));
    QCOMPARE(copy.GetName(), QStringLiteral("Other"));
    QCOMPARE(child.GetValue(), QStringLiteral("1"));

    const QString saved = m_dir.filePath("shared.xml");
    QVERIFY(item.SaveXML(saved));
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("<Z>9</Z>"));
}

void tst_Xml::movedFromHandleStaysOnItsElement_data()
{
    QTest::addColumn<bool>("outOfTheDocument");
    QTest::addColumn<bool>("byAssignment");
    QTest::newRow("in the document, constructed") << false << false;
    QTest::newRow("in the document, assigned") << false << true;
    QTest::newRow("out of the document, constructed") << true << false;
    QTest::newRow("out of the document, assigned") << true << true;
}

// A client moving a handle into a container and reading the old one
// afterwards reads the same element through both.
void tst_Xml::movedFromHandleStaysOnItsElement()
{
    QFETCH(bool, outOfTheDocument);
    QFETCH(bool, byAssignment);
    GenericDS root;
    QVERIFY(root.CreateASRoot("Root"));
    GenericDS a = root.CreateChild("A");
    a.CreateChild("B");
    a.CreateChild("C");
    QCOMPARE(a.GetChildrenCount(), 2);
    if (outOfTheDocument)
        QVERIFY(root.RemoveChild(0));

    GenericDS moved;
    if (byAssignment)
        moved = std::move(a);
    else
        moved = GenericDS(std::move(a));
    QCOMPARE(a.GetName(), QStringLiteral("A"));
    QCOMPARE(a.GetChildrenCount(), 2);
    QCOMPARE(a.GetChild(1).GetName(), QStringLiteral("C"));
    a.CreateChild("D");
    QCOMPARE(moved.GetChildrenCount(), 3);
    QCOMPARE(moved.GetChild(2).GetName(), QStringLiteral("D"));
    QVERIFY(moved.RemoveChild(0));
    QCOMPARE(a.GetChildrenCount(), 2);
}

void tst_Xml::handleOnAnOldRootAssignedLetsGoOfItsDocumentLast_data()
{
    QTest::addColumn<bool>("shortLived");
    QTest::newRow("walked by the handle, before the load") << false;
    QTest::newRow("walked by a short-lived copy, after the load") << true;
}

// A load leaves the old root believing it stands in the document, and QDom
// reaches that document when it frees such a root while one of its children
// is still held: the handle must let go of the nodes it walked before it lets
// go of the document.
void tst_Xml::handleOnAnOldRootAssignedLetsGoOfItsDocumentLast()
{
    QFETCH(bool, shortLived);
    QString xml = QStringLiteral("<Root>");
    for (int i = 0; i < 30; ++i)
        xml += QStringLiteral("<Item/>");
    xml += QStringLiteral("</Root>");
    GenericDS loader;
    QVERIFY(loader.loadXmlString(xml));
    GenericDS oldRoot = loader;
    if (!shortLived)
        QCOMPARE(oldRoot.GetChild(20).GetName(), QStringLiteral("Item"));
    QVERIFY(loader.loadXmlString("<Other/>"));
    if (shortLived)
        QCOMPARE(GenericDS(oldRoot).GetChild(20).GetName(), QStringLiteral("Item"));
    loader = GenericDS();

    GenericDS other;
    QVERIFY(other.loadXmlString("<Next><Item/></Next>"));
    oldRoot = other;
    QCOMPARE(oldRoot.GetName(), QStringLiteral("Next"));
    QCOMPARE(oldRoot.GetChildrenCount(), 1);
}

void tst_Xml::nullHandleAnswersEmpty()
{
    GenericDS ds;
    QVERIFY(ds.loadXmlString("<a><b/></a>"));
    GenericDS none = ds.GetChild(5);
    QCOMPARE(none.GetChildrenCount(), 0);
    QCOMPARE(none.GetName(), QString());
    QVERIFY(!none.SetValue("x"));
    QVERIFY(!none.SetAttribute("k", "v"));
    QString value = "untouched";
    QVERIFY(!none.GetValue(value));
    QCOMPARE(value, QStringLiteral("untouched"));
    QCOMPARE(none.GetAttribute("k", "default"), QStringLiteral("default"));
    QCOMPARE(none.GetChildByName("b").GetName(), QString());
    QCOMPARE(none.CreateChild("c").GetName(), QString());
    QVERIFY(!none.RemoveChild(0));
    QVERIFY(none.RemoveChild("b"));

    // A null handle shares nothing with the tree it came from.
    QVERIFY(none.CreateASRoot("Elsewhere"));
    QCOMPARE(ds.GetChildrenCount(), 1);
    QCOMPARE(ds.GetName(), QStringLiteral("a"));
}

void tst_Xml::setValueAppendsThenReplaces()
{
    GenericDS ds;
    QVERIFY(ds.loadXmlString("<a><b/></a>"));
    QString value;
    QVERIFY(!ds.GetValue(value));
    QVERIFY(ds.SetValue("first"));
    QVERIFY(ds.SetValue("second"));
    QVERIFY(ds.GetValue(value));
    QCOMPARE(value, QStringLiteral("second"));
    QCOMPARE(ds.GetChildrenCount(), 1);

    const QString path = m_dir.filePath("value.xml");
    QVERIFY(ds.SaveXML(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("<a>\n<b/>second</a>\n"));
}

void tst_Xml::attributes()
{
    GenericDS ds;
    QVERIFY(ds.loadXmlString("<a k=\"1\"/>"));
    QCOMPARE(ds.GetAttribute("k", "d"), QStringLiteral("1"));
    QCOMPARE(ds.GetAttribute("missing", "d"), QStringLiteral("d"));
    QVERIFY(ds.SetAttribute("k", "2"));
    QVERIFY(ds.SetAttribute("n", "<&>"));
    QCOMPARE(ds.GetAttribute("k", "d"), QStringLiteral("2"));
    QCOMPARE(ds.GetAttribute("n", "d"), QStringLiteral("<&>"));
}

void tst_Xml::saveWritesGb2312WithDeclaration()
{
    GenericDS ds;
    QVERIFY(ds.CreateASRoot("Root"));
    GenericDS item = ds.CreateChild("Item");
    QVERIFY(item.SetValue("1"));
    GenericDS text = ds.CreateChild("Text");
    QVERIFY(text.SetValue(QString::fromUtf8("\xe4\xb8\xad\xe6\x96\x87"))); // two Chinese characters

    const QString path = m_dir.filePath("out.xml");
    QVERIFY(ds.SaveXML(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QByteArray gbk
        = QTextCodec::codecForName("GB2312")->fromUnicode(QString::fromUtf8("\xe4\xb8\xad\xe6\x96\x87"));
    QCOMPARE(bytes,
        QByteArray("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<Root>\n<Item>1</Item>\n<Text>") + gbk
            + "</Text>\n</Root>\n");

    GenericDS reread;
    QVERIFY(reread.loadXML(path));
    QCOMPARE(reread.GetChildByName("Text").GetValue(), QString::fromUtf8("\xe4\xb8\xad\xe6\x96\x87"));
}

void tst_Xml::saveWithoutDeclarationWritesUtf8()
{
    const QString path = writeFile("plain-utf8.xml", "<r><t>\xc3\xa9t\xc3\xa9</t></r>");
    GenericDS ds;
    QVERIFY(ds.loadXML(path));
    QVERIFY(ds.SaveXML(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("<r>\n<t>\xc3\xa9t\xc3\xa9</t>\n</r>\n"));
}

void tst_Xml::saveFailureIsReported()
{
    GenericDS ds;
    QVERIFY(ds.CreateASRoot("New"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot write"));
    QVERIFY(!ds.SaveXML(m_dir.filePath("no/such/folder/x.xml")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not a regular file"));
    QVERIFY(!ds.SaveXML(m_dir.path()));

    // A FIFO (or a device) chosen as the target is not replaced by a file.
    const QString fifo = m_dir.filePath("pipe.xml");
    QVERIFY(FileFaults::makeFifo(fifo));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not a regular file"));
    QVERIFY(!ds.SaveXML(fifo));
    QVERIFY(!QFileInfo(fifo).isFile());
    QVERIFY(QFileInfo::exists(fifo));
}

void tst_Xml::saveOnFullDiskKeepsTheOldFile()
{
    const QString path = writeFile("settings.xml", "<old/>");
    GenericDS ds;
    QVERIFY(ds.CreateASRoot("Root"));
    ds.CreateChild("Item").SetValue(QString(200, QLatin1Char('x')));
    {
        // Room for a few bytes only: the data stays buffered until commit.
        const FileFaults::FileSizeLimit full(16);
        if (!full.isActive())
            QSKIP("cannot limit the file size");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("failed"));
        QVERIFY(!ds.SaveXML(path));
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("<old/>"));
}

void tst_Xml::saveInReadOnlyFolderWritesInPlace()
{
    // A writable file in a folder that takes no new file: no temporary file
    // can be made beside it, so it is written in place.
    const QString folder = m_dir.filePath("locked");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/layout.xml");
    QVERIFY(QFile::copy(writeFile("seed.xml", "<old/>"), path));
    QVERIFY(FileFaults::setMode(m_dir.path(), 0755));
    QVERIFY(FileFaults::setMode(path, 0666));
    QVERIFY(FileFaults::setMode(folder, 0555));

    GenericDS ds;
    QVERIFY(ds.loadXmlString("<Layout><Window>2</Window></Layout>"));
    bool saved = false;
    {
        const FileFaults::OrdinaryUser user;
        saved = ds.SaveXML(path);
    }
    QVERIFY(FileFaults::setMode(folder, 0755));
    QVERIFY(saved);
    GenericDS back;
    QVERIFY(back.loadXML(path));
    QCOMPARE(back.GetChildByName("Window").GetValue(), QStringLiteral("2"));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("layout.xml") });
}

void tst_Xml::saveKeepsCharactersOutsideTheEncoding_data()
{
    QTest::addColumn<QString>("declaration");
    QTest::newRow("GB2312") << QStringLiteral("<?xml version=\"1.0\" encoding=\"GB2312\"?>");
    QTest::newRow("ISO-8859-1") << QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
    QTest::newRow("UTF-8 without declaration") << QString();
}

void tst_Xml::saveKeepsCharactersOutsideTheEncoding()
{
    QFETCH(QString, declaration);
    // A face outside the BMP, a CJK character and an accented letter.
    const QString text = QString::fromUtf8("smile \xF0\x9F\x98\x80 \xE4\xB8\xAD \xC3\xA9 &<");
    GenericDS ds;
    QVERIFY(ds.loadXmlString(declaration + QStringLiteral("<Root><Name/></Root>")));
    QVERIFY(ds.GetChildByName("Name").SetValue(text));
    QVERIFY(ds.SetAttribute("title", text));
    const QString path = m_dir.filePath("chars.xml");
    QVERIFY(ds.SaveXML(path));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains('?' + QByteArray("&#x")));
    GenericDS back;
    QVERIFY(back.loadXML(path));
    QCOMPARE(back.GetChildByName("Name").GetValue(), text);
    QCOMPARE(back.GetAttribute("title", QString()), text);
}

void tst_Xml::loadTakesTheEncodingOfTheDeclarationOnly_data()
{
    QTest::addColumn<QByteArray>("content");
    const QString name = QString::fromUtf8("\xE5\xA4\xA7\xE5\x8E\x85"); // "lobby"
    const QByteArray root = "<Root><Name>" + name.toUtf8() + "</Name></Root>\n";
    QTest::newRow("declaration") << QByteArray("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n")
            + QTextCodec::codecForName("GB2312")->fromUnicode(QString::fromUtf8(root));
    // Processing instructions whose target only begins with "xml": the file
    // has no declaration, so it is UTF-8.
    QTest::newRow("instruction named xml...") << QByteArray("<?xmlsrve ion=\"1.0\" encoding=\"GB2312\"?>\n") + root;
    QTest::newRow("style sheet") << QByteArray("<?xml-stylesheet href=\"a.xsl\" encoding=\"GB2312\"?>\n") + root;
}

// The reader and the writer agree on a file's encoding: what loads as text
// saves and loads again as the same text.
void tst_Xml::loadTakesTheEncodingOfTheDeclarationOnly()
{
    QFETCH(QByteArray, content);
    const QString name = QString::fromUtf8("\xE5\xA4\xA7\xE5\x8E\x85");
    const QString path = writeFile("instruction.xml", content);
    GenericDS ds;
    QVERIFY(ds.loadXML(path));
    QCOMPARE(ds.GetChildByName("Name").GetValue(), name);
    QVERIFY(ds.SaveXML(path));
    GenericDS back;
    QVERIFY(back.loadXML(path));
    QCOMPARE(back.GetChildByName("Name").GetValue(), name);
}

void tst_Xml::saveWritesADeclarationThatReadsBack_data()
{
    QTest::addColumn<QByteArray>("declaration");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("sound") << QByteArray("<?xml version=\"1.0\" encoding=\"GB2312\" standalone=\"yes\"?>")
                           << QByteArray("<?xml version=\"1.0\" encoding=\"GB2312\" standalone=\"yes\"?>");
    QTest::newRow("quote inside the encoding") << QByteArray("<?xml version=\"1.0\" encoding=\"G'B2312 &#x1F600; 2\"?>")
                                               << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    QTest::newRow("unknown encoding") << QByteArray("<?xml version=\"1.0\" encoding=\"NO-SUCH-CODE\"?>")
                                      << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    QTest::newRow("bad version") << QByteArray("<?xml version=\"1.-\" encoding=\"ISO-8859-1\"?>")
                                 << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
}

// A loaded declaration the DOM accepted but that is not well-formed must not
// make the saved file unreadable.
void tst_Xml::saveWritesADeclarationThatReadsBack()
{
    QFETCH(QByteArray, declaration);
    QFETCH(QByteArray, written);
    const QString path
        = writeFile("declared.xml", declaration + "\n<Root i=\"x\"><Name>caf&#xE9; &#x4E2D;</Name></Root>\n");
    GenericDS ds;
    QVERIFY(ds.loadXML(path));
    QVERIFY(ds.SaveXML(path));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readLine().startsWith(written));
    GenericDS back;
    bool wellFormed = false;
    QVERIFY(back.loadXML(path, &wellFormed));
    QVERIFY(wellFormed);
    QCOMPARE(back.GetAttribute("i", QString()), QStringLiteral("x"));
    QCOMPARE(back.GetChildByName("Name").GetValue(), QString::fromUtf8("caf\xc3\xa9 \xe4\xb8\xad"));
}

void tst_Xml::loadRefusesDeepNesting_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<QByteArray>("text"); // inside the first element
    QTest::addColumn<bool>("loads");
    QTest::addColumn<QByteArray>("innermost"); // inside the deepest element
    QTest::newRow("deep settings") << 200 << QByteArray() << true << QByteArray();
    QTest::newRow("at the limit") << GenericDS::MaxDepth << QByteArray() << true << QByteArray();
    QTest::newRow("one past the limit") << GenericDS::MaxDepth + 1 << QByteArray() << false << QByteArray();
    // A few hundred kilobytes that overflowed the stack while the DOM was built.
    QTest::newRow("thirty thousand deep") << 30000 << QByteArray() << false << QByteArray();
    // A strict reader stops at the bad byte; the DOM reads on past it.
    QTest::newRow("deep after a byte that is no UTF-8") << 30000 << QByteArray("\xff") << false << QByteArray();
    QTest::newRow("deep inside comments and values")
        << 30000 << QByteArray("<!-- <b> --><c v='<d>'/><![CDATA[<e>]]><?p <f>?>") << false << QByteArray();
    // An empty element is as deep as any: the tree it makes was refused after
    // the DOM had built it, and the document emptied.
    QTest::newRow("empty element at the limit")
        << GenericDS::MaxDepth - 1 << QByteArray() << true << QByteArray("<e/>");
    QTest::newRow("empty element one past the limit")
        << GenericDS::MaxDepth << QByteArray() << false << QByteArray("<e />");
}

void tst_Xml::loadRefusesDeepNesting()
{
    QFETCH(int, depth);
    QFETCH(QByteArray, text);
    QFETCH(bool, loads);
    QFETCH(QByteArray, innermost);
    const QString path = writeFile("deep.xml",
        "<a>" + text + QByteArray("<a>").repeated(depth - 1) + innermost + QByteArray("</a>").repeated(depth));
    GenericDS ds;
    QVERIFY(ds.loadXmlString("<Before><Kept/></Before>"));
    if (!loads)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("nested deeper than"));
    QCOMPARE(ds.loadXML(path), loads);
    QCOMPARE(ds.GetName(), loads ? QStringLiteral("a") : QStringLiteral("Before"));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    if (!loads)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("nested deeper than"));
    QCOMPARE(ds.loadXmlString(QString::fromUtf8(file.readAll())), loads);
}

void tst_Xml::loadBoundsEntities_data()
{
    QTest::addColumn<QByteArray>("declarations"); // the document type's internal subset
    QTest::addColumn<QByteArray>("content"); // inside the root element
    QTest::addColumn<QString>("value"); // the root's text; null: refused
    const auto levels = [](int depth, const QByteArray& open, const QByteArray& close) {
        return open.repeated(depth) + close.repeated(depth);
    };
    const QByteArray hidden = levels(300, "&#60;a&#62;", "&#60;/a&#62;");
    const QByteArray big = QByteArray("x").repeated(GenericDS::MaxEntityLength);
    // Markup behind character references, which the DOM parses when the
    // entity is referenced: tens of thousands of levels overflowed the stack.
    QTest::newRow("markup behind references, 300 levels")
        << "<!ENTITY e \"" + hidden + "\">" << QByteArray("&e;") << QString();
    QTest::newRow("markup behind references, 20000 levels")
        << "<!ENTITY e \"" + levels(20000, "&#60;a&#62;", "&#60;/a&#62;") + "\">" << QByteArray("&e;") << QString();
    QTest::newRow("markup behind hexadecimal references")
        << QByteArray("<!ENTITY e \"&#x3c;a&#x3E;x&#x3c;/a&#x3E;\">") << QByteArray("&e;") << QString();
    // The DOM keeps the low 16 bits of a reference beyond Unicode.
    // No markup either when it reads references beyond Unicode as they are:
    // as no character.
    QTest::newRow("markup behind references beyond Unicode") << QByteArray("<!ENTITY e \"&#x11003C;a/&#x11003E;\">")
                                                             << QByteArray("&e;") << QStringLiteral("\uFFFDa/\uFFFD");
    QTest::newRow("markup in an entity it refers to")
        << QByteArray("<!ENTITY e \"&#38;f;\"><!ENTITY f \"&#60;a/&#62;\">") << QByteArray("&e;") << QString();
    QTest::newRow("markup in an entity never referenced")
        << QByteArray("<!ENTITY e '<a/>'>") << QByteArray("x") << QString();
    QTest::newRow("parameter entity") << QByteArray("<!ENTITY % p \"&#60;!ENTITY e 'x'&#62;\"> %p;")
                                      << QByteArray("&e;") << QString();
    QTest::newRow("entity that refers to itself")
        << QByteArray("<!ENTITY e \"x&#38;f;\"><!ENTITY f \"&#38;e;\">") << QByteArray("&e;") << QString();
    QTest::newRow("nested entities, each ten times the last")
        << QByteArray("<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                      "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">")
        << QByteArray("&d;") << QString();
    // The DOM expands entities within entities recursively.
    QByteArray chain("<!ENTITY e0 \"x\">");
    for (int i = 1; i <= 1000; ++i)
        chain += "<!ENTITY e" + QByteArray::number(i) + " \"&e" + QByteArray::number(i - 1) + ";\">";
    QTest::newRow("a long chain of entities") << chain << QByteArray("&e1000;") << QString();
    // One megabyte referenced a thousand times asked for 4 GB.
    QTest::newRow("one entity past the bound") << "<!ENTITY e \"" + big + "y\">" << QByteArray("&e;") << QString();
    QTest::newRow("references past the bound")
        << "<!ENTITY e \"" + big + "\">"
        << QByteArray("&e;").repeated(GenericDS::MaxEntityExpansion / GenericDS::MaxEntityLength + 1) << QString();
    QTest::newRow("references past the bound in attribute values")
        << "<!ENTITY e \"" + big + "\">"
        << "<b v='" + QByteArray("&e;").repeated(GenericDS::MaxEntityExpansion / GenericDS::MaxEntityLength + 1) + "'/>"
        << QString();

    // The DOM expands the references of an attribute-list default as it
    // reads the declaration: 100,000 of them took 28 s and 791 MB.
    const int fit = GenericDS::MaxEntityExpansion / GenericDS::MaxEntityLength;
    QTest::newRow("references past the bound in an attribute-list default")
        << "<!ENTITY e \"" + big + "\"><!ATTLIST Setup a CDATA \"" + QByteArray("&e;").repeated(fit + 1) + "\">"
        << QByteArray("x") << QString();
    QTest::newRow("references past the bound in defaults and text")
        << "<!ENTITY e \"" + big + "\"><!ATTLIST Setup a CDATA '" + QByteArray("&e;").repeated(fit / 2)
            + "' b CDATA #IMPLIED><!ATTLIST Other c CDATA #FIXED \"" + QByteArray("&e;").repeated(fit / 4) + "\">"
        << QByteArray("&e;").repeated(fit / 4 + 1) << QString();
    QTest::newRow("references past the bound in a default, entities declared after")
        << "<!ENTITY f \"&e;&e;\"><!ATTLIST Setup a CDATA \"" + QByteArray("&f;").repeated(fit / 2 + 1)
            + "\"><!ENTITY e \"" + big + "\">"
        << QByteArray("x") << QString();
    QTest::newRow("references to the bound in an attribute-list default")
        << "<!ENTITY e \"" + big + "\"><!ATTLIST Setup a CDATA \"" + QByteArray("&e;").repeated(fit) + "\">"
        << QByteArray("x") << QStringLiteral("x");

    QTest::newRow("plain entities") << QByteArray("<!ENTITY e \"x\"><!ENTITY f \"&e;-&e;\">") << QByteArray("&f;&e;")
                                    << QStringLiteral("x-xx");
    QTest::newRow("references to the bound")
        << "<!ENTITY e \"" + big + "\">"
        << QByteArray("&e;").repeated(GenericDS::MaxEntityExpansion / GenericDS::MaxEntityLength)
        << QString(big).repeated(256);
    // A reference written as one stays text when the entity is referenced.
    QTest::newRow("escaped markup is text")
        << QByteArray("<!ENTITY e \"&#38;#60;a&#38;#62;\">") << QByteArray("&e;") << QStringLiteral("<a>");
    // A reference in the entity's text, read when the entity is referenced,
    // to a character XML cannot carry.
    QTest::newRow("doubly escaped reference to a surrogate")
        << QByteArray("<!ENTITY e \"&#38;#xD800;\">") << QByteArray("&e;") << QString();
    QTest::newRow("doubly escaped reference beyond Unicode")
        << QByteArray("<!ENTITY e \"&#x26;#x11D800;\">") << QByteArray("<b v='&e;'/>") << QString();
    QTest::newRow("doubly escaped reference to a control")
        << QByteArray("<!ENTITY e \"x&#38;#1;\"><!ENTITY f \"&e;\">") << QByteArray("&f;") << QString();
    // The DOM keeps the low 16 bits of such a reference: U+001F, a surrogate.
    QTest::newRow("doubly escaped reference beyond the BMP, to a control")
        << QByteArray("<!ENTITY e \"&#38;#x1001F;\">") << QByteArray("&e;") << QString();
    QTest::newRow("doubly escaped reference beyond the BMP, to a surrogate")
        << QByteArray("<!ENTITY e \"&#38;#x1D800;\">") << QByteArray("<b v='&e;'/>") << QString();
    QTest::newRow("doubly escaped reference beyond the BMP")
        << QByteArray("<!ENTITY e \"&#38;#x1F600;\">") << QByteArray("&e;") << QString();
    // References finished by the text after the entity's reference.
    QTest::newRow("reference split at the entity's end")
        << QByteArray("<!ENTITY h \"&#38;#xD8\">") << QByteArray("&h;00;") << QString();
    QTest::newRow("ampersand alone") << QByteArray("<!ENTITY h \"&#38;\">") << QByteArray("&h;#xD800;") << QString();
    QTest::newRow("doubly escaped ampersand")
        << QByteArray("<!ENTITY e \"&#38;#38;\">") << QByteArray("&e;#xD800;") << QStringLiteral("&#xD800;");
    QTest::newRow("doubly escaped reference to a letter")
        << QByteArray("<!ENTITY e \"&#38;#x41;\">") << QByteArray("&e;") << QStringLiteral("A");
    QTest::newRow("external entity, not read")
        << QByteArray("<!ENTITY e SYSTEM \"/etc/passwd\">") << QByteArray("x") << QStringLiteral("x");
}

void tst_Xml::loadBoundsEntities()
{
    QFETCH(QByteArray, declarations);
    QFETCH(QByteArray, content);
    QFETCH(QString, value);
    const QString xml = QString::fromUtf8(
        "<?xml version=\"1.0\"?>\n<!DOCTYPE Setup [" + declarations + "]>\n<Setup>" + content + "</Setup>\n");
    for (const QString& route : Routes) {
        GenericDS ds;
        QVERIFY(ds.loadXmlString("<Before><Kept/></Before>"));
        // Four bytes a character make the largest of them too large a file.
        if (value.isNull())
            QTest::ignoreMessage(
                QtWarningMsg, QRegularExpression("(route.xml|the text) is refused: |route.xml is larger than"));
        bool wellFormed = false;
        QVERIFY2(load(ds, xml, route, &wellFormed) == !value.isNull(), qPrintable(route));
        QCOMPARE(ds.GetName(), value.isNull() ? QStringLiteral("Before") : QStringLiteral("Setup"));
        if (!value.isNull()) {
            QVERIFY(wellFormed);
            QCOMPARE(ds.GetValue(), value);
        }
    }
}

void tst_Xml::loadSkipsByteOrderMark()
{
    const QString path = writeFile(
        "bom.xml", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Frame><PAL><Item>25</Item></PAL></Frame>");
    GenericDS ds;
    bool wellFormed = false;
    QVERIFY(ds.loadXML(path, &wellFormed));
    QVERIFY(wellFormed);
    QCOMPARE(ds.GetChildByName("Item").GetValue(), QStringLiteral("25"));
}

void tst_Xml::loadRefusesWhatIsNoSmallRegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << QStringLiteral("fifo");
    QTest::newRow("link to an endless device") << QStringLiteral("zero");
    QTest::newRow("folder") << QStringLiteral("folder");
    QTest::newRow("larger than the limit") << QStringLiteral("huge");
}

void tst_Xml::loadRefusesWhatIsNoSmallRegularFile()
{
    QFETCH(QString, kind);
    const QString path = m_dir.filePath(kind + QStringLiteral(".xml"));
    if (kind == QLatin1String("fifo")) {
        QVERIFY(FileFaults::makeFifo(path));
    } else if (kind == QLatin1String("zero")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("<a>") == 3);
        QVERIFY(file.resize(kivui::WholeFile::DefaultReadLimit + 1)); // sparse, larger than any limit
    }
    GenericDS ds;
    QVERIFY(ds.loadXmlString("<Before/>"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot open"));
    QVERIFY(!ds.loadXML(path));
    QCOMPARE(ds.GetName(), QStringLiteral("Before"));
}

void tst_Xml::loadTellsWhetherTheFileParsed()
{
    const QString good = writeFile("good.xml", "<Setup><A><Value>1</Value></A></Setup>");
    const QString cut = writeFile("cut.xml", "<Setup><A><Value>1</Value></A><B><Val");
    GenericDS ds;
    bool wellFormed = false;
    QVERIFY(ds.loadXML(good, &wellFormed));
    QVERIFY(wellFormed);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not well-formed"));
    QVERIFY(ds.loadXML(cut, &wellFormed));
    QVERIFY(!wellFormed);
}

QTEST_GUILESS_MAIN(tst_Xml)
#include "tst_xml.moc"
