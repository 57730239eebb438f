#ifndef TESTSUPPORT_TESTSUPPORT_H
#define TESTSUPPORT_TESTSUPPORT_H

// Small helpers the test programs and benchmarks share, from the library
// TestSupport (Qt only; the program's record builders are in StovixRecords.h).

#include <QAbstractButton>
#include <QByteArray>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

namespace TestSupport {

// The descendant of `parent` named `name`, or null with a warning that names it.
template <typename T = QWidget> T* child(const QObject* parent, const char* name)
{
    T* found = parent->findChild<T*>(QLatin1String(name));
    if (!found)
        qWarning("no child %s", name);
    return found;
}

// What a label shows, markup rendered, blanks simplified.
inline QString plainText(const QLabel* label)
{
    QTextDocument doc;
    doc.setHtml(label->text());
    return doc.toPlainText().simplified();
}

// `text` as a person reads it: without the invisible word joiners that keep
// a name on one line.
inline QString withoutJoiners(const QString& text)
{
    return QString(text).remove(QChar(0x2060));
}

// The lines a word-wrapped plain-text label shows at its width, as a person
// reads them (withoutJoiners).
inline QStringList shownLines(const QLabel* label)
{
    QTextDocument doc;
    doc.setDocumentMargin(0);
    doc.setDefaultFont(label->font());
    QTextOption option(label->alignment());
    option.setWrapMode(QTextOption::WordWrap);
    doc.setDefaultTextOption(option);
    doc.setPlainText(label->text());
    doc.setTextWidth(label->contentsRect().width() - 2 * label->margin());
    doc.size(); // lays the lines out
    QStringList lines;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines << withoutJoiners(block.text().mid(line.textStart(), line.textLength()));
        }
    }
    return lines;
}

// Writes `data` to `path`, making its folder when needed.
inline bool writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// The contents of `path`; empty when it cannot be read.
inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The texts of every entry of `combo`, in order.
QStringList comboTexts(const QComboBox* combo);

// The first argument of each call `calls` (a QSignalSpy) recorded, as an
// unsigned number.
template <typename Calls> QList<uint> firstUIntArguments(const Calls& calls)
{
    QList<uint> result;
    for (const QList<QVariant>& call : calls)
        result << call.at(0).toUInt();
    return result;
}

// Receives the URLs the desktop is asked to open: hand it to
// QDesktopServices::setUrlHandler with the slot "open".
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls << url; }
};

// The toolkit's style sheets (every sheet under ":/Lumora/Qss/Lumora/", by
// name), as a client applies them.
QString toolkitStyleSheet();

// Replaces the text of the focused field as a user does: select all and
// Delete, then `text` typed key by key or, with `paste`, put on the clipboard
// and pasted with the paste key.
void enterInFocusedField(const QString& text, bool paste = false);

// While alive, the application wears the toolkit's style sheets and a
// 12-point font, as a client's start-up dresses it; the sheet and font before
// come back at the end.
class ClientLook
{
public:
    ClientLook();
    // The same with the client's 12-point font (clientFont()), the sheets
    // only where `sheets` asks for them: a bare client and a dressed one.
    explicit ClientLook(bool sheets);
    ~ClientLook();
    ClientLook(const ClientLook&) = delete;
    ClientLook& operator=(const ClientLook&) = delete;

private:
    const QString m_sheet;
    const QFont m_font;
};

// Answers the next modal dialog: waits until one is up, then runs `answer`
// on it. A dialog nobody answered is left after five seconds, so a failing
// test cannot hang.
void answerModal(std::function<void(QDialog*)> answer);

// Shows a window of another program's kind and activates it, as a user who
// turns to another program does: every window of the test becomes inactive.
// The window goes with the returned object.
std::unique_ptr<QWidget> turnToAnotherWindow();

// Clicks `widget` in its inactive window the way X11 delivers it: Qt's X11
// platform asks for the window's activation on the press, and the window
// system's answer (the activation events) is handled after the click, when
// control is back in the event loop. Returns once the window is active.
void clickActivating(QWidget* widget);

// Counts the events of one type that `watched` receives while it lives.
class EventCounter : public QObject
{
public:
    EventCounter(QObject* watched, QEvent::Type type)
        : m_type(type)
    {
        watched->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == m_type)
            ++count;
        return false;
    }

