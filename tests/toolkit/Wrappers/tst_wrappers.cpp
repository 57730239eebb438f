/*
 * Tests the toolkit's wrapper widgets: that the text widgets carry the toolkit's scroll bars, that
 * wrappers keep namespaced class names that style sheets match, and how TextEdit's length limit
 * behaves. Text reaches the edit as synthetic key events through type, as a clipboard paste, or
 * through setPlainText and setHtml, and each test then checks the text, the cursor, the
 * SignalTextChanged emissions and the undo state. The limit counts encoded bytes: CodecScope
 * switches the GUI codec to GBK for one test, while the emoji test's own numbers match UTF-8.
 */
#include "Core/ToolkitGlobals.h"
#include "ScrollBar/HorScrollBar.h"
#include "ScrollBar/VerScrollBar.h"
#include "Wrappers/ProgressBar.h"
#include "Wrappers/SpinBox.h"
#include "Wrappers/StackedWidget.h"
#include "Wrappers/TextBrowser.h"
#include "Wrappers/TextEdit.h"

#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTextCodec>
#include <QTextCursor>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Switches the GUI text codec for one test and puts the old one back.
class CodecScope
{
public:
    // Saves the current codec before installing the named one; the destructor restores it, so the
    // codec reverts even when a failing QCOMPARE returns early from the test.
    explicit CodecScope(const char* name)
        : m_previous(kivui::GetGuiTextCodec())
    {
        kivui::InitGuiTextCodec(QTextCodec::codecForName(name));
    }
    ~CodecScope() { kivui::InitGuiTextCodec(m_previous); }

private:
    QTextCodec* m_previous;
};

void moveCursor(QTextEdit* edit, int position)
{
    // textCursor returns a copy, so the moved position only takes effect once it is handed back
    // through setTextCursor.
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(position);
    edit->setTextCursor(cursor);
}

// Types `text` one character (or surrogate pair) at a time, as key events.
void type(QWidget* widget, const QString& text)
{
    for (int i = 0; i < text.size(); ++i) {
        // A high surrogate followed by another character is sent with it as one event, so the edit
        // never sees half of a pair; a high surrogate at the very end goes alone.
        const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text.mid(i, length));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text.mid(i, length));
        QApplication::sendEvent(widget, &release);
        // Together with ++i this steps past both halves of a pair: for "a" plus an emoji, i runs
        // 0, 1, 3.
        i += length - 1;
    }
}

} // namespace

class tst_Wrappers : public QObject
{
    Q_OBJECT

private slots:
    void textWidgetsCarryToolkitScrollBars();
    void wrappersCarryToolkitClassNames();
    void textEditReportsEveryChangeWithoutLimit();
    void textEditKeepsFormattingAndMarkup();
    void textEditGbkLimitRefusesSixthCharacter();
    void textEditPasteKeepsWhatFitsBeforeCursor();
    void textEditCutsFromEndWhenCursorAtStart();
    void textEditKeepsSurrogatePairsWhole();
    void textEditCountsLoneSurrogates();
    void textEditCountsHalvesThatPairUp();
    void textEditUndoStaysWithinLimit();
    void textEditLimitOffStopsCutting();
    void textEditTabMovesFocus();
};

void tst_Wrappers::textWidgetsCarryToolkitScrollBars()
{
    kivui::TextEdit edit;
    kivui::TextBrowser browser;
    for (QAbstractScrollArea* area :
        { static_cast<QAbstractScrollArea*>(&edit), static_cast<QAbstractScrollArea*>(&browser) }) {
        QVERIFY(qobject_cast<kivui::VerScrollBar*>(area->verticalScrollBar()));
        QVERIFY(qobject_cast<kivui::HorScrollBar*>(area->horizontalScrollBar()));
    }
    // The Tab key therefore moves focus instead of typing; textEditTabMovesFocus checks this with
    // real focus.
    QVERIFY(edit.tabChangesFocus());
}

void tst_Wrappers::wrappersCarryToolkitClassNames()
{
    QCOMPARE(kivui::SpinBox().metaObject()->className(), "kivui::SpinBox");
    QCOMPARE(kivui::StackedWidget().metaObject()->className(), "kivui::StackedWidget");
    QCOMPARE(kivui::ProgressBar().metaObject()->className(), "kivui::ProgressBar");

    // Style sheets reach them by that name.
    kivui::ProgressBar bar;
    // Style sheet selectors write the "::" of a class name as "--".
    bar.setStyleSheet(QStringLiteral("kivui--ProgressBar { color: rgb(9, 8, 7); }"));
    // Applies the style sheet now, so the palette read below already reflects it.
    bar.ensurePolished();
    QCOMPARE(bar.palette().color(QPalette::WindowText), QColor(9, 8, 7));
}

