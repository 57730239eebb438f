/*
 * Exercises the toolkit's check box, radio button and three-part radio/line/label entry
 * (RadioEditComb) through Qt Test, one private slot per case, several of them data-driven. The
 * anonymous-namespace helpers pull the entry's child widgets out with findChild, so the tests read
 * and drive the parts directly instead of going through the entry's own API. Layout cases build a
 * window, optionally a fixed-width cell, show it, flush events and activate the layout before
 * measuring. The cleanup slot hides both kinds of tool tip after every case, so tool-tip
 * visibility asserted in one case cannot carry into the next.
 */
#include "CheckRadio/CheckBox.h"
#include "CheckRadio/RadioButton.h"
#include "CheckRadio/RadioEditComb.h"
#include "Label/Label.h"
#include "TestSupport/TestSupport.h"
#include "ToolTip/ToolTip.h"
#include "Validator/RegExpValidator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// findChild searches all descendants and returns the first match or null; the tests assume the
// entry owns one radio button, one line edit and one label.
QRadioButton* radioOf(kivui::RadioEditComb* comb)
{
    return comb->findChild<QRadioButton*>();
}

QLineEdit* lineOf(kivui::RadioEditComb* comb)
{
    return comb->findChild<QLineEdit*>();
}

kivui::Label* labelOf(kivui::RadioEditComb* comb)
{
    return comb->findChild<kivui::Label*>();
}

// Synthesises the tool-tip help event Qt would send on hover, so the tool-tip path runs without
// moving the real mouse.
void sendToolTipEvent(QWidget* widget)
{
    // (4, 4) lies inside any widget at least 5 pixels square; the global position is mapped from
    // it so the tip appears beside the widget.
    const QPoint local(4, 4);
    QHelpEvent event(QEvent::ToolTip, local, widget->mapToGlobal(local));
    QApplication::sendEvent(widget, &event);
}

} // namespace

// QTEST_MAIN runs each private slot below as one test, in declaration order; a slot ending in
// _data supplies the rows for the slot of the same name.
class tst_CheckRadio : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void radioButtonIsToolkitClass();
    void checkBoxCustomToolTipReplacesToolTip();

    void combBuildsThreeParts();
    void combKeepsItsTextsWhole_data();
    void combKeepsItsTextsWhole();
    void combLongTextKeepsItsWindowOnTheScreen_data();
    void combLongTextKeepsItsWindowOnTheScreen();
    void combShowsAllUntilOptionSet();
    void combShowOptionShowsOnePart_data();
    void combShowOptionShowsOnePart();
    void combShowOptionBeforeShowingTakesItsPlace_data();
    void combShowOptionBeforeShowingTakesItsPlace();
    void combShowAllChangesNothing();
    void combTypingCommitsToAllParts();
    void combReturnCommitsAndIsConsumed();
    void combTypingInMiddleKeepsCursor();
    void combRefusedCharacterKeepsText();
    void combSetTextEqualChangesNothing();
    void combRadioClickSelects_data();
    void combRadioClickSelects();
    void combLineFocusSelectsWithoutChecking();
    void combSetSelectedRenames();
    void combFocusGoesToShownPart_data();
    void combFocusGoesToShownPart();
    void combValidatorAndTooltip();
};

// Qt Test calls cleanup after every test function, including failed ones, so a tip left open
// cannot make a later IsVisible or isVisible check pass.
void tst_CheckRadio::cleanup()
{
    kivui::ToolTip::HideTipImmediately();
    QToolTip::hideText();
}

void tst_CheckRadio::radioButtonIsToolkitClass()
{
    QWidget parent;
    kivui::RadioButton first(QStringLiteral("PAL"), &parent);
    kivui::RadioButton second(&parent);
    QCOMPARE(first.text(), QStringLiteral("PAL"));
    // className only reports the toolkit name if the class has its own meta-object, which proves
    // it is a real subclass and not an alias of QRadioButton.
    QCOMPARE(first.metaObject()->className(), "kivui::RadioButton");
    QCOMPARE(first.parentWidget(), &parent);

    // Siblings exclude each other as Qt's do.
    first.setChecked(true);
    // Both buttons share a parent, so Qt's auto-exclusivity for radio buttons unchecks the first
    // when the second is checked.
    second.setChecked(true);
    QVERIFY(!first.isChecked());
}

