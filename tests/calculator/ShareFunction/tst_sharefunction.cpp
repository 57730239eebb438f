/*
 * Tests the shared widget helpers and the integer validator. It fills combo boxes from scene
 * entries and from maps, checking both texts and item data. It clears a list widget whose rows
 * carry buttons and checks that the buttons are deleted and the list stays usable. It checks the
 * validator's verdict on whole strings, and again through keystrokes typed into a QLineEdit that
 * uses it.
 */
#include "ShareFunction/CustomizedIntValidator.h"
#include "ShareFunction/ShareFunction.h"

#include "TestSupport/StovixRecords.h"
#include "TestSupport/TestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using NM_Stovix::SCENCE_ITEM;
using TestSupport::comboTexts;
using TestSupport::sceneItem;

// Lets SCENCE_ITEM travel in QVariant, which QVector<SCENCE_ITEM> data columns need.
Q_DECLARE_METATYPE(NM_Stovix::SCENCE_ITEM)

namespace {

// Collects each item's Qt::UserRole value as an int; an item without one gives 0.
QList<int> data(const QComboBox& combo)
{
    QList<int> out;
    for (int i = 0; i < combo.count(); ++i)
        out << combo.itemData(i, Qt::UserRole).toInt();
    return out;
}

} // namespace

class tst_ShareFunction : public QObject
{
    Q_OBJECT

private slots:
    void fillsComboFromEntries_data();
    void fillsComboFromEntries();
    void newCurrentItemAlreadyHasItsData();
    void fillsComboFromMapInKeyOrder();
    void clearsListAndDeletesItemWidgets();
    void clearsListWithEmptyMap();
    void castsWidgetToObject();
    void validatesIntegers_data();
    void validatesIntegers();
    void refusesKeystrokesInField_data();
    void refusesKeystrokesInField();
};

void tst_ShareFunction::fillsComboFromEntries_data()
{
    QTest::addColumn<QVector<SCENCE_ITEM>>("entries");
    QTest::addColumn<QStringList>("expectedTexts");
    QTest::addColumn<QList<int>>("expectedData");

    // The combo starts with two old items, so an empty result shows that the helper replaces the
    // items rather than appending.
    QTest::newRow("empty") << QVector<SCENCE_ITEM>() << QStringList() << QList<int>();
    QTest::newRow("scenes in engine order") << QVector<SCENCE_ITEM> { sceneItem(0, QStringLiteral("Hospital")),
        sceneItem(1, QStringLiteral("Office")), sceneItem(2, QStringLiteral("Street")) }
                                            << QStringList { "Hospital", "Office", "Street" } << QList<int> { 0, 1, 2 };
    // Vector order, not Type order; repeated and negative values are kept as given.
    QTest::newRow("unsorted types") << QVector<SCENCE_ITEM> { sceneItem(7, QStringLiteral("IPC")),
        sceneItem(-1, QStringLiteral("DVR")), sceneItem(7, QStringLiteral("")) }
                                    << QStringList { "IPC", "DVR", "" } << QList<int> { 7, -1, 7 };
}

// Beyond texts and data, every item must come without an icon.
void tst_ShareFunction::fillsComboFromEntries()
{
    QFETCH(QVector<SCENCE_ITEM>, entries);
    QFETCH(QStringList, expectedTexts);
    QFETCH(QList<int>, expectedData);

    QComboBox combo;
    combo.addItems({ "old 1", "old 2" });
    ShareFunction::insertComboxData(entries, &combo);

    QCOMPARE(comboTexts(&combo), expectedTexts);
    QCOMPARE(data(combo), expectedData);
    for (int i = 0; i < combo.count(); ++i)
        QVERIFY(combo.itemIcon(i).isNull());
}

void tst_ShareFunction::newCurrentItemAlreadyHasItsData()
{
    // The entry form reacts to the combo's index change while it is being filled.
    QComboBox combo;
    QList<QVariant> seen;
    // Records the data of the new current item each time the index changes during filling.
    connect(&combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        [&combo, &seen](int index) { seen << combo.itemData(index); });

    ShareFunction::insertComboxData(
        QVector<SCENCE_ITEM> { sceneItem(5, QStringLiteral("Warehouse")), sceneItem(6, QStringLiteral("Street")) },
        &combo);

    // Exactly one change, to item 0, already carrying 5: the first item gets its data before the
    // index change, and adding the second item does not move the current index.
    QCOMPARE(seen, QList<QVariant> { QVariant(5) });
    QCOMPARE(combo.currentIndex(), 0);
}

