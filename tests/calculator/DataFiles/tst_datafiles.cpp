#include "Engine/ReferenceFiles.h"
#include "Services/ToolsApplication.h"
#include "StovixMainPage/StovixMainPage.h"
#include "TestSupport/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using TestSupport::child;

namespace {

bool copyFolder(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(source);
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(source, target))
            return false;
    }
    return true;
}

bool appendTo(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::Append) && file.write(data) == data.size();
}

QStringList texts(const QComboBox* combo)
{
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

// Picks the item at `index` as a user does, by keys on the focused box.
void choose(QComboBox* combo, int index)
{
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
}

// What the entry form offers: per encoding its resolutions and, for each,
// the rate it recommends and whether "+ Add" takes it; the frame rates.
QStringList offered(QWidget* editor)
{
    auto* encodings = child<QComboBox>(editor, "m_comboxEncodingType");
    auto* resolutions = child<QComboBox>(editor, "m_comboBoxResolution");
    const auto* rate = child<QLineEdit>(editor, "m_lineEditScenceRecommandRate");
    const auto* add = child<QAbstractButton>(editor, "m_btnAddDevice");
    QStringList lines { QStringLiteral("frame rates: ")
        + texts(child<QComboBox>(editor, "m_comboxFrameRate")).join(',') };
    for (int e = 0; e < encodings->count(); ++e) {
        choose(encodings, e);
        lines << encodings->currentText() + QStringLiteral(": ") + texts(resolutions).join(',');
        for (int r = 0; r < resolutions->count(); ++r) {
            choose(resolutions, r);
            lines << QStringLiteral("  %1 %2 kbps%3")
                         .arg(resolutions->currentText(), rate->text(),
                             add->isEnabled() ? QString() : QStringLiteral(", no add"));
        }
    }
    return lines;
}

} // namespace

// The reference tables beside the program, edited as an installer edits
// them: what the form offers from them changes only as far as the edit
// reaches, and the log says once, naming the file and the line, what the
// program passed over.
class tst_DataFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void editedTablesChangeOnlyWhatTheyReach_data();
    void editedTablesChangeOnlyWhatTheyReach();

private:
    // The main window on the data folder `folder`; what its start logged of the data.
    QStringList start(const QString& folder);
    QWidget* editor() const;

    std::unique_ptr<StovixMainPage> m_window;
};

void tst_DataFiles::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("stovix.*.debug=false"));
    qApp->setStyleSheet(kiv::ToolsApplication::programStyleSheet());
    QApplication::setQuitOnLastWindowClosed(false);
}

void tst_DataFiles::cleanup()
{
    m_window.reset();
    KIV_SVX::SetDataFolder(QString());
}

QStringList tst_DataFiles::start(const QString& folder)
{
    KIV_SVX::SetDataFolder(folder);
    const TestSupport::MessageLog log;
    m_window.reset(new StovixMainPage);
    m_window->initConnections();
    m_window->resize(1280, 768);
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        return { QStringLiteral("not shown") };
    // What the program says of its data (the test's own program folder has
    // no message files to say something of).
    QStringList said;
    for (const QString& warning : log.messages(QtWarningMsg)) {
        if (!warning.startsWith(QLatin1String("stovix.services")) && !warning.startsWith(QLatin1String("default")))
            said << warning;
    }
    return said;
}

QWidget* tst_DataFiles::editor() const
{
    return qobject_cast<QWidget*>(const_cast<QObject*>(m_window->getDeviceEditor()));
}

