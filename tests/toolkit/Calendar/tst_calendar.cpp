#include "Calendar/TimeEdit.h"
#include "Core/ToolkitGlobals.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Puts the text cursor of `edit` at `position` by clicking there, as a user
// would; returns the point clicked (line-edit coordinates).
QPoint clickTextAt(QDateTimeEdit* edit, int position)
{
    QLineEdit* line = edit->findChild<QLineEdit*>();
    line->setCursorPosition(position);
    const QPoint point = line->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, point);
    return point;
}

} // namespace

class tst_Calendar : public QObject
{
    Q_OBJECT

private slots:
    void timeEditShowsTwentyFourHourFormat();
    void timeEditWritesNumberIntoCursorSection_data();
    void timeEditWritesNumberIntoCursorSection();
    void timeEditEmitsClickOnEveryRelease();
};

void tst_Calendar::timeEditShowsTwentyFourHourFormat()
{
    kivui::TimeEdit empty;
    QCOMPARE(empty.displayFormat(), QStringLiteral("hh:mm:ss"));
    QCOMPARE(empty.time(), QTime(0, 0, 0));

    kivui::TimeEdit evening(QTime(21, 5, 9));
    QCOMPARE(evening.findChild<QLineEdit*>()->text(), QStringLiteral("21:05:09"));
}

void tst_Calendar::timeEditWritesNumberIntoCursorSection_data()
{
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("number");
    QTest::addColumn<QTime>("expected");

    QTest::newRow("minutes") << 4 << 45 << QTime(10, 45, 30);
    QTest::newRow("hours") << 1 << 7 << QTime(7, 20, 30);
    QTest::newRow("seconds") << 7 << 5 << QTime(10, 20, 5);
    QTest::newRow("minute 60 refused") << 4 << 60 << QTime(10, 20, 30);
    QTest::newRow("hour 24 refused") << 1 << 24 << QTime(10, 20, 30);
    QTest::newRow("negative refused") << 7 << -1 << QTime(10, 20, 30);
}

void tst_Calendar::timeEditWritesNumberIntoCursorSection()
{
    QFETCH(int, cursor);
    QFETCH(int, number);
    QFETCH(QTime, expected);

    kivui::TimeEdit edit(QTime(10, 20, 30));
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    clickTextAt(&edit, cursor);
    QSignalSpy changed(&edit, &QTimeEdit::timeChanged);

    edit.onChangeTime(number);

    QCOMPARE(edit.time(), expected);
    QCOMPARE(edit.findChild<QLineEdit*>()->text(), expected.toString(QStringLiteral("hh:mm:ss")));
    QCOMPARE(changed.count(), expected == QTime(10, 20, 30) ? 0 : 1);
}

void tst_Calendar::timeEditEmitsClickOnEveryRelease()
{
    kivui::TimeEdit edit(QTime(10, 20, 30));
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QLineEdit* line = edit.findChild<QLineEdit*>();
    QSignalSpy clicked(&edit, &kivui::TimeEdit::signalClicked);
    const QPoint minutes = clickTextAt(&edit, 4);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(edit.currentSection(), QDateTimeEdit::MinuteSection);

    QTest::mousePress(line, Qt::LeftButton, Qt::NoModifier, minutes);
    QTest::mouseMove(line, minutes + QPoint(1, 0));
    QCOMPARE(clicked.count(), 1);
    QTest::mouseRelease(line, Qt::LeftButton, Qt::NoModifier, minutes);
    QTest::mouseClick(line, Qt::RightButton, Qt::NoModifier, minutes);
    QCOMPARE(clicked.count(), 3);

    // A real double click: press, release, double-click press, release.
    QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, minutes);
    QTest::mouseDClick(line, Qt::LeftButton, Qt::NoModifier, minutes);
    QTest::mouseRelease(line, Qt::LeftButton, Qt::NoModifier, minutes);
    QCOMPARE(clicked.count(), 5);
}

QTEST_MAIN(tst_Calendar)
#include "tst_calendar.moc"
