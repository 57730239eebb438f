#include "Xml/GenericDS.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

using kivui::GenericDS;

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

    void childrenCountSkipsOtherNodes();
    void childByPosition_data();
    void childByPosition();
    void childByNameSearchesDescendants();
    void removeChildByPosition();

    void handlesShareTheDocument();
    void nullHandleAnswersEmpty();

    void setValueAppendsThenReplaces();
    void attributes();

    void saveWritesGb2312WithDeclaration();
    void saveWithoutDeclarationWritesUtf8();
    void saveFailureIsReported();

private:
    QString writeFile(const QString& name, const QByteArray& content);

    QTemporaryDir m_dir;
};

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
    const QString path = writeFile("old.xml", "<old/>");
    GenericDS ds;
    QVERIFY(ds.CreateASRoot("New"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot write"));
    QVERIFY(!ds.SaveXML(m_dir.filePath("no/such/folder/x.xml")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot write"));
    QVERIFY(!ds.SaveXML(m_dir.path()));

    // A read-only folder refuses the temporary file, so the old file stays whole.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool writable = QFileInfo(m_dir.path()).isWritable(); // true when running as root
    if (!writable) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot write"));
        QVERIFY(!ds.SaveXML(path));
    }
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    if (!writable)
        QCOMPARE(file.readAll(), QByteArray("<old/>"));
}

QTEST_GUILESS_MAIN(tst_Xml)
#include "tst_xml.moc"
