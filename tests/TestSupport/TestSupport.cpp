/*
 * Widget, timing and logging helpers for tests and benchmarks. ClientLook, TimeZoneGuard and
 * MessageLog change process-wide state in their constructors and put it back in their destructors.
 * These cover the application's sheet and font, the TZ variable, and the Qt message handler, whose
 * messages go into a shared list under a mutex. The dialog helpers drive the event loop.
 * answerModal polls for a modal dialog on a timer, and confirmBy combines turnToAnotherWindow and
 * clickActivating or key presses. The timing helpers keep the minimum of repeated runs, by
 * wall-clock time or by the thread's processor time.
 */
#include "TestSupport/TestSupport.h"

#include "TestSupport/ClientFont.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QMutex>
#include <QTest>
#include <QTextBrowser>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <limits>

#include <time.h>

namespace TestSupport {

QStringList comboTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

QString toolkitStyleSheet()
{
    const QDir folder(QStringLiteral(":/Lumora/Qss/Lumora/"));
    QString sheet;
    // Sheets are joined in file-name order, each followed by a newline, so later sheets come after
    // earlier ones. An unreadable file adds only its newline.
    for (const QString& name : folder.entryList({ QStringLiteral("*.qss") }, QDir::Files, QDir::Name))
        sheet += QString::fromUtf8(readFile(folder.filePath(name))) + QLatin1Char('\n');
    return sheet;
}

void enterInFocusedField(const QString& text, bool paste)
{
    QWidget* field = QApplication::focusWidget();
    // QVERIFY returns from this function when it fails, so nothing is typed when no widget has
    // focus.
    QVERIFY(field);
    // Select-all and Delete empty the field first, so it ends up holding only `text` whichever way
    // it arrives.
    QTest::keySequence(field, QKeySequence::SelectAll);
    QTest::keyClick(field, Qt::Key_Delete);
    if (!paste) {
        QTest::keyClicks(field, text);
        return;
    }
    QApplication::clipboard()->setText(text);
    QTest::keySequence(field, QKeySequence::Paste);
}

ClientLook::ClientLook()
    : m_sheet(qApp->styleSheet())
    , m_font(QApplication::font())
{
    QFont font = m_font;
    // Only the point size changes; the family and other properties of the current font stay.
    font.setPointSize(12);
    QApplication::setFont(font);
    qApp->setStyleSheet(toolkitStyleSheet());
}

ClientLook::ClientLook(bool sheets)
    : m_sheet(qApp->styleSheet())
    , m_font(QApplication::font())
{
    QApplication::setFont(clientFont());
    qApp->setStyleSheet(sheets ? toolkitStyleSheet() : QString());
}

ClientLook::~ClientLook()
{
    qApp->setStyleSheet(m_sheet);
    QApplication::setFont(m_font);
}

void answerModal(std::function<void(QDialog*)> answer)
{
    // The timer and the clock live on the heap without a parent, so they outlive this call. The
    // lambda frees them once it answers or gives up. Polling every 5 ms also runs inside the
    // dialog's own event loop, since timers fire in nested loops.
    auto* poll = new QTimer;
    poll->setInterval(5);
    auto* deadline = new QElapsedTimer;
    deadline->start();
    QObject::connect(poll, &QTimer::timeout, [poll, deadline, answer] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            poll->stop();
            answer(dialog);
        } else if (deadline->elapsed() > 5000) {
            poll->stop();
        } else {
            // Neither found nor out of time: keep polling, so the cleanup below runs only once.
            return;
        }
        // deleteLater rather than delete, because the timer is still emitting the signal that runs
        // this lambda.
        poll->deleteLater();
        delete deadline;
    });
    poll->start();
}

std::unique_ptr<QWidget> turnToAnotherWindow()
{
    auto other = std::make_unique<QWidget>();
    other->setWindowTitle(QStringLiteral("Another program"));
    other->setGeometry(QRect(QPoint(0, 0), QSize(120, 80)));
    other->show();
    QApplication::setActiveWindow(other.get());
    // Waits for the window system to report the activation; a failure only warns.
    if (!QTest::qWaitForWindowActive(other.get()))
        qWarning("the other window did not become active");
    return other;
}