void tst_CheckRadio::checkBoxCustomToolTipReplacesToolTip()
{
    kivui::CheckBox box(QStringLiteral("Remember"));
    QCOMPARE(box.text(), QStringLiteral("Remember"));
    box.setToolTip(QStringLiteral("plain tip"));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    // The custom tip is set after the plain one, so the assertion proves it takes precedence
    // rather than simply being the last one set.
    box.setCustomToolTip(QStringLiteral("custom tip"));
    sendToolTipEvent(&box);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("custom tip"));

    // Waits until the tip is really gone, so the following isVisible check belongs to the new
    // event and not to the old tip.
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    // An empty custom tip makes the box fall back to the plain QWidget tool tip.
    box.setCustomToolTip(QString());
    sendToolTipEvent(&box);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("plain tip"));
}

// Expects the constructor's text in all three parts and in GetText, each part at least 90 pixels
// wide.
void tst_CheckRadio::combBuildsThreeParts()
{
    kivui::RadioEditComb comb(QStringLiteral("Template 1"));
    QVERIFY(radioOf(&comb) && radioOf(&comb)->inherits("kivui::RadioButton"));
    QVERIFY(lineOf(&comb) && lineOf(&comb)->inherits("kivui::ValidateLineEdit"));
    QVERIFY(labelOf(&comb));
    QCOMPARE(comb.GetText(), QStringLiteral("Template 1"));
    QCOMPARE(radioOf(&comb)->text(), QStringLiteral("Template 1"));
    QCOMPARE(lineOf(&comb)->text(), QStringLiteral("Template 1"));
    QCOMPARE(labelOf(&comb)->text(), QStringLiteral("Template 1"));
    // At least 90 wide, and as wide as the text needs.
    for (QWidget* part : { static_cast<QWidget*>(radioOf(&comb)), static_cast<QWidget*>(lineOf(&comb)),
             static_cast<QWidget*>(labelOf(&comb)) })
        QVERIFY(part->minimumWidth() >= 90);
    // A one-letter text needs less than the floor, so the label's minimum width sits exactly at
    // 90.
    kivui::RadioEditComb shortText(QStringLiteral("T"));
    QCOMPARE(labelOf(&shortText)->minimumWidth(), 90);

    // Left to right: radio button, line, label.
    comb.resize(400, 30);
    comb.show();
    QVERIFY(QTest::qWaitForWindowExposed(&comb));
    QVERIFY(radioOf(&comb)->x() < lineOf(&comb)->x());
    QVERIFY(lineOf(&comb)->x() < labelOf(&comb)->x());
    // Expects the radio button 5 pixels in from the entry's left edge.
    QCOMPARE(radioOf(&comb)->x(), 5);

    // A default-constructed entry starts with empty text and is not selected.
    kivui::RadioEditComb empty;
    QVERIFY(empty.GetText().isEmpty());
    QVERIFY(!empty.IsSelected());
}