void tst_ShareFunction::fillsComboFromMapInKeyOrder()
{
    QComboBox combo;
    combo.addItem(QStringLiteral("old"));
    QMap<int, QString> resolutions;
    resolutions.insert(30, QStringLiteral("4MP"));
    resolutions.insert(10, QStringLiteral("720P"));
    resolutions.insert(20, QStringLiteral("1080P"));

    ShareFunction::insertComboxData(resolutions, &combo);
    // Keys inserted in the order 30, 10, 20 come out as 10, 20, 30, because QMap iterates in key
    // order.
    QCOMPARE(comboTexts(&combo), (QStringList { "720P", "1080P", "4MP" }));
    QCOMPARE(data(combo), (QList<int> { 10, 20, 30 }));

    // An empty map also removes the items from the earlier fill.
    ShareFunction::insertComboxData(QMap<int, QString>(), &combo);
    QCOMPARE(combo.count(), 0);
}

void tst_ShareFunction::clearsListAndDeletesItemWidgets()
{
    // As the scene selector keeps them: one button per row, as the row's item widget.
    QListWidget list;
    QMap<int, QPushButton*> buttons;
    QList<QPointer<QPushButton>> watched;
    // Buttons are inserted out of order and keyed by type, the way the map holds them.
    for (int type : { 2, 0, 1 }) {
        auto* row = new QListWidgetItem(&list);
        auto* button = new QPushButton(QString::number(type));
        list.setItemWidget(row, button);
        buttons.insert(type, button);
        watched << button;
    }
    // Shown and exposed so the item widgets exist on screen when the list is cleared.
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));

    ShareFunction::clearListWidgetData(&list, buttons);

    QCOMPARE(list.count(), 0);
    // The helper also empties the caller's map, so no stale pointers remain.
    QVERIFY(buttons.isEmpty());
    // A null QPointer means each button was already destroyed, not merely scheduled for deletion.
    for (const QPointer<QPushButton>& button : qAsConst(watched))
        QVERIFY(button.isNull());
    // The list scheduled its own deletion of the widgets; that must not touch them again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Lets any further queued events run before the list is used again.
    QTest::qWait(1);

    // The list is usable again afterwards.
    auto* row = new QListWidgetItem(&list);
    list.setItemWidget(row, new QPushButton(QStringLiteral("again")));
    QCOMPARE(list.count(), 1);
}

// An empty map must not stop the plain-text rows from being removed.
void tst_ShareFunction::clearsListWithEmptyMap()
{
    QListWidget list;
    list.addItems({ "a", "b" });
    QMap<int, QPushButton*> none;
    ShareFunction::clearListWidgetData(&list, none);
    QCOMPARE(list.count(), 0);
    QVERIFY(none.isEmpty());
}

void tst_ShareFunction::castsWidgetToObject()
{
    QListWidget list;
    QObject* object = ShareFunction::castToQObject(&list);
    // The returned pointer is the same object, and qobject_cast still recognises it as the list.
    QCOMPARE(object, static_cast<QObject*>(&list));
    QCOMPARE(qobject_cast<QListWidget*>(object), &list);
}

