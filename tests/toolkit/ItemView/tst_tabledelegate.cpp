/*
 * Tests the table delegate family through a shown TableView over a small QStandardItemModel. It
 * covers the helpers that place cell pictures and trailing extras, and the editors chosen from
 * cell roles (combo box for choices, date editors, a validated line edit). It also covers how
 * those editors write back and signal, and the click, hover, tool-tip and paint behaviour of the
 * pictures. Most tests build a fresh TableFixture, set custom roles on one cell, then call
 * delegate methods directly with an option from optionFor, so geometry comes from the view's
 * visual rect. Data-driven slots pair each test with a _data table whose columns QFETCH reads by
 * name.
 */
#include "Calendar/DateTimeEdit.h"
#include "Calendar/YearMonthDayEdit.h"
#include "ComboBox/ComboBox.h"
#include "Data/MultiPairData.h"
#include "ItemModel/ItemDataRole.h"
#include "ItemView/CellPixmapLayout_p.h"
#include "ItemView/MoreRightPixmapDelegate.h"
#include "ItemView/TableDelegate.h"
#include "ItemView/TableView.h"
#include "ItemView/TreeViewWithLeftPixmapDelegate.h"
#include "ItemView/TreeViewWithRightPixmapDelegate.h"
#include "LineEdit/LineEdit.h"
#include "Validator/RegExpValidator.h"

#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QToolTip>
#include <QtTest>

using kivui::CellPixmap;

// Lets CellPixmap live in a QVariant, which QtTest needs to hold QVector<CellPixmap> as a data
// column.
Q_DECLARE_METATYPE(CellPixmap)

namespace {

// Solid side-by-side pixmap used as a picture role value; its colour lets the paint tests find it
// by pixel.
QPixmap squarePixmap(int side, const QColor& colour = Qt::darkBlue)
{
    QPixmap pixmap(side, side);
    pixmap.fill(colour);
    return pixmap;
}

// A valid CellPixmap of a square size, as the layout helpers take; in these tables a default
// CellPixmap marks a slot with no picture.
CellPixmap picture(int side)
{
    return CellPixmap { true, QSize(side, side) };
}

// The horizontal span of a rectangle, as "left-right".
QString span(const QRect& rect)
{
    // Qt's right() is left + width - 1, so a 16-wide picture at 104 reads "104-119"; a null rect,
    // returned for slots that get no place, reads "null".
    return rect.isNull() ? QStringLiteral("null") : QStringLiteral("%1-%2").arg(rect.left()).arg(rect.right());
}

// A table view over a 3 x 2 model, shown, with 200-pixel columns.
struct TableFixture
{
    // Column 1 is left empty so tests there start with no text; column 0 is 200 pixels wide, so
    // the x offsets used by the click and hover tests stay inside its cells.
    TableFixture()
    {
        model.setColumnCount(2);
        for (int row = 0; row < 3; ++row)
            model.appendRow({ new QStandardItem(QStringLiteral("cell %1").arg(row)), new QStandardItem(QString()) });
        view.setModel(&model);
        view.setColumnWidth(0, 200);
        view.resize(450, 200);
        view.show();
    }

    // Casts the view's current item delegate and gives null if it is not a TableDelegate; the
    // tests assume TableView installs one by default.
    kivui::TableDelegate* delegate() const { return qobject_cast<kivui::TableDelegate*>(view.itemDelegate()); }
    // Builds the option the view would pass for index: palette and font from the viewport, rect
    // from visualRect, so editor sizes and picture places match what is painted.
    QStyleOptionViewItem optionFor(const QModelIndex& index) const
    {
        QStyleOptionViewItem option;
        option.initFrom(view.viewport());
        option.rect = view.visualRect(index);
        option.widget = &view;
        return option;
    }

    // Declared before view, so it is destroyed after it: members go in reverse order, and the view
    // never outlives its model.
    QStandardItemModel model;
    kivui::TableView view;
};

} // namespace

// Each private slot is a test that QtTest runs in turn; a slot with a _data partner runs once per
// row of that table.
class TestTableDelegate : public QObject
{
    Q_OBJECT

private slots:
    void pixmapLayout_data();
    void pixmapLayout();
    void trailingPixmaps_data();
    void trailingPixmaps();

    void comboEditorChoices_data();
    void comboEditorChoices();
    void comboEditorWritesChoice();
    void comboEditorFromRecords();
    void dateEditorsWriteBack_data();
    void dateEditorsWriteBack();
    void lineEditorValidator_data();
    void lineEditorValidator();
    void lineEditorWritesAndSignals();
    void roleChangedWhileEditing();
    void noEditorForInvalidIndex();
    void lineEditorLeavesCheckBoxFree();

    void pictureClicks_data();
    void pictureClicks();
    void hoverCursor_data();
    void hoverCursor();
    void pictureToolTips_data();
    void pictureToolTips();
    void picturesDrawnByStateMask();
    void backgroundColourCoversCell();
    void pictureDelegatesSide_data();
    void pictureDelegatesSide();
    void morePicturesKeepRoom();
    void singlePressOpensEditableCell_data();
    void singlePressOpensEditableCell();
};