void tst_CheckRadio::combKeepsItsTextsWhole_data()
{
    QTest::addColumn<bool>("sheets");
    QTest::addColumn<int>("cell"); // the cell's fixed width; 0: the layout gives the hints
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("textAfterShowing");
    const QString russian = QStringLiteral("Шаблон записи 01");
    // Nine rows for each of the bare and sheets looks, eighteen in all; a cell of 0 means the
    // entry is laid out by its hints alone.
    for (const bool sheets : { false, true }) {
        const QByteArray dress = sheets ? "sheets, " : "bare, ";
        QTest::newRow(dress + "laid out by its hints") << sheets << 0 << "Template01" << false;
        QTest::newRow(dress + "290-pixel cell") << sheets << 290 << "Template01" << false;
        QTest::newRow(dress + "290-pixel cell, text after showing") << sheets << 290 << "Template01" << true;
        QTest::newRow(dress + "290-pixel cell, Russian") << sheets << 290 << russian << true;
        QTest::newRow(dress + "laid out by its hints, Russian") << sheets << 0 << russian << true;
        QTest::newRow(dress + "160-pixel cell") << sheets << 160 << "Template01" << true;
        QTest::newRow(dress + "290-pixel cell, descenders") << sheets << 290 << "Template01 gjpq" << false;
        QTest::newRow(dress + "150-pixel cell") << sheets << 150 << "Template01" << false;
        QTest::newRow(dress + "150-pixel cell, descenders, text after showing")
            << sheets << 150 << "Template01 gjpq" << true;
    }
}

// At the program's 12 pt, bare and under the sheets: laid out by its hints
// the entry shows its text whole in all three parts; squeezed into a cell
// narrower than that, it gives way (the label first) and never shows a part
// of its text without the "…" that says so.
void tst_CheckRadio::combKeepsItsTextsWhole()
{
    QFETCH(bool, sheets);
    QFETCH(int, cell);
    QFETCH(QString, text);
    QFETCH(bool, textAfterShowing);
    // Held in a named const so it lasts until the function returns and so covers every widget
    // built and measured below.
    const TestSupport::ClientLook look(sheets);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* comb = new kivui::RadioEditComb;
    // A fixed-width cell forces the entry to exactly that width, so the test sees how it shares
    // out too little room.
    if (cell > 0) {
        auto* place = new QWidget;
        place->setFixedWidth(cell);
        auto* inner = new QVBoxLayout(place);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->addWidget(comb);
        layout->addWidget(place, 0, Qt::AlignLeft);
    } else {
        layout->addWidget(comb, 0, Qt::AlignLeft);
    }
    layout->addStretch(1);
    // Laid out by its hints: the window as large as its layout asks.
    const auto byHints = [&window, cell] {
        if (cell == 0)
            window.resize(window.sizeHint());
    };
    // The button takes focus after showing, so the entry's line is not focused while its texts are
    // measured.
    auto* focus = new QPushButton(QStringLiteral("Apply"));
    layout->addWidget(focus);
    if (!textAfterShowing)
        comb->SetText(text);
    byHints();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    focus->setFocus();
    if (textAfterShowing)
        comb->SetText(text);
    QCoreApplication::processEvents();
    // Called a second time because text set after showing changes the window's size hint.
    byHints();
    QCoreApplication::processEvents();
    // Forces any pending layout pass now, so the geometries read below are final.
    window.layout()->activate();

    QRadioButton* radio = radioOf(comb);
    QLineEdit* line = lineOf(comb);
    kivui::Label* label = labelOf(comb);
    if (cell > 0)
        QCOMPARE(comb->width(), cell);
    // Inside the entry, and whole, or cut with "…" to its width and whole
    // in the tool tip.
    const auto shownWhole = [&text, comb](QWidget* part, const QString& shown) {
        if (!part->isVisible())
            return true;
        // The part's asked width minus its text's advance is the room it needs besides the text;
        // for example, a hint of 120 for a text advancing 80 leaves 40, so a cut text advancing 60
        // needs the part to be at least 100 wide.
        const int beside = part->sizeHint().width() - part->fontMetrics().horizontalAdvance(shown);
        const QString where = QStringLiteral("%1 \"%2\" at %3, %4 wide, asks %5, entry %6")
                                  .arg(part->objectName(), shown)
                                  .arg(part->x())
                                  .arg(part->width())
                                  .arg(part->sizeHint().width())
                                  .arg(comb->width());
        const bool inside = comb->rect().contains(part->geometry());
        // Whole means the full text shown with at least the hinted width granted.
        const bool whole = shown == text && part->width() >= part->sizeHint().width();
        // Cut means the shown text ends in "…", what precedes it begins the real text, the tool
        // tip holds the whole text, and the cut text plus its extra room fits the part's width.
        const bool elided = shown.endsWith(QChar(0x2026)) && text.startsWith(shown.chopped(1))
            && part->toolTip() == text && part->fontMetrics().horizontalAdvance(shown) + beside <= part->width();
        if (!inside || !(whole || elided))
            qWarning("%s, tip \"%s\"", qPrintable(where), qPrintable(part->toolTip()));
        return inside && (whole || elided);
    };
    // The line's geometry is checked on its own, since shownWhole is only applied to the radio
    // button and the label.
    QVERIFY(comb->rect().contains(line->geometry()));
    QVERIFY(shownWhole(radio, radio->text()));
    QVERIFY(shownWhole(label, label->text()));
    // The line shows the start of its text.
    const int middle = line->height() / 2;
    // One pixel inside the left edge maps to cursor position 0 only when the line has not scrolled
    // its text.
    QCOMPARE(line->cursorPositionAt(QPoint(line->contentsRect().left() + 1, middle)), 0);
    QVERIFY(radio->isVisible() && line->isVisible());
    if (cell == 0 || cell >= 290) {
        // The radio button keeps the text whole (the line, which scrolls
        // its text, gives way first), the label too where the entry has its
        // room; laid out by its hints, the line shows the whole text too.
        QCOMPARE(radio->text(), text);
        if (cell == 0)
            QCOMPARE(line->cursorPositionAt(QPoint(line->contentsRect().right() - 1, middle)), text.size());
        // The label is visible only in the hint-laid case; in cells of 290 or more it is hidden,
        // so the label gives way first.
        QCOMPARE(label->isVisible(), cell == 0);
        if (cell == 0)
            QCOMPARE(label->text(), text);
    }
    // The entry asks for room for all three texts.
    const int texts = radio->fontMetrics().horizontalAdvance(text) + line->fontMetrics().horizontalAdvance(text)
        + label->fontMetrics().horizontalAdvance(text);
    // Strictly more than the sum of the three advances, since each part also needs room besides
    // its text.
    QVERIFY2(comb->sizeHint().width() > texts,
        qPrintable(QStringLiteral("%1 for texts of %2").arg(comb->sizeHint().width()).arg(texts)));
}

