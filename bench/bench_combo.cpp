// The filtering combo box over 50,000 items: six keystrokes typed into the
// box, each narrowing the completion list that pops up under it, then one
// turn of the event loop to lay the list out. Peer: a QLineEdit with a
// QCompleter in pop-up mode matching anywhere in the text (Qt::MatchContains,
// any letter case), over the same items, the same keystrokes.
// Prints the line "ratio filter combo: R (ours A ms, peer B ms)", R our time over the peer's.

#include "ComboBox/FilterComboBox.h"
#include "ItemView/ListView.h"
#include "TestSupport/TestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

const int Repetitions = 5;
const int Items = 50000;
const QString Typed = QStringLiteral("gate 1");

QStringList itemTexts()
{
    const QStringList places { QStringLiteral("North gate"), QStringLiteral("Lobby"), QStringLiteral("Parking"),
        QStringLiteral("South Gate"), QStringLiteral("Warehouse"), QStringLiteral("Roof") };
    QStringList texts;
    texts.reserve(Items);
    for (int i = 0; i < Items; ++i)
        texts << QStringLiteral("%1 %2").arg(places[i % places.size()]).arg(i, 5, 10, QLatin1Char('0'));
    return texts;
}

void typeInto(QWidget* widget)
{
    for (const QChar c : Typed)
        QTest::keyClick(widget, c.toLatin1());
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStringListModel model(itemTexts());

    kivui::FilterComboBox box;
    box.setModel(&model);
    box.resize(240, 24);
    box.show();
    int ourRows = 0;
    const double ours = TestSupport::minimumMs(
        Repetitions,
        [&] {
            box.CompletionList()->hide();
            box.lineEdit()->clear();
            QCoreApplication::processEvents();
        },
        [&] {
            typeInto(&box);
            ourRows = box.CompletionList()->model()->rowCount();
        });

    QLineEdit edit;
    QCompleter completer(&model);
    completer.setFilterMode(Qt::MatchContains);
    completer.setCaseSensitivity(Qt::CaseInsensitive);
    completer.setCompletionMode(QCompleter::PopupCompletion);
    edit.setCompleter(&completer);
    edit.resize(240, 24);
    edit.show();
    int peerRows = 0;
    const double peer = TestSupport::minimumMs(
        Repetitions,
        [&] {
            completer.popup()->hide();
            edit.clear();
            QCoreApplication::processEvents();
        },
        [&] {
            typeInto(&edit);
            peerRows = completer.completionCount();
        });

    std::printf(
        "items: %d, keystrokes: %d, rows left: ours %d, peer %d\n", Items, int(Typed.size()), ourRows, peerRows);
    TestSupport::printRatio("filter combo", ours, peer);
    return 0;
}