// Each row lays out three slots in a cell at x 100-299 and lists the expected span of each slot.
void TestTableDelegate::pixmapLayout_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QVector<CellPixmap>>("pixmaps");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QStringList>("spans");

    const QRect cell(100, 10, 200, 30); // x 100 to 299
    const QVector<CellPixmap> two { picture(16), picture(16), CellPixmap() };
    // Left: the first picture starts 4 in at 104, the next leaves a 3-pixel gap (120-122) and
    // starts at 123, and the third slot, a default CellPixmap, gets no rect.
    QTest::newRow("left: 4 in, 3 apart") << cell << two << int(Qt::AlignLeft)
                                         << QStringList { "104-119", "123-138", "null" };
    // Right: the pictures end at 293, 6 short of the right edge 299, with the same 3-pixel gap
    // between them.
    QTest::newRow("right: room before the edge")
        << cell << two << int(Qt::AlignRight) << QStringList { "259-274", "278-293", "null" };
    // A valid entry with an empty size gets no rect but still adds an offset: the 16-pixel picture
    // starts at 107, 3 further than 104.
    QTest::newRow("left: a value that is no picture still moves the next")
        << cell << QVector<CellPixmap> { CellPixmap { true, QSize() }, picture(16), CellPixmap() } << int(Qt::AlignLeft)
        << QStringList { "null", "107-122", "null" };
    // Right-aligned, the sizeless entry adds no room: the lone picture sits at 279-294.
    QTest::newRow("right: only real pictures count")
        << cell << QVector<CellPixmap> { CellPixmap { true, QSize() }, picture(16), CellPixmap() }
        << int(Qt::AlignRight) << QStringList { "null", "279-294", "null" };
    // Only the third slot holds a picture and, as the first real one, it takes the 4-pixel start.
    QTest::newRow("left: a gap in the roles") << cell << QVector<CellPixmap> { CellPixmap(), CellPixmap(), picture(10) }
                                              << int(Qt::AlignLeft) << QStringList { "null", "null", "104-113" };
    // In a 30-wide cell (100-129) the right-aligned pictures start 4 in, as with left alignment,
    // and run past the cell's right edge.
    QTest::newRow("right: narrow cell starts 4 in")
        << QRect(100, 10, 30, 30) << two << int(Qt::AlignRight) << QStringList { "104-119", "123-138", "null" };
    // Centred alignment is neither side, so no slot is placed.
    QTest::newRow("no side") << cell << two << int(Qt::AlignHCenter) << QStringList { "null", "null", "null" };
}

void TestTableDelegate::pixmapLayout()
{
    QFETCH(QRect, area);
    QFETCH(QVector<CellPixmap>, pixmaps);
    QFETCH(int, alignment);
    QFETCH(QStringList, spans);

    QStringList actual;
    // Each slot is asked for separately with the same vector, so its place depends on the slots
    // before it.
    for (int which = 0; which < 3; ++which)
        actual << span(kivui::CellPixmapRect(area, pixmaps, which, Qt::Alignment(alignment)));
    QCOMPARE(actual, spans);
    // Vertical placement is checked once with a single picture; the rows above cover only the
    // horizontal spans.
    const QRect first = kivui::CellPixmapRect(area, { picture(16) }, 0, Qt::AlignLeft);
    QCOMPARE(first.top(), area.top() + 7); // (30 - 16) / 2: centred
}

// Extras go after a given last standard-picture rect, or from the cell's left when that rect is
// null.
void TestTableDelegate::trailingPixmaps_data()
{
    QTest::addColumn<QRect>("last");
    QTest::addColumn<QVector<CellPixmap>>("extras");
    QTest::addColumn<QStringList>("spans");

    // After a standard picture at 259-274, extras follow with the 3-pixel gap: 16 wide at 278-293,
    // then 8 wide at 297-304, past the right edge 299.
    QTest::newRow("after the last picture") << QRect(259, 17, 16, 16) << QVector<CellPixmap> { picture(16), picture(8) }
                                            << QStringList { "278-293", "297-304" };
    // With a null last rect the first extra takes the 4-pixel start at 104.
    QTest::newRow("no standard picture") << QRect() << QVector<CellPixmap> { picture(16), picture(8) }
                                         << QStringList { "104-119", "123-130" };
    // An absent first extra gets null and the 8-wide one takes its place at 104-111.
    QTest::newRow("absent first extra") << QRect() << QVector<CellPixmap> { CellPixmap(), picture(8) }
                                        << QStringList { "null", "104-111" };
}

void TestTableDelegate::trailingPixmaps()
{
    QFETCH(QRect, last);
    QFETCH(QVector<CellPixmap>, extras);
    QFETCH(QStringList, spans);
    const QRect cell(100, 10, 200, 30);
    QStringList actual;
    for (int which = 0; which < 2; ++which)
        actual << span(kivui::CellTrailingPixmapRect(cell, last, extras, which));
    QCOMPARE(actual, spans);
    // The text area before the pictures loses 12 pixels always plus 20 for a valid first extra:
    // with one it ends at 299 - 20 - 12 = 267, without at 287.
    QCOMPARE(span(kivui::CellAreaBeforePixmaps(cell, extras)),
        QStringLiteral("100-%1").arg(299 - (extras[0].valid ? 20 : 0) - 12));
}

