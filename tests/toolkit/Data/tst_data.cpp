#include "Data/MultiPairData.h"
#include "Data/PairData.h"

#include <QtTest>

namespace {

// The keys 0..9 in the order they are stored (GetPairData is the only reader,
// so order shows through which keys come back after removals).
QList<int> presentKeys(const kivui::MultiPairData& data)
{
    QList<int> keys;
    for (int key = 0; key < 10; ++key) {
        if (data.GetPairData(key).isValid())
            keys.append(key);
    }
    return keys;
}

} // namespace

class tst_Data : public QObject
{
    Q_OBJECT

private slots:
    void pairDataHoldsTwoValues();
    void insertKeepsOrderAndReplacesInPlace();
    void invalidValueRemovesExistingKey();
    void invalidValueUnderNewKeyIsStored();
    void nullButValidValueIsStored();
    void keysCompareAsVariants();
    void removeAndGetOfAbsentKey();
    void copiesAreIndependent();
    void listTravelsInVariant();
};

void tst_Data::pairDataHoldsTwoValues()
{
    kivui::PairData empty;
    QVERIFY(!empty.GetFirst().isValid());
    QVERIFY(!empty.GetSecond().isValid());
    kivui::PairData pair(1, QStringLiteral("one"));
    QCOMPARE(pair.GetFirst(), QVariant(1));
    QCOMPARE(pair.GetSecond(), QVariant("one"));
    kivui::PairData copy = pair;
    copy.SetFirst(2);
    copy.SetSecond(2.5);
    QCOMPARE(pair.GetFirst(), QVariant(1));
    QCOMPARE(copy.GetFirst(), QVariant(2));
    QCOMPARE(copy.GetSecond(), QVariant(2.5));
}

void tst_Data::insertKeepsOrderAndReplacesInPlace()
{
    kivui::MultiPairData data;
    data.InsertPairData(3, "c");
    data.InsertPairData(1, "a");
    data.InsertPairData(2, "b");
    data.InsertPairData(1, "A");
    QCOMPARE(data.GetPairData(1), QVariant("A"));
    QCOMPARE(data.GetPairData(3), QVariant("c"));
    QCOMPARE(data.GetPairData(2), QVariant("b"));
    // Inserting the same value again leaves the record as it was.
    data.InsertPairData(1, "A");
    QCOMPARE(data.GetPairData(1), QVariant("A"));
    QCOMPARE(presentKeys(data), QList<int>({ 1, 2, 3 }));
}

void tst_Data::invalidValueRemovesExistingKey()
{
    kivui::MultiPairData data;
    data.InsertPairData(1, "a");
    data.InsertPairData(2, "b");
    data.InsertPairData(1, QVariant());
    QVERIFY(!data.GetPairData(1).isValid());
    QCOMPARE(presentKeys(data), QList<int>({ 2 }));
    data.InsertPairData(1, "again");
    QCOMPARE(data.GetPairData(1), QVariant("again"));
    QCOMPARE(presentKeys(data), QList<int>({ 1, 2 }));
}

void tst_Data::invalidValueUnderNewKeyIsStored()
{
    kivui::MultiPairData data;
    data.InsertPairData(5, QVariant());
    QVERIFY(!data.GetPairData(5).isValid());
    // The pair exists: a valid value now replaces in place...
    data.InsertPairData(5, "x");
    QCOMPARE(data.GetPairData(5), QVariant("x"));
    // ...and an invalid one removes it; a second removal changes nothing.
    data.InsertPairData(5, QVariant());
    data.InsertPairData(5, QVariant());
    data.InsertPairData(5, "y");
    QCOMPARE(data.GetPairData(5), QVariant("y"));
}

void tst_Data::nullButValidValueIsStored()
{
    kivui::MultiPairData data;
    data.InsertPairData("name", "old");
    data.InsertPairData("name", QString());
    const QVariant value = data.GetPairData("name");
    QVERIFY(value.isValid());
    QCOMPARE(value.toString(), QString());
}

void tst_Data::keysCompareAsVariants()
{
    kivui::MultiPairData data;
    data.InsertPairData(QVariant::fromValue<qint64>(144), "wide");
    // An int key of the same value finds the qint64 pair.
    QCOMPARE(data.GetPairData(144), QVariant("wide"));
    data.InsertPairData(144u, "replaced");
    QCOMPARE(data.GetPairData(QVariant::fromValue<qint64>(144)), QVariant("replaced"));
    QVERIFY(!data.GetPairData(145).isValid());
}

void tst_Data::removeAndGetOfAbsentKey()
{
    kivui::MultiPairData data;
    data.RemovePairData(1);
    QVERIFY(!data.GetPairData(1).isValid());
    data.InsertPairData(1, "a");
    data.InsertPairData(2, "b");
    data.InsertPairData(3, "c");
    data.RemovePairData(9);
    data.RemovePairData(2);
    QCOMPARE(presentKeys(data), QList<int>({ 1, 3 }));
    QCOMPARE(data.GetPairData(3), QVariant("c"));
}

void tst_Data::copiesAreIndependent()
{
    kivui::MultiPairData original;
    original.InsertPairData(0, "text");
    original.InsertPairData(1, "icon");
    kivui::MultiPairData copy = original;
    copy.InsertPairData(0, "changed");
    copy.RemovePairData(1);
    copy.InsertPairData(2, "new");
    QCOMPARE(original.GetPairData(0), QVariant("text"));
    QCOMPARE(original.GetPairData(1), QVariant("icon"));
    QVERIFY(!original.GetPairData(2).isValid());
    QCOMPARE(copy.GetPairData(0), QVariant("changed"));
}

void tst_Data::listTravelsInVariant()
{
    const int id = qMetaTypeId<QList<kivui::MultiPairData>>();
    QCOMPARE(QByteArray(QMetaType::typeName(id)), QByteArray("QList<kivui::MultiPairData>"));
    kivui::MultiPairData entry;
    entry.InsertPairData(0, "Camera");
    entry.InsertPairData(144, 7);
    const QVariant carried = QVariant::fromValue(QList<kivui::MultiPairData>({ entry, entry }));
    const auto back = carried.value<QList<kivui::MultiPairData>>();
    QCOMPARE(back.size(), 2);
    QCOMPARE(back.at(1).GetPairData(0), QVariant("Camera"));
    QCOMPARE(back.at(1).GetPairData(144), QVariant(7));
}

QTEST_MAIN(tst_Data)
#include "tst_data.moc"
