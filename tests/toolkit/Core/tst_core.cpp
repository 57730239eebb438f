#include "Core/GUIToolkEvent.h"
#include "Core/ToolkitGlobals.h"
#include "Core/UiSingleton.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QMimeData>
#include <QPixmapCache>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QUrl>
#include <QtTest>

class tst_Core : public QObject
{
    Q_OBJECT

private slots:
    void libraryLoadSetsSystemCodecAndLocale();
    void guiCodecAndLocaleCanBeReplaced();
    void conversionUsesGivenOrGuiCodec();
    void nullGuiCodecFallsBackToLocaleCodec();
    void targetPathFile_data();
    void targetPathFile();
    void resourcesFolderIsLiteral();
    void cachedPixmapReadsFileOnce();
    void cachedPixmapDoesNotCacheFailures();
    void dragFilesKeepsLocalFilesOnly();
    void toolkitEventCarriesValue();
    void singletonIsCreatedOnce();
};

void tst_Core::libraryLoadSetsSystemCodecAndLocale()
{
    QCOMPARE(kivui::GetGuiTextCodec(), QTextCodec::codecForLocale());
    QCOMPARE(kivui::GetGuiLocale(), QLocale::system());
}

void tst_Core::guiCodecAndLocaleCanBeReplaced()
{
    QTextCodec* gbk = QTextCodec::codecForName("GBK");
    QVERIFY(gbk);
    kivui::InitGuiTextCodec(gbk);
    kivui::InitGuiLocale(QLocale(QLocale::Russian));
    QCOMPARE(kivui::GetGuiTextCodec(), gbk);
    QCOMPARE(kivui::GetGuiLocale().language(), QLocale::Russian);
    QCOMPARE(kivui::ConvertFromUnicode(QStringLiteral("中文")).size(), 4);

    kivui::InitGuiTextCodec(QTextCodec::codecForLocale());
    kivui::InitGuiLocale(QLocale::system());
}

void tst_Core::conversionUsesGivenOrGuiCodec()
{
    const QString text = QStringLiteral("Camera 中");
    QCOMPARE(kivui::ConvertFromUnicode(text), text.toUtf8());
    QTextCodec* gbk = QTextCodec::codecForName("GBK");
    const QByteArray gbkBytes = kivui::ConvertFromUnicode(text, gbk);
    QCOMPARE(gbkBytes.size(), 9);
    QCOMPARE(kivui::ConvertToUnicode(gbkBytes.constData(), gbk), text);
    QCOMPARE(kivui::ConvertToUnicode(text.toUtf8().constData()), text);
}

void tst_Core::nullGuiCodecFallsBackToLocaleCodec()
{
    kivui::InitGuiTextCodec(nullptr);
    QCOMPARE(kivui::ConvertFromUnicode(QStringLiteral("é")), QStringLiteral("é").toUtf8());
    QCOMPARE(kivui::ConvertToUnicode("abc"), QStringLiteral("abc"));
    kivui::InitGuiTextCodec(QTextCodec::codecForLocale());
}

void tst_Core::targetPathFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    const QString dir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    QTest::newRow("relative") << "WidgetLayout/CustomWidgetLayout.xml"
                              << dir + "WidgetLayout/CustomWidgetLayout.xml";
    QTest::newRow("empty") << QString() << dir;
    QTest::newRow("climbing stays as written") << "../x.xml" << dir + "../x.xml";
    QTest::newRow("absolute") << "/etc/hosts" << "/etc/hosts";
}

void tst_Core::targetPathFile()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(kivui::GetTargetPathFile(path), expected);
}

void tst_Core::resourcesFolderIsLiteral()
{
    QCOMPARE(kivui::GetTargetPath(), QCoreApplication::applicationDirPath() + "/");
    QCOMPARE(kivui::GetResources(), QCoreApplication::applicationDirPath() + "/../Resources/");
}

void tst_Core::cachedPixmapReadsFileOnce()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("red.png");
    QImage red(4, 3, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(path));

    const QPixmap first = kivui::QStringCovertPixmap(path);
    QCOMPARE(first.size(), QSize(4, 3));

    // Replace the file: a cached path still answers the old picture, a
    // differently written path reads the new one.
    QImage blue(2, 2, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    QVERIFY(blue.save(path));
    QCOMPARE(kivui::QStringCovertPixmap(path).size(), QSize(4, 3));
    const QString doubled = dir.path() + "//red.png";
    QCOMPARE(kivui::QStringCovertPixmap(doubled).size(), QSize(2, 2));
}

void tst_Core::cachedPixmapDoesNotCacheFailures()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("later.png");
    QVERIFY(kivui::QStringCovertPixmap(path).isNull());
    QImage img(5, 5, QImage::Format_RGB32);
    img.fill(Qt::green);
    QVERIFY(img.save(path));
    QCOMPARE(kivui::QStringCovertPixmap(path).size(), QSize(5, 5));
}

void tst_Core::dragFilesKeepsLocalFilesOnly()
{
    QMimeData data;
    QCOMPARE(kivui::GetDragFiles(&data), QStringList());
    data.setUrls({QUrl("https://example.com/a.png"), QUrl::fromLocalFile("/tmp/a.png"),
                  QUrl::fromLocalFile("/tmp/a.png")});
    QCOMPARE(kivui::GetDragFiles(&data), QStringList({"/tmp/a.png", "/tmp/a.png"}));
    QCOMPARE(kivui::GetDragFiles(nullptr), QStringList());
}

void tst_Core::toolkitEventCarriesValue()
{
    kivui::GUIToolkEvent checked(kivui::GUIToolkEvent::NoticeCheckChecked);
    QCOMPARE(int(checked.type()), 1000);
    QCOMPARE(int(checked.userEventType()), 1);
    kivui::GUIToolkEvent unchecked(kivui::GUIToolkEvent::NoticeCheckUnchecked);
    QCOMPARE(int(unchecked.userEventType()), 0);
}

namespace {
class Counted : public kivui::UiSingleton<Counted>
{
public:
    Counted() { ++constructed; }
    static int constructed;
};
int Counted::constructed = 0;
} // namespace

void tst_Core::singletonIsCreatedOnce()
{
    Counted* a = Counted::Instance();
    Counted* b = Counted::Instance();
    QCOMPARE(a, b);
    QCOMPARE(Counted::constructed, 1);
}

QTEST_MAIN(tst_Core)
#include "tst_core.moc"