void tst_DataFiles::editedTablesChangeOnlyWhatTheyReach_data()
{
    QTest::addColumn<QString>("file"); // in the data folder
    QTest::addColumn<QString>("edit"); // "append", "write", "dangling", "loop"
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("said"); // what the log says after the file's path
    QTest::addColumn<QString>("emptied"); // the encoding left without a table; empty: none

    // An editor that saves Latin-1, GBK, or shifts into ISO-2022-JP.
    const QByteArray rates = ",1,1,1,1,1,1,1\n";
    const QString lastLine = QStringLiteral(" - 1 line passed over: line 13 (not UTF-8 text)");
    QTest::newRow("a Latin-1 row in H.264") << "IPCBitrate/H.264.csv"
                                            << "append"
                                            << "Caf\xE9" + rates << lastLine << "";
    QTest::newRow("a GBK row in H.264") << "IPCBitrate/H.264.csv"
                                        << "append"
                                        << "\xB8\xDF\xC7\xE5" + rates << lastLine << "";
    QTest::newRow("an ISO-2022-JP row in H.264") << "IPCBitrate/H.264.csv"
                                                 << "append"
                                                 << "\x1B$B9b2h<A\x1B(B" + rates << lastLine << "";
    QTest::newRow("a NUL byte in an H.265 row") << "IPCBitrate/H.265.csv"
                                                << "append" << QByteArray("Cam\0", 4) + rates << lastLine << "";

    // A user's backup beside a table, with every rate changed.
    QTest::newRow("a backup H.264.old")
        << "IPCBitrate/H.264.old"
        << "write" << QByteArray("Resolution,30,25,20,15,10,5,1\nCIF,999,999,999,999,999,999,999\n")
        << " is passed over: the tables of %1 are H.264.csv, H.265.csv, Quorra.csv, Vellim.csv only"
        << "";
    QTest::newRow("an editor's H.264.csv~") << "IPCBitrate/H.264.csv~"
                                            << "write" << QByteArray("Resolution,30,25,20,15,10,5,1\n")
                                            << " is passed over: the tables of %1 are H.264.csv, H.265.csv, "
                                               "Quorra.csv, Vellim.csv only"
                                            << "";

    // A table whose first line is no header.
    QTest::newRow("an XML text in H.264")
        << "IPCBitrate/H.264.csv"
        << "write"
        << QByteArray("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<!DOCTYPE Setup [\n<!ENTITY a \""
               + QByteArray(1200 * 1024, 'a') + "\">\n]>\n<Setup a=\"1,2,3,4,5,6,7\">&a;</Setup>\n")
        << " - line 1 is no table header (a caption, then the frame rates): no row read from it"
        << "H.264";

    // Something at the path of a bitrate table that is no file: no table, but
    // the frame rates are still read.
    for (const char* file : { "IPCBitrateConfig.xml", "DVRBitrateConfig.xml" }) {
        QTest::addRow("%s a link that leads nowhere", file) << file << "dangling" << QByteArray() << ""
                                                            << "";
        QTest::addRow("%s a link to itself", file) << file << "loop" << QByteArray() << ""
                                                   << "";
    }
}

void tst_DataFiles::editedTablesChangeOnlyWhatTheyReach()
{
    QFETCH(QString, file);
    QFETCH(QString, edit);
    QFETCH(QByteArray, content);
    QFETCH(QString, said);
    QFETCH(QString, emptied);

    // What the form offers from the shipped tables.
    QTemporaryDir shipped;
    QVERIFY(copyFolder(QStringLiteral(STOVIX_DATA_DIR), shipped.path()));
    const QStringList quiet = start(shipped.path());
    QVERIFY2(quiet.isEmpty(), qPrintable(quiet.join('\n')));
    QStringList expected = offered(editor());
    if (!emptied.isEmpty()) {
        // Its encoding is no longer offered (the form's note says why).
        const int first = expected.indexOf(QRegularExpression(QStringLiteral("^") + emptied + QStringLiteral(": .*")));
        QVERIFY(first >= 0);
        int end = first + 1;
        while (end < expected.size() && expected.at(end).startsWith(QLatin1String("  ")))
            ++end;
        expected.erase(expected.begin() + first, expected.begin() + end);
    }
    m_window.reset();

    QTemporaryDir edited;
    QVERIFY(copyFolder(QStringLiteral(STOVIX_DATA_DIR), edited.path()));
    const QString path = edited.filePath(file);
    if (edit == QLatin1String("append")) {
        QVERIFY(appendTo(path, content));
    } else if (edit == QLatin1String("write")) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(out.write(content), qint64(content.size()));
    } else {
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::link(edit == QLatin1String("loop") ? path : path + QStringLiteral(".gone"), path));
    }
    const QStringList warnings = start(edited.path());
    QCOMPARE(offered(editor()), expected);

    // Said once, naming the file.
    const QStringList aboutIt = warnings.filter(path);
    QVERIFY2(aboutIt.size() == 1 && aboutIt.size() == warnings.size(), qPrintable(warnings.join('\n')));
    if (!said.isEmpty()) {
        const QString folder = QFileInfo(path).absolutePath();
        QCOMPARE(aboutIt.first(),
            QStringLiteral("stovix.engine: ") + path + (said.contains(QLatin1String("%1")) ? said.arg(folder) : said));
    }
}

QTEST_MAIN(tst_DataFiles)
#include "tst_datafiles.moc"