private:
    const QEvent::Type m_type;
};

// The ways a user confirms a dialog, as test rows name them: a click on the
// button of the dialog while another program's window is active, a click on
// it, Return in the dialog's field, Space on the focused button.
QStringList confirmWays();

// Confirms with `button` the way `way` (one of confirmWays()) names; `field`
// is the dialog's field that takes Return. Returns the other window a click
// on the inactive dialog needed, to be kept until the test has looked.
std::unique_ptr<QWidget> confirmBy(const QString& way, QAbstractButton* button, QWidget* field);

// The toolkit's shared notice (kivui::InformationDlg) while it is shown, and
// its text; null and empty otherwise.
const QWidget* shownNotice();
QString noticeText();

// Turns the event loop until the shared notice has closed (and so forgotten
// its pages), so that a test sees its own message on a fresh notice; false
// when it is still up after `timeoutMs`.
bool waitUntilNoticeCloses(int timeoutMs = 10000);

// A moment `ms` milliseconds after the mark was made, kept by a precise
// timer. Qt fires the timers that are due in the order they fell due, however
// late a loaded machine turns its event loop, so a step run at the mark comes
// after every timer that fell due sooner and before any that falls due later.
// With it a test acts or looks between two delays instead of timing its own
// steps: a mark made before a widget starts a longer timer comes before that
// timer ends; one made after a widget started a shorter timer comes after it.
class TimerMark
{
public:
    explicit TimerMark(int ms);
    TimerMark(const TimerMark&) = delete;
    TimerMark& operator=(const TimerMark&) = delete;

    // Turns the event loop until the mark and runs `step` there. False, and
    // `step` not run, when the loop had passed the mark before this call or
    // did not reach it within twenty seconds (a hang guard).
    bool reach(const std::function<void()>& step = nullptr);

private:
    QTimer m_timer;
    std::function<void()> m_step;
    bool m_waiting = false;
    bool m_fired = false;
    bool m_firedWhileWaiting = false;
};

// How long one run of `work` takes, in milliseconds.
double elapsedMs(const std::function<void()>& work);

// The shortest of `repetitions` runs of `work`, in milliseconds.
double minimumMs(int repetitions, const std::function<void()>& work);

// The shortest of `repetitions` runs of `work`, in milliseconds, each run
// after an untimed call of `prepare`.
double minimumMs(int repetitions, const std::function<void()>& prepare, const std::function<void()>& work);

// How much processor time of the calling thread one run of `work` takes, in
// milliseconds. Unlike the time that passes, it hardly depends on what else
// the machine does, so the growth of a cost from one input size to another
// can be read from it.
double cpuMs(const std::function<void()>& work);

// The shortest processor times of runs of `small` and of `large`, taken by
// turns `repetitions` times, so that both meet the same load of the machine;
// each run after an untimed call of `prepare` with the run's input (false:
// small, true: large).
struct CpuPair
{
    double small;
    double large;
};
CpuPair minimumCpuMsByTurns(int repetitions, const std::function<void(bool large)>& prepare,
    const std::function<void()>& small, const std::function<void()>& large);

// Sets the process's time zone (a POSIX TZ string) for its lifetime and
// restores the one before, set or not, when it ends.
class TimeZoneGuard
{
public:
    explicit TimeZoneGuard(const QByteArray& zone);
    ~TimeZoneGuard();
    TimeZoneGuard(const TimeZoneGuard&) = delete;
    TimeZoneGuard& operator=(const TimeZoneGuard&) = delete;

private:
    const bool m_had;
    const QByteArray m_old;
};

// While alive, every message of the process (any category, any type) is
// recorded here instead of printed, as "<category>: <text>"; a test reads what
// was said, or that nothing was. One at a time.
class MessageLog
{
public:
    MessageLog();
    ~MessageLog();
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    // The messages of `type` so far, in order.
    QStringList messages(QtMsgType type) const;
    // Every message so far, in order, with its type's name in front ("warning: ").
    QStringList all() const;

private:
    QtMessageHandler m_previous;
};

// Prints `ratio <label>: R (ours A ms, peer B ms)`, R = ours / peer with two
// decimals, A and B with `decimals` decimals.
void printRatio(const char* label, double ours, double peer, int decimals = 2);

} // namespace TestSupport

#endif // TESTSUPPORT_TESTSUPPORT_H