// Each row sets cell text C, choices A and B, and a ChoiceIndex value, then lists the combo items,
// the selected text and the Choices role after opening.
void TestTableDelegate::comboEditorChoices_data()
{
    QTest::addColumn<QVariant>("chosen");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("storedChoices");

    // No index: C is not among the choices, so it is appended and selected, and the model's
    // Choices role now holds three entries.
    QTest::newRow("cell text joins the choices")
        << QVariant() << QStringList { "A", "B", "C" } << "C" << QStringList { "A", "B", "C" };
    // Index 1 selects B; the text C is not added and Choices stays at two.
    QTest::newRow("chosen index wins") << QVariant(1) << QStringList { "A", "B" } << "B" << QStringList { "A", "B" };
    // Index -1 acts as no index: C is matched by text, appended and selected.
    QTest::newRow("-1 means by text") << QVariant(-1) << QStringList { "A", "B", "C" } << "C"
                                      << QStringList { "A", "B", "C" };
}

void TestTableDelegate::comboEditorChoices()
{
    QFETCH(QVariant, chosen);
    QFETCH(QStringList, items);
    QFETCH(QString, current);
    QFETCH(QStringList, storedChoices);

    TableFixture f;
    const QModelIndex cell = f.model.index(0, 0);
    f.model.setData(cell, QStringLiteral("C"));
    f.model.setData(cell, QStringList { "A", "B" }, kivui::Role::Choices);
    f.model.setData(cell, chosen, kivui::Role::ChoiceIndex);

    const QStyleOptionViewItem option = f.optionFor(cell);
    std::unique_ptr<QWidget> editor(f.delegate()->createEditor(f.view.viewport(), option, cell));
    auto* box = qobject_cast<kivui::ComboBox*>(editor.get());
    QVERIFY(box);
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    QCOMPARE(texts, items);
    QCOMPARE(box->currentText(), current);
    // The editor takes the cell rect's size at creation.
    QCOMPARE(box->size(), option.rect.size());
    QCOMPARE(cell.data(kivui::Role::Choices).toStringList(), storedChoices);

    // Opened again, the text is found and the list does not grow.
    std::unique_ptr<QWidget> again(f.delegate()->createEditor(f.view.viewport(), option, cell));
    QCOMPARE(cell.data(kivui::Role::Choices).toStringList(), storedChoices);
}

void TestTableDelegate::comboEditorWritesChoice()
{
    TableFixture f;
    // A cell with plain string choices: saving index 1 must write text and index, no user data,
    // and emit the combo signal once from both delegate and view.
    const QModelIndex cell = f.model.index(1, 0);
    f.model.setData(cell, QStringLiteral("A"));
    f.model.setData(cell, QStringList { "A", "B" }, kivui::Role::Choices);
    // Spies on the delegate's and the view's combo-text signals and on the view's
    // editing-finished, which a combo save is expected not to emit.
    QSignalSpy delegateSpy(f.delegate(), &kivui::TableDelegate::SignalComboBoxTextChanged);
    QSignalSpy viewSpy(&f.view, &kivui::AbstractItemView::SignalComboBoxTextChanged);
    QSignalSpy finishedSpy(&f.view, &kivui::AbstractItemView::SignalEditingFinished);

    std::unique_ptr<QWidget> editor(f.delegate()->createEditor(f.view.viewport(), f.optionFor(cell), cell));
    auto* box = qobject_cast<QComboBox*>(editor.get());
    QVERIFY(box);
    box->setCurrentIndex(1);
    // Called directly, as the view would on commit.
    f.delegate()->setModelData(box, &f.model, cell);

    QCOMPARE(cell.data(Qt::EditRole).toString(), QStringLiteral("B"));
    QCOMPARE(cell.data(kivui::Role::ChoiceIndex).toInt(), 1);
    // Plain strings carry no user data, so ChoiceUserData stays unset.
    QVERIFY(!cell.data(kivui::Role::ChoiceUserData).isValid());
    QCOMPARE(delegateSpy.size(), 1);
    QCOMPARE(viewSpy.size(), 1);
    // The view's signal carries the edited index as its first argument.
    QCOMPARE(viewSpy.first().first().toModelIndex(), cell);
    QCOMPARE(finishedSpy.size(), 0);
}

