// The item locator over a 100,000-item tree of three levels with three
// keywords: 50 keystrokes (each a new filter text) and then 50 Returns.
// Peer: QAbstractItemModel::match with MatchContains | MatchRecursive |
// MatchWrap, once per keyword: from the first row for a keystroke, and from
// the row after the current item for a Return (the nearest "find next" Qt
// offers), taking the first hit.
// Prints the line "ratio locator: R (ours A ms, peer B ms)", R our time over the peer's.

#include "LineEdit/LocationViewWidget.h"
#include "TestSupport/TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTreeView>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

const int Repetitions = 5;
const int Sites = 100;
const int RacksPerSite = 20;
const int CamerasPerRack = 49; // 100 + 2,000 + 98,000 items

// The planted keywords sit deep in the tree, and the base texts hold none of
// their first letters, so every keystroke walks most of the model.
QString cameraText(int site, int rack, int camera)
{
    QString text = QStringLiteral("Camera %1-%2-%3")
                       .arg(site, 3, 10, QLatin1Char('0'))
                       .arg(rack, 2, 10, QLatin1Char('0'))
                       .arg(camera, 2, 10, QLatin1Char('0'));
    if (rack == 7 && camera == 11) {
        if (site == 60 || site == 80 || site == 95)
            text += QStringLiteral(" quartz dome");
        if (site == 70 || site == 90)
            text += QStringLiteral(" Harbor gate");
        if (site == 85)
            text += QStringLiteral(" NIMBUS roof");
    }
    return text;
}

void fillModel(QStandardItemModel* model)
{
    for (int s = 0; s < Sites; ++s) {
        auto* site = new QStandardItem(QStringLiteral("Site %1").arg(s, 3, 10, QLatin1Char('0')));
        for (int r = 0; r < RacksPerSite; ++r) {
            auto* rack = new QStandardItem(QStringLiteral("Rack %1-%2").arg(s).arg(r));
            for (int c = 0; c < CamerasPerRack; ++c)
                rack->appendRow(new QStandardItem(cameraText(s, r, c)));
            site->appendRow(rack);
        }
        model->appendRow(site);
    }
}

// Fifty filter texts, as typed: the three keywords, then one replaced and back.
QStringList keystrokes()
{
    QStringList texts;
    QString text;
    const auto type = [&](const QString& typed) {
        for (const QChar c : typed) {
            text += c;
            texts << text;
        }
    };
    const auto erase = [&](int count) {
        for (int i = 0; i < count; ++i) {
            text.chop(1);
            texts << text;
        }
    };
    type(QStringLiteral("quartz harbor nimbus"));
    erase(6);
    type(QStringLiteral("zephyr"));
    erase(6);
    type(QStringLiteral("nimbus"));
    erase(3);
    type(QStringLiteral("bus"));
    return texts;
}

const int Returns = 50;

// The peer's "find next": the first hit of any keyword from `start`.
QModelIndex peerFind(const QAbstractItemModel& model, const QModelIndex& start, const QStringList& keywords)
{
    const Qt::MatchFlags flags = Qt::MatchContains | Qt::MatchRecursive | Qt::MatchWrap;
    QModelIndex found;
    for (const QString& keyword : keywords) {
        const QModelIndexList hits = model.match(start, Qt::DisplayRole, keyword, 1, flags);
        if (!hits.isEmpty() && !found.isValid())
            found = hits.first();
    }
    return found;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStandardItemModel model;
    fillModel(&model);
    const QStringList texts = keystrokes();
    std::printf("items: %d, keystrokes: %d, returns: %d\n", Sites * (1 + RacksPerSite * (1 + CamerasPerRack)),
        int(texts.size()), Returns);

    QTreeView view;
    view.setModel(&model);
    kivui::LocationViewWidget locator;
    locator.SetView(&view);
    auto* edit = locator.findChild<QLineEdit*>();

    int ourHits = 0;
    const double ours = TestSupport::minimumMs(
        Repetitions,
        [&] {
            edit->clear();
            view.setCurrentIndex(QModelIndex());
        },
        [&] {
            for (const QString& text : texts)
                edit->setText(text);
            for (int i = 0; i < Returns; ++i) {
                QTest::keyClick(edit, Qt::Key_Return);
                ourHits += view.currentIndex().isValid() ? 1 : 0;
            }
        });

    QModelIndex current;
    int peerHits = 0;
    const double peer = TestSupport::minimumMs(
        Repetitions, [&] { current = QModelIndex(); },
        [&] {
            for (const QString& text : texts)
                current = peerFind(model, model.index(0, 0), kivui::LocationViewWidget::SplitKeywords(text));
            const QStringList keywords = kivui::LocationViewWidget::SplitKeywords(texts.last());
            for (int i = 0; i < Returns; ++i) {
                const QModelIndex after = current.sibling(current.row() + 1, 0);
                current = peerFind(model, after.isValid() ? after : current, keywords);
                peerHits += current.isValid() ? 1 : 0;
            }
        });

    std::printf("ours: %.2f ms (%d located), peer: %.2f ms (%d located)\n", ours, ourHits / Repetitions, peer,
        peerHits / Repetitions);
    TestSupport::printRatio("locator", ours, peer);
    return 0;
}
