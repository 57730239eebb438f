#include "TestSupport/ProcessTimeout.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Starts the built Stovix in a virtual X server large enough for it (the
// offscreen platform's 800 x 600 screen would stop start-up at the small-screen
// question) and reads what it says on its way to the first window.
class tst_Program : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void startsWithoutMissingResources();

private:
    QTemporaryDir m_temp;
    QProcess m_xserver;
    QString m_display;
};

void tst_Program::initTestCase()
{
    if (!QFile::exists(QStringLiteral(STOVIX_BIN_DIR "/Stovix")))
        QSKIP("the program is not built");
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        QSKIP("Xvfb is not installed");
    QVERIFY(m_temp.isValid());

    // Xvfb writes the display number it took to the given descriptor.
    m_xserver.start(xvfb,
        { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
            QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp") });
    QVERIFY(m_xserver.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(m_xserver.canReadLine(), TestSupport::ProcessTimeout);
    m_display = QLatin1Char(':') + QString::fromLatin1(m_xserver.readLine()).trimmed();
}

void tst_Program::cleanupTestCase()
{
    if (m_xserver.state() != QProcess::NotRunning) {
        m_xserver.terminate();
        if (!m_xserver.waitForFinished(5000))
            m_xserver.kill();
    }
}

void tst_Program::startsWithoutMissingResources()
{
    QDir().mkpath(m_temp.filePath(QStringLiteral("runtime")));
    QFile::setPermissions(m_temp.filePath(QStringLiteral("runtime")),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Its own single-instance lock, away from a program the user may be running.
    environment.insert(QStringLiteral("TMPDIR"), m_temp.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_temp.filePath(QStringLiteral("runtime")));
    // Only the two debug lines this test waits for are turned on; every line
    // is marked with its category, so anything else that prints shows up.
    environment.insert(QStringLiteral("QT_LOGGING_RULES"),
        QStringLiteral("qt.*.debug=false;stovix.mainwindow.debug=true;stovix.services.debug=true"));
    environment.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{category}: %{message}"));

    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(STOVIX_BIN_DIR "/Stovix"), QStringList());
    QVERIFY(program.waitForStarted());

    QByteArray output;
    const auto read = [&] {
        program.waitForReadyRead(100);
        output += program.readAll();
        return output;
    };
    // "width = " comes right before the window is shown.
    QTRY_VERIFY_WITH_TIMEOUT(read().contains("width = "), TestSupport::ProcessTimeout);
    QCOMPARE(program.state(), QProcess::Running);
    // Room for the first paint and for whatever it complains about.
    QTest::qWait(2000);
    read();
    QCOMPARE(program.state(), QProcess::Running);
    program.terminate();
    if (!program.waitForFinished(5000))
        program.kill();
    output += program.readAll();

    const QString log = QString::fromLocal8Bit(output);
    QVERIFY2(log.contains(QLatin1String("[Tool]LoadSkin = CommonSkin Success")), qPrintable(log));
    for (const char* complaint :
        { "Cannot open file ':/", "Could not parse", "Could not parse stylesheet", "null pixmap", "QPixmap::scaled",
            "Unknown property", "does not exist", "failed", "QPainter::", "AddressSanitizer", "runtime error:" })
        QVERIFY2(!log.contains(QLatin1String(complaint)), qPrintable(QStringLiteral("%1 in:\n%2").arg(complaint, log)));
    // With those two rules off (the default) a normal start prints nothing.
    const QStringList lines = log.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines)
        QVERIFY2(line.startsWith(QLatin1String("stovix.mainwindow: "))
                || line.startsWith(QLatin1String("stovix.services: ")),
            qPrintable(QStringLiteral("unexpected output: %1").arg(line)));
}

QTEST_MAIN(tst_Program)
#include "tst_program.moc"