void TestTableDelegate::comboEditorFromRecords()
{
    TableFixture f;
    const QModelIndex cell = f.model.index(0, 0);
    // Choices given as MultiPairData records, each with text, icon and user data, instead of a
    // string list.
    QList<kivui::MultiPairData> records;
    for (const QString& name : { QStringLiteral("North"), QStringLiteral("South") }) {
        kivui::MultiPairData record;
        record.InsertPairData(kivui::ChoiceKey::Text, name);
        record.InsertPairData(kivui::ChoiceKey::Icon, QIcon(squarePixmap(8)));
        // User data differs from the text ("south-id") so the test can tell which key ends up in
        // which role.
        record.InsertPairData(kivui::ChoiceKey::UserData, name.toLower() + QStringLiteral("-id"));
        records << record;
    }
    // East is not among the records, so opening the editor is expected to append a record for it.
    f.model.setData(cell, QStringLiteral("East"));
    f.model.setData(cell, QVariant::fromValue(records), kivui::Role::Choices);

    std::unique_ptr<QWidget> editor(f.delegate()->createEditor(f.view.viewport(), f.optionFor(cell), cell));
    auto* box = qobject_cast<QComboBox*>(editor.get());
    QVERIFY(box);
    // Two records plus the appended East.
    QCOMPARE(box->count(), 3);
    QCOMPARE(box->currentText(), QStringLiteral("East"));
    QVERIFY(!box->itemIcon(0).isNull());
    const auto stored = cell.data(kivui::Role::Choices).value<QList<kivui::MultiPairData>>();
    QCOMPARE(stored.size(), 3);
    QCOMPARE(stored.last().GetPairData(kivui::ChoiceKey::Text).toString(), QStringLiteral("East"));

    // Picking South writes its text to DisplayRole, its user data to ChoiceUserData and its icon
    // to DecorationRole.
    box->setCurrentIndex(1);
    f.delegate()->setModelData(box, &f.model, cell);
    QCOMPARE(cell.data(Qt::DisplayRole).toString(), QStringLiteral("South"));
    QCOMPARE(cell.data(kivui::Role::ChoiceUserData).toString(), QStringLiteral("south-id"));
    QVERIFY(!cell.data(Qt::DecorationRole).value<QIcon>().isNull());
}

void TestTableDelegate::dateEditorsWriteBack_data()
{
    // DateTime is expected to give a DateTimeEdit and Date a YearMonthDayEdit.
    QTest::addColumn<int>("role");
    QTest::newRow("date and time") << kivui::Role::DateTime;
    QTest::newRow("date") << kivui::Role::Date;
}

void TestTableDelegate::dateEditorsWriteBack()
{
    QFETCH(int, role);
    TableFixture f;
    const QModelIndex cell = f.model.index(2, 0);
    const QDateTime start(QDate(2012, 1, 2), QTime(3, 4, 5));
    // The value goes under the date role itself, not EditRole; the Date row stores only the date
    // part.
    f.model.setData(cell, role == kivui::Role::DateTime ? QVariant(start) : QVariant(start.date()), role);
    QSignalSpy finishedSpy(f.delegate(), &kivui::TableDelegate::SignalEditingFinished);

    std::unique_ptr<QWidget> editor(f.delegate()->createEditor(f.view.viewport(), f.optionFor(cell), cell));
    const QDateTime edited(QDate(2013, 5, 6), QTime(7, 8, 9));
    if (role == kivui::Role::DateTime) {
        auto* edit = qobject_cast<kivui::DateTimeEdit*>(editor.get());
        QVERIFY(edit);
        // setEditorData must load the role's value into the editor before it is changed.
        f.delegate()->setEditorData(edit, cell);
        QCOMPARE(edit->dateTime(), start);
        edit->setDateTime(edited);
    } else {
        auto* edit = qobject_cast<kivui::YearMonthDayEdit*>(editor.get());
        QVERIFY(edit);
        f.delegate()->setEditorData(edit, cell);
        QCOMPARE(edit->date(), start.date());
        edit->setDate(edited.date());
    }
    f.delegate()->setModelData(editor.get(), &f.model, cell);

    if (role == kivui::Role::DateTime)
        QCOMPARE(cell.data(role).toDateTime(), edited);
    else
        QCOMPARE(cell.data(role).toDate(), edited.date());
    // Either way the EditRole text is the date alone in ISO form, with no time even for DateTime.
    QCOMPARE(cell.data(Qt::EditRole).toString(), QStringLiteral("2013-05-06"));
    // Saving a date editor is expected not to emit the delegate's editing-finished.
    QCOMPARE(finishedSpy.size(), 0);
}

void TestTableDelegate::lineEditorValidator_data()
{
    // pattern is a QRegExp of forbidden characters under ValidatorPattern, limit an int under
    // MaxLength; typed is keyed in and shown is what must remain.
    QTest::addColumn<QVariant>("pattern");
    QTest::addColumn<QVariant>("limit");
    QTest::addColumn<bool>("hasValidator");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    // With neither role set the editor has no RegExpValidator and keeps all 13 characters.
    QTest::newRow("neither: no validator") << QVariant() << QVariant() << false << "0123456789abc"
                                           << "0123456789abc";
    // The limit alone still installs a RegExpValidator; 13 typed characters are cut to the first
    // 10.
    QTest::newRow("10-byte limit") << QVariant() << QVariant(10) << true << "0123456789abc"
                                   << "0123456789";
    // Each / and : is rejected as it is typed, leaving abc.
    QTest::newRow("forbidden characters") << QVariant(QRegExp(QStringLiteral("[/:]"))) << QVariant() << true << "a/b:c"
                                          << "abc";
    // The slash is rejected and the limit of 3 stops after abc, so both rules apply together.
    QTest::newRow("pattern and limit") << QVariant(QRegExp(QStringLiteral("[/]"))) << QVariant(3) << true << "a/bcd"
                                       << "abc";
}