void clickActivating(QWidget* widget)
{
    QWidget* window = widget->window();
    QVERIFY2(!window->isActiveWindow(), "the click is meant for an inactive window");
    const QPoint centre = widget->rect().center();
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, centre);
    // The activation is queued, so it is handled after the release has been sent, once control is
    // back in the event loop.
    QTimer::singleShot(0, window, [window] { QApplication::setActiveWindow(window); });
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, centre);
    // QTRY_VERIFY turns the event loop until the window is active, and fails the test on its
    // timeout.
    QTRY_VERIFY(window->isActiveWindow());
}

QStringList confirmWays()
{
    return { QStringLiteral("click on the inactive dialog"), QStringLiteral("click"), QStringLiteral("Return"),
        QStringLiteral("Space on the button") };
}

std::unique_ptr<QWidget> confirmBy(const QString& way, QAbstractButton* button, QWidget* field)
{
    std::unique_ptr<QWidget> other;
    // Ways are matched by position in confirmWays(): 0 is the inactive click, 1 the click, 2
    // Return, and any other text is handled as Space.
    if (way == confirmWays().at(0)) {
        other = turnToAnotherWindow();
        clickActivating(button);
    } else if (way == confirmWays().at(1)) {
        QTest::mouseClick(button, Qt::LeftButton);
    } else {
        const bool enter = way == confirmWays().at(2);
        QWidget* focused = enter ? field : button;
        focused->setFocus(Qt::TabFocusReason);
        // The key is sent even when focus never arrives; the warning only records it.
        if (!QTest::qWaitFor([focused] { return QApplication::focusWidget() == focused; }))
            qWarning("no focus for the key");
        QTest::keyClick(focused, enter ? Qt::Key_Return : Qt::Key_Space);
    }
    // Lets the handlers queued by the click or key run before the caller looks.
    QCoreApplication::processEvents();
    return other;
}

const QWidget* shownNotice()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget* window : windows) {
        // The notice is matched by its class name string through the meta-object.
        if (window->inherits("kivui::InformationDlg") && window->isVisible())
            return window;
    }
    return nullptr;
}

QString noticeText()
{
    const QWidget* notice = shownNotice();
    const auto* text = notice ? notice->findChild<QTextBrowser*>(QStringLiteral("m_pLabelPath")) : nullptr;
    return text ? text->toPlainText() : QString();
}

bool waitUntilNoticeCloses(int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (shownNotice()) {
        if (waited.elapsed() > timeoutMs)
            return false;
        // Each turn processes events for at most 10 ms and then sleeps 5 ms before the deadline is
        // checked again.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

TimerMark::TimerMark(int ms)
{
    // A single-shot precise timer. The timeout runs the step only while reach is waiting, so the
    // step runs inside the timer's slot at the mark itself.
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        m_fired = true;
        m_firedWhileWaiting = m_waiting;
        if (m_waiting && m_step)
            m_step();
    });
    m_timer.start(ms);
}

bool TimerMark::reach(const std::function<void()>& step)
{
    // A mark that already fired returns false without running the step.
    if (m_fired)
        return false;
    m_step = step;
    m_waiting = true;
    // Waits up to 20000 ms. True needs both that the timer fired and that it fired during this
    // wait.
    const bool fired = QTest::qWaitFor([this] { return m_fired; }, 20000);
    m_waiting = false;
    return fired && m_firedWhileWaiting;
}

double elapsedMs(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    // Nanoseconds divided by 1e6 keep fractions of a millisecond; 1500000 ns gives 1.5 ms.
    return timer.nsecsElapsed() / 1e6;
}

double minimumMs(int repetitions, const std::function<void()>& work)
{
    // A do-nothing prepare, so both overloads share one loop.
    return minimumMs(
        repetitions, [] {}, work);
}