void tst_Wrappers::textEditReportsEveryChangeWithoutLimit()
{
    kivui::TextEdit edit;
    QSignalSpy spy(&edit, &kivui::TextEdit::SignalTextChanged);
    edit.show();
    type(&edit, QStringLiteral("ab"));
    // One emission per typed character, each carrying the whole text so far.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("a"));
    QCOMPARE(spy.at(1).at(0).toString(), QStringLiteral("ab"));

    edit.setPlainText(QStringLiteral("line 1\nline 2"));
    QCOMPARE(spy.last().at(0).toString(), QStringLiteral("line 1\nline 2"));
    // Passes if either holds: undo is available, or setPlainText emitted exactly one more signal.
    QVERIFY(edit.document()->isUndoAvailable() || spy.count() == 3);

    kivui::TextEdit initial(QStringLiteral("start"));
    QCOMPARE(initial.toPlainText(), QStringLiteral("start"));
}

void tst_Wrappers::textEditKeepsFormattingAndMarkup()
{
    kivui::TextEdit edit;
    edit.SetMaxTextLength(100);
    edit.setHtml(QStringLiteral("<b>bold</b>"));
    // Position 4 is just after "bold", so the typed characters go at the end and are inserted as
    // literal text, not parsed as markup.
    moveCursor(&edit, 4);
    edit.show();
    type(&edit, QStringLiteral("<i>x</i>"));

    QCOMPARE(edit.toPlainText(), QStringLiteral("bold<i>x</i>"));
    QTextCursor probe(edit.document());
    probe.setPosition(2);
    QCOMPARE(probe.charFormat().fontWeight(), int(QFont::Bold));
    QVERIFY(edit.document()->isUndoAvailable());

    // A cut leaves what stays as typed, markup included.
    edit.SetMaxTextLength(13);
    // "bold<i>x</i>" is 12 bytes, so a limit of 13 keeps only the "<" of "<u>".
    type(&edit, QStringLiteral("<u>"));
    QCOMPARE(edit.toPlainText(), QStringLiteral("bold<i>x</i><"));
    QTextCursor probeAgain(edit.document());
    probeAgain.setPosition(2);
    QCOMPARE(probeAgain.charFormat().fontWeight(), int(QFont::Bold));
    edit.clear();
    type(&edit, QStringLiteral("<b>abcdefgh</b>"));
    // 3 + 8 + 2 = 13 bytes kept; the rest of the closing tag is cut.
    QCOMPARE(edit.toPlainText(), QStringLiteral("<b>abcdefgh</"));
}

void tst_Wrappers::textEditGbkLimitRefusesSixthCharacter()
{
    const CodecScope gbk("GBK");
    kivui::TextEdit edit;
    edit.SetMaxTextLength(10);
    QSignalSpy spy(&edit, &kivui::TextEdit::SignalTextChanged);
    edit.show();

    const QString five = QStringLiteral("中文字符五");
    // Each of these characters takes two bytes in GBK: five fill the ten-byte limit exactly.
    type(&edit, five);
    QCOMPARE(edit.toPlainText(), five);
    QCOMPARE(spy.last().at(0).toString(), five);

    type(&edit, QStringLiteral("六"));
    QCOMPARE(edit.toPlainText(), five);
    // The refused character leaves the cursor where it was, after the fifth character.
    QCOMPARE(edit.textCursor().position(), 5);
    QCOMPARE(spy.last().at(0).toString(), five);

    // ASCII takes one byte: none is left either.
    type(&edit, QStringLiteral("a"));
    QCOMPARE(edit.toPlainText(), five);
}

void tst_Wrappers::textEditPasteKeepsWhatFitsBeforeCursor()
{
    kivui::TextEdit edit;
    edit.SetMaxTextLength(10);
    edit.setPlainText(QStringLiteral("abcdef"));
    moveCursor(&edit, 3);
    QSignalSpy spy(&edit, &kivui::TextEdit::SignalTextChanged);
    edit.show();

    QApplication::clipboard()->setText(QStringLiteral("0123456789ABCDEFGHIJ"));
    edit.paste();
    // "abcdef" uses 6 of 10 bytes, leaving room for 4: "0123" is inserted at the cursor and "def"
    // stays after it.
    QCOMPARE(edit.toPlainText(), QStringLiteral("abc0123def"));
    // The cursor ends after the inserted text: 3 + 4 = 7, and the whole paste emits one signal.
    QCOMPARE(edit.textCursor().position(), 7);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("abc0123def"));
}