void TestTableDelegate::lineEditorValidator()
{
    QFETCH(QVariant, pattern);
    QFETCH(QVariant, limit);
    QFETCH(bool, hasValidator);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    TableFixture f;
    // Column 1 starts empty, so the typed text is all the editor holds.
    const QModelIndex cell = f.model.index(0, 1);
    f.model.setData(cell, pattern, kivui::Role::ValidatorPattern);
    f.model.setData(cell, limit, kivui::Role::MaxLength);
    std::unique_ptr<QWidget> editor(f.delegate()->createEditor(f.view.viewport(), f.optionFor(cell), cell));
    auto* edit = qobject_cast<kivui::LineEdit*>(editor.get());
    QVERIFY(edit);
    QCOMPARE(qobject_cast<const kivui::RegExpValidator*>(edit->validator()) != nullptr, hasValidator);
    // Shown so the key clicks reach the editor.
    edit->show();
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), shown);
}

void TestTableDelegate::lineEditorWritesAndSignals()
{
    TableFixture f;
    const QModelIndex cell = f.model.index(1, 1);
    f.model.setData(cell, QStringLiteral("old"));
    QSignalSpy viewSpy(&f.view, &kivui::AbstractItemView::SignalEditingFinished);
    std::unique_ptr<QWidget> editor(f.delegate()->createEditor(f.view.viewport(), f.optionFor(cell), cell));
    auto* edit = qobject_cast<QLineEdit*>(editor.get());
    QVERIFY(edit);
    QCOMPARE(edit->text(), QStringLiteral("old"));
    edit->setText(QStringLiteral("new text"));
    // Saving a line edit writes its text and emits the view's editing-finished once, unlike the
    // combo and date saves above.
    f.delegate()->setModelData(edit, &f.model, cell);
    QCOMPARE(cell.data().toString(), QStringLiteral("new text"));
    QCOMPARE(viewSpy.size(), 1);
    QCOMPARE(viewSpy.first().first().toModelIndex(), cell);
}

void TestTableDelegate::roleChangedWhileEditing()
{
    TableFixture f;
    const QModelIndex cell = f.model.index(0, 1);
    f.model.setData(cell, QStringLiteral("typed"));
    std::unique_ptr<QWidget> editor(f.delegate()->createEditor(f.view.viewport(), f.optionFor(cell), cell));
    auto* edit = qobject_cast<QLineEdit*>(editor.get());
    QVERIFY(edit);
    // The client turns the cell into a choice or a date while the line edit is open.
    f.model.setData(cell, QStringList { "x", "y" }, kivui::Role::Choices);
    edit->setText(QStringLiteral("kept"));
    f.delegate()->setEditorData(edit, cell);
    f.delegate()->setModelData(edit, &f.model, cell);
    QCOMPARE(cell.data().toString(), QStringLiteral("typed"));
    // With Choices cleared and a Date role added, the line edit saves again: its text is written
    // and the Date role is left as it was.
    f.model.setData(cell, QVariant(), kivui::Role::Choices);
    f.model.setData(cell, QDate(2020, 2, 2), kivui::Role::Date);
    edit->setText(QStringLiteral("still text"));
    f.delegate()->setModelData(edit, &f.model, cell);
    QCOMPARE(cell.data().toString(), QStringLiteral("still text"));
    QCOMPARE(cell.data(kivui::Role::Date).toDate(), QDate(2020, 2, 2));
}

void TestTableDelegate::noEditorForInvalidIndex()
{
    TableFixture f;
    // An invalid index gets a null editor.
    QVERIFY(!f.delegate()->createEditor(f.view.viewport(), QStyleOptionViewItem(), QModelIndex()));
}

void TestTableDelegate::lineEditorLeavesCheckBoxFree()
{
    TableFixture f;
    QStandardItem* item = f.model.item(0, 0);
    item->setCheckable(true);
    const QModelIndex cell = item->index();
    // A checkable cell with a 16 x 16 decoration size: the line editor is expected to start 20
    // pixels in, leaving the check box clickable, and to reach the cell's right edge.
    QStyleOptionViewItem option = f.optionFor(cell);
    option.decorationSize = QSize(16, 16);
    std::unique_ptr<QWidget> editor(f.delegate()->createEditor(f.view.viewport(), option, cell));
    // The check follows updateEditorGeometry, which sets the final geometry.
    f.delegate()->updateEditorGeometry(editor.get(), option, cell);
    QCOMPARE(editor->geometry().left(), option.rect.left() + 20);
    QCOMPARE(editor->geometry().right(), option.rect.right());
}