void tst_CheckRadio::combLongTextKeepsItsWindowOnTheScreen_data()
{
    QTest::addColumn<bool>("sheets");
    QTest::addColumn<bool>("textAfterShowing");
    for (const bool sheets : { false, true }) {
        for (const bool after : { false, true }) {
            // Four rows: each look with the text set before and after showing.
            QTest::addRow("%s, text set %s", sheets ? "sheets" : "bare", after ? "after showing" : "before showing")
                << sheets << after;
        }
    }
}

// A 41-character template name in an entry of a client's ordinary window:
// the window can still be made as narrow as a 1024-pixel screen's window
// needs (here 420 pixels), the entry cuts the name with "…" and keeps it
// whole in its tool tip.
void tst_CheckRadio::combLongTextKeepsItsWindowOnTheScreen()
{
    QFETCH(bool, sheets);
    QFETCH(bool, textAfterShowing);
    const TestSupport::ClientLook look(sheets);
    const QString text = QStringLiteral("Weekday recording for the north entrances");
    // Confirms the 41-character length the case description relies on.
    QCOMPARE(text.size(), 41);
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Template:")));
    auto* comb = new kivui::RadioEditComb;
    layout->addWidget(comb, 1);
    layout->addWidget(new QPushButton(QStringLiteral("Apply")));
    if (!textAfterShowing)
        comb->SetText(text);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (textAfterShowing)
        comb->SetText(text);
    QCoreApplication::processEvents();
    // Narrowing after showing checks that the layout still yields to the 420-pixel width instead
    // of holding the width the long text asked for.
    window.resize(420, window.height());
    QCoreApplication::processEvents();
    window.layout()->activate();

    // The minimum size hint must allow 420, otherwise the resize would be clamped and the width
    // comparison below would fail.
    QVERIFY2(window.minimumSizeHint().width() <= 420, qPrintable(QString::number(window.minimumSizeHint().width())));
    QCOMPARE(window.width(), 420);
    QVERIFY(window.rect().contains(comb->geometry()));
    QRadioButton* radio = radioOf(comb);
    QVERIFY(comb->rect().contains(radio->geometry()));
    // Only the displayed text is cut; the tool tip and GetText keep the full string.
    QVERIFY2(radio->text().endsWith(QChar(0x2026)), qPrintable(radio->text()));
    QCOMPARE(radio->toolTip(), text);
    QCOMPARE(comb->GetText(), text);
}