void tst_Wrappers::textEditCutsFromEndWhenCursorAtStart()
{
    kivui::TextEdit edit;
    edit.SetMaxTextLength(5);
    edit.setPlainText(QStringLiteral("abcdefgh"));
    QCOMPARE(edit.toPlainText(), QStringLiteral("abcde"));
    // setPlainText leaves the cursor at 0, so the excess is cut from the end.
    QCOMPARE(edit.textCursor().position(), 0);

    // A limit of 0 admits nothing, unlike -1, which turns the limit off.
    edit.SetMaxTextLength(0);
    edit.setPlainText(QStringLiteral("xyz"));
    QVERIFY(edit.toPlainText().isEmpty());
}

void tst_Wrappers::textEditKeepsSurrogatePairsWhole()
{
    kivui::TextEdit edit;
    edit.SetMaxTextLength(6);
    edit.show();
    const QString smile = QString::fromUcs4(U"\U0001F600");
    type(&edit, QStringLiteral("ab") + smile + smile);
    // Six bytes hold "ab" and one four-byte character; the second goes whole.
    QCOMPARE(edit.toPlainText(), QStringLiteral("ab") + smile);
    // Positions count UTF-16 units: 2 for "ab" plus 2 for the pair.
    QCOMPARE(edit.textCursor().position(), 4);
}

// Unpaired halves cost the codec's replacement each, the last one too.
void tst_Wrappers::textEditCountsLoneSurrogates()
{
    kivui::TextEdit edit;
    edit.SetMaxTextLength(4);
    edit.show();
    QApplication::clipboard()->setText(QString(10, QChar(0xD800)));
    edit.paste();
    // Four kept under a limit of 4, with a fifth refused, means each lone half counts exactly one
    // byte.
    QCOMPARE(edit.toPlainText(), QString(4, QChar(0xD800)));
}

// A lone high pasted in front of a lone low pairs with it: the pair costs
// four bytes in UTF-8 where the two halves apart cost two.
void tst_Wrappers::textEditCountsHalvesThatPairUp()
{
    kivui::TextEdit edit;
    edit.SetMaxTextLength(2);
    edit.show();
    const QChar low(0xDC00);
    edit.setPlainText(QString(low));
    edit.moveCursor(QTextCursor::Start);
    QApplication::clipboard()->setText(QString(3, QChar(0xD800)) + QLatin1Char('b'));
    edit.paste();
    // Every prefix of the paste ends in a high surrogate that pairs with the low one: one high
    // costs 4 bytes, two cost 1 + 4, so nothing fits, not even 'b'.
    QCOMPARE(edit.toPlainText(), QString(low));
}

void tst_Wrappers::textEditUndoStaysWithinLimit()
{
    kivui::TextEdit edit;
    edit.SetMaxTextLength(5);
    edit.show();
    type(&edit, QStringLiteral("abc"));
    QVERIFY(edit.document()->isUndoAvailable());

    type(&edit, QStringLiteral("def"));
    QCOMPARE(edit.toPlainText(), QStringLiteral("abcde"));
    QCOMPARE(edit.textCursor().position(), 5);
    // Cutting the typed text also clears the undo history.
    QVERIFY(!edit.document()->isUndoAvailable());

    // Steps made before a lower limit are gone too.
    edit.SetMaxTextLength(-1);
    type(&edit, QStringLiteral("fgh"));
    QVERIFY(edit.document()->isUndoAvailable());
    edit.SetMaxTextLength(6);
    // Lowering the limit below the current length clears undo but does not shorten the eight
    // characters already there, so Ctrl+Z changes nothing.
    QVERIFY(!edit.document()->isUndoAvailable());
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit.toPlainText(), QStringLiteral("abcdefgh"));
}

void tst_Wrappers::textEditLimitOffStopsCutting()
{
    kivui::TextEdit edit;
    edit.SetMaxTextLength(3);
    edit.show();
    type(&edit, QStringLiteral("abcd"));
    QCOMPARE(edit.toPlainText(), QStringLiteral("abc"));

    edit.SetMaxTextLength(-1);
    type(&edit, QStringLiteral("defg"));
    // With the limit off, all four characters are kept.
    QCOMPARE(edit.toPlainText(), QStringLiteral("abcdefg"));
}

void tst_Wrappers::textEditTabMovesFocus()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new kivui::TextEdit(&window);
    auto* next = new QLineEdit(&window);
    layout->addWidget(edit);
    layout->addWidget(next);
    window.show();
    // Focus can only be given once the window is active; QTRY_VERIFY then waits for the focus
    // event to arrive.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());

    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(next->hasFocus());
    // Tab was not inserted into the text.
    QVERIFY(edit->toPlainText().isEmpty());
}

// Uses the widget-capable main because every test builds widgets.
QTEST_MAIN(tst_Wrappers)
#include "tst_wrappers.moc"