double minimumMs(int repetitions, const std::function<void()>& prepare, const std::function<void()>& work)
{
    // Starts at the largest double, so zero repetitions return that value rather than a time.
    double best = std::numeric_limits<double>::max();
    for (int r = 0; r < repetitions; ++r) {
        prepare();
        best = std::min(best, elapsedMs(work));
    }
    return best;
}

TimeZoneGuard::TimeZoneGuard(const QByteArray& zone)
    : m_had(qEnvironmentVariableIsSet("TZ"))
    , m_old(qgetenv("TZ"))
{
    qputenv("TZ", zone);
    // tzset makes the C library read TZ again, so local-time conversions follow the new zone at
    // once.
    tzset();
}

TimeZoneGuard::~TimeZoneGuard()
{
    // m_had tells an unset TZ from an empty one, which qgetenv alone cannot, so an unset variable
    // is unset again.
    if (m_had)
        qputenv("TZ", m_old);
    else
        qunsetenv("TZ");
    tzset();
}

double cpuMs(const std::function<void()>& work)
{
    const auto now = [] {
        timespec time {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        // Counts only this thread's processor time; 2 s and 250000000 ns give 2250 ms.
        return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
    };
    const double start = now();
    work();
    return now() - start;
}

CpuPair minimumCpuMsByTurns(int repetitions, const std::function<void(bool large)>& prepare,
    const std::function<void()>& small, const std::function<void()>& large)
{
    CpuPair best { std::numeric_limits<double>::max(), std::numeric_limits<double>::max() };
    for (int r = 0; r < repetitions; ++r) {
        // Small and large runs alternate within each repetition so both meet the same machine
        // load, and each keeps its own minimum.
        prepare(false);
        best.small = std::min(best.small, cpuMs(small));
        prepare(true);
        best.large = std::min(best.large, cpuMs(large));
    }
    return best;
}

void printRatio(const char* label, double ours, double peer, int decimals)
{
    // Each %.*f takes its precision from the argument before the value. For example, ours 3, peer
    // 2 and decimals 1 print "ratio x: 1.50 (ours 3.0 ms, peer 2.0 ms)".
    std::printf("ratio %s: %.2f (ours %.*f ms, peer %.*f ms)\n", label, ours / peer, decimals, ours, decimals, peer);
}

namespace {

struct LoggedMessage
{
    QtMsgType type;
    QString text;
};

// Shared by the handler and the readers; the mutex guards messages that other threads log.
QMutex g_logMutex;
QList<LoggedMessage> g_logged;

void logMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    const QMutexLocker lock(&g_logMutex);
    // A message without a category is logged under "default".
    g_logged.append(
        { type, QString::fromLatin1(context.category ? context.category : "default") + QStringLiteral(": ") + text });
}

const char* typeName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "critical";
    case QtFatalMsg:
        // Fatal falls through to the final return, which also covers any value outside the enum.
        break;
    }
    return "fatal";
}

} // namespace

MessageLog::MessageLog()
{
    const QMutexLocker lock(&g_logMutex);
    g_logged.clear();
    // The log is cleared before the handler is installed. Messages are not passed on to the
    // previous handler, which is only kept to be put back at the end.
    m_previous = qInstallMessageHandler(logMessage);
}

MessageLog::~MessageLog()
{
    qInstallMessageHandler(m_previous);
}

QStringList MessageLog::messages(QtMsgType type) const
{
    const QMutexLocker lock(&g_logMutex);
    QStringList texts;
    for (const LoggedMessage& message : qAsConst(g_logged)) {
        if (message.type == type)
            texts.append(message.text);
    }
    return texts;
}

QStringList MessageLog::all() const
{
    const QMutexLocker lock(&g_logMutex);
    QStringList texts;
    for (const LoggedMessage& message : qAsConst(g_logged))
        texts.append(QLatin1String(typeName(message.type)) + QStringLiteral(": ") + message.text);
    return texts;
}

} // namespace TestSupport