void tst_CheckRadio::combShowsAllUntilOptionSet()
{
    kivui::RadioEditComb comb;
    comb.show();
    QVERIFY(radioOf(&comb)->isVisible());
    QVERIFY(lineOf(&comb)->isVisible());
    QVERIFY(labelOf(&comb)->isVisible());
}

void tst_CheckRadio::combShowOptionShowsOnePart_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("shown");
    // The shown column is the part's index in the radio, line, label list built in the test.
    QTest::newRow("radio") << int(kivui::RadioEditComb::ShowRadio) << 0;
    QTest::newRow("edit") << int(kivui::RadioEditComb::ShowEdit) << 1;
    QTest::newRow("label") << int(kivui::RadioEditComb::ShowLabel) << 2;
}

void tst_CheckRadio::combShowOptionShowsOnePart()
{
    QFETCH(int, option);
    QFETCH(int, shown);

    kivui::RadioEditComb comb;
    comb.resize(300, 30);
    comb.show();
    QVERIFY(QTest::qWaitForWindowExposed(&comb));
    // Set after showing, when the entry already has its 300-pixel width.
    comb.SetShowOption(kivui::RadioEditComb::ShowOption(option));

    const QList<QWidget*> parts { radioOf(&comb), lineOf(&comb), labelOf(&comb) };
    for (int i = 0; i < parts.size(); ++i)
        QCOMPARE(parts.at(i)->isVisible(), i == shown);
    // The single shown part takes the entry's width less 10: 300 - 10 = 290.
    QCOMPARE(parts.at(shown)->minimumWidth(), 290);
}

void tst_CheckRadio::combShowOptionBeforeShowingTakesItsPlace_data()
{
    QTest::addColumn<bool>("sheets");
    QTest::addColumn<int>("option");
    for (const bool sheets : { false, true }) {
        const QByteArray dress = sheets ? "sheets, " : "bare, ";
        QTest::newRow(dress + "radio") << sheets << int(kivui::RadioEditComb::ShowRadio);
        QTest::newRow(dress + "edit") << sheets << int(kivui::RadioEditComb::ShowEdit);
        QTest::newRow(dress + "label") << sheets << int(kivui::RadioEditComb::ShowLabel);
    }
}

// A client sets the option as it builds its form, before the entry has a
// place: shown in a 300-pixel cell, the part fills the entry less 10 pixels,
// and the entry asks for no more room than its text needs.
void tst_CheckRadio::combShowOptionBeforeShowingTakesItsPlace()
{
    QFETCH(bool, sheets);
    QFETCH(int, option);
    const TestSupport::ClientLook look(sheets);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* place = new QWidget;
    place->setFixedWidth(300);
    auto* inner = new QVBoxLayout(place);
    inner->setContentsMargins(0, 0, 0, 0);
    auto* comb = new kivui::RadioEditComb(QStringLiteral("Template01"));
    // Set before the entry is placed in any layout, unlike the case above.
    comb->SetShowOption(kivui::RadioEditComb::ShowOption(option));
    inner->addWidget(comb);
    layout->addWidget(place, 0, Qt::AlignLeft);
    auto* loose = new kivui::RadioEditComb(QStringLiteral("Template02"));
    loose->SetShowOption(kivui::RadioEditComb::ShowOption(option));
    layout->addWidget(loose, 0, Qt::AlignLeft);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    window.layout()->activate();

    const QList<QWidget*> parts { radioOf(comb), lineOf(comb), labelOf(comb) };
    // Takes the option's int value minus one as the part index, so ShowRadio, ShowEdit and
    // ShowLabel must be 1, 2 and 3 for this to pick the right part.
    QWidget* shown = parts.at(option - 1);
    QCOMPARE(comb->width(), 300);
    QVERIFY(shown->isVisible());
    QCOMPARE(shown->minimumWidth(), 290);
    QVERIFY(comb->rect().contains(shown->geometry()));
    // The entry in its 300-pixel cell must not demand more than the cell gives.
    QVERIFY2(comb->minimumSizeHint().width() <= 300, qPrintable(QString::number(comb->minimumSizeHint().width())));
    // Laid out by its hints, the entry is as wide as its part asks, not as
    // Qt's default width of a widget never laid out.
    QVERIFY2(loose->width() < 300, qPrintable(QString::number(loose->width())));
    // The whole window stays under 400 pixels, so the loose entry does not widen it either.
    QVERIFY(window.width() < 400);
}

