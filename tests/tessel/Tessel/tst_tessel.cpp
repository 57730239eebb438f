/*
 * Checks Tessel's non-GUI helpers against the kivui toolkit. It covers the program-folder path, a
 * text codec and locale kept apart from the toolkit's, CFile::ReadAll joining style files, and
 * CGenericDS reading and rewriting a settings XML file. It also covers the CUiSingleton template
 * and the pair-data record. The file slots share one temporary folder, m_dir, which lives as long
 * as the test object. The singleton slot needs its counters still at zero, so no earlier slot may
 * create either stub.
 */
#include "Tessel/CFile.h"
#include "Tessel/CGenericDS.h"
#include "Tessel/CMultiPairData.h"
#include "Tessel/CUiSingleton.h"
#include "Tessel/TesselGlobals.h"

#include "Core/ToolkitGlobals.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QWidget>
#include <QtTest>

namespace {

// Counts constructions across the whole run; the singleton slot reads them to show each stub is
// made once.
int settingsCreated = 0;
int languageCreated = 0;

class SettingsStub : public Tessel::CUiSingleton<SettingsStub>
{
public:
    SettingsStub() { ++settingsCreated; }
    int id = 7;
};

// Reads another singleton while being created, as the language manager does.
class LanguageStub : public Tessel::CUiSingleton<LanguageStub>
{
public:
    // Calling SettingsStub::Instance() inside this constructor creates a second singleton while
    // the first is still being built.
    LanguageStub()
        : id(SettingsStub::Instance()->id)
    {
        ++languageCreated;
    }
    int id;
};

} // namespace

class tst_Tessel : public QObject
{
    Q_OBJECT

private slots:
    void targetPathIsTheProgramFolder();
    void codecAndLocaleAreKeptApartFromTheToolkit();
    void readAllJoinsFilesInListOrder();
    void readAllOfOnePath();
    void genericDSReadsAndRewritesSettings();
    void singletonIsCreatedOnceOnFirstUse();
    void toolkitRecordsAndWindowLookup();

private:
    // Created with the test object and removed with it; the file slots write their inputs here.
    QTemporaryDir m_dir;
};

void tst_Tessel::targetPathIsTheProgramFolder()
{
    const QString folder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    QCOMPARE(Tessel::GetTargetPath(), folder);
    // The name is appended as given, so a folder name's trailing slash survives.
    QCOMPARE(Tessel::GetTargetPathFile("Setup.xml"), folder + "Setup.xml");
    QCOMPARE(Tessel::GetTargetPathFile("plugins/skins/"), folder + "plugins/skins/");
}

void tst_Tessel::codecAndLocaleAreKeptApartFromTheToolkit()
{
    QTextCodec* toolkitCodec = kivui::GetGuiTextCodec();
    const QLocale toolkitLocale = kivui::GetGuiLocale();
    QTextCodec* gbk = QTextCodec::codecForName("GBK");
    QVERIFY(gbk);

    // Tessel's codec and locale are set to values that the toolkit is then checked not to share.
    Tessel::InitGuiTextCodec(gbk);
    Tessel::InitGuiLocale(QLocale(QLocale::Russian, QLocale::RussianFederation));
    QCOMPARE(Tessel::GetGuiTextCodec(), gbk);
    QCOMPARE(Tessel::GetGuiLocale(), QLocale(QLocale::Russian, QLocale::RussianFederation));
    QCOMPARE(kivui::GetGuiTextCodec(), toolkitCodec);
    QCOMPARE(kivui::GetGuiLocale(), toolkitLocale);

    // The codec goes back to the locale's, while the Russian locale set above stays for the rest
    // of the run.
    Tessel::InitGuiTextCodec(QTextCodec::codecForLocale());
    QCOMPARE(Tessel::GetGuiTextCodec(), QTextCodec::codecForLocale());
}

void tst_Tessel::readAllJoinsFilesInListOrder()
{
    QVERIFY(m_dir.isValid());
    const QString folder = m_dir.path() + QLatin1Char('/');
    QFile a(folder + "a.qss");
    QVERIFY(a.open(QIODevice::WriteOnly));
    a.write("A{color:red}");
    a.close();
    QFile b(folder + "b.qss");
    QVERIFY(b.open(QIODevice::WriteOnly));
    // b.qss ends with a newline and holds é as two UTF-8 bytes; a.qss has no final newline.
    b.write("B{}\n\xc3\xa9\n");
    b.close();

    // ignoreMessage also fails the test if no matching warning appears, so the unreadable file
    // must be reported, not silently skipped.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot read .*missing\\.qss"));
    const QString text = Tessel::CFile::ReadAll(QStringList { "b.qss", "missing.qss", "a.qss" }, folder);
    // Files come out in list order with the missing one dropped and the bytes decoded as UTF-8.
    // Each file's text is followed by exactly one newline, whether or not the file ended with one.
    QCOMPARE(text, QString::fromUtf8("B{}\n\xc3\xa9\nA{color:red}\n"));
    QCOMPARE(Tessel::CFile::ReadAll(QStringList(), folder), QString());
}