void tst_ShareFunction::validatesIntegers_data()
{
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("top");
    QTest::addColumn<QString>("input");
    // Stored as an int so the column needs no registered enum type.
    QTest::addColumn<int>("state");

    const int Acceptable = QValidator::Acceptable;
    const int Intermediate = QValidator::Intermediate;
    const int Invalid = QValidator::Invalid;

    // The channel-count field.
    QTest::newRow("count: top") << 0 << 1024 << QStringLiteral("1024") << Acceptable;
    QTest::newRow("count: zero alone") << 0 << 1024 << QStringLiteral("0") << Acceptable;
    // An empty field is allowed while typing, but it is not yet a value.
    QTest::newRow("count: empty while typing") << 0 << 1024 << QString() << Intermediate;
    QTest::newRow("count: above top") << 0 << 1024 << QStringLiteral("1025") << Invalid;
    QTest::newRow("count: negative") << 0 << 1024 << QStringLiteral("-1") << Invalid;
    // With a bottom of 0 a minus sign can never lead to a valid value; compare the same input with
    // a bottom of -10 below.
    QTest::newRow("count: lone minus") << 0 << 1024 << QStringLiteral("-") << Invalid;
    QTest::newRow("count: plus sign") << 0 << 1024 << QStringLiteral("+5") << Invalid;
    QTest::newRow("count: leading blank") << 0 << 1024 << QStringLiteral(" 5") << Invalid;
    QTest::newRow("count: trailing blank") << 0 << 1024 << QStringLiteral("5 ") << Invalid;
    QTest::newRow("count: tab") << 0 << 1024 << QStringLiteral("\t5") << Invalid;
    // Zero is accepted only on its own; any leading zero before other digits is refused.
    QTest::newRow("count: leading zero") << 0 << 1024 << QStringLiteral("05") << Invalid;
    QTest::newRow("count: double zero") << 0 << 1024 << QStringLiteral("00") << Invalid;
    QTest::newRow("count: letters") << 0 << 1024 << QStringLiteral("12a") << Invalid;
    QTest::newRow("count: hexadecimal") << 0 << 1024 << QStringLiteral("0x10") << Invalid;
    QTest::newRow("count: fraction") << 0 << 1024 << QStringLiteral("1.5") << Invalid;
    // The recommended-rate field.
    QTest::newRow("rate: top") << 0 << 204800 << QStringLiteral("204800") << Acceptable;
    QTest::newRow("rate: above top") << 0 << 204800 << QStringLiteral("204801") << Invalid;
    // A number too large for an int is refused, not wrapped.
    QTest::newRow("rate: beyond int") << 0 << 204800 << QStringLiteral("99999999999") << Invalid;
    // A range above zero: no leading zero at all, nothing below the bottom.
    QTest::newRow("positive: zero") << 1 << 99 << QStringLiteral("0") << Invalid;
    QTest::newRow("positive: leading zero") << 1 << 99 << QStringLiteral("01") << Invalid;
    QTest::newRow("positive: bottom") << 1 << 99 << QStringLiteral("1") << Acceptable;
    // A prefix below the bottom is refused outright, even though typing "15" would reach the
    // range.
    QTest::newRow("positive: below bottom while typing") << 10 << 99 << QStringLiteral("1") << Invalid;
    // A range below zero.
    QTest::newRow("negative: lone minus") << -10 << 10 << QStringLiteral("-") << Intermediate;
    QTest::newRow("negative: in range") << -10 << 10 << QStringLiteral("-5") << Acceptable;
    QTest::newRow("negative: below bottom") << -10 << 10 << QStringLiteral("-11") << Invalid;
    QTest::newRow("negative: plus sign") << -10 << 10 << QStringLiteral("+5") << Invalid;
}

// Besides the state, validate must leave both the text and the cursor position unchanged.
void tst_ShareFunction::validatesIntegers()
{
    QFETCH(int, bottom);
    QFETCH(int, top);
    QFETCH(QString, input);
    QFETCH(int, state);

    const CustomizedIntValidator validator(bottom, top);
    QString text = input;
    // The cursor sits at the end, as it does while typing.
    int pos = text.size();
    QCOMPARE(int(validator.validate(text, pos)), state);
    QCOMPARE(text, input);
    QCOMPARE(pos, input.size());
}

void tst_ShareFunction::refusesKeystrokesInField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("in range") << QStringLiteral("512") << QStringLiteral("512");
    // "102" passes, but the final 5 would make 1025, which is above 1024, so that keystroke is
    // refused.
    QTest::newRow("past the top") << QStringLiteral("1025") << QStringLiteral("102");
    // "0" passes, and "05" is refused, so the 5 is dropped.
    QTest::newRow("leading zero") << QStringLiteral("05") << QStringLiteral("0");
    // The plus sign is refused, and the 5 typed after it passes on its own.
    QTest::newRow("plus sign") << QStringLiteral("+5") << QStringLiteral("5");
    QTest::newRow("blank") << QStringLiteral("1 2") << QStringLiteral("12");
    QTest::newRow("minus") << QStringLiteral("-3") << QStringLiteral("3");
}

void tst_ShareFunction::refusesKeystrokesInField()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    QLineEdit field;
    // Parented to the field, so it is destroyed with it.
    field.setValidator(new CustomizedIntValidator(0, 1024, &field));
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    // Each character is a separate keystroke, so the validator judges every partial text.
    QTest::keyClicks(&field, typed);
    QCOMPARE(field.text(), shown);
}

// Needs a full QApplication because the tests create and show widgets.
QTEST_MAIN(tst_ShareFunction)
#include "tst_sharefunction.moc"