void tst_CheckRadio::combShowAllChangesNothing()
{
    kivui::RadioEditComb comb;
    comb.resize(300, 30);
    comb.show();
    // With ShowAll following ShowEdit, the test expects only the line to stay visible.
    comb.SetShowOption(kivui::RadioEditComb::ShowEdit);
    comb.SetShowOption(kivui::RadioEditComb::ShowAll);
    QVERIFY(!radioOf(&comb)->isVisible());
    QVERIFY(lineOf(&comb)->isVisible());
    QVERIFY(!labelOf(&comb)->isVisible());

    // The same option again leaves a later width alone.
    comb.resize(500, 30);
    // Setting the same option again keeps the 290 from the 300 width instead of recomputing from
    // the new 500.
    comb.SetShowOption(kivui::RadioEditComb::ShowEdit);
    QCOMPARE(lineOf(&comb)->minimumWidth(), 290);
}

void tst_CheckRadio::combTypingCommitsToAllParts()
{
    kivui::RadioEditComb comb;
    comb.show();
    QVERIFY(QTest::qWaitForWindowExposed(&comb));
    // keyClicks types one character at a time; each keystroke must reach GetText, the label and
    // the radio button.
    QTest::keyClicks(lineOf(&comb), QStringLiteral("Night"));
    QCOMPARE(comb.GetText(), QStringLiteral("Night"));
    QCOMPARE(labelOf(&comb)->text(), QStringLiteral("Night"));
    QCOMPARE(radioOf(&comb)->text(), QStringLiteral("Night"));
}

void tst_CheckRadio::combReturnCommitsAndIsConsumed()
{
    kivui::RadioEditComb comb;
    comb.show();
    QVERIFY(QTest::qWaitForWindowExposed(&comb));
    QLineEdit* line = lineOf(&comb);
    QSignalSpy returns(line, &QLineEdit::returnPressed);
    QSignalSpy finished(line, &QLineEdit::editingFinished);

    QTest::keyClicks(line, QStringLiteral("Day"));
    // Return, Enter and Select are each sent directly and must all be accepted by the line.
    for (Qt::Key key : { Qt::Key_Return, Qt::Key_Enter, Qt::Key_Select }) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(line, &press);
        QVERIFY(press.isAccepted());
    }
    // Neither signal fires, so the keys are consumed before QLineEdit's own handling would emit
    // them.
    QCOMPARE(returns.count(), 0);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(comb.GetText(), QStringLiteral("Day"));
    QCOMPARE(labelOf(&comb)->text(), QStringLiteral("Day"));
    QCOMPARE(radioOf(&comb)->text(), QStringLiteral("Day"));
}