void TestTableDelegate::pictureClicks_data()
{
    // x is an offset from the cell's left; role is the picture role the click should report, 0 for
    // none.
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("role");
    // Column 0 starts at 0: pictures at 4-19 and 23-38.
    QTest::newRow("first picture") << 10 << kivui::Role::Pixmap1;
    QTest::newRow("second picture") << 30 << kivui::Role::Pixmap2;
    // 21 falls in the 3-pixel gap 20-22 between the pictures, so nothing is hit.
    QTest::newRow("between them") << 21 << 0;
    QTest::newRow("plain text") << 120 << 0;
}

void TestTableDelegate::pictureClicks()
{
    QFETCH(int, x);
    QFETCH(int, role);
    TableFixture f;
    // Real mouse events need the window exposed, or they may not reach the viewport.
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    const QModelIndex cell = f.model.index(1, 0);
    f.model.setData(cell, squarePixmap(16), kivui::Role::Pixmap1);
    f.model.setData(cell, squarePixmap(16), kivui::Role::Pixmap2);
    // SignalClicked has two overloads: the plain one for every click and the one with a role for a
    // click on a picture; qOverload picks each.
    QSignalSpy clicked(&f.view, qOverload<QModelIndex>(&kivui::AbstractItemView::SignalClicked));
    QSignalSpy pictureClicked(
        &f.view, qOverload<QModelIndex, kivui::ItemDataRole>(&kivui::AbstractItemView::SignalClicked));

    const QRect rect = f.view.visualRect(cell);
    QTest::mouseClick(f.view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(rect.left() + x, rect.center().y()));
    QCOMPARE(clicked.size(), 1);
    // Every click emits the plain signal once; the picture signal fires only on a picture.
    QCOMPARE(pictureClicked.size(), role ? 1 : 0);
    if (role) {
        QCOMPARE(pictureClicked.first().at(0).toModelIndex(), cell);
        QCOMPARE(int(pictureClicked.first().at(1).value<kivui::ItemDataRole>()), role);
    }
}

void TestTableDelegate::hoverCursor_data()
{
    QTest::addColumn<int>("x");
    // markRole and markValue set one optional role; markRole 0 leaves the cell with only its
    // picture.
    QTest::addColumn<int>("markRole");
    QTest::addColumn<QVariant>("markValue");
    QTest::addColumn<int>("shape");

    QTest::newRow("over a picture") << 10 << 0 << QVariant() << int(Qt::PointingHandCursor);
    QTest::newRow("over text") << 120 << 0 << QVariant() << int(Qt::ArrowCursor);
    // The ItemFlags role marking the cell editable gives the hand over text too.
    QTest::newRow("editable cell") << 120 << kivui::Role::ItemFlags << QVariant(int(Qt::ItemIsEditable))
                                   << int(Qt::PointingHandCursor);
    // HandCursor true gives the hand anywhere in the cell.
    QTest::newRow("hand over the whole cell")
        << 120 << kivui::Role::HandCursor << QVariant(true) << int(Qt::PointingHandCursor);
}

void TestTableDelegate::hoverCursor()
{
    QFETCH(int, x);
    QFETCH(int, markRole);
    QFETCH(QVariant, markValue);
    QFETCH(int, shape);

    TableFixture f;
    const QModelIndex cell = f.model.index(0, 0);
    f.model.setData(cell, squarePixmap(16), kivui::Role::Pixmap1);
    if (markRole)
        f.model.setData(cell, markValue, markRole);
    const QStyleOptionViewItem option = f.optionFor(cell);
    const QPoint pos(option.rect.left() + x, option.rect.center().y());

    QHoverEvent move(QEvent::HoverMove, pos, pos);
    // Synthetic hover events go straight to OnHoverEvent, which sets the cursor on the view.
    f.delegate()->OnHoverEvent(&move, &f.view, option, cell);
    QCOMPARE(int(f.view.cursor().shape()), shape);
    QHoverEvent leave(QEvent::HoverLeave, pos, pos);
    // Leaving resets the cursor to an arrow; a move with an invalid index does too, even over the
    // picture's spot.
    f.delegate()->OnHoverEvent(&leave, &f.view, option, cell);
    QCOMPARE(f.view.cursor().shape(), Qt::ArrowCursor);
    f.delegate()->OnHoverEvent(&move, &f.view, option, QModelIndex());
    QCOMPARE(f.view.cursor().shape(), Qt::ArrowCursor);
}

void TestTableDelegate::pictureToolTips_data()
{
    // Per-picture tips and a cell tip; x is an offset from the cell's left.
    QTest::addColumn<int>("x");
    QTest::addColumn<QString>("tip");
    QTest::newRow("first picture") << 10 << "Play";
    // x 25 lies in the second picture (23-38); every row uses a y one pixel below the cell top,
    // and the tip still follows the picture under x.
    QTest::newRow("second picture, any height") << 25 << "Stop";
    // 150 is past both pictures, so the cell's own ToolTipRole text shows.
    QTest::newRow("right of the last picture: the cell's tip") << 150 << "Camera 7";
}