void tst_Tessel::readAllOfOnePath()
{
    const QString path = m_dir.filePath("one.qss");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("X{}\r\nY{}");
    file.close();
    // The single-path form turns \r\n into \n and adds no final newline, unlike the list form.
    QCOMPARE(Tessel::CFile::ReadAll(path), QStringLiteral("X{}\nY{}"));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot read"));
    QCOMPARE(Tessel::CFile::ReadAll(m_dir.filePath("nothing.qss")), QString());
}

void tst_Tessel::genericDSReadsAndRewritesSettings()
{
    const QString path = m_dir.filePath("Setup.xml");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The header declares GB2312 for plain ASCII content; the root gets three children, the last
    // with no Value element.
    file.write("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<Setup>\n<Translator>\n<Value>8</Value>\n</Translator>\n"
               "<Skin>\n<Value>CommonSkin</Value>\n</Skin>\n<Empty/>\n</Setup>\n");
    file.close();

    Tessel::CGenericDS root;
    QVERIFY(root.LoadXML(path));
    QCOMPARE(root.GetChildrenCount(), 3);
    QStringList pairs;
    for (int i = 0; i < root.GetChildrenCount(); ++i) {
        Tessel::CGenericDS child = root.GetChild(i);
        const QString key = child.GetName();
        // Reassigning child moves the handle down to its Value element; for Empty, which has none,
        // the value reads as empty.
        child = child.GetChildByName("Value");
        pairs << key + '=' + child.GetValue();
    }
    QCOMPARE(pairs, (QStringList { "Translator=8", "Skin=CommonSkin", "Empty=" }));

    Tessel::CGenericDS value = root.GetChild(1).GetChildByName("Value");
    QVERIFY(value.SetValue("Dark"));
    // Setting a value fails where the Value element is absent.
    QVERIFY(!root.GetChild(2).GetChildByName("Value").SetValue("x"));
    // Saving through a leaf handle writes the whole document, as the reread of the untouched
    // Translator below shows.
    QVERIFY(value.SaveXML(path));

    Tessel::CGenericDS reread;
    QVERIFY(reread.LoadXML(path));
    QCOMPARE(reread.GetChildByName("Skin").GetChildByName("Value").GetValue(), QStringLiteral("Dark"));
    QCOMPARE(reread.GetChildByName("Translator").GetChildByName("Value").GetValue(), QStringLiteral("8"));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot open"));
    QVERIFY(!reread.LoadXML(m_dir.filePath("absent.xml")));
}

void tst_Tessel::singletonIsCreatedOnceOnFirstUse()
{
    // Both counters must still be zero here, so this slot must run before anything else asks for
    // either stub.
    QCOMPARE(languageCreated, 0);
    QCOMPARE(settingsCreated, 0);
    // Asking for the language stub first also creates the settings stub, from inside the language
    // stub's constructor.
    LanguageStub* language = LanguageStub::Instance();
    QCOMPARE(languageCreated, 1);
    QCOMPARE(settingsCreated, 1);
    QCOMPARE(language->id, 7);
    // Later calls return the same object without constructing it again.
    QCOMPARE(LanguageStub::Instance(), language);
    QCOMPARE(SettingsStub::Instance()->id, 7);
    QCOMPARE(languageCreated, 1);
    QCOMPARE(settingsCreated, 1);
}

void tst_Tessel::toolkitRecordsAndWindowLookup()
{
    Tessel::CMultiPairData data;
    data.InsertPairData(1, "one");
    QCOMPARE(data.GetPairData(1).toString(), QStringLiteral("one"));
    // A kivui::MultiPairData reference sees the record inserted through the Tessel name.
    kivui::MultiPairData& base = data;
    QCOMPARE(base.GetPairData(1).toString(), QStringLiteral("one"));

    QWidget window;
    QWidget* title = new QWidget(new QWidget(&window));
    // Two levels up from title is window; a top-level widget is expected to give null.
    QCOMPARE(Tessel::GetIndependentWindow(title, nullptr), &window);
    QCOMPARE(Tessel::GetIndependentWindow(&window, nullptr), nullptr);
}

QTEST_MAIN(tst_Tessel)
#include "tst_tessel.moc"