void tst_CheckRadio::combTypingInMiddleKeepsCursor()
{
    kivui::RadioEditComb comb(QStringLiteral("abcd"));
    comb.show();
    QVERIFY(QTest::qWaitForWindowExposed(&comb));
    QLineEdit* line = lineOf(&comb);
    // Cursor set between "b" and "c"; typing "XY" must insert there and leave the cursor after it
    // at 4, not jump to the end.
    line->setCursorPosition(2);
    QTest::keyClicks(line, QStringLiteral("XY"));
    QCOMPARE(line->text(), QStringLiteral("abXYcd"));
    QCOMPARE(line->cursorPosition(), 4);
    QCOMPARE(comb.GetText(), QStringLiteral("abXYcd"));
}

void tst_CheckRadio::combRefusedCharacterKeepsText()
{
    kivui::RadioEditComb comb(QStringLiteral("ab"));
    comb.show();
    QVERIFY(QTest::qWaitForWindowExposed(&comb));
    QLineEdit* line = lineOf(&comb);
    line->end(false);
    // The colon is refused: the text stays "ab" and the toolkit's tool tip appears instead.
    QTest::keyClicks(line, QStringLiteral(":"));
    QCOMPARE(line->text(), QStringLiteral("ab"));
    QCOMPARE(comb.GetText(), QStringLiteral("ab"));
    QVERIFY(kivui::ToolTip::IsVisible());
}

void tst_CheckRadio::combSetTextEqualChangesNothing()
{
    kivui::RadioEditComb comb(QStringLiteral("Same"));
    // Changes the label behind the entry's back, so a later SetText with the same text shows
    // whether the entry skips equal text.
    labelOf(&comb)->SetText(QStringLiteral("changed aside"));
    comb.SetText(QStringLiteral("Same"));
    QCOMPARE(labelOf(&comb)->text(), QStringLiteral("changed aside"));

    comb.SetText(QStringLiteral("Other"));
    QCOMPARE(labelOf(&comb)->text(), QStringLiteral("Other"));
    QCOMPARE(lineOf(&comb)->text(), QStringLiteral("Other"));
    QCOMPARE(radioOf(&comb)->text(), QStringLiteral("Other"));
}

void tst_CheckRadio::combRadioClickSelects_data()
{
    QTest::addColumn<bool>("setId");
    QTest::addColumn<int>("id");
    // Without SetId the signal is expected to carry -1.
    QTest::newRow("new") << false << -1;
    QTest::newRow("id 3") << true << 3;
}

void tst_CheckRadio::combRadioClickSelects()
{
    QFETCH(bool, setId);
    QFETCH(int, id);

    kivui::RadioEditComb comb(QStringLiteral("T"));
    if (setId)
        comb.SetId(id);
    comb.SetShowOption(kivui::RadioEditComb::ShowRadio);
    comb.show();
    QVERIFY(QTest::qWaitForWindowExposed(&comb));
    QSignalSpy selected(&comb, &kivui::RadioEditComb::SignalSelected);

    // Clicks 6 pixels in from the left at mid height, so the click lands on the indicator side of
    // the radio button.
    QTest::mouseClick(radioOf(&comb), Qt::LeftButton, Qt::NoModifier, QPoint(6, radioOf(&comb)->height() / 2));
    QVERIFY(radioOf(&comb)->isChecked());
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).toInt(), id);
    // A click checks the radio button and emits SignalSelected once, yet IsSelected stays false:
    // that state changes only through SetSelected.
    QVERIFY(!comb.IsSelected());
}

void tst_CheckRadio::combLineFocusSelectsWithoutChecking()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit(&window);
    auto* comb = new kivui::RadioEditComb(QStringLiteral("T"), &window);
    comb->SetId(7);
    layout->addWidget(other);
    layout->addWidget(comb);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QSignalSpy selected(comb, &kivui::RadioEditComb::SignalSelected);

    // Focusing the line emits SignalSelected with the id but leaves the radio button unchecked.
    lineOf(comb)->setFocus(Qt::MouseFocusReason);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).toInt(), 7);
    QVERIFY(!radioOf(comb)->isChecked());
}