void TestTableDelegate::pictureToolTips()
{
    QFETCH(int, x);
    QFETCH(QString, tip);

    TableFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    const QModelIndex cell = f.model.index(0, 0);
    f.model.setData(cell, squarePixmap(16), kivui::Role::Pixmap1);
    f.model.setData(cell, squarePixmap(16), kivui::Role::Pixmap2);
    f.model.setData(cell, QStringLiteral("Play"), kivui::Role::Pixmap1ToolTip);
    f.model.setData(cell, QStringLiteral("Stop"), kivui::Role::Pixmap2ToolTip);
    f.model.setData(cell, QStringLiteral("Camera 7"), Qt::ToolTipRole);
    const QStyleOptionViewItem option = f.optionFor(cell);
    const QPoint pos(option.rect.left() + x, option.rect.top() + 1);

    QHelpEvent event(QEvent::ToolTip, pos, f.view.viewport()->mapToGlobal(pos));
    // helpEvent returns true when it handled the event; the tip appears through the event loop, so
    // QTRY waits for it.
    QVERIFY(f.delegate()->helpEvent(&event, &f.view, option, cell));
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tip);
    // Hidden so the next row starts with no tip visible.
    QToolTip::hideText();
}

void TestTableDelegate::picturesDrawnByStateMask()
{
    TableFixture f;
    const QModelIndex cell = f.model.index(0, 1);
    f.model.setData(cell, squarePixmap(16, Qt::red), kivui::Role::Pixmap1);
    // PixmapShowState holds a state mask: the test expects the picture painted only when the
    // option state contains it.
    f.model.setData(cell, int(QStyle::State_MouseOver), kivui::Role::PixmapShowState);
    QStyleOptionViewItem option = f.optionFor(cell);
    // A fixed rect and no widget keep painting independent of the view; in a 100 x 24 rect the
    // picture spans 4-19 both ways, so pixel (10, 12) is inside it.
    option.rect = QRect(0, 0, 100, 24);
    option.widget = nullptr;

    // Paints the cell on a white image in the given state and reports whether the picture's red is
    // at (10, 12).
    auto redAtPicture = [&](QStyle::State state) {
        QImage image(100, 24, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem drawn(option);
        drawn.state = state;
        f.delegate()->paint(&painter, drawn, cell);
        painter.end();
        return image.pixelColor(10, 12) == QColor(Qt::red);
    };
    QVERIFY(!redAtPicture(QStyle::State_Enabled));
    QVERIFY(redAtPicture(QStyle::State_Enabled | QStyle::State_MouseOver));
    // The hit test does not look at the mask.
    QCOMPARE(int(f.delegate()->CheckMousePos(QPoint(10, 12), option, cell)), kivui::Role::Pixmap1);
}

void TestTableDelegate::backgroundColourCoversCell()
{
    TableFixture f;
    const QModelIndex cell = f.model.index(0, 1);
    f.model.setData(cell, squarePixmap(16, Qt::red), kivui::Role::Pixmap1);
    // The test expects green both at (10, 12), where Pixmap1 would be placed, and at (90, 2) far
    // from it; the option state here has no MouseOver.
    f.model.setData(cell, QColor(Qt::green), kivui::Role::Background);
    QStyleOptionViewItem option = f.optionFor(cell);
    option.rect = QRect(0, 0, 100, 24);
    option.widget = nullptr;
    QImage image(100, 24, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    f.delegate()->paint(&painter, option, cell);
    painter.end();
    QCOMPARE(image.pixelColor(10, 12), QColor(Qt::green));
    QCOMPARE(image.pixelColor(90, 2), QColor(Qt::green));
}

void TestTableDelegate::pictureDelegatesSide_data()
{
    // kind 0 is TreeViewWithRightPixmapDelegate and 1 the left one; alignment is the side
    // ItemPixmapAlignment should report.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("alignment");
    QTest::newRow("right delegate, left to right") << 0 << int(Qt::LeftToRight) << int(Qt::AlignRight);
    // The right delegate mirrors under right-to-left and reports left.
    QTest::newRow("right delegate, right to left") << 0 << int(Qt::RightToLeft) << int(Qt::AlignLeft);
    // The left delegate reports AlignLeft under right-to-left as well.
    QTest::newRow("left delegate") << 1 << int(Qt::RightToLeft) << int(Qt::AlignLeft);
}

void TestTableDelegate::pictureDelegatesSide()
{
    QFETCH(int, kind);
    QFETCH(int, direction);
    QFETCH(int, alignment);
    TableFixture f;
    // Held by the test rather than installed in the view; only its query methods are called.
    std::unique_ptr<kivui::TableDelegate> delegate;
    if (kind == 0)
        delegate = std::make_unique<kivui::TreeViewWithRightPixmapDelegate>(&f.view);
    else
        delegate = std::make_unique<kivui::TreeViewWithLeftPixmapDelegate>(&f.view);
    const QModelIndex cell = f.model.index(0, 0);
    f.model.setData(cell, int(Qt::AlignLeft), kivui::Role::PixmapAlignment); // not read by these two
    // The show state in the model is 0, yet both delegates report MouseOver, so they do not read
    // this role either.
    f.model.setData(cell, 0, kivui::Role::PixmapShowState);
    QStyleOptionViewItem option = f.optionFor(cell);
    option.direction = Qt::LayoutDirection(direction);
    QCOMPARE(int(delegate->ItemPixmapAlignment(option, cell)), alignment);
    QCOMPARE(delegate->ItemPixmapShowStateFlag(cell), int(QStyle::State_MouseOver));
}

void TestTableDelegate::morePicturesKeepRoom()
{
    TableFixture f;
    // One standard and one extra picture in a cell at x 100-299.
    kivui::MoreRightPixmapDelegate delegate(&f.view);
    const QModelIndex cell = f.model.index(0, 0);
    f.model.setData(cell, squarePixmap(16), kivui::Role::Pixmap1);
    f.model.setData(cell, squarePixmap(16), kivui::Role::ExtraPixmap1);
    f.model.setData(cell, QStringLiteral("More"), kivui::Role::ExtraPixmap1ToolTip);
    QStyleOptionViewItem option = f.optionFor(cell);
    option.rect = QRect(100, 0, 200, 24); // x 100 to 299

    const auto rectOf = [&](int role, Qt::Alignment align) {
        return span(delegate.GetItemPixmapRect(static_cast<kivui::ItemDataRole>(role), option, cell, align));
    };
    // Right: the extra picture keeps its room, the standard one moves left.
    QCOMPARE(rectOf(kivui::Role::Pixmap1, Qt::AlignRight), QStringLiteral("259-274"));
    QCOMPARE(rectOf(kivui::Role::ExtraPixmap1, Qt::AlignRight), QStringLiteral("278-293"));
    // Left reverses the right-hand order: the standard picture first at 104-119, the extra after
    // it at 123-138.
    QCOMPARE(rectOf(kivui::Role::Pixmap1, Qt::AlignLeft), QStringLiteral("104-119"));
    QCOMPARE(rectOf(kivui::Role::ExtraPixmap1, Qt::AlignLeft), QStringLiteral("123-138"));
    // ExtraPixmap2 is not set, so it gets no rect.
    QCOMPARE(rectOf(kivui::Role::ExtraPixmap2, Qt::AlignLeft), QStringLiteral("null"));

    // Hit tests follow the left layout: 130 is in the extra, 110 in the standard picture, 200 in
    // neither.
    QCOMPARE(int(delegate.CheckMousePos(QPoint(130, 12), option, cell)), kivui::Role::ExtraPixmap1);
    QCOMPARE(int(delegate.CheckMousePos(QPoint(110, 12), option, cell)), kivui::Role::Pixmap1);
    QCOMPARE(int(delegate.CheckMousePos(QPoint(200, 12), option, cell)), kivui::Role::NoPixmapHit);

    // Installed so the tool tip runs with this delegate in the view.
    f.view.setItemDelegate(&delegate);
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    // (130, 5) lies in the extra picture's x span, so its tip comes from ExtraPixmap1ToolTip.
    const QPoint pos(130, 5);
    QHelpEvent event(QEvent::ToolTip, pos, f.view.viewport()->mapToGlobal(pos));
    QVERIFY(delegate.helpEvent(&event, &f.view, option, cell));
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("More"));
    QToolTip::hideText();
    f.view.setItemDelegate(f.delegate());
}

void TestTableDelegate::singlePressOpensEditableCell_data()
{
    // Whether the ItemFlags role marks the cell editable.
    QTest::addColumn<bool>("markedEditable");
    QTest::newRow("marked editable: one press") << true;
    QTest::newRow("not marked: one press does nothing") << false;
}

void TestTableDelegate::singlePressOpensEditableCell()
{
    QFETCH(bool, markedEditable);
    TableFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    const QModelIndex cell = f.model.index(1, 0);
    if (markedEditable)
        f.model.setData(cell, int(Qt::ItemIsEditable | Qt::ItemIsEnabled), kivui::Role::ItemFlags);
    const QPoint pos = f.view.visualRect(cell).center();
    QTest::mouseClick(f.view.viewport(), Qt::LeftButton, Qt::NoModifier, pos);
    // An editor counts as open if the view has an index widget for the cell or any LineEdit child.
    QCOMPARE(f.view.indexWidget(cell) != nullptr || f.view.findChild<kivui::LineEdit*>() != nullptr, markedEditable);
    if (!markedEditable) {
        // A double click still opens it, as the model allows editing.
        QTest::mouseDClick(f.view.viewport(), Qt::LeftButton, Qt::NoModifier, pos);
        // QStandardItem is editable by default, so a double click opens a LineEdit; QTRY waits
        // while it appears.
        QTRY_VERIFY(f.view.findChild<kivui::LineEdit*>() != nullptr);
    }
}

// QTEST_MAIN supplies main with an application object for the widgets; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestTableDelegate)
#include "tst_tabledelegate.moc"