void tst_CheckRadio::combSetSelectedRenames()
{
    kivui::RadioEditComb comb;
    // The rule matches only while the entry is named SelectRadioEditComb, so the label's colour
    // shows which name is in force.
    comb.setStyleSheet(QStringLiteral("QFrame#SelectRadioEditComb QLabel { color: rgb(1, 2, 3); }"));
    comb.show();
    QVERIFY(QTest::qWaitForWindowExposed(&comb));
    QVERIFY(labelOf(&comb)->palette().color(QPalette::WindowText) != QColor(1, 2, 3));

    // Selecting with the second argument true checks the radio button, renames the entry and so
    // lets the rule colour the label.
    comb.SetSelected(true, true);
    QVERIFY(comb.IsSelected());
    QVERIFY(radioOf(&comb)->isChecked());
    QCOMPARE(comb.objectName(), QStringLiteral("SelectRadioEditComb"));
    QCOMPARE(labelOf(&comb)->palette().color(QPalette::WindowText), QColor(1, 2, 3));

    // With the second argument false the radio button is unchecked but the name is left as it was.
    comb.SetSelected(false, false);
    QVERIFY(!comb.IsSelected());
    QVERIFY(!radioOf(&comb)->isChecked());
    QCOMPARE(comb.objectName(), QStringLiteral("SelectRadioEditComb"));

    // With the second argument true the name returns to RadioEditComb and the rule stops applying.
    comb.SetSelected(false, true);
    QCOMPARE(comb.objectName(), QStringLiteral("RadioEditComb"));
    QVERIFY(labelOf(&comb)->palette().color(QPalette::WindowText) != QColor(1, 2, 3));
}

void tst_CheckRadio::combFocusGoesToShownPart_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("focused");
    QTest::newRow("all: nothing") << int(kivui::RadioEditComb::ShowAll) << -1;
    QTest::newRow("radio") << int(kivui::RadioEditComb::ShowRadio) << 0;
    QTest::newRow("edit") << int(kivui::RadioEditComb::ShowEdit) << 1;
    QTest::newRow("label") << int(kivui::RadioEditComb::ShowLabel) << 2;
}

void tst_CheckRadio::combFocusGoesToShownPart()
{
    QFETCH(int, option);
    QFETCH(int, focused);

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit(&window);
    auto* comb = new kivui::RadioEditComb(&window);
    layout->addWidget(other);
    layout->addWidget(comb);
    // The label takes no focus by default; StrongFocus lets the label row show whether SetFocus
    // moves focus to it.
    labelOf(comb)->setFocusPolicy(Qt::StrongFocus);
    comb->SetShowOption(kivui::RadioEditComb::ShowOption(option));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QVERIFY(other->hasFocus());

    // Under ShowAll, SetFocus leaves focus where it was, on the other line edit.
    comb->SetFocus();
    const QList<QWidget*> parts { radioOf(comb), lineOf(comb), labelOf(comb) };
    QCOMPARE(QApplication::focusWidget(), focused < 0 ? static_cast<QWidget*>(other) : parts.at(focused));
}

void tst_CheckRadio::combValidatorAndTooltip()
{
    kivui::RadioEditComb comb;
    // SetValidator passes the same object to the line edit; comb and Validator() return that
    // pointer.
    kivui::RegExpValidator validator(32);
    comb.SetValidator(&validator);
    QCOMPARE(comb.Validator(), &validator);
    QCOMPARE(lineOf(&comb)->validator(), &validator);

    comb.show();
    QVERIFY(QTest::qWaitForWindowExposed(&comb));
    // ShowTooltip shows its text through the toolkit's ToolTip, which reports visibility and text
    // globally.
    comb.ShowTooltip(QStringLiteral("The same template is existed."));
    QVERIFY(kivui::ToolTip::IsVisible());
    QCOMPARE(kivui::ToolTip::Text(), QStringLiteral("The same template is existed."));
}

// QTEST_MAIN creates the application object and runs every test; the moc include supplies the
// meta-object for the Q_OBJECT class declared in this .cpp file.
QTEST_MAIN(tst_CheckRadio)
#include "tst_checkradio.moc"
